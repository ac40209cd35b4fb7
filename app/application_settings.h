#pragma once

#include <QRect>
#include <QString>
#include <optional>

namespace tovrik {

// The two settings the user chooses, in the [General] section of the
// application's settings file ~/.config/Quorl/Tovrik.conf, beside the [Ports]
// section the user writes by hand.
inline constexpr const char* PORT_SETTING = "Com";
inline constexpr const char* UNITS_SETTING = "Units";
inline constexpr const char* PORT_DEFAULT_AT_START = "COM0";
// Whether Tovrik starts at login, in [General] too: "true" or "false".
inline constexpr const char* START_AT_LOGIN_SETTING = "StartAtLogin";

QString ReadPortSetting(const QString& fallback);
int ReadUnitsSetting();
// Changes only the lines of the two keys and leaves every other byte of the
// file as the user wrote it; nothing is written when they hold these values.
// False when the file could not be written.
bool WriteSettings(const QString& port, int units);

// Nothing while the user has never chosen (a desktop's default is off; a
// handset's first start chooses on). "true"/"false" and "1"/"0" are read.
std::optional<bool> ReadStartAtLogin();
// Written as WriteSettings writes; false when the file could not be written.
bool WriteStartAtLogin(bool on);

// Where the user left the main window on a desktop (its inner area, in screen
// pixels), in the [MainWindow] section as Left, Top, Width and Height; nothing
// when they are missing or the size is not positive. Written as WriteSettings
// writes, only the lines that change.
std::optional<QRect> ReadWindowPlace();
bool WriteWindowPlace(const QRect& place);

}  // namespace tovrik
