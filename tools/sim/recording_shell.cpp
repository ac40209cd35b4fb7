/*
 * Reduces a bubble to the set of its row texts and tells the watcher when that set differs from
 * the last one, so a repeated show or update counts as no change.
 */
#include "tools/sim/recording_shell.h"

#include <utility>

namespace tovrik::sim {
namespace {

ShownReminders Reminders(const std::vector<ReminderRow>& rows) {
  ShownReminders shown;
  for (const ReminderRow& row : rows) shown.insert(row.placeName + "\n" + row.taskText);
  return shown;
}

}  // namespace

bool RecordingShell::Show(const Bubble& bubble) {
  exists_ = true;
  Display(Reminders(bubble.rows));
  return true;
}

bool RecordingShell::Update(const Bubble& bubble) {
  if (!exists_) return false;
  Display(Reminders(bubble.rows));
  return true;
}

void RecordingShell::Remove(const std::string&, int) {
  exists_ = false;
  Display({});
}

void RecordingShell::Display(ShownReminders rows) {
  if (rows == shown_) return;
  ++changes_;
  // The watcher needs the old set, so it is called before shown_ is replaced.
  watcher_.Changed(shown_, rows, now_);
  shown_ = std::move(rows);
}

}  // namespace tovrik::sim
