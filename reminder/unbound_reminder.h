#pragma once

#include <span>

#include "domain/location.h"
#include "domain/record_table.h"
#include "domain/task.h"
#include "reminder/reminder_notifier.h"

namespace tovrik {

// Withdraws the task's reminder when it was raised for a place the task is no
// longer bound to, or one that no longer exists. The evaluation withdraws a
// reminder only when it finds the device outside its place, so without this a
// reminder for a deleted or unbound place would stay up for good (and a key
// handed out again would tie it to another place). True when one was withdrawn.
bool WithdrawIfUnbound(Task& task, const RecordTable<Location>& locations,
                       ReminderNotifier& notifier);

// The same for every task; run at once after places are deleted or a task's
// places change. How many reminders were withdrawn.
int WithdrawUnboundReminders(std::span<Task> tasks, const RecordTable<Location>& locations,
                             ReminderNotifier& notifier);

}  // namespace tovrik
