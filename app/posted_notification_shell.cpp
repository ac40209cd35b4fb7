#include "app/posted_notification_shell.h"

#include "reminder/reminder_notifier.h"

namespace tovrik {

PostedNotificationShell::PostedNotificationShell(NotificationShell& target, QObject* context)
    : QObject(context), target_(target) {}

bool PostedNotificationShell::Show(const Bubble& bubble) {
  std::lock_guard lock(mutex_);
  wanted_ = bubble;
  popUp_ = true;
  Schedule();
  return true;
}

bool PostedNotificationShell::Update(const std::string&, int, const std::string& html,
                                     std::uint32_t flags) {
  std::lock_guard lock(mutex_);
  if (!wanted_) return false;
  wanted_->html = html;
  wanted_->flags = flags;
  popUp_ = popUp_ || flags == ReminderNotifier::POP_UP_FLAGS;
  Schedule();
  return true;
}

void PostedNotificationShell::Remove(const std::string&, int) {
  std::lock_guard lock(mutex_);
  wanted_.reset();
  popUp_ = false;
  Schedule();
}

bool PostedNotificationShell::Exists(const std::string&, int) {
  std::lock_guard lock(mutex_);
  return wanted_.has_value();
}

// A dialog has no later calls to keep in order with: it is raised as it comes,
// under a number of our own, since the desktop's arrives later.
int PostedNotificationShell::Raise(const UserNotification& notification) {
  int id = nextDialogId_++;
  QMetaObject::invokeMethod(this, [this, notification] { target_.Raise(notification); },
                            Qt::QueuedConnection);
  return id;
}

void PostedNotificationShell::Schedule() {
  if (std::exchange(scheduled_, true)) return;
  QMetaObject::invokeMethod(this, [this] { Flush(); }, Qt::QueuedConnection);
}

void PostedNotificationShell::Flush() {
  std::optional<Bubble> wanted;
  bool popUp;
  {
    std::lock_guard lock(mutex_);
    scheduled_ = false;
    wanted = wanted_;
    popUp = std::exchange(popUp_, false);
  }
  const std::string classId = ReminderNotifier::CLASS_ID;
  const int id = ReminderNotifier::NOTIFICATION_ID;
  if (!wanted) {
    target_.Remove(classId, id);
  } else if (!target_.Exists(classId, id)) {
    wanted->flags = ReminderNotifier::POP_UP_FLAGS;
    target_.Show(*wanted);
  } else {
    target_.Update(classId, id, wanted->html,
                   popUp ? ReminderNotifier::POP_UP_FLAGS : ReminderNotifier::UPDATE_FLAGS);
  }
}

}  // namespace tovrik
