#pragma once

#include <QString>
#include <functional>

#include "ui/cap_edit.h"

namespace tovrik {

// The quick-entry field. While it is not in use it shows its hint; entered
// from elsewhere in the application it starts empty, and when the focus moves
// on inside the application it hands its text on and shows the hint again.
// Focus moves to and from other applications change nothing. Enter and Down
// move to the next control, Up to the previous one.
//
// The hint is a placeholder, never the field's text, so a field that was never
// entered cannot hand the hint on as if the user had typed it.
class CTaskEdit : public CapEdit {
  Q_OBJECT

 public:
  explicit CTaskEdit(QWidget* parent = nullptr);

  QString hint;  // string 2015 on a handset, 2014 elsewhere

  // Called as the field loses the focus, while the typed text is still there.
  std::function<void()> onKillFocus;

  // What the field shows: its text, or the hint when it is empty.
  QString DisplayedText() const;

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace tovrik
