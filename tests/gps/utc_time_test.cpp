/*
 * Checks the conversion of RMC date and time texts, and of separate calendar fields, into seconds
 * since 1970. Both tables rely on the same carrying of out-of-range fields into the next unit; the
 * second adds the limits beyond which -1 is returned. A last test changes the process's time zone
 * and expects the same result.
 */
#include "gps/utc_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace tovrik {
namespace {

struct TimeCase {
  const char* name;
  const char* date;
  const char* time;
  std::int64_t seconds;
};

class ParseUtcTimeTest : public testing::TestWithParam<TimeCase> {};

TEST_P(ParseUtcTimeTest, Converts) {
  EXPECT_EQ(ParseUtcTime(GetParam().date, GetParam().time), GetParam().seconds);
}

// The date is day, month and two-digit year, counted from 2000 even for high values: 311299 is 31
// December 2099.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseUtcTimeTest,
    testing::Values(
        TimeCase{"WorkedExample", "120408", "123519.00", 1208003719},
        TimeCase{"StartOf2000", "010100", "000000", 946684800},
        TimeCase{"LeapDay", "290224", "120000", 1709208000},
        TimeCase{"EndOfCentury", "311299", "235959", 4102444799},
        // Out-of-range fields carry into the next unit, as timegm does.
        TimeCase{"MonthZeroIsDecemberBefore", "150008", "000000", 1197676800},    // 2007-12-15
        TimeCase{"DayZeroIsLastDayOfMonthBefore", "000308", "000000", 1204243200},  // 2008-02-29
        TimeCase{"Month13IsJanuaryAfter", "011308", "000000", 1230768000},        // 2009-01-01
        TimeCase{"Second60CarriesToMinute", "120408", "123560", 1208003760},
        TimeCase{"Hour24CarriesToDay", "120408", "240000", 1208044800},
        // Unreadable fields read as 0: day 0 of month 0 of 2000 carries to 1999-11-30.
        TimeCase{"EmptyFields", "", "", 943920000},
        TimeCase{"UnreadableFields", "xx", "yy", 943920000}),
    [](const auto& info) { return std::string(info.param.name); });

struct BoundsCase {
  const char* name;
  // The order is year, month, day, hour, minute, second, with months counted from 1.
  UtcFields time;
  std::int64_t seconds;
};

class UtcSecondsTest : public testing::TestWithParam<BoundsCase> {};

TEST_P(UtcSecondsTest, ChecksYearAndTimeBounds) {
  EXPECT_EQ(UtcSeconds(GetParam().time), GetParam().seconds);
}

// Two limits apply. The year as given must lie in 1969 to 3001, before any carry: 1968 is refused
// although 240000 hours, or 10000 days, would carry it well past 1970. The result must then lie
// between 0 and 32535215999.
INSTANTIATE_TEST_SUITE_P(
    Bounds, UtcSecondsTest,
    testing::Values(
        BoundsCase{"Epoch", {1970, 1, 1, 0, 0, 0}, 0},
        BoundsCase{"SecondBeforeEpoch", {1969, 12, 31, 23, 59, 59}, -1},
        // 1969 itself is an accepted year when the carry lands in 1970.
        BoundsCase{"Year1969CarriedIntoEpoch", {1969, 12, 31, 24, 0, 0}, 0},
        BoundsCase{"Year1968", {1968, 12, 31, 240000, 0, 0}, -1},
        BoundsCase{"LastSecond", {3000, 12, 31, 23, 59, 59}, 32535215999},
        BoundsCase{"SecondAfterLast", {3000, 12, 31, 23, 59, 60}, -1},
        BoundsCase{"Year3001", {3001, 1, 1, 0, 0, 0}, -1},
        BoundsCase{"Year3001CarriedBack", {3001, 1, 0, 0, 0, 0}, 32535129600},  // 3000-12-31
        BoundsCase{"Year3002", {3002, 0, -400, 0, 0, 0}, -1},
        BoundsCase{"AllZero", {0, 0, 0, 0, 0, 0}, -1},
        BoundsCase{"NegativeMonthCarriesBack", {2008, -1, 1, 0, 0, 0}, 1193875200}),  // 2007-11-01
    [](const auto& info) { return std::string(info.param.name); });

// The conversion is UTC whatever the process's time zone says.
TEST(ParseUtcTime, IndependentOfTimeZone) {
  const char* previous = std::getenv("TZ");
  // Copied because the setenv calls below may invalidate the pointer from getenv.
  const std::string saved = previous ? previous : "";
  for (const char* zone : {"UTC", "Europe/Moscow", "America/Los_Angeles", "Asia/Kolkata", "XYZ-5"}) {
    setenv("TZ", zone, 1);
    // Makes the C library take up the changed variable.
    tzset();
    EXPECT_EQ(ParseUtcTime("120408", "123519"), 1208003719) << zone;
  }
  // The environment is shared by later tests in the process, so the old state is restored,
  // including the variable's absence.
  if (previous) setenv("TZ", saved.c_str(), 1); else unsetenv("TZ");
  tzset();
}

}  // namespace
}  // namespace tovrik
