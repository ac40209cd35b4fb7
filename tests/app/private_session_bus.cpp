/*
 * Starts a private D-Bus daemon, opens named connections to it and polls it for the owner of a
 * name. Connections are closed in the destructor's body, while the daemon member still exists.
 */
#include "tests/app/private_session_bus.h"

#include <QDBusConnectionInterface>
#include <atomic>
#include <stdexcept>

namespace tovrik::testing_support {

PrivateSessionBus::PrivateSessionBus() {
  // Without a line in five seconds the address stays empty, which the next line turns into an
  // exception.
  address_ = QString::fromStdString(daemon_.ReadLine(std::chrono::seconds(5)).value_or(""));
  if (address_.isEmpty()) throw std::runtime_error("dbus-daemon did not start");
  probe_ = Connect();
}

PrivateSessionBus::~PrivateSessionBus() {
  for (const QString& name : names_) QDBusConnection::disconnectFromBus(name);
}

QDBusConnection PrivateSessionBus::Connect() {
  // Shared by all instances, because Qt would hand back the existing connection for a name already
  // in use.
  static std::atomic<int> serial{0};
  const QString name = QStringLiteral("tovrik-test-%1").arg(serial++);
  names_.append(name);
  return QDBusConnection::connectToBus(address_, name);
}

bool PrivateSessionBus::WaitForName(const QString& name, bool owned,
                                    std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // Asks at least once, even with a zero timeout.
  do {
    // Each answer is a round trip to the bus, so this loop needs no pause.
    if (probe_.interface()->isServiceRegistered(name).value() == owned) return true;
  } while (std::chrono::steady_clock::now() < deadline);
  return false;
}

}  // namespace tovrik::testing_support
