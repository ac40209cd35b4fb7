#pragma once

class QWidget;

namespace tovrik {

// Tells focus moves inside this application from moves to or from other
// applications: a widget of this process is a window of this application.
class ApplicationFocus {
 public:
  // Starts following the focus; later calls do nothing. Needs the QApplication.
  static void Follow();
  // The widget that had the focus before the current one, while the focus
  // stayed inside the application; nullptr when it came from elsewhere.
  static QWidget* Previous();
  // Whether the focus is now inside the application (during a focus-out:
  // whether it moved to a widget of ours).
  static bool IsInside();
};

}  // namespace tovrik
