/*
 * Drives ParseGeoLink from two tables, one of links it must read and one of links it must refuse.
 * Accepted rows compare the position, label and optional values, while refused rows compare the
 * problem code and the exact piece of the link that caused it. Separate tests pin the length limit
 * to the byte and check that a link is recognised by its scheme.
 */
#include "domain/geo_link.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tovrik {
namespace {

struct Accepted {
  const char* name;
  const char* link;
  double latitude;
  double longitude;
  const char* label;
  // The three optionals stay empty when the link does not give the value, and zoom also when its
  // value cannot be read, as in "z=big".
  std::optional<double> uncertainty;
  std::optional<int> zoom;
  std::optional<double> altitude;
};

// With "geo:0,0", coordinates in q replace the position and the text in parentheses becomes the
// label. Beside a real position, a q without coordinates serves as the label instead, and a bare
// "geo:0,0" stays the origin. In the control character row the line feed and carriage return
// become one space and the final tab disappears.
const std::vector<Accepted> ACCEPTED = {
    {"plain", "geo:55.7558,37.6173", 55.7558, 37.6173, "", {}, {}, {}},
    {"uncertainty and zoom", "geo:55.7558,37.6173;u=20?z=17", 55.7558, 37.6173, "", 20.0, 17, {}},
    {"altitude, crs, uncertainty", "geo:-33.8568,151.2153,58.5;crs=wgs84;u=35.5", -33.8568,
     151.2153, "", 35.5, {}, 58.5},
    {"scheme and crs in capitals", "GEO:48.2,16.37;CRS=WGS84", 48.2, 16.37, "", {}, {}, {}},
    {"unknown parameters ignored", "geo:48.2,16.37;u=10;x-vendor=%FF;mood=", 48.2, 16.37, "",
     10.0, {}, {}},
    {"query coordinates with a label", "geo:0,0?q=55.7558,37.6173(Булочная)", 55.7558, 37.6173,
     "Булочная", {}, {}, {}},
    {"percent-encoded label", "geo:0,0?q=55.7558%2C37.6173(%D0%91%D1%83%D0%BB%D0%BE%D1%87%D0%BD%D0%B0%D1%8F)",
     55.7558, 37.6173, "Булочная", {}, {}, {}},
    {"plus for space, zoom after", "geo:0,0?q=48.8584,2.2945(Tour+Eiffel)&z=15", 48.8584, 2.2945,
     "Tour Eiffel", {}, 15, {}},
    {"space before the label", "geo:0,0?q=48.8584,%202.2945%20(Tour%20Eiffel)", 48.8584, 2.2945,
     "Tour Eiffel", {}, {}, {}},
    {"a name as q beside a position", "geo:55.7558,37.6173?q=%D0%90%D0%BF%D1%82%D0%B5%D0%BA%D0%B0",
     55.7558, 37.6173, "Аптека", {}, {}, {}},
    {"control characters in the label", "geo:0,0?q=1,2(a%0A%0Db%09)", 1, 2, "a b", {}, {}, {}},
    {"white space around", "  geo:1,2\n", 1, 2, "", {}, {}, {}},
    {"fragment dropped", "geo:1,2#here", 1, 2, "", {}, {}, {}},
    {"malformed zoom ignored", "geo:1,2?z=big", 1, 2, "", {}, {}, {}},
    {"the origin itself", "geo:0,0", 0, 0, "", {}, {}, {}},
    {"poles and date line", "geo:-90,-180", -90, -180, "", {}, {}, {}},
};

TEST(GeoLink, ReadsLinksMapApplicationsWrite) {
  for (const Accepted& row : ACCEPTED) {
    SCOPED_TRACE(row.name);
    GeoLinkReading reading = ParseGeoLink(row.link);
    // The ASSERT leaves the whole test at the first refused link, so the fields below are compared
    // only after a successful reading.
    ASSERT_TRUE(reading.Accepted()) << DescribePositionProblem(reading.problem);
    EXPECT_EQ(reading.link.position, (GeoPosition{row.latitude, row.longitude}));
    EXPECT_EQ(reading.link.name, row.label);
    EXPECT_EQ(reading.link.uncertainty, row.uncertainty);
    EXPECT_EQ(reading.link.zoom, row.zoom);
    EXPECT_EQ(reading.link.altitude, row.altitude);
  }
}

struct Refused {
  const char* name;
  // Owns its text, unlike the literal in Accepted, because the over-long row is built by
  // concatenation.
  std::string link;
  PositionProblemCode code;
  // The faulty piece as written in the link, still percent-encoded. It is empty when the value
  // itself is empty, as in "crs=", and for a link that is too long.
  const char* part;
};

// The rows also fix how much is reported: a bad escape gives just the escape, "%4" or "%zz",
// whereas bytes that are not UTF-8 after decoding give the whole q value. The last link is 14 +
// 2040 + 1 = 2055 bytes long.
const std::vector<Refused> REFUSED = {
    {"another scheme", "http://example.org", PositionProblemCode::NOT_GEO_LINK,
     "http://example.org"},
    {"nothing after the scheme", "geo:", PositionProblemCode::UNREADABLE, "geo:"},
    {"one coordinate", "geo:55.7558", PositionProblemCode::MISSING_LONGITUDE, "55.7558"},
    {"empty longitude", "geo:55.7558,;u=5", PositionProblemCode::UNREADABLE, ""},
    {"letters", "geo:55.7558,east", PositionProblemCode::UNREADABLE, "east"},
    {"four coordinates", "geo:1,2,3,4", PositionProblemCode::UNREADABLE, "1,2,3,4"},
    {"bad altitude", "geo:1,2,high", PositionProblemCode::UNREADABLE, "high"},
    {"nan", "geo:nan,0", PositionProblemCode::UNREADABLE, "nan"},
    {"exponent", "geo:1e1,0", PositionProblemCode::UNREADABLE, "1e1"},
    {"latitude beyond the pole", "geo:90.5,0", PositionProblemCode::LATITUDE_OUT_OF_RANGE, "90.5"},
    {"longitude beyond the date line", "geo:0,-181", PositionProblemCode::LONGITUDE_OUT_OF_RANGE,
     "-181"},
    {"another crs", "geo:1,2;crs=epsg:3857", PositionProblemCode::UNSUPPORTED_CRS, "epsg:3857"},
    {"empty crs", "geo:1,2;crs=", PositionProblemCode::UNSUPPORTED_CRS, ""},
    {"negative uncertainty", "geo:1,2;u=-5", PositionProblemCode::BAD_UNCERTAINTY, "-5"},
    {"word as uncertainty", "geo:1,2;u=far", PositionProblemCode::BAD_UNCERTAINTY, "far"},
    {"a search without coordinates", "geo:0,0?q=%D0%9C%D0%BE%D1%81%D0%BA%D0%B2%D0%B0",
     PositionProblemCode::NO_POSITION_IN_LINK, "%D0%9C%D0%BE%D1%81%D0%BA%D0%B2%D0%B0"},
    {"query coordinates out of range", "geo:0,0?q=95,37(X)",
     PositionProblemCode::LATITUDE_OUT_OF_RANGE, "95,37(X)"},
    {"query coordinates with junk", "geo:0,0?q=55,37 zz", PositionProblemCode::TRAILING_TEXT,
     "55,37 zz"},
    {"truncated percent", "geo:0,0?q=1,2(a%4", PositionProblemCode::BAD_PERCENT_ENCODING, "%4"},
    {"non-hex percent", "geo:0,0?q=1,2(%zz)", PositionProblemCode::BAD_PERCENT_ENCODING, "%zz"},
    {"not UTF-8 once decoded", "geo:0,0?q=1,2(%C0%AF)", PositionProblemCode::BAD_PERCENT_ENCODING,
     "1,2(%C0%AF)"},
    {"over two kilobytes", "geo:1,2?q=1,2(" + std::string(2040, 'a') + ")",
     PositionProblemCode::LINK_TOO_LONG, ""},
};

TEST(GeoLink, RefusesNamingThePartAtFault) {
  for (const Refused& row : REFUSED) {
    SCOPED_TRACE(row.name);
    GeoLinkReading reading = ParseGeoLink(row.link);
    EXPECT_EQ(reading.problem.code, row.code) << DescribePositionProblem(reading.problem);
    EXPECT_EQ(reading.problem.part, row.part);
    // The offset must count from the start of the link as passed in, so that a caller can mark the
    // fault there. For "geo:0,-181" the part "-181" starts at offset 6.
    EXPECT_EQ(row.link.substr(reading.problem.offset, reading.problem.part.size()),
              reading.problem.part);
  }
}

TEST(GeoLink, TwoKilobytesIsTheLimit) {
  std::string label(GEO_LINK_MAX_BYTES, 'a');
  std::string head = "geo:1,2?q=1,2(";
  // Leaves room for the head and the closing parenthesis, so the first link is exactly
  // GEO_LINK_MAX_BYTES long and the second, with one more letter, is one byte over.
  label.resize(GEO_LINK_MAX_BYTES - head.size() - 1);
  EXPECT_TRUE(ParseGeoLink(head + label + ")").Accepted());
  EXPECT_EQ(ParseGeoLink(head + label + "a)").problem.code, PositionProblemCode::LINK_TOO_LONG);
}

TEST(GeoLink, KnowsALinkByItsScheme) {
  EXPECT_TRUE(LooksLikeGeoLink(" Geo:1,2"));
  // Starts with the same three letters but has no colon after them, so it is not the scheme.
  EXPECT_FALSE(LooksLikeGeoLink("geography"));
  EXPECT_FALSE(LooksLikeGeoLink(""));
}

}  // namespace
}  // namespace tovrik
