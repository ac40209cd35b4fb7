#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/time/wakeup_alarms.h"

namespace tovrik {

// The table of timed notifications on disk, so that those left by an earlier
// run are seen and cleared. One line per notification:
// handle TAB due (ms since 1970 UTC) TAB application string.
// The file is owner-only and replaced whole (write, rename), so a reader never
// sees half a table. It is not synced: the timers end with the system, so after
// a power cut nothing is left to clear, and a sync at every pause of the
// worker kept it waiting on the disk.
class AlarmStateFile {
 public:
  explicit AlarmStateFile(std::filesystem::path path) : path_(std::move(path)) {}

  // A missing file is an empty table; nullopt when the file cannot be read.
  // Lines that do not parse are skipped.
  std::optional<std::vector<WakeupAlarm>> Load() const;
  bool Save(const std::vector<WakeupAlarm>& alarms) const;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// An application string the file can hold: no NUL, tab, CR or LF.
bool IsStorableApplication(const std::string& application);

// $XDG_STATE_HOME/tovrik/wakeup-alarms, else ~/.local/state/..., else
// $XDG_RUNTIME_DIR/tovrik/...; nullopt when none of them is set.
std::optional<std::filesystem::path> DefaultAlarmStateFile();

}  // namespace tovrik
