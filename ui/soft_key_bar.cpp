#include "ui/soft_key_bar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>

#include "res/string_table.h"
#include "ui/menu_builder.h"
#include "ui/readable_colour.h"

namespace tovrik {

SoftKeyBar::SoftKeyBar(const MenuBarTemplate& bar, QWidget* parent,
                       std::function<void(int)> onCommand,
                       std::function<void(QMenu&)> onMenuAboutToShow)
    : QWidget(parent), leftCommand_(bar.left.command), rightCommand_(bar.right.command) {
  setObjectName("softKeyBar");
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Mid);
  // A disabled key's text stays readable on the bar, only paler than an enabled one's.
  QPalette keys = palette();
  keys.setColor(QPalette::Disabled, QPalette::ButtonText,
                ReadableOn(keys.color(QPalette::Disabled, QPalette::ButtonText),
                           keys.color(QPalette::Mid)));
  setPalette(keys);
  left_ = MakeKey(bar.left, onCommand);
  right_ = MakeKey(bar.right, onCommand);
  if (bar.right.dropDownMenuId != 0) {
    menu_ = BuildPopupMenu(bar.right.dropDownMenuId, this, onCommand);
    if (menu_ != nullptr) {
      right_->setMenu(menu_);
      connect(menu_, &QMenu::aboutToShow, this,
              [this, onMenuAboutToShow] { onMenuAboutToShow(*menu_); });
    }
  }
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 2, 4, 2);
  layout->addWidget(left_);
  layout->addStretch();
  layout->addWidget(right_);
}

QPushButton* SoftKeyBar::MakeKey(const SoftKeyTemplate& key,
                                 const std::function<void(int)>& onCommand) {
  auto* button = new QPushButton(Text(key.textStringId), this);
  button->setEnabled(key.enabled);
  button->setFlat(true);
  button->setAutoDefault(false);
  // Reached with Tab after the controls; a click leaves the focus where it is,
  // so pressing a key does not end the field being typed in.
  button->setFocusPolicy(Qt::TabFocus);
  button->installEventFilter(this);
  if (key.dropDownMenuId == 0) {
    int command = key.command;
    connect(button, &QPushButton::clicked, this, [onCommand, command] { onCommand(command); });
  }
  return button;
}

bool SoftKeyBar::OpenMenu() {
  if (menu_ == nullptr || !right_->isEnabled()) return false;
  if (menu_->isVisible()) return true;
  QSize size = menu_->sizeHint();
  QPoint corner = right_->mapToGlobal(QPoint(right_->width(), 0));
  menu_->popup(corner - QPoint(size.width(), size.height()));
  for (QAction* action : menu_->actions()) {
    if (!action->isSeparator() && action->isEnabled()) {
      menu_->setActiveAction(action);
      break;
    }
  }
  return true;
}

// A QPushButton with a menu would open it in a loop of its own; the keys open
// it as F10 does.
bool SoftKeyBar::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || (watched != left_ && watched != right_)) {
    return QWidget::eventFilter(watched, event);
  }
  switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: {
      auto* key = static_cast<QPushButton*>(watched);
      if (key != right_ || !OpenMenu()) key->click();
      return true;
    }
    default:
      return QWidget::eventFilter(watched, event);
  }
}

QPushButton* SoftKeyBar::KeyFor(int command) const {
  if (command == leftCommand_) return left_;
  if (command == rightCommand_) return right_;
  return nullptr;
}

}  // namespace tovrik
