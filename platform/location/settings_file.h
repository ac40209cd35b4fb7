#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace tovrik {

// The application's settings file: $XDG_CONFIG_HOME/Quorl/Tovrik.conf, or
// ~/.config/Quorl/Tovrik.conf when XDG_CONFIG_HOME is unset or not absolute.
std::filesystem::path SettingsFilePath();

// The keys and values of one [section] of an INI settings file as the
// application's settings framework writes it: "key=value" lines, ';' and '#'
// comments, values optionally in double quotes with \" and \\ escapes.
// Surrounding blanks are dropped. A missing file or section gives an empty map.
std::map<std::string, std::string> ReadSettingsSection(const std::filesystem::path& file,
                                                       std::string_view section);

}  // namespace tovrik
