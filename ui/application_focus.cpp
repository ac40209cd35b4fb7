#include "ui/application_focus.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace tovrik {
namespace {

// The widget that has the focus as last reported; Qt reports a change after it
// sent the focus events, so during them this is still the widget before.
QPointer<QWidget> current;
bool following = false;

}  // namespace

void ApplicationFocus::Follow() {
  if (following || qApp == nullptr) return;
  following = true;
  current = QApplication::focusWidget();
  QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) {
    // A window of ours closing clears the focus for a moment while another of
    // ours stays active: that is not a move to another application.
    if (now != nullptr || QApplication::activeWindow() == nullptr) current = now;
  });
}

QWidget* ApplicationFocus::Previous() { return current; }

bool ApplicationFocus::IsInside() {
  return QApplication::focusWidget() != nullptr;
}

}  // namespace tovrik
