/*
 * Holds the dialog layouts as constant data, each in a smartphone and a Pocket PC variant, and
 * hands them out by number. A template joins a caption, a font and a size with a span over its
 * array of controls; no window is built here. The texts are source strings, some English and some
 * Russian, and are not translated here either. Everything is a compile-time constant, so a lookup
 * needs no set-up.
 */
#include "res/dialog_templates.h"

#include <QtGlobal>
#include <array>

#include "res/find_by_id.h"
#include "res/resource_ids.h"

namespace tovrik {
namespace {

using enum ControlKind;

constexpr FontTemplate SHELL_8{"MS Shell Dlg", 8};
// Dialog units follow the font, so the same numbers give a larger layout in SHELL_10 than in
// SHELL_8. Changing a template's font therefore rescales its controls.
constexpr FontTemplate SHELL_10{"MS Shell Dlg", 10};
constexpr FontTemplate SANS_10{"Microsoft Sans Serif", 10};

// The bits combine to 8 | 16 | 64 = 88. The Pocket PC comment box spells out its style instead, to
// leave out STYLE_AUTO_HSCROLL.
constexpr std::uint32_t EDIT_STYLE = STYLE_BORDER | STYLE_TAB_STOP | STYLE_AUTO_HSCROLL;
constexpr std::uint32_t LIST_STYLE = STYLE_BORDER | STYLE_TAB_STOP;
// Buttons with this style start hidden and share their place with visible controls, so code that
// shows one has to make room for it.
constexpr std::uint32_t HIDDEN_BUTTON_STYLE = STYLE_TAB_STOP | STYLE_HIDDEN;

// Window titles.
constexpr const char* TOVRIK_CAPTION = QT_TRANSLATE_NOOP("Tovrik", "Tovrik");
// QT_TRANSLATE_NOOP leaves just the literal, so the caption still has to be translated when it is
// shown. Qt looks a text up by its context and exact source, so rewording one here loses its
// translation until the translation files follow.
constexpr const char* SELECT_CAPTION = QT_TRANSLATE_NOOP("Tovrik", "Select");
constexpr const char* SETTINGS_CAPTION = QT_TRANSLATE_NOOP("Tovrik", "Settings");
constexpr const char* IMPORT_CAPTION = QT_TRANSLATE_NOOP("Tovrik", "Импорт мест");

// --- main dialog ---
constexpr ControlTemplate MAIN_SMARTPHONE[]{
    {IDC_QUICK_ENTRY, CapEdit, "", EDIT_STYLE, 1, 1, 140, 14},
    {IDC_TASK_LIST, ListView, "", LIST_STYLE | STYLE_SINGLE_SELECTION, 0, 15, 144, 78},
    {IDC_STATUS_LINE, Label, "Static", STYLE_NONE, 3, 96, 109, 19},
};
// The list ends at 16 + 86 = 102, above the status line and the button. These share the bottom
// strip: the line ends at x = 92 and the button starts at 93. The smartphone variant has no
// ID_NEW_PLACE button, so code serving both must cope without it.
constexpr ControlTemplate MAIN_POCKETPC[]{
    {IDC_QUICK_ENTRY, CapEdit, "", EDIT_STYLE, 3, 2, 154, 14},
    {IDC_TASK_LIST, ListView, "", LIST_STYLE, 2, 16, 152, 86},
    {IDC_STATUS_LINE, Label, "Static", STYLE_NONE, 0, 105, 92, 22},
    {ID_NEW_PLACE, PushButton, QT_TRANSLATE_NOOP("Tovrik", "Новое место..."), STYLE_TAB_STOP, 93,
     104, 65, 22},
};

// --- item editor ---
constexpr ControlTemplate ITEM_EDIT_SMARTPHONE[]{
    {IDC_CAPTION, Label, "Static", STYLE_NONE, 10, 3, 62, 8},
    {IDC_STATIC, Label, QT_TRANSLATE_NOOP("Tovrik", "Name:"), STYLE_RIGHT, 8, 16, 33, 8},
    {IDC_NAME, CapEdit, "", EDIT_STYLE, 44, 14, 71, 12},
    {IDC_POSITION_LABEL, Label, QT_TRANSLATE_NOOP("Tovrik", "Position:"), STYLE_RIGHT, 9, 27, 32,
     8},
    {IDC_POSITION, CapEdit, "", EDIT_STYLE, 44, 25, 71, 12},
    {ID_CHOOSE_PLACES, PushButton, "...", HIDDEN_BUTTON_STYLE, 103, 25, 12, 12},
    {IDC_POSITION_HINT, Label, "", STYLE_HIDDEN, 44, 37, 71, 24},
    {ID_USE_CURRENT_POSITION, PushButton, QT_TRANSLATE_NOOP("Tovrik", "Текущее положение"), HIDDEN_BUTTON_STYLE,
     24, 37, 91, 12},
    {IDC_RANGE_LABEL, Label, QT_TRANSLATE_NOOP("Tovrik", "Range:"), STYLE_RIGHT, 6, 39, 35, 8},
    {IDC_RANGE, PickList, "", STYLE_TAB_STOP, 44, 37, 42, 65},
    {IDC_RANGE_UNIT, Label, QT_TRANSLATE_NOOP("Tovrik", "meters"), STYLE_NONE, 88, 39, 27, 8},
    {IDC_SPEED_LABEL, Label, QT_TRANSLATE_NOOP("Tovrik", "Speed limit:"), STYLE_RIGHT, 0, 50, 41,
     8},
    {IDC_SPEED_LIMIT, PickList, "", STYLE_TAB_STOP, 44, 48, 42, 74},
    {IDC_SPEED_UNIT, Label, QT_TRANSLATE_NOOP("Tovrik", "km/h"), STYLE_NONE, 89, 50, 26, 8},
    {IDC_COMMENT_LABEL, Label, QT_TRANSLATE_NOOP("Tovrik", "Comments:"), STYLE_RIGHT, 0, 63, 41, 8},
    {IDC_COMMENT, MultiLineEdit, "", EDIT_STYLE, 44, 60, 71, 12},
    {IDC_COMMENT_EXPAND, UpDown, "", STYLE_NONE, 0, 0, 6, 6},
};
// Range and speed can be typed in here, while the smartphone variant offers only the list, so code
// reading them must expect values that are not on it. IDC_COMMENT_EXPAND exists only in the
// smartphone variant. The hidden "..." button covers the right end of the position field, both
// ending at x = 149. The hidden hint and position button lie over the range row, so they cannot be
// shown together with it.
constexpr ControlTemplate ITEM_EDIT_POCKETPC[]{
    {IDC_CAPTION, GroupBox, QT_TRANSLATE_NOOP("Tovrik", "Новое место"), STYLE_NONE, 5, 2, 151, 107},
    {IDC_STATIC, Label, QT_TRANSLATE_NOOP("Tovrik", "Имя:"), STYLE_RIGHT, 38, 12, 21, 8},
    {IDC_NAME, CapEdit, "", EDIT_STYLE, 64, 10, 85, 13},
    {IDC_POSITION_LABEL, Label, QT_TRANSLATE_NOOP("Tovrik", "Координаты:"), STYLE_RIGHT, 9, 24, 50,
     8},
    {IDC_POSITION, CapEdit, "", EDIT_STYLE, 64, 22, 85, 13},
    {ID_CHOOSE_PLACES, PushButton, "...", HIDDEN_BUTTON_STYLE, 135, 22, 14, 13},
    {IDC_POSITION_HINT, Label, "", STYLE_HIDDEN, 64, 36, 85, 22},
    {ID_USE_CURRENT_POSITION, PushButton, QT_TRANSLATE_NOOP("Tovrik", "Текущее положение"), HIDDEN_BUTTON_STYLE,
     64, 35, 85, 13},
    {IDC_RANGE_LABEL, Label, QT_TRANSLATE_NOOP("Tovrik", "Диапазон:"), STYLE_RIGHT, 17, 36, 42, 8},
    {IDC_RANGE, EditableList, "", STYLE_TAB_STOP, 64, 34, 42, 85},
    {IDC_RANGE_UNIT, Label, QT_TRANSLATE_NOOP("Tovrik", "метров"), STYLE_NONE, 108, 36, 35, 8},
    {IDC_SPEED_LABEL, Label, QT_TRANSLATE_NOOP("Tovrik", "Скорость:"), STYLE_RIGHT, 23, 48, 36, 8},
    {IDC_SPEED_LIMIT, EditableList, "", STYLE_TAB_STOP, 64, 46, 42, 74},
    {IDC_SPEED_UNIT, Label, QT_TRANSLATE_NOOP("Tovrik", "км/ч"), STYLE_NONE, 108, 48, 35, 8},
    {IDC_COMMENT_LABEL, Label, QT_TRANSLATE_NOOP("Tovrik", "Комментарии:"), STYLE_RIGHT, 9, 61, 50,
     8},
    {IDC_COMMENT, MultiLineEdit, "", STYLE_BORDER | STYLE_TAB_STOP, 64, 60, 85, 44},
};

// --- place selection and place list ---
constexpr ControlTemplate SELECT_SMARTPHONE[]{
    {IDC_SELECT_HEADING, Label, QT_TRANSLATE_NOOP("Tovrik", "Notify if I'm close to:"), STYLE_NONE,
     2, 1, 95, 10},
    {IDC_PLACE_LIST, ListView, "", LIST_STYLE, 0, 20, 135, 96},
    {IDC_ADVANCED, PushButton, QT_TRANSLATE_NOOP("Tovrik", "Advanced..."), STYLE_HIDDEN, 76, 0, 56,
     14},
    {ID_NEW_PLACE, PushButton, QT_TRANSLATE_NOOP("Tovrik", "Новое место..."), HIDDEN_BUTTON_STYLE, 67, 105, 65, 14},
};
// Both hidden buttons overlap visible controls: IDC_ADVANCED covers the right part of the heading,
// and ID_NEW_PLACE, from y = 114 to 128, lies over the list, which runs from 18 to 130. Showing
// the latter calls for a shorter list.
constexpr ControlTemplate SELECT_POCKETPC[]{
    {IDC_SELECT_HEADING, Label, QT_TRANSLATE_NOOP("Tovrik", "Предупреждать, если я недалеко от:"),
     STYLE_NONE, 6, 4, 150, 10},
    {IDC_PLACE_LIST, ListView, "", LIST_STYLE, 0, 18, 155, 112},
    {IDC_ADVANCED, PushButton, QT_TRANSLATE_NOOP("Tovrik", "Advanced..."), STYLE_HIDDEN, 101, 2, 56,
     14},
    {ID_NEW_PLACE, PushButton, QT_TRANSLATE_NOOP("Tovrik", "Новое место..."), HIDDEN_BUTTON_STYLE, 93, 114, 65, 14},
};

// --- preview of an import; the headings' texts are set with their counts ---
constexpr ControlTemplate IMPORT_SMARTPHONE[]{
    {IDC_IMPORT_HEADING, Label, "", STYLE_NONE, 2, 1, 128, 10},
    {IDC_IMPORT_LIST, ListView, "", LIST_STYLE, 0, 12, 132, 68},
    {IDC_SKIPPED_HEADING, Label, "", STYLE_NONE, 2, 82, 128, 10},
    {IDC_SKIPPED_LIST, ListView, "", LIST_STYLE, 0, 93, 132, 28},
};
// The parts are stacked without overlap and fill the dialog: the second list ends at 101 + 29 =
// 130, the template's height. Making one list taller means taking the room from the other.
constexpr ControlTemplate IMPORT_POCKETPC[]{
    {IDC_IMPORT_HEADING, Label, "", STYLE_NONE, 6, 4, 150, 10},
    {IDC_IMPORT_LIST, ListView, "", LIST_STYLE, 0, 16, 160, 72},
    {IDC_SKIPPED_HEADING, Label, "", STYLE_NONE, 6, 90, 150, 10},
    {IDC_SKIPPED_LIST, ListView, "", LIST_STYLE, 0, 101, 160, 29},
};

// --- settings ---
constexpr const char* START_AT_LOGIN_TEXT = QT_TRANSLATE_NOOP("Tovrik", "Запускать при входе");
// A combo box's height takes in its dropped list, as in Win32 templates. That is why IDC_UNITS may
// reach 42 + 81 = 123 in a dialog 108 high and pass over the check box at 60.
constexpr ControlTemplate SETTINGS_SMARTPHONE[]{
    {IDC_PORT_LABEL, Label, QT_TRANSLATE_NOOP("Tovrik", "GPS port:"), STYLE_NONE, 4, 4, 33, 9},
    {IDC_PORT, PickList, "", STYLE_TAB_STOP, 4, 14, 78, 60},
    {IDC_STATIC, Label, QT_TRANSLATE_NOOP("Tovrik", "Distance/Speed:"), STYLE_NONE, 4, 30, 59, 8},
    {IDC_UNITS, PickList, "", STYLE_TAB_STOP, 4, 42, 78, 81},
    {IDC_START_AT_LOGIN, CheckBox, START_AT_LOGIN_TEXT, STYLE_TAB_STOP, 4, 60, 83, 12},
};
// IDC_STATIC is shared by three controls, so it cannot be used to find one of them. A control that
// code must reach needs an id of its own.
constexpr ControlTemplate SETTINGS_POCKETPC[]{
    {IDC_STATIC, GroupBox, QT_TRANSLATE_NOOP("Tovrik", "Настройки GPS"), STYLE_NONE, 4, 3, 129, 27},
    {IDC_PORT_LABEL, Label, QT_TRANSLATE_NOOP("Tovrik", "COM порт:"), STYLE_NONE, 9, 15, 38, 8},
    {IDC_PORT, PickList, "", STYLE_TAB_STOP, 49, 14, 78, 81},
    {IDC_STATIC, GroupBox, QT_TRANSLATE_NOOP("Tovrik", "Единицы"), STYLE_NONE, 4, 33, 129, 30},
    {IDC_STATIC, Label, QT_TRANSLATE_NOOP("Tovrik", "Расстояние:"), STYLE_NONE, 9, 46, 54, 8},
    {IDC_UNITS, PickList, "", STYLE_TAB_STOP, 65, 45, 62, 81},
    {IDC_START_AT_LOGIN, CheckBox, START_AT_LOGIN_TEXT, STYLE_TAB_STOP, 4, 67, 129, 12},
};

// --- About ---
constexpr const char* ABOUT_TEXT =
    QT_TRANSLATE_NOOP("Tovrik",
                      "Tovrik\n"
                      "Версия 0.1\n"
                      "Напоминает о делах, когда вы рядом с нужным местом.\n"
                      "© 2026 Quorl\n"
                      "tovrik@quorl.org");
// The label must hold every line of ABOUT_TEXT, translations included. It ends at 26 + 72 = 98 of
// 108 units, which leaves little room for more lines.
constexpr ControlTemplate ABOUT_SMARTPHONE[]{
    {IDC_STATIC, Icon, "", STYLE_NONE, 6, 6, 18, 16},
    {IDC_STATIC, Label, ABOUT_TEXT, STYLE_NONE, 3, 26, 82, 72},
};
constexpr ControlTemplate ABOUT_POCKETPC[]{
    {IDC_STATIC, GroupBox, QT_TRANSLATE_NOOP("Tovrik", "О программе"), STYLE_NONE, 4, 0, 129, 91},
    {IDC_STATIC, Icon, "", STYLE_NONE, 14, 10, 16, 16},
    {IDC_STATIC, Label, ABOUT_TEXT, STYLE_NONE, 9, 29, 121, 58},
};

// Each entry names DialogTemplate so that std::array can deduce its type and length; a new entry
// needs no count changed. The spans refer to the control arrays without copying them, so those
// arrays must keep static storage.
constexpr std::array TEMPLATES{
    DialogTemplate{IDD_MAIN_SMARTPHONE, TOVRIK_CAPTION, SHELL_8, 144, 118, MAIN_SMARTPHONE},
    DialogTemplate{IDD_MAIN_POCKETPC, TOVRIK_CAPTION, SHELL_8, 159, 130, MAIN_POCKETPC},
    DialogTemplate{IDD_ITEM_EDIT_SMARTPHONE, TOVRIK_CAPTION, SHELL_10, 121, 95,
                   ITEM_EDIT_SMARTPHONE},
    DialogTemplate{IDD_ITEM_EDIT_POCKETPC, TOVRIK_CAPTION, SHELL_8, 164, 130, ITEM_EDIT_POCKETPC},
    DialogTemplate{IDD_SELECT_SMARTPHONE, SELECT_CAPTION, SHELL_8, 132, 121, SELECT_SMARTPHONE},
    DialogTemplate{IDD_SELECT_POCKETPC, SELECT_CAPTION, SHELL_8, 160, 130, SELECT_POCKETPC},
    DialogTemplate{IDD_IMPORT_SMARTPHONE, IMPORT_CAPTION, SHELL_8, 132, 121, IMPORT_SMARTPHONE},
    DialogTemplate{IDD_IMPORT_POCKETPC, IMPORT_CAPTION, SHELL_8, 160, 130, IMPORT_POCKETPC},
    DialogTemplate{IDD_SETTINGS_SMARTPHONE, SETTINGS_CAPTION, SHELL_10, 91, 108,
                   SETTINGS_SMARTPHONE},
    DialogTemplate{IDD_SETTINGS_POCKETPC, SETTINGS_CAPTION, SANS_10, 138, 86, SETTINGS_POCKETPC},
    DialogTemplate{IDD_ABOUT_SMARTPHONE, SETTINGS_CAPTION, SHELL_10, 91, 108, ABOUT_SMARTPHONE},
    DialogTemplate{IDD_ABOUT_POCKETPC, SETTINGS_CAPTION, SANS_10, 138, 92, ABOUT_POCKETPC},
};

}  // namespace

// The result points into the constant table: it stays valid for the whole run and is not to be
// freed. The first match wins, so ids must be unique.
const DialogTemplate* FindDialogTemplate(int id) { return FindById(TEMPLATES, id); }

}  // namespace tovrik
