#include "domain/coordinate_text.h"

#include <gtest/gtest.h>


namespace tovrik {
namespace {

TEST(CoordinateText, StatusLineForm) {
  EXPECT_EQ(FormatFixPosition(55.75580, 'N', 37.61730, 'E'), "55.7558\u00B0 N 37.6173\u00B0 E");
  EXPECT_EQ(FormatFixPosition(33.9, 'S', 18.4, 'W'), "33.9000\u00B0 S 18.4000\u00B0 W");
  // Rounded, not cut.
  EXPECT_EQ(FormatFixPosition(1.00006, 'N', 2.99999, 'E'), "1.0001\u00B0 N 3.0000\u00B0 E");
  // A missing letter leaves nothing behind, like the end of a C string.
  EXPECT_EQ(FormatFixPosition(1.0, 'N', 2.0, '\0'), "1.0000\u00B0 N 2.0000\u00B0 ");
}

TEST(CoordinateText, PlaceEditorFormIsSigned) {
  EXPECT_EQ(FormatPlacePosition(55.7558, 37.6173), "55.7558\u00B0, 37.6173\u00B0");
  EXPECT_EQ(FormatPlacePosition(-33.9, -18.4), "-33.9000\u00B0, -18.4000\u00B0");
}

}  // namespace
}  // namespace tovrik
