/*
 * Plays a tray watcher on its own bus connection and records which items register. Registrations
 * are written on the object's thread and read from the test's, so both sides take its mutex. When
 * serving, the object is exported before the name is claimed, so whoever sees the name can call
 * it. The destructor drops the connection and joins the thread before deleting the object.
 */
#include "tests/app/status_notifier_watcher_stand_in.h"

namespace tovrik::testing_support {
namespace {

constexpr const char* SERVICE = "org.kde.StatusNotifierWatcher";
constexpr const char* PATH = "/StatusNotifierWatcher";

// Qt hands back the existing connection for a name already in use, so each watcher needs its own.
QString NewConnectionName() {
  static std::atomic<int> serial{0};
  return QStringLiteral("tovrik-test-watcher-%1").arg(serial++);
}

}  // namespace

QStringList WatcherObject::RegisteredStatusNotifierItems() {
  std::lock_guard lock(mutex);
  QStringList services;
  for (const ItemRegistration& registration : registrations) services.append(registration.service);
  return services;
}

void WatcherObject::RegisterStatusNotifierItem(const QString& service, const QDBusMessage& message) {
  std::lock_guard lock(mutex);
  registrations.push_back({service, message.service()});
}

StatusNotifierWatcherStandIn::StatusNotifierWatcherStandIn(const QString& busAddress, bool host,
                                                           bool serving)
    : name_(NewConnectionName()),
      bus_(QDBusConnection::connectToBus(busAddress, name_)),
      object_(new WatcherObject(host)) {
  object_->moveToThread(&thread_);
  thread_.start();
  running_ = (!serving || Serve()) && bus_.registerService(SERVICE);
}

bool StatusNotifierWatcherStandIn::Serve() {
  return bus_.registerObject(PATH, object_,
                             QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties);
}

StatusNotifierWatcherStandIn::~StatusNotifierWatcherStandIn() {
  bus_ = QDBusConnection(QString());
  QDBusConnection::disconnectFromBus(name_);
  thread_.quit();
  thread_.wait();
  delete object_;
}

std::vector<ItemRegistration> StatusNotifierWatcherStandIn::Registrations() {
  std::lock_guard lock(object_->mutex);
  return object_->registrations;
}

void StatusNotifierWatcherStandIn::SetHost(bool present) {
  // Set before the signal goes out, so an item that asks on hearing it reads the new value.
  object_->host = present;
  bus_.send(QDBusMessage::createSignal(
      PATH, SERVICE, present ? "StatusNotifierHostRegistered" : "StatusNotifierHostUnregistered"));
}

}  // namespace tovrik::testing_support
