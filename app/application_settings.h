#pragma once

#include <memory>

#include <QSettings>
#include <QString>

namespace tovrik {

// The two settings the user chooses. QSettings keeps top-level keys in the
// file's [General] section, which is where they belong.
inline constexpr const char* PORT_SETTING = "Com";
inline constexpr const char* UNITS_SETTING = "Units";
inline constexpr const char* PORT_DEFAULT_AT_START = "COM0";

// The application's settings file, ~/.config/Quorl/Tovrik.conf (the file whose
// [Ports] section maps port names to devices), opened afresh so that writes of
// other parts of the program are seen.
std::unique_ptr<QSettings> OpenApplicationSettings();

QString ReadPortSetting(const QString& fallback);
int ReadUnitsSetting();
// False when the file could not be written.
bool WriteSettings(const QString& port, int units);

}  // namespace tovrik
