/*
 * Converts a calendar time to seconds since 1970 by pure integer arithmetic. ParseUtcTime splits
 * the date and time digits into fields, and UtcSeconds carries the month into the year, counts
 * days with DaysFromCivil and adds the rest.
 */
#include "gps/utc_time.h"

#include <cmath>
#include <limits>

#include "domain/number_text.h"

namespace tovrik {
namespace {

constexpr std::int64_t SECONDS_PER_DAY = 86400;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  // Division truncates toward zero; one is taken off for an inexact negative quotient, so -1 / 12
  // gives -1.
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Days from 1970-01-01 to the first of the given month of the proleptic
// Gregorian calendar (month 1 to 12).
std::int64_t DaysFromCivil(std::int64_t year, std::int64_t month) {
  // Years are counted from March, which puts the leap day at the end: January 1970 belongs to year
  // 1969.
  year -= month <= 2;
  const std::int64_t era = FloorDiv(year, 400);
  const std::int64_t yearOfEra = year - era * 400;
  // Days from 1 March to the month's first: March 0, April 31, January 306.
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // For January 1970: era 4 and dayOfEra 135080 give 584388 + 135080 - 719468 = 0.
  return era * 146097 + dayOfEra - 719468;
}

constexpr std::int64_t LAST_UTC_SECOND = 32535215999;  // 3000-12-31 23:59:59

// The time text as an int, truncated toward zero like a C cast (saturated
// instead of undefined when out of range).
std::int64_t TruncatedTime(std::string_view text) {
  const double value = ParseNumber(text);
  // NaN would pass both range tests below, and casting it is undefined.
  if (std::isnan(value)) return 0;
  if (value <= std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  if (value >= std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(value);
}

}  // namespace

std::int64_t UtcSeconds(const UtcFields& time) {
  // The limits are a year wider than the result because carrying can bring a time back in: month
  // 13 of 1969 is January 1970.
  if (time.year < MIN_UTC_YEAR || time.year > MAX_UTC_YEAR) return -1;
  const std::int64_t monthIndex = time.month - 1;
  const std::int64_t year = time.year + FloorDiv(monthIndex, 12);
  const std::int64_t month = monthIndex - FloorDiv(monthIndex, 12) * 12 + 1;
  const std::int64_t days = DaysFromCivil(year, month) + time.day - 1;
  const std::int64_t seconds =
      days * SECONDS_PER_DAY + time.hour * 3600 + time.minute * 60 + time.second;
  return seconds < 0 || seconds > LAST_UTC_SECOND ? -1 : seconds;
}

std::int64_t ParseUtcTime(std::string_view date, std::string_view time) {
  const std::int64_t d = ParseInteger(date);
  const std::int64_t t = TruncatedTime(time);
  // 150624 gives day 15, month 6, year 2024; 81836 gives 08:18:36.
  return UtcSeconds({.year = 2000 + d % 100,
                     .month = (d % 10000) / 100,
                     .day = d / 10000,
                     .hour = t / 10000,
                     .minute = (t % 10000) / 100,
                     .second = t % 100});
}

}  // namespace tovrik
