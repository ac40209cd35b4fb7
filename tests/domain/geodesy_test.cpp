#include "domain/geodesy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace tovrik {
namespace {

struct DistanceCase {
  const char* name;
  double placeLat, placeLon, currentLat, currentLon;
  double metres;
  double tolerance;
};

class GreatCircleDistanceTest : public testing::TestWithParam<DistanceCase> {};

TEST_P(GreatCircleDistanceTest, Metres) {
  const DistanceCase& c = GetParam();
  EXPECT_NEAR(GreatCircleDistance(c.placeLat, c.placeLon, c.currentLat, c.currentLon), c.metres,
              c.tolerance);
  // Swapping the place and the current position changes nothing but rounding.
  EXPECT_NEAR(GreatCircleDistance(c.currentLat, c.currentLon, c.placeLat, c.placeLon), c.metres,
              c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GreatCircleDistanceTest,
    testing::Values(
        DistanceCase{"Identical", 55.7558, 37.6173, 55.7558, 37.6173, 0.0, 0.0},
        DistanceCase{"ThousandthOfLatitude", 48.0, 11.0, 48.001, 11.0, 111.32, 0.005},
        // On the equatorial radius, not a mean one: 6371 km would give 111.19 m.
        DistanceCase{"ThousandthOfLongitudeOnEquator", 0.0, 0.0, 0.0, 0.001, 111.32, 0.005},
        DistanceCase{"AcrossTheDateLine", 0.0, 179.9995, 0.0, -179.9995, 111.32, 0.005},
        DistanceCase{"SouthWestSigns", -33.9, -18.4, -33.901, -18.4, 111.32, 0.005},
        DistanceCase{"QuarterMeridian", 0.0, 0.0, 90.0, 0.0, 10018754.17, 0.01},
        DistanceCase{"Antipodes", 0.0, 0.0, 0.0, 180.0, 20037508.34, 0.01},
        DistanceCase{"NearlyAntipodal", 45.0, 10.0, -45.0, -170.0, 20037508.34, 0.01}),
    [](const auto& info) { return std::string(info.param.name); });

// Points whose distance lies within a rounding step of 100 m: the squared sines
// formed before they are weighted by the cosines put the first just outside a
// 100 m range and the second just inside; multiplying in another order rounds
// them to the other side.
TEST(GreatCircleDistance, SquaredSinesDecideTheBoundary) {
  EXPECT_GE(GreatCircleDistance(2.5493171127744318, -5.1604449114791535, 2.5497845908963401,
                                -5.1612127664399159),
            100.0);
  EXPECT_LT(GreatCircleDistance(-21.342335553394452, -25.890405314076961, -21.342953817740881,
                                -25.889705624694727),
            100.0);
}

TEST(GreatCircleDistance, NeverNegativeNorNan) {
  for (double lat = -90.0; lat <= 90.0; lat += 7.5) {
    for (double lon = -180.0; lon <= 180.0; lon += 15.0) {
      const double d = GreatCircleDistance(lat, lon, -lat, lon + 180.0);
      EXPECT_GE(d, 0.0);
      EXPECT_FALSE(std::isnan(d)) << lat << ", " << lon;
    }
  }
}

}  // namespace
}  // namespace tovrik
