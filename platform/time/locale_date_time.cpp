/*
 * Turns calendar fields into short date and time text in the user's locale. The fields become a
 * std::tm with weekday and day of year worked out; the locale's date format and its time format
 * without seconds are then expanded separately and joined. The locale object is made per call and
 * passed along, so the process-wide locale stays untouched.
 */
#include "platform/time/locale_date_time.h"

#include <langinfo.h>
#include <locale.h>

#include <chrono>
#include <cctype>
#include <ctime>

namespace tovrik {

namespace {

constexpr std::size_t MAX_PART_LENGTH = 64;

// The locale's time format with the seconds and the separator before them taken
// out ("%H:%M:%S" becomes "%H:%M").
std::string WithoutSeconds(std::string format, locale_t locale) {
  // The composite forms are expanded first because they hide their seconds from the search for %S.
  for (std::size_t at = format.find("%r"); at != std::string::npos; at = format.find("%r")) {
    format.replace(at, 2, nl_langinfo_l(T_FMT_AMPM, locale));
  }
  for (std::size_t at = format.find("%T"); at != std::string::npos; at = format.find("%T")) {
    format.replace(at, 2, "%H:%M:%S");
  }
  for (std::size_t at = format.find("%S"); at != std::string::npos; at = format.find("%S")) {
    // "%I:%M:%S %p" becomes "%I:%M %p". A letter before %S may end another conversion, and a byte
    // from 0x80 up may end a multibyte character, so neither is removed.
    bool separator = at > 0 && static_cast<unsigned char>(format[at - 1]) < 0x80 &&
                     format[at - 1] != '%' && !std::isalnum(static_cast<unsigned char>(format[at - 1]));
    std::size_t from = separator ? at - 1 : at;
    format.erase(from, at + 2 - from);
  }
  return format;
}

std::tm ToTm(const CalendarTime& time) {
  using namespace std::chrono;
  year_month_day date{year{time.year}, month{static_cast<unsigned>(time.month)},
                      day{static_cast<unsigned>(time.day)}};
  sys_days days{date};
  std::tm tm{};
  tm.tm_year = time.year - 1900;
  tm.tm_mon = time.month - 1;
  tm.tm_mday = time.day;
  tm.tm_hour = time.hour;
  tm.tm_min = time.minute;
  tm.tm_sec = time.second;
  tm.tm_wday = static_cast<int>(weekday{days}.c_encoding());
  // Counted from 0 as std::tm expects: 1 March 2024 gives 60.
  tm.tm_yday = (days - sys_days{year_month_day{date.year(), January, day{1}}}).count();
  return tm;
}

std::string Format(const std::string& format, const std::tm& tm, locale_t locale) {
  char text[MAX_PART_LENGTH];
  // The result is 0 when the text does not fit, and the buffer is then unspecified; building from
  // the length yields an empty string.
  std::size_t length = strftime_l(text, sizeof text, format.c_str(), &tm, locale);
  return std::string(text, length);
}

}  // namespace

std::string FormatShortDateTime(const CalendarTime& time) {
  locale_t locale = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(nullptr));
  if (locale == static_cast<locale_t>(nullptr)) {
    locale = newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(nullptr));
  }
  std::tm tm = ToTm(time);
  std::string text = Format(nl_langinfo_l(D_FMT, locale), tm, locale) + " " +
                     Format(WithoutSeconds(nl_langinfo_l(T_FMT, locale), locale), tm, locale);
  // The format strings belong to the locale, so it is freed only after both parts are built.
  freelocale(locale);
  return text;
}

}  // namespace tovrik
