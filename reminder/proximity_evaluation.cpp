#include "reminder/proximity_evaluation.h"

#include <cstdint>

#include "domain/geodesy.h"
#include "reminder/unbound_reminder.h"

namespace tovrik {

namespace {

// Seconds to cover `distance` at `speedLimit`, if less than `wait`. A limit that
// is not positive never reaches the place, so it leaves the wait alone.
void ShortenWait(int& wait, double distance, double speedLimit) {
  if (!(speedLimit > 0.0)) return;
  const double seconds = distance / (speedLimit * KMH_TO_MPS);
  if (seconds < wait) wait = static_cast<int>(seconds);
}

void EvaluateBinding(Task& task, std::uint32_t key, const Location& place, double distance,
                     int& wait, ReminderNotifier& notifier) {
  ReminderLink& link = task.reminderLink;
  if (distance < static_cast<double>(task.range)) {
    // A task shows one reminder at a time; it stays on the place it was raised for.
    if (link.Id() != 0) return;
    const int id = notifier.Add(place.name, task.text, static_cast<int>(distance));
    link.Set(id, key);
    return;
  }
  ShortenWait(wait, distance, task.speedLimit);
  if (link.Id() != 0 && link.LocationId() == key) notifier.RemoveFor(link);
}

}  // namespace

int EvaluateProximity(const GpsFix& fix, std::span<Task> tasks,
                      const RecordTable<Location>& locations, ReminderNotifier& notifier,
                      StatusWindow& window) {
  int wait = LONGEST_WAIT_S;
  const auto [latitude, longitude] = SignedPosition(fix);
  for (Task& task : tasks) {
    WithdrawIfUnbound(task, locations, notifier);
    // A fix without speed (-1) passes every limit.
    if (task.done || fix.speed > task.speedLimit) continue;
    for (std::uint32_t key : task.locationKeys) {
      const Location* place = locations.FindByKey(key);
      if (place == nullptr) continue;
      const double distance =
          GreatCircleDistance(place->latitude, place->longitude, latitude, longitude);
      EvaluateBinding(task, key, *place, distance, wait, notifier);
    }
  }
  window.RestartTimer(STATUS_TIMER_ID, STATUS_TIMER_PERIOD_MS);
  window.RecordFix(fix, 0, GPS_STATUS_POSITION_KNOWN);
  window.PostCommand(STATUS_REFRESH_COMMAND, 0);
  return wait;
}

}  // namespace tovrik
