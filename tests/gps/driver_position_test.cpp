/*
 * Checks how a driver's position becomes a GpsFix: signed degrees turn into magnitudes with
 * hemisphere letters, knots into km/h and calendar time into Unix seconds. The conversion refuses
 * a position that lacks one of three validity bits or that lies at zero. One helper builds the
 * positions, so a test varies only the bits and coordinates it is about.
 */
#include "gps/driver_position.h"

#include <gtest/gtest.h>

#include <string>

namespace tovrik {
namespace {

constexpr std::uint32_t ALL = GPS_VALID_LATITUDE | GPS_VALID_LONGITUDE | GPS_VALID_SPEED;

// Speed, heading and time are filled in whatever validFields says, so a refusal can only come from
// the bits or the coordinates.
DriverPosition Position(std::uint32_t validFields, double latitude, double longitude) {
  DriverPosition position;
  position.validFields = validFields;
  position.latitude = latitude;
  position.longitude = longitude;
  position.speed = 10.0f;
  position.heading = 270.5f;
  position.utcTime = {2008, 4, 12, 12, 35, 19};
  return position;
}

TEST(FixFromDriverPosition, SouthWestBecomesLettersAndMagnitudes) {
  GpsFix fix;
  ASSERT_TRUE(FixFromDriverPosition(Position(ALL, -33.5, -70.25), fix));
  EXPECT_EQ(fix.latHemisphere, 'S');
  EXPECT_DOUBLE_EQ(fix.latitude, 33.5);
  EXPECT_EQ(fix.lonHemisphere, 'W');
  EXPECT_DOUBLE_EQ(fix.longitude, 70.25);
  // 10 knots times 1.852.
  EXPECT_DOUBLE_EQ(fix.speed, 18.52);
  EXPECT_DOUBLE_EQ(fix.course, 270.5);
  EXPECT_EQ(fix.utcTime, 1208003719);
  // Turning the letters back into signs must give the driver's own values.
  const auto [lat, lon] = SignedPosition(fix);
  EXPECT_DOUBLE_EQ(lat, -33.5);
  EXPECT_DOUBLE_EQ(lon, -70.25);
}

TEST(FixFromDriverPosition, ZeroTimeIsStillAFix) {
  DriverPosition position = Position(ALL, 55.75, 37.61);
  position.utcTime = {};
  GpsFix fix;
  ASSERT_TRUE(FixFromDriverPosition(position, fix));
  // An all-zero time is reported as -1 while the position is still accepted.
  EXPECT_EQ(fix.utcTime, -1);
  EXPECT_EQ(fix.latHemisphere, 'N');
  EXPECT_EQ(fix.lonHemisphere, 'E');
}

struct BitsCase {
  const char* name;
  std::uint32_t validFields;
  bool fix;
};

class ValidBits : public testing::TestWithParam<BitsCase> {};

TEST_P(ValidBits, AllThreeRequiredNothingElseConsulted) {
  GpsFix fix;
  EXPECT_EQ(FixFromDriverPosition(Position(GetParam().validFields, 55.75, 37.61), fix),
            GetParam().fix);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ValidBits,
    testing::Values(BitsCase{"All", ALL, true}, BitsCase{"AllAndOthers", 0xFFFFFFFF, true},
                    BitsCase{"NoSpeed", GPS_VALID_LATITUDE | GPS_VALID_LONGITUDE, false},
                    BitsCase{"NoLatitude", GPS_VALID_LONGITUDE | GPS_VALID_SPEED, false},
                    BitsCase{"NoLongitude", GPS_VALID_LATITUDE | GPS_VALID_SPEED, false},
                    BitsCase{"None", 0, false}, BitsCase{"OthersOnly", ~ALL, false}),
    [](const auto& info) { return std::string(info.param.name); });

// All three bits are set, and the longitude is a millionth of a degree off zero, so the refusal
// cannot rest on an exact comparison with 0.
TEST(FixFromDriverPosition, ZeroPositionIsNoFix) {
  GpsFix fix;
  EXPECT_FALSE(FixFromDriverPosition(Position(ALL, 0.0, -0.000001), fix));
}

}  // namespace
}  // namespace tovrik
