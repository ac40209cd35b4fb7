#pragma once

#include <QDBusConnection>
#include <QObject>
#include <memory>
#include <mutex>
#include <optional>

#include "app/desktop_notification_shell.h"
#include "app/reminder_window.h"
#include "platform/shell/notification_shell.h"

namespace tovrik {

// Where the reminders reach the user: the desktop's notification service when
// there is one, else a window of the application's own. The bubble moves to the
// service when it appears and back to the window when it goes away (also in the
// middle of an update), so no reminder is lost on the way. A user notification
// the service does not take is listed in the window.
//
// Construct it on the user-interface thread; the operations may then be called
// from any thread, one at a time.
class ReminderShell final : public QObject, public NotificationShell {
  Q_OBJECT

 public:
  // Handles of user notifications listed in the window, apart from the service's.
  static constexpr int FIRST_NOTICE_HANDLE = 0x40000000;

  // `bus` is the session bus; `parent` owns the shell as a QObject.
  explicit ReminderShell(QDBusConnection bus, QObject* parent = nullptr);
  ~ReminderShell() override;

  bool Show(const Bubble& bubble) override;
  bool Update(const std::string& classId, int notificationId, const std::string& html,
              std::uint32_t flags) override;
  void Remove(const std::string& classId, int notificationId) override;
  bool Exists(const std::string& classId, int notificationId) override;
  int Raise(const UserNotification& notification) override;

  // Whether the bubble is with the notification service now.
  bool OnService() const;
  ReminderWindow& Window() const { return *window_; }

 private slots:
  void OnServiceOwnerChanged(bool present);
  void OnWindowDismissed();

 private:
  enum class Route { NONE, SERVICE, WINDOW };

  bool Holds(const std::string& classId, int notificationId) const;
  void ToService();
  void ToWindow(bool popUp);
  void HideWindow();

  mutable std::mutex mutex_;
  DesktopNotificationShell desktop_;
  std::unique_ptr<ReminderWindow> window_;
  std::optional<Bubble> bubble_;  // held from Show until Remove, as last brought up to date
  Route route_ = Route::NONE;
  bool windowDismissed_ = false;
  int nextNoticeHandle_ = FIRST_NOTICE_HANDLE;
};

}  // namespace tovrik
