#pragma once

#include <string>

namespace tovrik {

// Calendar fields of a moment; the caller decides the time zone.
struct CalendarTime {
  int year = 1601;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// The short date of the user's locale (LC_TIME), a blank and the time of day
// without seconds.
std::string FormatShortDateTime(const CalendarTime& time);

}  // namespace tovrik
