/*
 * Converts a wall time to local calendar fields.
 */
#include "platform/time/clock.h"

#include <ctime>

namespace tovrik {

CalendarTime ToLocalCalendarTime(std::chrono::system_clock::time_point time) {
  // Floor keeps times before 1970 right: half a second before it becomes second -1, not 0.
  const std::time_t seconds = std::chrono::system_clock::to_time_t(
      std::chrono::floor<std::chrono::seconds>(time));
  std::tm parts{};
  localtime_r(&seconds, &parts);
  return CalendarTime{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                      parts.tm_hour,        parts.tm_min,     parts.tm_sec};
}

}  // namespace tovrik
