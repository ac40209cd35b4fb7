#include "ui/tasks_list_ctrl.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "ui/dialog_focus.h"

namespace tovrik {

CTasksListCtrl::CTasksListCtrl(QWidget* parent) : QListWidget(parent) {}

int CTasksListCtrl::FirstSelectedRow() const {
  for (int row = 0; row < count(); ++row) {
    if (item(row)->isSelected()) return row;
  }
  return -1;
}

void CTasksListCtrl::mousePressEvent(QMouseEvent* event) {
  QListWidgetItem* hit = itemAt(event->position().toPoint());
  setUpdatesEnabled(false);
  if (!hasFocus()) setFocus(Qt::MouseFocusReason);
  if (hit == nullptr || !hit->isSelected()) {
    clearSelection();
    if (hit != nullptr) hit->setSelected(true);
  }
  setUpdatesEnabled(true);
  QListWidget::mousePressEvent(event);
}

void CTasksListCtrl::keyPressEvent(QKeyEvent* event) {
  int first = FirstSelectedRow();
  if (event->key() == Qt::Key_Up && first <= 0) {
    MoveDialogFocus(*this, FocusStep::Previous);
  } else if (event->key() == Qt::Key_Down && first + 1 == count()) {
    MoveDialogFocus(*this, FocusStep::Next);
  } else {
    QListWidget::keyPressEvent(event);
  }
}

}  // namespace tovrik
