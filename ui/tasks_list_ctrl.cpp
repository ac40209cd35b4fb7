/*
 * Extends a list widget with a line of text for the empty state, tap selection and keys that leave
 * the list at its ends. The key handling works from the first selected row, not from the current
 * item.
 */
#include "ui/tasks_list_ctrl.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "ui/dialog_focus.h"

namespace tovrik {

CTasksListCtrl::CTasksListCtrl(QWidget* parent) : QListWidget(parent) {}

int CTasksListCtrl::FirstSelectedRow() const {
  for (int row = 0; row < count(); ++row) {
    if (item(row)->isSelected()) return row;
  }
  return -1;
}

void CTasksListCtrl::SetEmptyText(const QString& text) {
  emptyText_ = text;
  viewport()->update();
}

void CTasksListCtrl::paintEvent(QPaintEvent* event) {
  QListWidget::paintEvent(event);
  if (count() != 0 || emptyText_.isEmpty()) return;
  // Paint events of a scroll area are for its viewport, so the painter must open on that and not
  // on the list itself.
  QPainter painter(viewport());
  painter.setPen(palette().color(QPalette::PlaceholderText));
  int margin = fontMetrics().averageCharWidth();
  painter.drawText(viewport()->rect().adjusted(margin, margin, -margin, -margin),
                   Qt::AlignTop | Qt::AlignHCenter | Qt::TextWordWrap, emptyText_);
}

void CTasksListCtrl::mousePressEvent(QMouseEvent* event) {
  QListWidgetItem* hit = itemAt(event->position().toPoint());
  // Updates stay off so that the cleared selection is not painted before the new one is set.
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
  // With no selection, first is -1: Up leaves the list, but Down does so only if it is empty (-1 +
  // 1 == 0). With 3 items, Down leaves from row 2.
  if (event->key() == Qt::Key_Up && first <= 0) {
    MoveDialogFocus(*this, FocusStep::Previous);
  } else if (event->key() == Qt::Key_Down && first + 1 == count()) {
    MoveDialogFocus(*this, FocusStep::Next);
  } else {
    QListWidget::keyPressEvent(event);
  }
}

}  // namespace tovrik
