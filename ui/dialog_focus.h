#pragma once

class QWidget;

namespace tovrik {

enum class FocusStep { Next, Previous };

// Moves the focus from `from` to the next or previous control of its dialog
// that takes the focus from the keyboard, wrapping around at the ends.
void MoveDialogFocus(QWidget& from, FocusStep step);

}  // namespace tovrik
