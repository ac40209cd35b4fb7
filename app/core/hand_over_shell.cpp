/*
 * Lets callers on one thread drive a notification shell that belongs to another. Show, Update and
 * Remove only change the wanted bubble under mutex_ and post a Flush, which later compares it with
 * what target_ has and makes the one call that fits. Only Flush touches target_.
 */
#include "app/core/hand_over_shell.h"

#include <utility>

#include "reminder/reminder_notifier.h"

namespace tovrik {
namespace {

bool PopsUp(std::uint32_t flags) { return (flags & ReminderNotifier::STRAIGHT_TO_TRAY) == 0; }

}  // namespace

HandOverShell::HandOverShell(NotificationShell& target, Post post)
    : target_(target), post_(std::move(post)) {}

bool HandOverShell::Show(const Bubble& bubble) {
  std::lock_guard lock(mutex_);
  wanted_ = bubble;
  popUp_ = true;
  Schedule();
  return true;
}

bool HandOverShell::Update(const Bubble& bubble) {
  std::lock_guard lock(mutex_);
  if (!wanted_) return false;
  wanted_->html = bubble.html;
  wanted_->rows = bubble.rows;
  wanted_->flags = bubble.flags;
  // A quiet update must not cancel a pop-up asked for earlier and not yet flushed.
  popUp_ = popUp_ || PopsUp(bubble.flags);
  Schedule();
  return true;
}

void HandOverShell::Remove(const std::string&, int) {
  std::lock_guard lock(mutex_);
  wanted_.reset();
  popUp_ = false;
  Schedule();
}

bool HandOverShell::Exists(const std::string&, int) {
  std::lock_guard lock(mutex_);
  return wanted_.has_value();
}

// Callers hold mutex_. The posted function keeps a bare `this`, so the shell must outlive it.
void HandOverShell::Schedule() {
  if (std::exchange(scheduled_, true)) return;
  post_([this] { Flush(); });
}

void HandOverShell::Flush() {
  std::optional<Bubble> wanted;
  bool popUp;
  {
    std::lock_guard lock(mutex_);
    // Cleared before target_ is touched, so that a call arriving during the step posts another.
    scheduled_ = false;
    wanted = wanted_;
    popUp = std::exchange(popUp_, false);
  }
  const std::string classId = ReminderNotifier::CLASS_ID;
  const int id = ReminderNotifier::NOTIFICATION_ID;
  if (!wanted) {
    target_.Remove(classId, id);
  } else if (!target_.Exists(classId, id)) {
    // A bubble missing from the target pops up even when the last call was a quiet update.
    wanted->flags = ReminderNotifier::POP_UP_FLAGS;
    target_.Show(*wanted);
  } else {
    wanted->flags = popUp ? ReminderNotifier::POP_UP_FLAGS : ReminderNotifier::UPDATE_FLAGS;
    target_.Update(*wanted);
  }
}

}  // namespace tovrik
