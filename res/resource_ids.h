#pragma once

// Numbers of the application's resources, commands and controls. The dialogs
// dispatch by these numbers, so they keep the values the stored settings and
// the notification protocol were built with.

namespace tovrik {

// Dialog templates: Smartphone and Pocket PC pairs.
inline constexpr int IDD_MAIN_SMARTPHONE = 102;
inline constexpr int IDD_MAIN_POCKETPC = 104;
inline constexpr int IDD_ITEM_EDIT_SMARTPHONE = 106;
inline constexpr int IDD_ITEM_EDIT_POCKETPC = 107;
inline constexpr int IDD_SELECT_SMARTPHONE = 109;
inline constexpr int IDD_SELECT_POCKETPC = 110;
inline constexpr int IDD_SETTINGS_SMARTPHONE = 111;
inline constexpr int IDD_SETTINGS_POCKETPC = 113;
inline constexpr int IDD_ABOUT_SMARTPHONE = 115;
inline constexpr int IDD_ABOUT_POCKETPC = 116;
inline constexpr int IDD_IMPORT_SMARTPHONE = 160;
inline constexpr int IDD_IMPORT_POCKETPC = 161;

// Menus (each pops up its first submenu) and menu bars.
inline constexpr int IDR_MAIN_MENU = 130;
inline constexpr int IDR_TASK_POPUP_MENU = 133;
inline constexpr int IDR_PLACE_POPUP_MENU = 136;
inline constexpr int IDR_MAIN_MENU_BAR = 128;
inline constexpr int IDR_DIALOG_MENU_BAR = 131;

// Pictures.
inline constexpr int IDI_APPLICATION_ICON = 128;
inline constexpr int IDB_BACKGROUND = 134;
inline constexpr int IDI_NOTIFICATION_ICON = 135;

// Commands.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int ID_DONE_SOFT_KEY = 1012;
inline constexpr int ID_MENU_SOFT_KEY = 2004;
inline constexpr int ID_STATUS_REFRESH = 32771;
inline constexpr int ID_EXIT = 32774;
inline constexpr int ID_NEW_PLACE = 32777;
inline constexpr int ID_DELETE_TASK = 32779;
inline constexpr int ID_EDIT_PLACE = 32782;
inline constexpr int ID_DELETE_PLACE = 32783;
inline constexpr int ID_SETTINGS = 32784;
inline constexpr int ID_ALL_PLACES = 32786;
inline constexpr int ID_ABOUT = 32788;
inline constexpr int ID_IMPORT_PLACES = 32793;
inline constexpr int ID_EXPORT_PLACES = 32794;

// Controls. A label without an id of its own has IDC_STATIC.
inline constexpr int IDC_STATIC = -1;
inline constexpr int IDC_STATUS_LINE = 1000;
inline constexpr int IDC_QUICK_ENTRY = 1004;
inline constexpr int IDC_POSITION = 1005;
inline constexpr int IDC_TASK_LIST = 1007;
inline constexpr int IDC_NAME = 1008;
inline constexpr int IDC_PLACE_LIST = 1010;
inline constexpr int IDC_ADVANCED = 1015;
inline constexpr int IDC_CAPTION = 1017;
inline constexpr int IDC_RANGE = 1018;
inline constexpr int IDC_SPEED_LIMIT = 1019;
inline constexpr int IDC_COMMENT = 1021;
inline constexpr int IDC_RANGE_UNIT = 1022;
inline constexpr int IDC_SPEED_UNIT = 1023;
inline constexpr int IDC_POSITION_LABEL = 1024;
inline constexpr int IDC_RANGE_LABEL = 1025;
inline constexpr int IDC_SPEED_LABEL = 1026;
inline constexpr int IDC_COMMENT_LABEL = 1027;
inline constexpr int IDC_SELECT_HEADING = 1028;
inline constexpr int IDC_COMMENT_EXPAND = 1029;
inline constexpr int IDC_POSITION_HINT = 1030;
inline constexpr int ID_USE_CURRENT_POSITION = 1031;  // a button: the command is its id
inline constexpr int ID_CHOOSE_PLACES = 1032;
inline constexpr int IDC_IMPORT_HEADING = 1040;
inline constexpr int IDC_IMPORT_LIST = 1041;
inline constexpr int IDC_SKIPPED_HEADING = 1042;
inline constexpr int IDC_SKIPPED_LIST = 1043;
inline constexpr int IDC_PORT = 1000;
inline constexpr int IDC_UNITS = 1001;
inline constexpr int IDC_PORT_LABEL = 200;
inline constexpr int IDC_START_AT_LOGIN = 1002;

// Notifications of list controls.
inline constexpr int GN_CONTEXTMENU = 1000;  // tap-and-hold

// Strings.
inline constexpr int IDS_OK = 2001;
inline constexpr int IDS_CANCEL = 2002;
inline constexpr int IDS_MENU = 2004;
inline constexpr int IDS_GPS_UNAVAILABLE = 2005;
inline constexpr int IDS_SEARCHING = 2006;
inline constexpr int IDS_GPS_STARTED = 2007;
inline constexpr int IDS_DONE = 2008;
inline constexpr int IDS_UNDONE = 2009;
inline constexpr int IDS_PLACE = 2010;
inline constexpr int IDS_TASK = 2011;
inline constexpr int IDS_PLACES = 2012;
inline constexpr int IDS_ENTER_NAME = 2013;
inline constexpr int IDS_HINT_POCKETPC = 2014;
inline constexpr int IDS_HINT_SMARTPHONE = 2015;
inline constexpr int IDS_METRES = 2016;
inline constexpr int IDS_MILES = 2017;
inline constexpr int IDS_KNOTS = 2018;
inline constexpr int IDS_SECONDS_AGO = 2025;
inline constexpr int IDS_REMINDER_ROW = 2026;
inline constexpr int IDS_CHOOSE_PLACE = 2027;
inline constexpr int IDS_SYSTEM_GPS = 2028;
// The reminder in feet, the handset's reminder text, and the units of ranges
// and speeds other than metres and km/h.
inline constexpr int IDS_REMINDER_ROW_FEET = 2101;
inline constexpr int IDS_FEET = 2104;
inline constexpr int IDS_MPH = 2105;
inline constexpr int IDS_KNOTS_UNIT = 2106;
inline constexpr int IDS_NO_POSITION_YET = 2400;
inline constexpr int IDS_NO_PLACES_YET = 2401;
inline constexpr int IDS_CHOOSE_PLACES = 2402;
inline constexpr int IDS_DELETE_PLACE = 2403;
inline constexpr int IDS_DELETE_PLACE_IN_USE = 2404;
inline constexpr int IDS_DELETE_PLACES = 2405;
inline constexpr int IDS_DELETE_PLACES_IN_USE = 2406;
inline constexpr int IDS_TASK_WITHOUT_PLACE = 2407;
inline constexpr int IDS_APPLICATION_TITLE = 57344;

}  // namespace tovrik
