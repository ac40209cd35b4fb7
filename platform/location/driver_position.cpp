/*
 * Fills the UTC calendar fields of a position from a count of seconds.
 */
#include "platform/location/driver_position.h"

#include <ctime>

namespace tovrik {

void SetUtcTime(DriverPosition& position, std::int64_t seconds) {
  const std::time_t time = static_cast<std::time_t>(seconds);
  tm utc{};
  // Returns before writing, so a fresh position keeps its zeros.
  if (seconds == 0 || gmtime_r(&time, &utc) == nullptr) return;
  // tm counts years from 1900 and months from 0: 1704067200 gives 124 and 0, stored as 2024 and 1.
  position.utcTime.year = static_cast<std::uint16_t>(utc.tm_year + 1900);
  position.utcTime.month = static_cast<std::uint16_t>(utc.tm_mon + 1);
  position.utcTime.day = static_cast<std::uint16_t>(utc.tm_mday);
  position.utcTime.hour = static_cast<std::uint16_t>(utc.tm_hour);
  position.utcTime.minute = static_cast<std::uint16_t>(utc.tm_min);
  position.utcTime.second = static_cast<std::uint16_t>(utc.tm_sec);
}

}  // namespace tovrik
