#pragma once

#include <QDBusConnection>
#include <QString>
#include <QStringList>
#include <chrono>

#include "tests/support/child_process.h"

namespace tovrik::testing_support {

// A session bus of the test's own (dbus-daemon, killed at the end) and the
// connections the test makes to it, closed before the daemon goes.
class PrivateSessionBus {
 public:
  PrivateSessionBus();
  ~PrivateSessionBus();
  PrivateSessionBus(const PrivateSessionBus&) = delete;
  PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

  const QString& Address() const { return address_; }
  // A new connection of its own to the bus.
  QDBusConnection Connect();
  // Waits until `name` has an owner (`owned`) or none, asking the bus itself
  // with NameHasOwner; false when that did not happen within `timeout`.
  bool WaitForName(const QString& name, bool owned,
                   std::chrono::milliseconds timeout = std::chrono::seconds(5));

 private:
  ChildProcess daemon_{{"dbus-daemon", "--session", "--nofork", "--print-address=1"}};
  QString address_;
  QStringList names_;
  QDBusConnection probe_{QString()};  // asks the bus about names
};

}  // namespace tovrik::testing_support
