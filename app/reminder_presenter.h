#pragma once

#include <QDBusConnection>
#include <QObject>
#include <memory>
#include <optional>

#include "app/core/reminder_route.h"
#include "app/desktop_notification_shell.h"
#include "app/reminder_window.h"
#include "platform/shell/notification_shell.h"

namespace tovrik {

// Where the reminders reach the user: the desktop's notification service when
// it takes them, else a window of the application's own. The bubble moves to
// the service when it appears and back to the window when it goes away or does
// not take it (also in the middle of an update), so no reminder is lost on the
// way.
//
// Used on the user-interface thread only; the worker reaches it through a
// PostedNotificationShell.
class ReminderPresenter final : public QObject, public NotificationShell {
  Q_OBJECT

 public:
  // `bus` is the session bus; `parent` owns the presenter as a QObject.
  explicit ReminderPresenter(QDBusConnection bus, QObject* parent = nullptr);
  ~ReminderPresenter() override;

  bool Show(const Bubble& bubble) override;
  bool Update(const Bubble& bubble) override;
  void Remove(const std::string& classId, int notificationId) override;
  bool Exists(const std::string& classId, int notificationId) override;

  // Whether the bubble is with the notification service now.
  bool OnService() const { return route_.Current() == ReminderRoute::Way::SERVICE; }
  ReminderWindow& Window() const { return *window_; }

 private:
  bool Holds(const std::string& classId, int notificationId) const;
  void Go(ReminderRoute::Way way);
  void ToService();
  void ToWindow(bool popUp);

  DesktopNotificationShell desktop_;
  std::unique_ptr<ReminderWindow> window_;
  ReminderRoute route_;
  std::optional<Bubble> bubble_;  // held from Show until Remove, as last brought up to date
  bool windowDismissed_ = false;
};

}  // namespace tovrik
