#include "app/core/reminder_route.h"

namespace tovrik {

// Until the bus has said, the service is tried: a missing one fails fast.
ReminderRoute::Way ReminderRoute::Show() {
  way_ = ServiceUsable() ? Way::SERVICE : Way::WINDOW;
  return way_;
}

ReminderRoute::Way ReminderRoute::ServiceKnown(bool present) {
  present_ = present;
  if (present || way_ != Way::SERVICE) return Way::NONE;
  way_ = Way::WINDOW;
  return way_;
}

// A new owner holds none of the bubble: it is shown there anew.
ReminderRoute::Way ReminderRoute::ServiceOwnerChanged(bool present) {
  present_ = present;
  if (way_ == Way::NONE) return Way::NONE;
  if (present) {
    way_ = Way::SERVICE;
    return way_;
  }
  return ServiceFailed();
}

ReminderRoute::Way ReminderRoute::ServiceFailed() {
  if (way_ != Way::SERVICE) return Way::NONE;
  way_ = Way::WINDOW;
  return way_;
}

}  // namespace tovrik
