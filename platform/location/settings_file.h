#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tovrik {

// The user's configuration folder: $XDG_CONFIG_HOME, or ~/.config when
// XDG_CONFIG_HOME is unset or not absolute.
std::filesystem::path ConfigHome();

// The application's settings file: Quorl/Tovrik.conf in ConfigHome().
std::filesystem::path SettingsFilePath();

// The keys and values of one [section] of the INI settings file, which the
// user writes by hand and WithSettings changes: "key=value" lines, ';' and '#'
// comments, values optionally in double quotes with \" and \\ escapes.
// Surrounding blanks are dropped. A missing file or section gives an empty map.
std::map<std::string, std::string> ReadSettingsSection(const std::filesystem::path& file,
                                                       std::string_view section);

using SettingValues = std::vector<std::pair<std::string, std::string>>;

// The text of an INI settings file with `values` set in [section]: the line
// of a key there is replaced, a missing key goes after the section's last
// line, a missing section to the start. Every other byte stays as it was: the
// user's comments and the sections the user writes by hand ([Ports]).
std::string WithSettings(std::string_view text, std::string_view section,
                         const SettingValues& values);

// `value` as a settings file holds it: in double quotes, with \" and \\, when
// a reader would otherwise take it apart or trim it.
std::string SettingText(std::string_view value);

}  // namespace tovrik
