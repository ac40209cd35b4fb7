#pragma once

#include <span>

namespace tovrik {

// A menu item: a command, a separator (command 0, no text) or a submenu.
struct MenuItem {
  int command;
  const char* text;  // UTF-8; nullptr for a separator
  std::span<const MenuItem> submenu = {};

  bool IsSeparator() const { return text == nullptr; }
};

// A menu resource. Popups show its first item's submenu.
struct MenuTemplate {
  int id;
  std::span<const MenuItem> items;
};

// One soft key of a menu bar: a command, or a drop-down of the bar's menu.
struct SoftKeyTemplate {
  int command;
  int textStringId;
  bool enabled;
  int dropDownMenuId;  // 0: the key sends `command`; else it opens that menu's first submenu
};

struct MenuBarTemplate {
  int id;
  SoftKeyTemplate left;
  SoftKeyTemplate right;
};

// nullptr for a number the resources lack.
const MenuTemplate* FindMenu(int id);
const MenuBarTemplate* FindMenuBar(int id);

}  // namespace tovrik
