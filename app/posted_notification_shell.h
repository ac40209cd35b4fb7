#pragma once

#include <QObject>
#include <atomic>
#include <mutex>
#include <optional>

#include "platform/shell/notification_shell.h"

namespace tovrik {

// Hands every notification call to the user-interface thread, in order, so
// that the GPS worker can raise reminders without touching widgets or the bus
// itself and without ever waiting for that thread (it calls with
// gpsWorkerLock held, which the interface thread may be waiting for).
//
// It keeps the bubble the notifier wants: calls made in a row collapse into
// one step on the interface thread, which shows, updates or removes the
// bubble of `target` so that it matches; a bubble the desktop lost meanwhile
// is shown anew. Exists() answers what the notifier asked for last.
class PostedNotificationShell final : public QObject, public NotificationShell {
  Q_OBJECT

 public:
  // `target` lives on the thread of `context` (the interface thread) and
  // outlives this shell.
  PostedNotificationShell(NotificationShell& target, QObject* context);

  bool Show(const Bubble& bubble) override;
  bool Update(const std::string& classId, int notificationId, const std::string& html,
              std::uint32_t flags) override;
  void Remove(const std::string& classId, int notificationId) override;
  bool Exists(const std::string& classId, int notificationId) override;
  int Raise(const UserNotification& notification) override;

  // Runs the pending step now; on the interface thread only (tests, exit).
  void Flush();

 private:
  void Schedule();

  NotificationShell& target_;
  std::mutex mutex_;
  std::optional<Bubble> wanted_;  // nullopt: no bubble
  bool popUp_ = false;            // some call since the last step asked to pop up
  bool scheduled_ = false;
  std::atomic<int> nextDialogId_{1};
};

}  // namespace tovrik
