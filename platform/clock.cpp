/*
 * Breaks a system clock time into local calendar fields and milliseconds.
 */
#include "platform/clock.h"

#include <ctime>

namespace tovrik {

LocalDateTime ToLocalDateTime(std::chrono::system_clock::time_point time) {
  using namespace std::chrono;
  const auto sinceEpoch = duration_cast<milliseconds>(time.time_since_epoch());
  // Rounding down keeps the milliseconds at 0 to 999 before 1970 too: -1 ms becomes second -1 and
  // 999 ms.
  auto wholeSeconds = floor<seconds>(sinceEpoch);
  const std::time_t seconds = static_cast<std::time_t>(wholeSeconds.count());
  std::tm parts{};
  localtime_r(&seconds, &parts);
  return LocalDateTime{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
                       parts.tm_min,         parts.tm_sec,
                       static_cast<int>((sinceEpoch - wholeSeconds).count())};
}

}  // namespace tovrik
