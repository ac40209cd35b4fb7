/*
 * Walks Qt's circular focus chain one way until a control of the same window accepts keyboard
 * focus.
 */
#include "ui/dialog_focus.h"

#include <QWidget>

namespace tovrik {
namespace {

bool TakesKeyboardFocus(const QWidget& widget) {
  return (widget.focusPolicy() & Qt::TabFocus) != 0 && widget.isVisibleTo(widget.window()) &&
         widget.isEnabled();
}

}  // namespace

void MoveDialogFocus(QWidget& from, FocusStep step) {
  QWidget* candidate = &from;
  // `from` is tested last, so a full circle ends the loop; if nothing qualifies, the focus stays
  // where it is.
  do {
    candidate = step == FocusStep::Next ? candidate->nextInFocusChain()
                                        : candidate->previousInFocusChain();
    if (candidate->window() == from.window() && TakesKeyboardFocus(*candidate)) {
      candidate->setFocus(step == FocusStep::Next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      return;
    }
  } while (candidate != &from);
}

}  // namespace tovrik
