#include "store/store.h"

namespace tovrik {

namespace {

// A table counts as loaded when it was read whole or could not be opened at all
// (it then stays empty); a table that opened but could not be read means the
// file is damaged.
template <typename Record>
bool LoadedOrAbsent(StoreTable<Record>& table) {
  return table.Load() || !table.IsOpen();
}

}  // namespace

Store::Store(const std::string& path)
    : locationTypes_(volume_, LOCATION_TYPES_DATABASE, problem_),
      locations_(volume_, LOCATIONS_DATABASE, problem_),
      tasks_(volume_, TASKS_DATABASE, problem_) {
  if (!volume_.Mount(path)) {
    problem_ = volume_.Problem();
    return;
  }
  if (!(LoadedOrAbsent(locationTypes_) && LoadedOrAbsent(locations_) && LoadedOrAbsent(tasks_))) {
    GiveUp();
  }
}

// A damaged file is neither shown in part nor written to.
void Store::GiveUp() {
  tasks_.Discard();
  locations_.Discard();
  locationTypes_.Discard();
  volume_.Unmount();
  problem_ = "\"" + volume_.Path() + "\" cannot be read: " + problem_;
}

bool Store::IsOpen() const {
  return volume_.IsMounted() && locationTypes_.IsOpen() && locations_.IsOpen() && tasks_.IsOpen();
}

bool Store::UnbindLocation(const Location& location) {
  bool written = true;
  for (Task& task : tasks_) {
    if (task.locationKeys.Erase(location.key)) written = tasks_.Update(task) && written;
  }
  return written;
}

}  // namespace tovrik
