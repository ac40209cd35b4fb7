#pragma once

#include <optional>

namespace tovrik {

// Where the reminders reach the user: the desktop's notification service when
// it takes them, else the application's own window. Told what happens to the
// bubble and the service, it says where the bubble goes.
class ReminderRoute {
 public:
  enum class Way { NONE, SERVICE, WINDOW };

  // The bubble is shown anew: where it goes.
  Way Show();
  // The bubble is gone.
  void Remove() { way_ = Way::NONE; }
  // The bus said whether the service has an owner, or the service got a new
  // owner or lost it: where the bubble goes now, NONE when it stays where it is.
  Way ServiceKnown(bool present);
  Way ServiceOwnerChanged(bool present);
  // The service did not take the bubble: where it goes now, NONE when it stays.
  Way ServiceFailed();

  Way Current() const { return way_; }
  // Whether a bubble shown now goes to the service.
  bool ServiceUsable() const { return present_ != false; }

 private:
  std::optional<bool> present_;  // nullopt until the bus has said
  Way way_ = Way::NONE;
};

}  // namespace tovrik
