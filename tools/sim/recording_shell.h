#pragma once

#include <set>
#include <string>

#include "platform/shell/notification_shell.h"

namespace tovrik::sim {

// The reminders a bubble shows, one "place\ntask" text per row.
using ShownReminders = std::set<std::string>;

// Told every change of what the bubble shows, at simulated seconds `now`.
class ReminderWatcher {
 public:
  virtual void Changed(const ShownReminders& before, const ShownReminders& after,
                       double now) = 0;

 protected:
  ~ReminderWatcher() = default;
};

// A notification shell that keeps only what its one bubble shows now and
// tells a watcher what changed: the reminders a user would have seen, and when.
class RecordingShell final : public NotificationShell {
 public:
  explicit RecordingShell(ReminderWatcher& watcher) : watcher_(watcher) {}

  // Simulated seconds of the calls that follow.
  void SetTime(double now) { now_ = now; }
  const ShownReminders& Shown() const { return shown_; }
  int Changes() const { return changes_; }

  bool Show(const Bubble& bubble) override;
  bool Update(const Bubble& bubble) override;
  void Remove(const std::string& classId, int notificationId) override;
  bool Exists(const std::string&, int) override { return exists_; }

 private:
  void Display(ShownReminders rows);

  ReminderWatcher& watcher_;
  double now_ = 0.0;
  bool exists_ = false;
  ShownReminders shown_;
  int changes_ = 0;
};

}  // namespace tovrik::sim
