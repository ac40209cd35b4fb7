#include "ui/position_edit.h"

#include <utility>

namespace tovrik {

CPositionEdit::CPositionEdit(QWidget* parent) : QLineEdit(parent) {}

// QLineEdit scrolls to keep its cursor in view: at the start, the start shows.
void CPositionEdit::ShowFromStart(const QString& text) {
  setText(text);
  setCursorPosition(0);
  showsStart_ = true;
}

// Keys the field ignores, such as Back, reach the dialog after the move.
void CPositionEdit::keyPressEvent(QKeyEvent* event) {
  if (std::exchange(showsStart_, false)) end(false);
  QLineEdit::keyPressEvent(event);
}

void CPositionEdit::mousePressEvent(QMouseEvent* event) {
  showsStart_ = false;
  QLineEdit::mousePressEvent(event);
}

}  // namespace tovrik
