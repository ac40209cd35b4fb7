#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/shell/notification_shell.h"

class QDBusPendingCallWatcher;

namespace tovrik {

// The bubble on the desktop's notification service (org.freedesktop.Notifications
// on the session bus): one notification per row, with the row's button as its
// action "cmd:<entry id>", so every reminder can be marked done on its own. A
// press reaches the bubble's sink as (entry id, notification id).
//
// It never waits for the service: every call is asynchronous, and what a reply
// says is taken in when it comes. A row withdrawn before the reply for it came
// is closed then; a call that fails or is not answered in time makes the
// bubble gone (BubbleFailed).
//
// The service has no "does it exist" call: the bubble counts as gone once the
// server reports one of its notifications closed or the service changes owner.
// Presses and closings count only when they come from the service's owner and
// name a notification (and, for a press, an action) of ours.
//
// Used on the thread it lives on only.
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

  // Shows the bubble unless the service is known to be missing.
  bool Show(const Bubble& bubble) override;
  bool Update(const Bubble& bubble) override;
  void Remove(const std::string& classId, int notificationId) override;
  bool Exists(const std::string& classId, int notificationId) override;

  // Whether the service has an owner; nullopt until the bus has said.
  std::optional<bool> ServicePresent() const { return present_; }

 signals:
  // The bus said whether the service has an owner, once, after construction
  // (not when there is no bus: ServicePresent() says so at once).
  void ServiceKnown(bool present);
  // The service has a new owner (`present`) or none any more. The bubble is gone
  // from the server either way.
  void ServiceOwnerChanged(bool present);
  // A row of the bubble did not reach the service; the bubble is gone.
  void BubbleFailed();

 private slots:
  void OnActionInvoked(uint id, const QString& action);
  void OnNotificationClosed(uint id, uint reason);
  void OnOwnerChanged(const QString& service, const QString& oldOwner, const QString& newOwner);

 private:
  // A row as sent to the server.
  struct Shown {
    uint serverId = 0;          // 0 until the first reply
    std::uint64_t inFlight = 0;  // the call on its way; 0 = none
    bool resend = false;        // changed while a call was on its way
    std::string body;
    std::uint8_t urgency = URGENCY_NORMAL;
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
  void Sync(bool popUp);
  void Send(int entryId, Shown& shown);
  void OnNotifyReply(QDBusPendingCallWatcher* watcher, int entryId, std::uint64_t call);
  void CloseRowsNotIn(const std::vector<ReminderRow>& rows);
  void Close(uint serverId);
  void AskCapabilities();
  void OnCapabilities(QDBusPendingCallWatcher* watcher);
  void AskOwner();
  QDBusPendingCallWatcher* Call(const QDBusMessage& call, const char* method);
  void SetPresent(bool present);

  QDBusConnection bus_;
  std::uint64_t owner_ = 0;           // counts owners: replies from an earlier one are void
  std::optional<bool> present_;
  std::optional<bool> bodyMarkup_;    // what the owner announced, once asked
  bool askingCapabilities_ = false;
  std::optional<bool> syncWaiting_;   // a sync waits for the capabilities; whether it pops up
  std::optional<Bubble> bubble_;      // held since Show, until Remove
  bool lost_ = false;                 // the server no longer shows all of it
  std::map<int, Shown> shown_;        // entry id -> its notification
  std::uint64_t lastCall_ = 0;
};

}  // namespace tovrik
