/*
 * Saves the table of wake-up alarms as tab-separated lines and loads it back. FormatTable and
 * ParseLine are the two halves of the format and must change together. Save builds a temporary
 * file and renames it over the old one; Load tells a missing table from an unreadable one.
 */
#include "platform/time/alarm_state_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace tovrik {
namespace {

constexpr char FIELD_SEPARATOR = '\t';
const char* const STATE_FILE_NAME = "tovrik/wakeup-alarms";
// A time point counts finer than milliseconds, so it holds a smaller range of them.
constexpr std::int64_t MAX_DUE_MS =
    std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::duration::max()).count();

// The number must take up the whole field: "12x" and an empty field both fail.
template <typename Number>
bool ParseField(std::string_view text, Number& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

std::optional<WakeupAlarm> ParseLine(std::string_view line) {
  const std::size_t first = line.find(FIELD_SEPARATOR);
  const std::size_t second = line.find(FIELD_SEPARATOR, first + 1);
  // With no first tab, first + 1 wraps to 0 and the second search merely starts over; this test
  // then rejects the line.
  if (first == std::string_view::npos || second == std::string_view::npos) return std::nullopt;
  WakeupAlarm alarm;
  std::int64_t dueMs = 0;
  // Handle 0 is refused, and so is a due time whose conversion to the clock's finer unit would
  // overflow.
  if (!ParseField(line.substr(0, first), alarm.handle) || alarm.handle == 0 ||
      !ParseField(line.substr(first + 1, second - first - 1), dueMs) || dueMs > MAX_DUE_MS ||
      dueMs < -MAX_DUE_MS) {
    return std::nullopt;
  }
  alarm.due = std::chrono::system_clock::time_point(std::chrono::milliseconds(dueMs));
  // Everything after the second tab belongs to the application, further tabs included.
  alarm.application = std::string(line.substr(second + 1));
  return alarm;
}

std::string FormatTable(const std::vector<WakeupAlarm>& alarms) {
  std::ostringstream text;
  for (const WakeupAlarm& alarm : alarms) {
    const auto dueMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(alarm.due.time_since_epoch());
    text << alarm.handle << FIELD_SEPARATOR << dueMs.count() << FIELD_SEPARATOR
         << alarm.application << '\n';
  }
  return text.str();
}

// write may take only part of the text or be interrupted by a signal, so it goes on from `done`
// until nothing is left.
bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t written = write(fd, text.data() + done, text.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return false;
    done += static_cast<std::size_t>(written);
  }
  return true;
}

// An empty variable counts as unset.
std::optional<std::filesystem::path> EnvironmentFolder(const char* variable, const char* below) {
  const char* value = std::getenv(variable);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::filesystem::path(value) / below;
}

}  // namespace

std::optional<std::vector<WakeupAlarm>> AlarmStateFile::Load() const {
  std::error_code error;
  // Only a definite "not there" gives an empty table; if the check itself fails, opening the file
  // decides.
  if (!std::filesystem::exists(path_, error) && !error) return std::vector<WakeupAlarm>{};
  std::ifstream file(path_);
  // On Linux a directory can be opened as a stream, hence the separate test.
  if (!file || std::filesystem::is_directory(path_, error)) return std::nullopt;
  std::vector<WakeupAlarm> alarms;
  std::string line;
  while (std::getline(file, line)) {
    if (auto alarm = ParseLine(line)) alarms.push_back(std::move(*alarm));
  }
  // The loop ends alike at end of file and on a read error; a partial table must not pass for a
  // whole one.
  if (file.bad()) return std::nullopt;
  return alarms;
}

bool AlarmStateFile::Save(const std::vector<WakeupAlarm>& alarms) const {
  std::error_code error;
  const std::filesystem::path folder = path_.parent_path();
  if (!folder.empty() && !std::filesystem::exists(folder, error)) {
    std::filesystem::create_directories(folder, error);
    if (error) return false;
    // Applies only to a folder just made here; an existing one keeps its permissions.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
  }
  // The temporary file sits beside the target because rename replaces atomically only within one
  // file system.
  std::string temporary = path_.string() + ".XXXXXX";
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return false;
  const bool written = WriteAll(fd, FormatTable(alarms));
  // close comes first so that the descriptor is released even after a failed write, and the rename
  // happens only when both succeeded.
  if (close(fd) != 0 || !written || std::rename(temporary.c_str(), path_.c_str()) != 0) {
    unlink(temporary.c_str());
    return false;
  }
  return true;
}

bool IsStorableApplication(const std::string& application) {
  // The explicit length 4 keeps the NUL in the set; without it the string would end before it.
  return application.find_first_of(std::string("\t\r\n\0", 4)) == std::string::npos;
}

std::optional<std::filesystem::path> DefaultAlarmStateFile() {
  if (auto path = EnvironmentFolder("XDG_STATE_HOME", STATE_FILE_NAME)) return path;
  if (auto home = EnvironmentFolder("HOME", ".local/state")) return *home / STATE_FILE_NAME;
  return EnvironmentFolder("XDG_RUNTIME_DIR", STATE_FILE_NAME);
}

}  // namespace tovrik
