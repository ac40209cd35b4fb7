#pragma once

#include <cstdint>
#include <string_view>

namespace tovrik {

// A broken-down UTC time as received; fields may be out of their ranges.
struct UtcFields {
  std::int64_t year = 0;
  std::int64_t month = 0;  // counted from 1
  std::int64_t day = 0;
  std::int64_t hour = 0;
  std::int64_t minute = 0;
  std::int64_t second = 0;
};

inline constexpr std::int64_t MIN_UTC_YEAR = 1969;
inline constexpr std::int64_t MAX_UTC_YEAR = 3001;

// Seconds since 1970-01-01 00:00:00 UTC, with out-of-range fields carried into
// the next larger unit (month 0 is December of the year before, day 0 the last
// day of the month before). -1 when the year lies outside 1969 to 3001 or the
// time falls before 1970 or after 3000-12-31 23:59:59. No time zone is applied.
std::int64_t UtcSeconds(const UtcFields& time);

// Seconds since 1970 of an NMEA date ddmmyy (year 20yy) and time hhmmss(.sss),
// fractions of a second dropped; -1 when out of range as above.
std::int64_t ParseUtcTime(std::string_view date, std::string_view time);

}  // namespace tovrik
