#pragma once

#include <QMenu>
#include <functional>

#include "res/menus.h"

namespace tovrik {

// The popup of menu resource `menuId` (its first submenu) as a QMenu owned by
// `parent`; each action carries its command number as data, and choosing one
// calls `onCommand` with it. nullptr when the resources lack the menu.
QMenu* BuildPopupMenu(int menuId, QWidget* parent, std::function<void(int)> onCommand);

// The command an action of such a menu sends; 0 for separators and submenus.
int CommandOf(const QAction& action);

}  // namespace tovrik
