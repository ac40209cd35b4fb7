#pragma once

#include <QString>

#include "ui/smartphone_dialog.h"

class QCheckBox;
class QComboBox;

namespace tovrik {

// Chooses the GPS source (the system's location service or a serial port
// COM0 to COM9), the display units and whether Tovrik starts at login. The
// caller sets `port`, `units` and `startAtLogin`, runs the dialog and, after
// OK, reads them back.
class CSettingsDlg : public CSmartphoneDialog {
  Q_OBJECT

 public:
  static constexpr const char* SYSTEM_GPS_PORT = "GPD0";
  static constexpr int PORT_COUNT = 10;

  explicit CSettingsDlg(QWidget* parent = nullptr);

  QString port;   // "GPD0" or a port name such as "COM3" (no colon)
  int units = 0;  // UnitSystem: 0 metres, 1 miles, 2 knots; -1 after OK with none chosen
  bool startAtLogin = false;

  QComboBox* portBox = nullptr;
  QComboBox* unitsBox = nullptr;
  QCheckBox* startAtLoginBox = nullptr;

 protected:
  bool OnInitDialog() override;
  void OnOK() override;

 private:
  QString systemGps_;
};

}  // namespace tovrik
