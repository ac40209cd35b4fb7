#pragma once

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QVariantMap>
#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace tovrik::testing_support {

// One Notify call as the server received it.
struct ReceivedNotification {
  uint id = 0;  // what the server answered
  QString application;
  uint replacesId = 0;
  QString icon;
  QString summary;
  QString body;
  QStringList actions;
  QVariantMap hints;
  int expireTimeout = 0;

  int Urgency() const { return hints.value("urgency", -1).toInt(); }
};

// The D-Bus side of the test server; it runs on the server's own thread.
class NotificationServerObject : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

 public:
  NotificationServerObject(QString connectionName, QStringList capabilities);

  std::mutex mutex;
  std::vector<ReceivedNotification> notifyCalls;
  std::vector<uint> closeCalls;
  std::map<uint, ReceivedNotification> open;  // shown now, by id

 public slots:
  uint Notify(const QString& application, uint replacesId, const QString& icon,
              const QString& summary, const QString& body, const QStringList& actions,
              const QVariantMap& hints, int expireTimeout);
  void CloseNotification(uint id);
  QStringList GetCapabilities();

 private:
  QString connectionName_;  // no copy of the connection, so that Kill can close it
  QStringList capabilities_;
  uint lastId_ = 0;
};

// A notification service of the test's own on a private bus: it takes the
// well-known name, keeps what it is sent, and plays the user's side (closing a
// notification, pressing an action). It answers on a thread of its own, so a
// client's blocking calls from the test's thread are served.
class NotificationTestServer {
 public:
  static inline const QStringList MARKUP = {"actions", "body", "body-markup"};
  static inline const QStringList PLAIN = {"actions", "body"};

  NotificationTestServer(const QString& busAddress, const QStringList& capabilities);
  ~NotificationTestServer();
  NotificationTestServer(const NotificationTestServer&) = delete;
  NotificationTestServer& operator=(const NotificationTestServer&) = delete;

  // Whether it got the name.
  bool IsRunning() const { return running_; }
  // Drops off the bus as a crashing server does: the name loses its owner.
  void Kill();

  std::vector<ReceivedNotification> NotifyCalls();
  std::vector<uint> CloseCalls();
  std::map<uint, ReceivedNotification> Open();
  // The open notification whose first action is `action`.
  std::optional<ReceivedNotification> OpenWithAction(const QString& action);

  // The server's signals, sent from its own connection.
  void Close(uint id, uint reason);
  void Invoke(uint id, const QString& action);

 private:
  QString name_;
  QDBusConnection bus_;
  QThread thread_;
  NotificationServerObject* object_;
  bool running_ = false;
};

// The D-Bus side of a server that takes every call and never answers it.
class UnansweringObject final : public QDBusVirtualObject {
  Q_OBJECT

 public:
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;
  QString introspect(const QString& path) const override;

  std::atomic<int> calls{0};
};

// A notification service that owns the name but never answers, as a hung
// server does: every call to it ends in the caller's time-out.
class UnansweringNotificationServer {
 public:
  explicit UnansweringNotificationServer(const QString& busAddress);
  ~UnansweringNotificationServer();
  UnansweringNotificationServer(const UnansweringNotificationServer&) = delete;
  UnansweringNotificationServer& operator=(const UnansweringNotificationServer&) = delete;

  bool IsRunning() const { return running_; }
  // Calls it took, unanswered.
  int Calls() const { return object_.calls; }

 private:
  QString name_;
  QDBusConnection bus_;
  UnansweringObject object_;
  bool running_ = false;
};

}  // namespace tovrik::testing_support
