#pragma once

#include <QObject>

#include "app/core/hand_over_shell.h"

namespace tovrik {

// A HandOverShell whose steps run on the thread of `context` (the interface
// thread), through its event loop.
class PostedNotificationShell final : public QObject, public HandOverShell {
  Q_OBJECT

 public:
  // `target` lives on the thread of `context` and outlives this shell.
  PostedNotificationShell(NotificationShell& target, QObject* context);
};

}  // namespace tovrik
