/*
 * Checks the conversions between stored units, metres and km/h, and the units a user sees. Ranges
 * are whole numbers, shown in feet under Miles and in metres under the other two systems, so their
 * rounding must not drift. Speeds are compared within a small tolerance, and unknown settings fall
 * back to metres.
 */
#include "domain/unit_conversion.h"

#include <gtest/gtest.h>

namespace tovrik {
namespace {

struct RangeCase {
  const char* name;
  UnitSystem units;
  int typed;       // in the shown unit
  int stored;      // metres
  int shownAgain;  // in the shown unit
};

// 328 ft is 99.97 m and 329 ft is 100.28 m, so both are stored as 100 and shown as 328. One foot,
// 0.3048 m, rounds to 0.
const RangeCase RANGE_CASES[]{
    {"328 ft", UnitSystem::Miles, 328, 100, 328},
    {"329 ft, the same metre", UnitSystem::Miles, 329, 100, 328},
    {"3 ft, the least", UnitSystem::Miles, 3, 1, 3},
    {"32808 ft, the most", UnitSystem::Miles, 32808, 10000, 32808},
    {"1 ft", UnitSystem::Miles, 1, 0, 0},
    {"100 m", UnitSystem::Meters, 100, 100, 100},
    {"10000 m", UnitSystem::Meters, 10000, 10000, 10000},
    {"100 m in knots", UnitSystem::Knots, 100, 100, 100},
};

TEST(UnitConversion, RangeTypedIsStoredInMetresAndShownBack) {
  for (const RangeCase& c : RANGE_CASES) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RangeFromShown(c.typed, c.units), c.stored);
    EXPECT_EQ(RangeToShown(c.stored, c.units), c.shownAgain);
  }
}

// Whatever a range is stored as, showing it and taking the shown value back
// leaves it as it was: opening and closing the editor changes no range.
TEST(UnitConversion, EveryStoredRangeSurvivesTheEditor) {
  for (UnitSystem units : {UnitSystem::Meters, UnitSystem::Miles, UnitSystem::Knots}) {
    for (int metres = 1; metres <= 10000; ++metres) {
      // Rounding to a whole foot moves a range by at most about 0.15 m, under the half metre that
      // would change the stored value.
      ASSERT_EQ(RangeFromShown(RangeToShown(metres, units), units), metres)
          << metres << " m in system " << static_cast<int>(units);
    }
  }
}

TEST(UnitConversion, SpeedsAreKmhMphOrKnots) {
  struct Case {
    UnitSystem units;
    double kmh;
    double shown;
  };
  const Case cases[]{
      {UnitSystem::Meters, 50.0, 50.0},
      {UnitSystem::Miles, 1.609344, 1.0},
      {UnitSystem::Miles, 80.0, 49.709695},
      {UnitSystem::Knots, 1.852, 1.0},
      {UnitSystem::Knots, 50.0, 26.997840},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kmh);
    EXPECT_NEAR(SpeedToShown(c.kmh, c.units), c.shown, 1e-6);
    // The shown speeds are given to six decimals, so converting them back can miss by a little
    // under the tolerance.
    EXPECT_NEAR(SpeedFromShown(c.shown, c.units), c.kmh, 1e-6);
  }
}

TEST(UnitConversion, ASettingOutsideTheChoicesCountsAsMetres) {
  EXPECT_EQ(UnitSystemFromSetting(0), UnitSystem::Meters);
  EXPECT_EQ(UnitSystemFromSetting(1), UnitSystem::Miles);
  EXPECT_EQ(UnitSystemFromSetting(2), UnitSystem::Knots);
  // This value and the next lie just outside the choices 0 to 2, one on each side.
  EXPECT_EQ(UnitSystemFromSetting(-1), UnitSystem::Meters);
  EXPECT_EQ(UnitSystemFromSetting(3), UnitSystem::Meters);
}

}  // namespace
}  // namespace tovrik
