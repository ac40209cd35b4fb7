#pragma once

#include <QWidget>
#include <QtTest/QTest>
#include <ostream>

#include "ui/device_class.h"
#include "ui/smartphone_dialog.h"
#include "ui/soft_key_bar.h"

class QString;

namespace tovrik::testing_support {

enum class Device { Handset, Desktop };

inline std::ostream& operator<<(std::ostream& out, Device device) {
  return out << (device == Device::Handset ? "handset" : "desktop");
}

// Sets the process-wide device class for one test and puts the default back.
class DeviceClassScope {
 public:
  explicit DeviceClassScope(Device device) { isSmartphone = device == Device::Handset; }
  ~DeviceClassScope() { isSmartphone = false; }
  DeviceClassScope(const DeviceClassScope&) = delete;
  DeviceClassScope& operator=(const DeviceClassScope&) = delete;
};

// Builds `dialog`, shows it and waits until it is the active window, so that
// focus and keys reach it as they reach a dialog the user looks at.
inline bool ShowActive(CSmartphoneDialog& dialog) {
  if (!dialog.Create()) return false;
  dialog.show();
  dialog.activateWindow();
  return QTest::qWaitForWindowActive(&dialog);
}

// Whether the focus of `dialog`'s window lies in control `id`.
inline bool FocusIsOn(const CSmartphoneDialog& dialog, int id) {
  QWidget* control = dialog.GetDlgItem(id);
  QWidget* focus = dialog.focusWidget();
  return control != nullptr && focus != nullptr && (focus == control || control->isAncestorOf(focus));
}

}  // namespace tovrik::testing_support
