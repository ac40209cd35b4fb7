/*
 * Plays the notification service on a test's bus, recording calls and sending back the signals a
 * desktop would. The recording server's object lives on its own thread, so its slots run there
 * while the test reads copies of the records under the object's mutex. A second server owns the
 * same name but leaves calls unanswered.
 */
#include "tests/app/notification_test_server.h"

#include <QDBusMessage>
#include <atomic>

namespace tovrik::testing_support {
namespace {

constexpr const char* SERVICE = "org.freedesktop.Notifications";
constexpr const char* PATH = "/org/freedesktop/Notifications";
constexpr const char* INTERFACE = "org.freedesktop.Notifications";
constexpr uint CLOSED_BY_CALL = 3;

// Qt looks connections up by name, and connecting under a name in use returns the existing
// connection, so each server needs a fresh one: "tovrik-test-server-0", then "-1".
QString NewConnectionName() {
  static std::atomic<int> serial{0};
  return QStringLiteral("tovrik-test-server-%1").arg(serial++);
}

void SendClosed(const QDBusConnection& bus, uint id, uint reason) {
  QDBusMessage signal = QDBusMessage::createSignal(PATH, INTERFACE, "NotificationClosed");
  signal << id << reason;
  bus.send(signal);
}

}  // namespace

NotificationServerObject::NotificationServerObject(QString connectionName, QStringList capabilities)
    : connectionName_(std::move(connectionName)), capabilities_(std::move(capabilities)) {}

uint NotificationServerObject::Notify(const QString& application, uint replacesId,
                                      const QString& icon, const QString& summary,
                                      const QString& body, const QStringList& actions,
                                      const QVariantMap& hints, int expireTimeout) {
  std::lock_guard lock(mutex);
  // An id is reused only while its notification is open. Replacing open id 7 returns 7 and
  // overwrites its entry; once 7 is closed, the same request gets a new id.
  const uint id = open.contains(replacesId) ? replacesId : ++lastId_;
  const ReceivedNotification received{id,   application, replacesId, icon,         summary,
                                      body, actions,     hints,      expireTimeout};
  notifyCalls.push_back(received);
  open[id] = received;
  return id;
}

// Every call is recorded, but the signal goes out only if the id was open, so closing twice
// signals once.
void NotificationServerObject::CloseNotification(uint id) {
  std::lock_guard lock(mutex);
  closeCalls.push_back(id);
  if (open.erase(id) != 0) SendClosed(QDBusConnection(connectionName_), id, CLOSED_BY_CALL);
}

QStringList NotificationServerObject::GetCapabilities() { return capabilities_; }

NotificationTestServer::NotificationTestServer(const QString& busAddress,
                                               const QStringList& capabilities)
    : name_(NewConnectionName()),
      bus_(QDBusConnection::connectToBus(busAddress, name_)),
      object_(new NotificationServerObject(name_, capabilities)) {
  object_->moveToThread(&thread_);
  thread_.start();
  // The object is registered before the name, so a client that sees the name appear finds the
  // object already there.
  running_ = bus_.registerObject(PATH, object_, QDBusConnection::ExportAllSlots) &&
             bus_.registerService(SERVICE);
}

// The object is deleted only after its thread has ended, when no slot can still be running on it.
NotificationTestServer::~NotificationTestServer() {
  Kill();
  thread_.quit();
  thread_.wait();
  delete object_;
}

void NotificationTestServer::Kill() {
  // Qt keeps a connection open while a handle refers to it, so the member is replaced by an
  // unconnected one first. Closing the connection makes the bus release the service name.
  bus_ = QDBusConnection(QString());
  QDBusConnection::disconnectFromBus(name_);
  running_ = false;
}

std::vector<ReceivedNotification> NotificationTestServer::NotifyCalls() {
  std::lock_guard lock(object_->mutex);
  return object_->notifyCalls;
}

std::vector<uint> NotificationTestServer::CloseCalls() {
  std::lock_guard lock(object_->mutex);
  return object_->closeCalls;
}

std::map<uint, ReceivedNotification> NotificationTestServer::Open() {
  std::lock_guard lock(object_->mutex);
  return object_->open;
}

// Compares only the first action string, and searches a copy, so the result does not follow later
// changes.
std::optional<ReceivedNotification> NotificationTestServer::OpenWithAction(const QString& action) {
  for (const auto& [id, notification] : Open()) {
    if (!notification.actions.isEmpty() && notification.actions.first() == action) {
      return notification;
    }
  }
  return std::nullopt;
}

void NotificationTestServer::Close(uint id, uint reason) {
  {
    // The lock covers only the erase and is released before sending. Unlike CloseNotification, the
    // signal goes out even for an id that is not open.
    std::lock_guard lock(object_->mutex);
    object_->open.erase(id);
  }
  SendClosed(bus_, id, reason);
}

// Leaves the notification open; a test that wants it closed must also call Close.
void NotificationTestServer::Invoke(uint id, const QString& action) {
  QDBusMessage signal = QDBusMessage::createSignal(PATH, INTERFACE, "ActionInvoked");
  signal << id << action;
  bus_.send(signal);
}

// No reply is ever sent, so a caller waiting for one stops only at its own timeout.
bool UnansweringObject::handleMessage(const QDBusMessage&, const QDBusConnection&) {
  ++calls;
  return true;  // taken, so QtDBus sends no error either
}

QString UnansweringObject::introspect(const QString&) const { return {}; }

UnansweringNotificationServer::UnansweringNotificationServer(const QString& busAddress)
    : name_(NewConnectionName()), bus_(QDBusConnection::connectToBus(busAddress, name_)) {
  running_ = bus_.registerVirtualObject(PATH, &object_) && bus_.registerService(SERVICE);
}

UnansweringNotificationServer::~UnansweringNotificationServer() {
  bus_ = QDBusConnection(QString());
  QDBusConnection::disconnectFromBus(name_);
}

}  // namespace tovrik::testing_support
