/*
 * Keeps one reminder bubble and shows it through the notification service or the application's
 * window. Calls and service signals go to route_, whose answer Go() carries out by ToService() or
 * ToWindow(). bubble_ holds the latest content, so a move between the two can show it whole again.
 * Show() has to come first, as Update(), Remove() and Exists() do nothing for a bubble that is not
 * held.
 */
#include "app/reminder_presenter.h"

#include <utility>

#include "app/logging.h"
#include "reminder/reminder_notifier.h"

namespace tovrik {

ReminderPresenter::ReminderPresenter(QDBusConnection bus, QObject* parent)
    : QObject(parent), desktop_(std::move(bus)), window_(std::make_unique<ReminderWindow>()) {
  // No bubble is held yet, so the returned way is ignored; the answer only primes route_ for the
  // first Show().
  if (const auto present = desktop_.ServicePresent()) route_.ServiceKnown(*present);
  connect(&desktop_, &DesktopNotificationShell::ServiceKnown, this,
          [this](bool present) { Go(route_.ServiceKnown(present)); });
  connect(&desktop_, &DesktopNotificationShell::ServiceOwnerChanged, this,
          [this](bool present) { Go(route_.ServiceOwnerChanged(present)); });
  connect(&desktop_, &DesktopNotificationShell::BubbleFailed, this,
          [this] { Go(route_.ServiceFailed()); });
  connect(window_.get(), &ReminderWindow::Dismissed, this, [this] {
    if (route_.Current() == ReminderRoute::Way::WINDOW) windowDismissed_ = true;
  });
}

ReminderPresenter::~ReminderPresenter() = default;

bool ReminderPresenter::Show(const Bubble& bubble) {
  // Stored before Go(), because both ToService() and ToWindow() read it.
  bubble_ = bubble;
  Go(route_.Show());
  return true;
}

bool ReminderPresenter::Update(const Bubble& bubble) {
  if (!Holds(bubble.classId, bubble.notificationId)) return false;
  bubble_->html = bubble.html;
  bubble_->rows = bubble.rows;
  bubble_->flags = bubble.flags;
  if (route_.Current() == ReminderRoute::Way::WINDOW) {
    // A window the user dismissed is not reopened by an update; false tells the caller that the
    // bubble is gone, as Exists() does.
    if (windowDismissed_) return false;
    ToWindow((bubble.flags & ReminderNotifier::STRAIGHT_TO_TRAY) == 0);
  } else if (!desktop_.Update(*bubble_)) {
    // The service lost the bubble since it was last asked.
    Go(route_.Show());
  }
  return true;
}

void ReminderPresenter::Remove(const std::string& classId, int notificationId) {
  if (!Holds(classId, notificationId)) return;
  desktop_.Remove(classId, notificationId);
  window_->Withdraw();
  bubble_.reset();
  route_.Remove();
}

bool ReminderPresenter::Exists(const std::string& classId, int notificationId) {
  if (!Holds(classId, notificationId)) return false;
  if (route_.Current() == ReminderRoute::Way::WINDOW) return !windowDismissed_;
  return desktop_.Exists(classId, notificationId);
}

bool ReminderPresenter::Holds(const std::string& classId, int notificationId) const {
  return bubble_ && bubble_->classId == classId && bubble_->notificationId == notificationId;
}

// A way other than these two leaves the display as it is. Both handled ways require bubble_ to be
// set.
void ReminderPresenter::Go(ReminderRoute::Way way) {
  if (way == ReminderRoute::Way::SERVICE) {
    qCInfo(lcNotify) << "reminders shown by the notification server";
    ToService();
  } else if (way == ReminderRoute::Way::WINDOW) {
    qCInfo(lcNotify) << "reminders shown in the application's window";
    ToWindow(true);
  }
}

// Shows the whole bubble anew on the service; it falls back to the window
// when the service turns out not to take it.
void ReminderPresenter::ToService() {
  window_->Withdraw();
  if (!desktop_.Show(*bubble_)) Go(route_.ServiceFailed());
}

void ReminderPresenter::ToWindow(bool popUp) {
  // What did reach a failing service goes, so nothing shows twice.
  desktop_.Remove(bubble_->classId, bubble_->notificationId);
  // The content is shown anew, so an earlier dismissal no longer applies.
  windowDismissed_ = false;
  window_->ShowRows(QString::fromStdString(bubble_->title), bubble_->rows, bubble_->sink,
                    bubble_->notificationId, popUp);
}

}  // namespace tovrik
