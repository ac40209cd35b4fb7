#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThread>
#include <atomic>
#include <mutex>
#include <vector>

namespace tovrik::testing_support {

// An item's registration as the watcher received it.
struct ItemRegistration {
  QString service;  // what the item passed
  QString sender;   // the item's connection
};

// The D-Bus side of the stand-in; it runs on the stand-in's own thread.
class WatcherObject : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
  Q_PROPERTY(bool IsStatusNotifierHostRegistered READ IsStatusNotifierHostRegistered)
  Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ RegisteredStatusNotifierItems)
  Q_PROPERTY(int ProtocolVersion READ ProtocolVersion)

 public:
  explicit WatcherObject(bool host) : host(host) {}

  bool IsStatusNotifierHostRegistered() const { return host; }
  QStringList RegisteredStatusNotifierItems();
  int ProtocolVersion() const { return 0; }

  std::atomic<bool> host;
  std::mutex mutex;
  std::vector<ItemRegistration> registrations;

 public slots:
  void RegisterStatusNotifierItem(const QString& service, const QDBusMessage& message);
};

// A StatusNotifierWatcher of the test's own on a private bus, as a panel runs
// one (with a host, or not yet): it takes the well-known name and keeps what
// items register. It answers on a thread of its own, so a program's calls are
// served while the test waits. Made not `serving`, it owns the name but has no
// object yet, as a watcher just starting may.
class StatusNotifierWatcherStandIn {
 public:
  StatusNotifierWatcherStandIn(const QString& busAddress, bool host = true, bool serving = true);
  ~StatusNotifierWatcherStandIn();
  StatusNotifierWatcherStandIn(const StatusNotifierWatcherStandIn&) = delete;
  StatusNotifierWatcherStandIn& operator=(const StatusNotifierWatcherStandIn&) = delete;

  // Whether it got the name (and serves, when made serving).
  bool IsRunning() const { return running_; }
  // Puts its object on the bus; false when that failed.
  bool Serve();
  std::vector<ItemRegistration> Registrations();
  // A host comes or goes, and the watcher announces it.
  void SetHost(bool present);

 private:
  QString name_;
  QDBusConnection bus_;
  QThread thread_;
  WatcherObject* object_;
  bool running_ = false;
};

}  // namespace tovrik::testing_support
