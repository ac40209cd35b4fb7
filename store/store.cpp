/*
 * Opens three tables over one volume file, all or none, and deletes places only once no task holds
 * their key. Opening inspects the volume, loads every table and only then opens for writing; a
 * failure after inspection discards the tables and rejects the volume. The tables are constructed
 * with the shared volume_ and problem_, which are declared first so that they outlive them.
 */
#include "store/store.h"

#include "platform/log/log.h"

namespace tovrik {

Store::Store(const std::string& path)
    : locationTypes_(volume_, LOCATION_TYPES_DATABASE, problem_),
      locations_(volume_, LOCATIONS_DATABASE, problem_),
      tasks_(volume_, TASKS_DATABASE, problem_) {
  if (Open(path)) {
    LogInfo(LOG_STORE, "opened \"" + path + "\": " + std::to_string(locations_.Size()) +
                           " places, " + std::to_string(tasks_.Size()) + " tasks");
  } else {
    LogWarning(LOG_STORE, "not using the store: " + problem_);
  }
  // An open store can still have something to report: the rows NoteSkippedRows listed.
  if (!problem_.empty() && IsOpen()) LogWarning(LOG_STORE, problem_);
}

bool Store::Open(const std::string& path) {
  if (!volume_.Inspect(path)) {
    problem_ = volume_.Problem();
    return false;
  }
  if (!(locationTypes_.Load() && locations_.Load() && tasks_.Load())) {
    GiveUp("\"" + path + "\" cannot be used: " + problem_);
    return false;
  }
  if (!OpenForWriting()) {
    // The volume's own message takes precedence; without one, the fault is in problem_.
    GiveUp(volume_.Problem().empty() ? "\"" + path + "\" cannot be used: " + problem_
                                     : volume_.Problem());
    return false;
  }
  NoteSkippedRows();
  return true;
}

bool Store::OpenForWriting() {
  return volume_.OpenForWriting() && locationTypes_.OpenForWriting() &&
         locations_.OpenForWriting() && tasks_.OpenForWriting();
}

// A damaged file is neither shown in part nor written to.
void Store::GiveUp(const std::string& why) {
  tasks_.Discard();
  locations_.Discard();
  locationTypes_.Discard();
  volume_.Reject();
  problem_ = why;
}

void Store::NoteSkippedRows() {
  std::string skipped;
  for (const TableDatabase* database :
       {&locationTypes_.Database(), &locations_.Database(), &tasks_.Database()}) {
    if (database->Skipped().empty()) continue;
    skipped += skipped.empty() ? "" : "; ";
    // Two skipped rows read as: database "Tasks", rows 3, 7.
    skipped += "database \"" + database->Name() + "\", row";
    skipped += database->Skipped().size() == 1 ? "" : "s";
    for (std::size_t n = 0; n < database->Skipped().size(); ++n) {
      skipped += (n == 0 ? " " : ", ") + std::to_string(database->Skipped()[n]);
    }
  }
  if (!skipped.empty()) problem_ = "rows without properties were skipped: " + skipped;
}

bool Store::IsOpen() const {
  return volume_.IsWritable() && locationTypes_.IsOpen() && locations_.IsOpen() && tasks_.IsOpen();
}

bool Store::UnbindLocation(const Location& location) {
  bool written = true;
  for (Task& task : tasks_) {
    if (!task.locationKeys.Contains(location.key)) continue;
    Task unbound = task;
    unbound.locationKeys.Erase(location.key);
    // Update stands before `&& written` so that one failure does not keep the remaining tasks from
    // being rewritten.
    written = tasks_.Update(task, std::move(unbound)) && written;
  }
  return written;
}

bool Store::RemoveLocation(std::size_t position) {
  std::uint32_t key = locations_.At(position).key;
  bool unbound = UnbindLocation(locations_.At(position));
  // The tasks themselves are checked, not `unbound`: without a usable file the rewrites return
  // false although the keys are gone from memory, and the place may then go too.
  for (const Task& task : tasks_) {
    if (task.locationKeys.Contains(key)) return false;
  }
  return locations_.Remove(position) && unbound;
}

}  // namespace tovrik
