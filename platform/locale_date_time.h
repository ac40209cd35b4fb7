#pragma once

#include <string>

namespace tovrik {

// A calendar time (UTC, no time zone applied) as the short date of the user's
// locale (LC_TIME), a blank and the time of day without seconds.
struct CalendarTime {
  int year = 1601;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
};

std::string FormatShortDateTime(const CalendarTime& time);

}  // namespace tovrik
