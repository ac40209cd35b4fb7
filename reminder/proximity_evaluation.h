#pragma once

#include <span>

#include "domain/location.h"
#include "domain/record_table.h"
#include "domain/task.h"
#include "gps/gps_fix.h"
#include "reminder/reminder_notifier.h"
#include "reminder/status_window.h"

namespace tovrik {

inline constexpr int LONGEST_WAIT_S = 60;
inline constexpr int STATUS_TIMER_ID = 1;
inline constexpr int STATUS_TIMER_PERIOD_MS = 5000;
inline constexpr int STATUS_REFRESH_COMMAND = 32771;
inline constexpr int GPS_STATUS_POSITION_KNOWN = 2;

// Evaluates one fix: raises a reminder for every open task, within its speed
// limit, that has come within range of one of its places; withdraws reminders
// whose place has been left or is no longer the task's (WithdrawIfUnbound);
// records the fix in `window` and asks it to refresh.
// Returns how many seconds (0 to 60) the receiver may stay off: the shortest
// time to reach an out-of-range place at its task's speed limit.
// `tasks` is the tasks table in list order (a RecordTable or the store's table).
// The caller keeps the tables and the notifier from changing meanwhile.
int EvaluateProximity(const GpsFix& fix, std::span<Task> tasks,
                      const RecordTable<Location>& locations, ReminderNotifier& notifier,
                      StatusWindow& window);

}  // namespace tovrik
