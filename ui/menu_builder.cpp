/*
 * Turns a menu resource into a QMenu, descending into submenus and routing every plain item to one
 * callback by its command number.
 */
#include "ui/menu_builder.h"

#include "res/string_table.h"

namespace tovrik {
namespace {

void AddItems(QMenu& menu, std::span<const MenuItem> items,
              const std::function<void(int)>& onCommand) {
  for (const MenuItem& item : items) {
    if (item.IsSeparator()) {
      menu.addSeparator();
    } else if (!item.submenu.empty()) {
      AddItems(*menu.addMenu(Translated(item.text)), item.submenu, onCommand);
    } else {
      QAction* action = menu.addAction(Translated(item.text));
      action->setData(item.command);
      int command = item.command;
      // onCommand refers to a parameter of BuildPopupMenu that is gone when the user chooses, so
      // the lambda keeps its own copy.
      QObject::connect(action, &QAction::triggered, &menu, [onCommand, command] {
        onCommand(command);
      });
    }
  }
}

}  // namespace

QMenu* BuildPopupMenu(int menuId, QWidget* parent, std::function<void(int)> onCommand) {
  const MenuTemplate* menu = FindMenu(menuId);
  // The check for an empty menu must come before front(), which is undefined on an empty sequence.
  if (menu == nullptr || menu->items.empty()) return nullptr;
  auto* popup = new QMenu(parent);
  AddItems(*popup, menu->items.front().submenu, onCommand);
  return popup;
}

int CommandOf(const QAction& action) { return action.data().toInt(); }

}  // namespace tovrik
