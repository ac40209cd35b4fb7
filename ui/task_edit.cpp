#include "ui/task_edit.h"

#include <QKeyEvent>

#include "res/resource_ids.h"
#include "res/string_table.h"
#include "ui/application_focus.h"
#include "ui/device_class.h"
#include "ui/dialog_focus.h"

namespace tovrik {

CTaskEdit::CTaskEdit(QWidget* parent)
    : CapEdit(parent),
      hint(Text(isSmartphone ? IDS_HINT_SMARTPHONE : IDS_HINT_POCKETPC)) {
  ApplicationFocus::Follow();
  setPlaceholderText(hint);
}

QString CTaskEdit::DisplayedText() const { return text().isEmpty() ? placeholderText() : text(); }

// A menu opened over the field (F10, the Menu key, "Меню") takes the focus
// only while it is open: the field is not left, and keeps what was typed.
void CTaskEdit::focusInEvent(QFocusEvent* event) {
  QWidget* previous = ApplicationFocus::Previous();
  if (event->reason() != Qt::PopupFocusReason && previous != nullptr && previous != this) clear();
  CapEdit::focusInEvent(event);
}

void CTaskEdit::focusOutEvent(QFocusEvent* event) {
  CapEdit::focusOutEvent(event);
  if (event->reason() == Qt::PopupFocusReason) return;
  if (onKillFocus) onKillFocus();
  if (ApplicationFocus::IsInside()) {
    clear();
    setPlaceholderText(hint);
  }
}

void CTaskEdit::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
      MoveDialogFocus(*this, FocusStep::Next);
      break;
    case Qt::Key_Up:
      MoveDialogFocus(*this, FocusStep::Previous);
      break;
    default:
      CapEdit::keyPressEvent(event);
  }
}

}  // namespace tovrik
