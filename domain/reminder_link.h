#pragma once

#include <cstdint>

namespace tovrik {

// Links a task to the reminder shown for it. Held in memory only: every task
// starts without a shown reminder.
class ReminderLink {
 public:
  // The id of the reminder entry shown for the task; 0 when none is shown.
  virtual int Id() const { return id_; }
  // The key of the place the shown reminder was raised for; meaningful only
  // while Id() is not 0.
  virtual std::uint32_t LocationId() const { return locationId_; }
  // Sets both together; Set(0, 0) clears the link.
  virtual void Set(int id, std::uint32_t locationId) {
    id_ = id;
    locationId_ = locationId;
  }

 private:
  int id_ = 0;
  std::uint32_t locationId_ = 0;
};

}  // namespace tovrik
