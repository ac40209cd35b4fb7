#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "app/bubble_rows.h"
#include "platform/shell/notification_shell.h"

namespace tovrik {

// The bubble on the desktop's notification service (org.freedesktop.Notifications
// on the session bus): one notification per row, with the row's button as its
// action "cmd:<entry id>", so every reminder can be marked done on its own. A
// press reaches the bubble's sink as (entry id, notification id).
//
// The service has no "does it exist" call: the bubble counts as gone once the
// server reports one of its notifications closed or the service changes owner.
// Presses and closings count only when they come from the service's owner and
// name a notification (and, for a press, an action) of ours.
//
// The operations may be called from any thread, one at a time; the bus signals
// are handled on the thread the object lives on.
class DesktopNotificationShell final : public QObject, public NotificationShell {
  Q_OBJECT

 public:
  static constexpr const char* SERVICE = "org.freedesktop.Notifications";
  static constexpr const char* PATH = "/org/freedesktop/Notifications";
  static constexpr const char* INTERFACE = "org.freedesktop.Notifications";
  static constexpr const char* APPLICATION_ID = "org.quorl.Tovrik";  // icon and desktop entry
  static constexpr std::uint8_t URGENCY_LOW = 0;
  static constexpr std::uint8_t URGENCY_NORMAL = 1;
  static constexpr int NEVER_EXPIRES = 0;
  static constexpr int CALL_TIMEOUT_MS = 3000;

  explicit DesktopNotificationShell(QDBusConnection bus, QObject* parent = nullptr);

  bool Show(const Bubble& bubble) override;
  bool Update(const std::string& classId, int notificationId, const std::string& html,
              std::uint32_t flags) override;
  void Remove(const std::string& classId, int notificationId) override;
  bool Exists(const std::string& classId, int notificationId) override;
  int Raise(const UserNotification& notification) override;

 signals:
  // The service has a new owner (`present`) or none any more. The bubble is gone
  // from the server either way.
  void ServiceOwnerChanged(bool present);

 private slots:
  void OnActionInvoked(uint id, const QString& action);
  void OnNotificationClosed(uint id, uint reason);
  void OnOwnerChanged(const QString& service, const QString& oldOwner, const QString& newOwner);

 private:
  // A row as the server shows it now.
  struct Shown {
    uint serverId;
    std::string body;
    QString action;
  };
  // What a notification is made of, apart from who sends it.
  struct Content {
    QString application;
    QString summary;
    QString body;
    QStringList actions;  // identifier and caption, pairwise
    std::uint8_t urgency;
  };

  bool Holds(const std::string& classId, int notificationId) const;
  bool Sync(const std::vector<BubbleRow>& rows, bool popUp);
  void CloseRowsNotIn(const std::vector<BubbleRow>& rows);
  void CloseAll();
  uint Notify(uint replacesId, const QString& icon, const Content& content);
  bool BodyMarkup();

  QDBusConnection bus_;
  mutable std::mutex mutex_;
  std::optional<bool> bodyMarkup_;  // what the owner announced, once asked
  std::optional<Bubble> bubble_;    // held since Show, until Remove
  bool lost_ = false;               // the server no longer shows all of it
  std::map<int, Shown> shown_;      // entry id -> its notification
};

}  // namespace tovrik
