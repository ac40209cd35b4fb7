/*
 * Checks a task's raised reminder against its places and the location table, and withdraws it
 * through the notifier, which clears the link too.
 */
#include "reminder/unbound_reminder.h"

namespace tovrik {

bool WithdrawIfUnbound(Task& task, const RecordTable<Location>& locations,
                       ReminderNotifier& notifier) {
  ReminderLink& link = task.reminderLink;
  if (link.Id() == 0) return false;
  const std::uint32_t key = link.LocationId();
  // A key the task still lists may have no location left, so both tests are needed.
  if (task.locationKeys.Contains(key) && locations.FindByKey(key) != nullptr) return false;
  notifier.RemoveFor(link);
  return true;
}

int WithdrawUnboundReminders(std::span<Task> tasks, const RecordTable<Location>& locations,
                             ReminderNotifier& notifier) {
  int withdrawn = 0;
  for (Task& task : tasks) {
    if (WithdrawIfUnbound(task, locations, notifier)) ++withdrawn;
  }
  return withdrawn;
}

}  // namespace tovrik
