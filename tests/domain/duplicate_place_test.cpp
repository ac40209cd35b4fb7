/*
 * Checks that IsDuplicatePlace reports a match when the name is the same, letter case and spaces
 * included, and the position is under ten metres away. Each row is tried against a table that
 * holds a single bakery.
 */
#include "domain/duplicate_place.h"

#include <gtest/gtest.h>

#include <vector>

namespace tovrik {
namespace {

// 0.0001 degree of latitude is 11.13 m on the sphere the distance uses.
struct DuplicateCase {
  const char* name;
  const char* placeName;
  GeoPosition position;
  bool duplicate;
};

TEST(DuplicatePlace, SameNameWithinTenMetres) {
  RecordTable<Location> places;
  Location bakery;
  bakery.key = 1;
  bakery.name = "Булочная";
  bakery.latitude = 55.7558;
  bakery.longitude = 37.6173;
  places.Append(bakery);
  // The two near rows straddle the limit: 0.00008 degree north is about 8.9 m, while 0.0001 degree
  // is already past it.
  const std::vector<DuplicateCase> cases = {
      {"same name, same position", "Булочная", {55.7558, 37.6173}, true},
      {"same name, 8.9 m away", "Булочная", {55.75588, 37.6173}, true},
      {"same name, 11.1 m away", "Булочная", {55.7559, 37.6173}, false},
      {"other name, same position", "Аптека", {55.7558, 37.6173}, false},
      {"name differing in case", "булочная", {55.7558, 37.6173}, false},
      {"name with a trailing space", "Булочная ", {55.7558, 37.6173}, false},
  };
  for (const DuplicateCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsDuplicatePlace(c.placeName, c.position, places), c.duplicate);
  }
  // With no stored places there is nothing to match.
  EXPECT_FALSE(IsDuplicatePlace("Булочная", {55.7558, 37.6173}, RecordTable<Location>()));
}

}  // namespace
}  // namespace tovrik
