#pragma once

#include <functional>
#include <mutex>
#include <optional>

#include "platform/shell/notification_shell.h"

namespace tovrik {

// Hands every notification call to the thread of `target`, in order, so that
// the GPS worker can raise reminders without touching the desktop itself and
// without ever waiting for that thread (it calls with gpsWorkerLock held,
// which the other thread may be waiting for).
//
// It keeps the bubble the notifier wants: calls made in a row collapse into
// one step on the target's thread, which shows, updates or removes the bubble
// of `target` so that it matches; a bubble the target lost meanwhile is shown
// anew. Exists() answers what the notifier asked for last.
class HandOverShell : public NotificationShell {
 public:
  // Runs a function later on the target's thread; called under a lock of
  // the shell's, so it must not call back into it.
  using Post = std::function<void(std::function<void()>)>;

  HandOverShell(NotificationShell& target, Post post);
  HandOverShell(const HandOverShell&) = delete;
  HandOverShell& operator=(const HandOverShell&) = delete;

  bool Show(const Bubble& bubble) override;
  bool Update(const Bubble& bubble) override;
  void Remove(const std::string& classId, int notificationId) override;
  bool Exists(const std::string& classId, int notificationId) override;

  // Runs the pending step now; on the target's thread only (tests, exit).
  void Flush();

 private:
  void Schedule();

  NotificationShell& target_;
  Post post_;
  std::mutex mutex_;
  std::optional<Bubble> wanted_;  // nullopt: no bubble
  bool popUp_ = false;            // some call since the last step asked to pop up
  bool scheduled_ = false;
};

}  // namespace tovrik
