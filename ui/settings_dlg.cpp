/*
 * Fills the port and unit lists from the caller's fields when the dialog is built, and on OK
 * writes the choices back to them.
 */
#include "ui/settings_dlg.h"

#include <QCheckBox>
#include <QComboBox>

#include "res/string_table.h"
#include "ui/device_class.h"

namespace tovrik {
namespace {

// The order is the numbering of `units`: knots, in row 2, is stored as 2.
constexpr int UNIT_NAMES[]{IDS_METRES, IDS_MILES, IDS_KNOTS};

}  // namespace

CSettingsDlg::CSettingsDlg(QWidget* parent)
    : CSmartphoneDialog(isSmartphone ? IDD_SETTINGS_SMARTPHONE : IDD_SETTINGS_POCKETPC, parent) {}

bool CSettingsDlg::OnInitDialog() {
  CSmartphoneDialog::OnInitDialog();
  portBox = Item<QComboBox>(IDC_PORT);
  unitsBox = Item<QComboBox>(IDC_UNITS);
  startAtLoginBox = Item<QCheckBox>(IDC_START_AT_LOGIN);
  // Kept so that OnOK can tell this row by its displayed text.
  systemGps_ = Text(IDS_SYSTEM_GPS);
  portBox->addItem(systemGps_);
  for (int number = 0; number < PORT_COUNT; ++number) portBox->addItem(QString("COM%1").arg(number));
  // The first entry that begins with the stored port; "GPD0" and "" select the first.
  int chosen = 0;
  // "com3" selects row 4, after the system entry and COM0 to COM2; "COM12" matches nothing and
  // leaves row 0.
  for (int index = 0; index < portBox->count(); ++index) {
    if (portBox->itemText(index).startsWith(port, Qt::CaseInsensitive)) {
      chosen = index;
      break;
    }
  }
  portBox->setCurrentIndex(chosen);
  for (int name : UNIT_NAMES) unitsBox->addItem(Text(name));
  // A value outside the list shows no unit, and OK then stores -1.
  unitsBox->setCurrentIndex(units >= 0 && units < unitsBox->count() ? units : -1);
  startAtLoginBox->setChecked(startAtLogin);
  return true;
}

void CSettingsDlg::OnOK() {
  port = portBox->currentText();
  units = unitsBox->currentIndex();
  startAtLogin = startAtLoginBox->isChecked();
  done(IDOK);
  if (port == systemGps_) port = SYSTEM_GPS_PORT;
}

}  // namespace tovrik
