#include "app/application_settings.h"

namespace tovrik {

std::unique_ptr<QSettings> OpenApplicationSettings() {
  // The native format is the INI file Tovrik.conf; IniFormat would be Tovrik.ini.
  return std::make_unique<QSettings>("Quorl", "Tovrik");
}

QString ReadPortSetting(const QString& fallback) {
  return OpenApplicationSettings()->value(PORT_SETTING, fallback).toString();
}

int ReadUnitsSetting() { return OpenApplicationSettings()->value(UNITS_SETTING, 0).toInt(); }

bool WriteSettings(const QString& port, int units) {
  auto settings = OpenApplicationSettings();
  settings->setValue(PORT_SETTING, port);
  settings->setValue(UNITS_SETTING, units);
  settings->sync();
  return settings->status() == QSettings::NoError;
}

}  // namespace tovrik
