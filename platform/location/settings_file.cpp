/*
 * Finds, reads and edits the INI settings file. ReadSettingsSection parses one section into a map,
 * while WithSettings edits text line by line and returns the new text without writing a file. Both
 * recognise sections and keys through the same helpers, and Unquote takes apart the quotes and
 * escapes that SettingText adds.
 */
#include "platform/location/settings_file.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>

namespace tovrik {
namespace {

// The carriage return is here so that files with CRLF line ends read the same.
constexpr std::string_view BLANKS = " \t\r";
constexpr std::string_view SPECIAL = ",;#=\"\\";

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(BLANKS);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(BLANKS) - first + 1);
}

std::string Unquote(std::string_view value) {
  if (value.size() < 2 || value.front() != '"' || value.back() != '"') return std::string(value);
  std::string text;
  for (std::size_t i = 1; i + 1 < value.size(); ++i) {
    // A backslash directly before the closing quote escapes nothing and is kept. Elsewhere it is
    // dropped and the next character taken as it is: "a\"b" gives a"b.
    if (value[i] == '\\' && i + 2 < value.size()) ++i;
    text += value[i];
  }
  return text;
}

// The lines of `text`, each with its own line end.
std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    // Without a line feed, find gives npos and the minimum picks the last character, so the rest
    // is one line: for "a=1" the end is 2 + 1 = 3.
    const std::size_t end = std::min(text.find('\n'), text.size() - 1) + 1;
    lines.emplace_back(text.substr(0, end));
    text.remove_prefix(end);
  }
  return lines;
}

// Empty for a line that is no section header. The result points into `line`, which must outlive
// it.
std::string_view SectionOf(std::string_view line) {
  const std::string_view trimmed = Trim(line.substr(0, line.find('\n')));
  if (trimmed.size() < 2 || trimmed.front() != '[' || trimmed.back() != ']') return {};
  return Trim(trimmed.substr(1, trimmed.size() - 2));
}

// A commented-out ";a=1" has the key ";a", so setting "a" leaves it alone.
std::string_view KeyOf(std::string_view line) {
  const std::size_t equals = line.find('=');
  return equals == std::string_view::npos ? std::string_view{} : Trim(line.substr(0, equals));
}

std::string SettingLine(const std::pair<std::string, std::string>& value) {
  return value.first + "=" + SettingText(value.second) + "\n";
}

}  // namespace

std::filesystem::path ConfigHome() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config != nullptr && config[0] == '/') return config;
  const char* home = std::getenv("HOME");
  // Without HOME this is the relative path ".config".
  return std::filesystem::path(home != nullptr ? home : "") / ".config";
}

std::filesystem::path SettingsFilePath() { return ConfigHome() / "Quorl" / "Tovrik.conf"; }

std::map<std::string, std::string> ReadSettingsSection(const std::filesystem::path& file,
                                                       std::string_view section) {
  std::map<std::string, std::string> values;
  std::ifstream in(file);
  bool inSection = false;
  for (std::string raw; std::getline(in, raw);) {
    const std::string_view line = Trim(raw);
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      inSection = SectionOf(line) == section;
      continue;
    }
    const std::size_t equals = line.find('=');
    if (!inSection || equals == std::string_view::npos) continue;
    values[std::string(KeyOf(line))] = Unquote(Trim(line.substr(equals + 1)));
  }
  return values;
}

std::string SettingText(std::string_view value) {
  // The cast matters where char is signed: bytes of UTF-8 text would be negative there, count as
  // control characters and force quotes.
  const bool plain = value.find_first_of(SPECIAL) == std::string_view::npos &&
                     Trim(value).size() == value.size() &&
                     std::none_of(value.begin(), value.end(),
                                  [](char c) { return static_cast<unsigned char>(c) < ' '; });
  if (plain) return std::string(value);
  std::string quoted = "\"";
  for (char c : value) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

// Setting x to 2 and y to 3 in [A] turns "[A]\nx=1\n" into "[A]\nx=2\ny=3\n": x is replaced in
// place and y, still in `missing` after the loop, is added.
std::string WithSettings(std::string_view text, std::string_view section,
                         const SettingValues& values) {
  std::vector<std::string> lines = Lines(text);
  SettingValues missing = values;
  bool inSection = false;
  std::optional<std::size_t> sectionEnd;  // after its last non-blank line
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!SectionOf(lines[i]).empty()) inSection = SectionOf(lines[i]) == section;
    if (!inSection) continue;
    // Blank lines do not move the end, so added keys land above the gap before the next section.
    if (!Trim(lines[i].substr(0, lines[i].find('\n'))).empty()) sectionEnd = i + 1;
    const std::string_view key = KeyOf(lines[i]);
    auto value = std::find_if(missing.begin(), missing.end(),
                              [key](const auto& each) { return each.first == key; });
    if (value == missing.end()) continue;
    // `key` points into the old line and must not be used after this. The new line is built before
    // the erase, which invalidates `value`.
    lines[i] = SettingLine(*value);
    missing.erase(value);
  }
  std::vector<std::string> added;
  if (!sectionEnd) added.push_back("[" + std::string(section) + "]\n");
  for (const auto& value : missing) added.push_back(SettingLine(value));
  // Separates the new section at the start from the text that follows it.
  if (!sectionEnd && !lines.empty()) added.emplace_back("\n");
  const std::size_t at = sectionEnd.value_or(0);
  // A last line without a line feed would otherwise run into the first added one, as in "x=1y=3".
  if (!added.empty() && at > 0 && lines[at - 1].back() != '\n') lines[at - 1] += '\n';
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), added.begin(), added.end());
  std::string result;
  for (const std::string& line : lines) result += line;
  return result;
}

}  // namespace tovrik
