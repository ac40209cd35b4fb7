/*
 * Keeps the menus and menu bars as compile-time tables and looks them up by resource number. Items
 * nest through spans over arrays defined earlier, so those arrays need static storage. A soft key
 * names its drop-down by number, which FindMenu resolves.
 */
#include "res/menus.h"

#include <array>

#include "res/find_by_id.h"
#include "res/resource_ids.h"

namespace tovrik {
namespace {

constexpr MenuItem SEPARATOR{0, nullptr};

constexpr MenuItem MAIN_COMMANDS[]{
    {ID_DELETE_TASK, "Удалить задачу"},
    SEPARATOR,
    {ID_NEW_PLACE, "Новое место..."},
    {ID_ALL_PLACES, "Все места..."},
    SEPARATOR,
    {ID_SETTINGS, "Настройки..."},
    {ID_ABOUT, "О программе..."},
    SEPARATOR,
    {ID_EXIT, "Выход"},
    SEPARATOR,
    {ID_IMPORT_PLACES, "Импорт мест..."},
    {ID_EXPORT_PLACES, "Экспорт мест..."},
};
constexpr MenuItem TASK_POPUP_COMMANDS[]{{ID_DELETE_TASK, "Удалить задачу"}};
constexpr MenuItem PLACE_POPUP_COMMANDS[]{
    {ID_EDIT_PLACE, "Редактировать место"},
    {ID_DELETE_PLACE, "Удалить место"},
};

// The outer item has command 0 like a separator, but IsSeparator() tests only the text, so this
// item needs a text to count as a submenu.
constexpr MenuItem MAIN_MENU[]{{0, "Меню", MAIN_COMMANDS}};
constexpr MenuItem TASK_POPUP_MENU[]{{0, "Popup", TASK_POPUP_COMMANDS}};
constexpr MenuItem PLACE_POPUP_MENU[]{{0, "Popup", PLACE_POPUP_COMMANDS}};

constexpr std::array MENUS{
    MenuTemplate{IDR_MAIN_MENU, MAIN_MENU},
    MenuTemplate{IDR_TASK_POPUP_MENU, TASK_POPUP_MENU},
    MenuTemplate{IDR_PLACE_POPUP_MENU, PLACE_POPUP_MENU},
};

// The main bar's right key has a nonzero menu number, so it opens IDR_MAIN_MENU instead of sending
// ID_MENU_SOFT_KEY.
constexpr std::array MENU_BARS{
    MenuBarTemplate{IDR_MAIN_MENU_BAR, {ID_DONE_SOFT_KEY, IDS_DONE, false, 0},
                    {ID_MENU_SOFT_KEY, IDS_MENU, true, IDR_MAIN_MENU}},
    MenuBarTemplate{IDR_DIALOG_MENU_BAR, {IDOK, IDS_OK, true, 0},
                    {IDCANCEL, IDS_CANCEL, true, 0}},
};

}  // namespace

const MenuTemplate* FindMenu(int id) { return FindById(MENUS, id); }
const MenuBarTemplate* FindMenuBar(int id) { return FindById(MENU_BARS, id); }

}  // namespace tovrik
