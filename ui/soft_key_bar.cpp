#include "ui/soft_key_bar.h"

#include <QHBoxLayout>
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
  auto* button = new QPushButton(QString::fromUtf8(LoadString(key.textStringId)), this);
  button->setEnabled(key.enabled);
  button->setFlat(true);
  button->setAutoDefault(false);
  // Soft keys are reached by their own keys, not through the controls' tab chain.
  button->setFocusPolicy(Qt::NoFocus);
  if (key.dropDownMenuId == 0) {
    int command = key.command;
    connect(button, &QPushButton::clicked, this, [onCommand, command] { onCommand(command); });
  }
  return button;
}

QPushButton* SoftKeyBar::KeyFor(int command) const {
  if (command == leftCommand_) return left_;
  if (command == rightCommand_) return right_;
  return nullptr;
}

}  // namespace tovrik
