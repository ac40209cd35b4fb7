#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tovrik {

// The application string of a notification that signals the named event
// whose name follows the prefix, instead of starting a program.
inline const std::string NAMED_EVENT_PREFIX = "\\\\.\\Notifications\\NamedEvents\\";

struct WakeupAlarm {
  std::uint32_t handle = 0;  // never 0 for a registered notification
  std::string application;
  std::chrono::system_clock::time_point due;

  bool operator==(const WakeupAlarm&) const = default;
};

// Timed notifications: at its due time a notification whose application
// string is NAMED_EVENT_PREFIX + name sets the live Event of that name
// (Event::OpenNamed); any other string is only kept and listed, never run.
// A notification stays registered, fired or not, until it is cleared.
class WakeupAlarms {
 public:
  virtual ~WakeupAlarms() = default;

  // The new notification's handle; nullopt when it is refused.
  virtual std::optional<std::uint32_t> Arm(const std::string& application,
                                           std::chrono::system_clock::time_point due) = 0;
  // Every registered notification in handle order; nullopt when the table cannot be read.
  virtual std::optional<std::vector<WakeupAlarm>> List() = 0;
  // False when no notification has that handle or the table cannot be written.
  virtual bool Clear(std::uint32_t handle) = 0;
  // The smallest delay (ms) the service honours; nullopt when it cannot tell.
  virtual std::optional<std::uint32_t> Resolution() = 0;
};

}  // namespace tovrik
