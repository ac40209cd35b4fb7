/*
 * Keeps the armed alarms in a plain table: arming appends a row under the next handle, counted
 * from 1, and clearing removes that handle's row.
 */
#include "tools/sim/simulated_services.h"

#include <algorithm>

namespace tovrik::sim {

std::optional<std::uint32_t> SimulatedAlarms::Arm(const std::string& application,
                                                  std::chrono::system_clock::time_point due) {
  table_.push_back({++lastHandle_, application, due});
  return lastHandle_;
}

bool SimulatedAlarms::Clear(std::uint32_t handle) {
  return std::erase_if(table_, [&](const WakeupAlarm& alarm) { return alarm.handle == handle; }) > 0;
}

}  // namespace tovrik::sim
