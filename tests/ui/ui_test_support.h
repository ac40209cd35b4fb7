#pragma once

#include <QWidget>
#include <QtTest/QTest>
#include <ostream>

#include "res/language.h"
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

// The language every UI test runs in unless it says otherwise.
inline constexpr Language SUITE_LANGUAGE = Language::Russian;

inline std::ostream& operator<<(std::ostream& out, Language language) {
  return out << LanguageCode(language).toStdString();
}

// Speaks `language` for one test and puts the suite's language back.
class LanguageScope {
 public:
  explicit LanguageScope(Language language) { InstallLanguage(language); }
  ~LanguageScope() { InstallLanguage(SUITE_LANGUAGE); }
  LanguageScope(const LanguageScope&) = delete;
  LanguageScope& operator=(const LanguageScope&) = delete;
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
