#include "app/posted_notification_shell.h"

#include <utility>

namespace tovrik {

// A step posted to this object is dropped with it, never run on a dead target.
PostedNotificationShell::PostedNotificationShell(NotificationShell& target, QObject* context)
    : QObject(context), HandOverShell(target, [this](std::function<void()> step) {
        QMetaObject::invokeMethod(this, std::move(step), Qt::QueuedConnection);
      }) {}

}  // namespace tovrik
