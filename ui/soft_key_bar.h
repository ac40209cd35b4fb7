#pragma once

#include <QPushButton>
#include <QWidget>
#include <functional>

#include "res/menus.h"

namespace tovrik {

// The two soft keys under a dialog, built from a menu-bar resource: the left
// key sends its command; the right one sends its command or opens a menu.
// The keys follow the controls in the Tab order; Enter and Space press the
// one that has the focus.
class SoftKeyBar : public QWidget {
  Q_OBJECT

 public:
  // `onCommand` receives the commands of both keys and of the drop-down menu;
  // `onMenuAboutToShow` may bring the menu's items up to date first.
  SoftKeyBar(const MenuBarTemplate& bar, QWidget* parent, std::function<void(int)> onCommand,
             std::function<void(QMenu&)> onMenuAboutToShow);

  QPushButton& LeftKey() const { return *left_; }
  QPushButton& RightKey() const { return *right_; }
  // The key that sends `command`; nullptr when neither does.
  QPushButton* KeyFor(int command) const;
  // The right key's menu; nullptr when it sends a command.
  QMenu* DropDownMenu() const { return menu_; }
  // Opens the right key's menu above it, its first item chosen, without
  // waiting for it to close; false when the key has no menu.
  bool OpenMenu();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPushButton* MakeKey(const SoftKeyTemplate& key, const std::function<void(int)>& onCommand);

  QPushButton* left_;
  QPushButton* right_;
  QMenu* menu_ = nullptr;
  int leftCommand_;
  int rightCommand_;
};

}  // namespace tovrik
