#pragma once

#include "reminder/reminder_notifier.h"
#include "tests/support/fake_notification_shell.h"
#include "tests/support/fake_registry.h"

namespace tovrik::testing_support {

// A notifier on a recording shell and registry, raising bubbles as a desktop does.
struct FakeReminderServices {
  FakeNotificationShell shell;
  FakeRegistry registry;
  ReminderNotifier notifier{shell, registry};
};

}  // namespace tovrik::testing_support
