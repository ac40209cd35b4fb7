/*
 * Keeps one bubble in view, on the desktop's notification service when that takes it and in the
 * window owned here when it does not. Show, Update and a change of service owner lead to ToService
 * or ToWindow, which set the route that the other methods go by. One mutex guards the held bubble,
 * the route and the dismissal flag; the private helpers expect it to be locked and do not lock it
 * themselves. Changes to the window go through invokeMethod, so they run on the window's own
 * thread.
 */
#include "app/reminder_shell.h"

#include <utility>

#include "app/bubble_rows.h"
#include "reminder/reminder_notifier.h"

namespace tovrik {

ReminderShell::ReminderShell(QDBusConnection bus, QObject* parent)
    : QObject(parent), desktop_(std::move(bus)), window_(std::make_unique<ReminderWindow>()) {
  connect(&desktop_, &DesktopNotificationShell::ServiceOwnerChanged, this,
          &ReminderShell::OnServiceOwnerChanged);
  connect(window_.get(), &ReminderWindow::Dismissed, this, &ReminderShell::OnWindowDismissed);
}

ReminderShell::~ReminderShell() = default;

bool ReminderShell::Show(const Bubble& bubble) {
  std::lock_guard lock(mutex_);
  bubble_ = bubble;
  ToService();
  return true;
}

bool ReminderShell::Update(const std::string& classId, int notificationId, const std::string& html,
                           std::uint32_t flags) {
  std::lock_guard lock(mutex_);
  if (!Holds(classId, notificationId)) return false;
  // The new text is stored before the route is looked at, so a later move between service and
  // window shows the latest text even if this update was not displayed.
  bubble_->html = html;
  bubble_->flags = flags;
  const bool popUp = (flags & ReminderNotifier::STRAIGHT_TO_TRAY) == 0;
  if (route_ == Route::WINDOW) {
    // After the user closed the window an update does not open it again; false tells the caller
    // the bubble is gone, in line with Exists.
    if (windowDismissed_) return false;
    ToWindow(popUp);
  } else if (!desktop_.Update(classId, notificationId, html, flags)) {
    // The service went away or lost the bubble since it was last asked.
    ToService();
  }
  return true;
}

void ReminderShell::Remove(const std::string& classId, int notificationId) {
  std::lock_guard lock(mutex_);
  if (!Holds(classId, notificationId)) return;
  // Asked of the service on either route; the window's rows are withdrawn likewise, so the removal
  // does not depend on where the bubble was.
  desktop_.Remove(classId, notificationId);
  HideWindow();
  bubble_.reset();
  route_ = Route::NONE;
}

bool ReminderShell::Exists(const std::string& classId, int notificationId) {
  std::lock_guard lock(mutex_);
  if (!Holds(classId, notificationId)) return false;
  if (route_ == Route::WINDOW) return !windowDismissed_;
  return desktop_.Exists(classId, notificationId);
}

int ReminderShell::Raise(const UserNotification& notification) {
  const int handle = desktop_.Raise(notification);
  // Zero means the service did not take it. Handles given out here count up from
  // FIRST_NOTICE_HANDLE: 0x40000000, then 0x40000001.
  if (handle != 0) return handle;
  std::lock_guard lock(mutex_);
  QMetaObject::invokeMethod(
      window_.get(), [window = window_.get(), notification] { window->AddNotice(notification); });
  return nextNoticeHandle_++;
}

bool ReminderShell::OnService() const {
  std::lock_guard lock(mutex_);
  return route_ == Route::SERVICE;
}

bool ReminderShell::Holds(const std::string& classId, int notificationId) const {
  return bubble_ && bubble_->classId == classId && bubble_->notificationId == notificationId;
}

// Shows the whole bubble anew on the service, or in the window when the service
// will not take it.
void ReminderShell::ToService() {
  if (desktop_.Show(*bubble_)) {
    route_ = Route::SERVICE;
    HideWindow();
    return;
  }
  // What did reach a dying service goes, so nothing shows twice.
  desktop_.Remove(bubble_->classId, bubble_->notificationId);
  ToWindow(true);
}

// The window is the user interface's: from another thread it is changed later,
// on its own thread.
void ReminderShell::ToWindow(bool popUp) {
  route_ = Route::WINDOW;
  windowDismissed_ = false;
  QMetaObject::invokeMethod(
      window_.get(), [window = window_.get(), title = QString::fromStdString(bubble_->title),
                      rows = ParseBubbleRows(bubble_->html), sink = bubble_->sink,
                      notificationId = bubble_->notificationId,
                      popUp] { window->ShowRows(title, rows, sink, notificationId, popUp); });
}

void ReminderShell::HideWindow() {
  QMetaObject::invokeMethod(window_.get(), [window = window_.get()] { window->Withdraw(); });
}

void ReminderShell::OnServiceOwnerChanged(bool present) {
  std::lock_guard lock(mutex_);
  if (!bubble_) return;
  // A service that has just appeared has not seen the bubble, so it is shown whole whatever the
  // route was.
  if (present) {
    ToService();
  } else if (route_ == Route::SERVICE) {
    desktop_.Remove(bubble_->classId, bubble_->notificationId);
    ToWindow(true);
  }
}

void ReminderShell::OnWindowDismissed() {
  std::lock_guard lock(mutex_);
  // A close that comes after the bubble has moved to the service concerns old rows and must not
  // count as a dismissal.
  if (route_ == Route::WINDOW) windowDismissed_ = true;
}

}  // namespace tovrik
