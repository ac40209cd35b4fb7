/*
 * Turns a lowercase letter into its capital when it starts the text or replaces all of it, by
 * passing QLineEdit an altered copy of the key event.
 */
#include "ui/cap_edit.h"

#include <QKeyEvent>

namespace tovrik {

CapEdit::CapEdit(QWidget* parent) : QLineEdit(parent) {}

void CapEdit::keyPressEvent(QKeyEvent* event) {
  bool startsText = !isReadOnly() && (text().isEmpty() || selectedText() == text());
  QString typed = event->text();
  if (startsText && typed.size() == 1 && typed.front().isLower()) {
    QKeyEvent upper(event->type(), event->key(), event->modifiers(), typed.toUpper(),
                    event->isAutoRepeat(), event->count());
    QLineEdit::keyPressEvent(&upper);
    // Qt looks at the original event to decide whether the parent gets the key, so the copy's
    // verdict is carried back.
    event->setAccepted(upper.isAccepted());
    return;
  }
  QLineEdit::keyPressEvent(event);
}

}  // namespace tovrik
