/*
 * Checks reading coordinates from text and writing them back. Two tables drive ParseCoordinates:
 * one pairs accepted texts with the position they mean, the other pairs refused texts with a
 * problem code and the exact piece of input at fault. Separate tests cover numbers too large or
 * too small for a double, and feed the output of the formatting functions back to the parser, so a
 * change to a format has to keep its text readable. The last test fixes the messages built from a
 * problem.
 */
#include "domain/coordinate_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/coordinate_text.h"

namespace tovrik {
namespace {

// In degrees. Minutes and seconds become fractions such as 45.35 / 60, which binary floating point
// can round differently depending on the order of the arithmetic, so most positions are compared
// within this margin.
constexpr double TOLERANCE = 1e-9;

// The position is in signed decimal degrees, south and west negative, whatever order or notation
// the text uses.
struct Accepted {
  const char* name;
  const char* text;
  double latitude;
  double longitude;
};

// Expected values are spelled out as degrees + minutes / 60 + seconds / 3600: 55°45'21" is 55 +
// 0.75 + 0.005833, about 55.755833. A leading minus covers the whole angle, so -33°51.408' is -(33
// + 0.8568) = -33.8568, not -33 + 0.8568. Latitude comes first unless a letter says otherwise:
// "37.6173 W, 55.7558" gives latitude 55.7558 and longitude -37.6173. A comma may be a decimal
// mark when a gap parts the two numbers, as in "55,7558, 37,6173".
const std::vector<Accepted> ACCEPTED = {
    {"decimal with comma", "55.7558, 37.6173", 55.7558, 37.6173},
    {"decimal with space", "55.7558 37.6173", 55.7558, 37.6173},
    {"decimal with semicolon", "  55.7558;37.6173  ", 55.7558, 37.6173},
    {"southern and western by sign", "-33.8568, 151.2153", -33.8568, 151.2153},
    {"plus signs", "+33.8568 -151.2153", 33.8568, -151.2153},
    {"unicode minus", "\u221233.8568, 151.2153", -33.8568, 151.2153},
    {"letters after", "55.7558 N 37.6173 E", 55.7558, 37.6173},
    {"letters after, no spaces", "55.7558N37.6173E", 55.7558, 37.6173},
    {"letters before", "N 55.7558 E 37.6173", 55.7558, 37.6173},
    {"letters before, comma", "S33.8568, E151.2153", -33.8568, 151.2153},
    {"lower-case letters", "33.9 s 18.4 w", -33.9, -18.4},
    {"letters put longitude first", "37.6173 E 55.7558 N", 55.7558, 37.6173},
    {"one letter with a comma", "55.7558 N, 37.6173", 55.7558, 37.6173},
    {"one letter naming the longitude first", "37.6173 W, 55.7558", 55.7558, -37.6173},
    {"russian letters", "55.7558 С 37.6173 В", 55.7558, 37.6173},
    {"russian abbreviations", "33.9 ю.ш., 18.4 з.д.", -33.9, -18.4},
    {"degrees and decimal minutes", "55°45.35'N 37°37.04'E", 55 + 45.35 / 60, 37 + 37.04 / 60},
    {"decimal minutes, letters before", "N 55 45.35 E 037 37.04", 55 + 45.35 / 60,
     37 + 37.04 / 60},
    {"degrees, minutes, seconds", "55°45'21\"N 37°37'02\"E", 55 + 45.0 / 60 + 21.0 / 3600,
     37 + 37.0 / 60 + 2.0 / 3600},
    {"seconds as two apostrophes", "55°45'21''N 37°37'02''E", 55 + 45.0 / 60 + 21.0 / 3600,
     37 + 37.0 / 60 + 2.0 / 3600},
    {"typographic marks", "55° 45′ 21″ N, 37° 37′ 2.5″ E", 55 + 45.0 / 60 + 21.0 / 3600,
     37 + 37.0 / 60 + 2.5 / 3600},
    {"marks apart from numbers", "55 ° 45 ' 21 \" N 37 ° 37 ' 2 \" E",
     55 + 45.0 / 60 + 21.0 / 3600, 37 + 37.0 / 60 + 2.0 / 3600},
    {"signed degrees and minutes without letters", "-33°51.408', 151°12.918'",
     -(33 + 51.408 / 60), 151 + 12.918 / 60},
    {"degree marks split", "55.7558° 37.6173°", 55.7558, 37.6173},
    {"six plain numbers", "55 45 21 37 37 2", 55 + 45.0 / 60 + 21.0 / 3600,
     37 + 37.0 / 60 + 2.0 / 3600},
    {"four plain numbers", "55 45.35 37 37.04", 55 + 45.35 / 60, 37 + 37.04 / 60},
    {"d for degrees", "55d45.35' N 37d37.04' E", 55 + 45.35 / 60, 37 + 37.04 / 60},
    {"the editor's own form", "55.7558\u00B0, -37.6173\u00B0", 55.7558, -37.6173},
    {"the status line's form", "33.9000\u00B0 S 18.4000\u00B0 W", -33.9, -18.4},
    {"the poles and the date line", "-90, 180", -90, 180},
    {"decimal commas", "55,7558, 37,6173", 55.7558, 37.6173},
    {"decimal commas, space between", "-33,8568 151,2153", -33.8568, 151.2153},
    {"many digits", "55.75580000000000000000000001, 37.6173", 55.7558, 37.6173},
    {"a geo: link", "geo:55.7558,37.6173;u=20", 55.7558, 37.6173},
};

TEST(CoordinateParser, ReadsTheFormsPeopleWrite) {
  for (const Accepted& row : ACCEPTED) {
    SCOPED_TRACE(row.name);
    CoordinateReading reading = ParseCoordinates(row.text);
    // A refused row ends the whole test here, because the position means nothing without
    // acceptance; rows after it do not run.
    ASSERT_TRUE(reading.Accepted()) << DescribePositionProblem(reading.problem);
    EXPECT_NEAR(reading.position.latitude, row.latitude, TOLERANCE);
    EXPECT_NEAR(reading.position.longitude, row.longitude, TOLERANCE);
  }
}

struct Refused {
  const char* name;
  const char* text;
  PositionProblemCode code;
  // Copied character for character from the text, with its marks, sign or letter, since the test
  // also looks it up at the reported offset.
  const char* part;
};

// Some rows keep the parser from guessing. "151.2, -33.8" would fit if swapped, but without
// letters it stays a latitude out of range. "55 45 37" could be 55°45' and 37°, or 55° and 45°37',
// so it is ambiguous. Limits are exclusive for minutes and seconds: 60 is already refused, while
// the accepted table takes latitude -90 and longitude 180.
const std::vector<Refused> REFUSED = {
    {"empty", "   ", PositionProblemCode::EMPTY, ""},
    {"latitude beyond the pole", "90.0001, 37", PositionProblemCode::LATITUDE_OUT_OF_RANGE,
     "90.0001"},
    {"southern latitude beyond the pole", "91 S, 37 E", PositionProblemCode::LATITUDE_OUT_OF_RANGE,
     "91 S"},
    {"longitude beyond the date line", "55, -180.5", PositionProblemCode::LONGITUDE_OUT_OF_RANGE,
     "-180.5"},
    {"no swap guessed without letters", "151.2, -33.8", PositionProblemCode::LATITUDE_OUT_OF_RANGE,
     "151.2"},
    {"an exponent", "1e5, 37", PositionProblemCode::UNREADABLE, "1e5"},
    {"nan", "nan, 37", PositionProblemCode::NOT_FINITE, "nan"},
    {"signed inf", "55, -inf", PositionProblemCode::NOT_FINITE, "-inf"},
    {"infinity", "Infinity 37", PositionProblemCode::NOT_FINITE, "Infinity"},
    {"minutes of sixty", "55°60'N 37°37'E", PositionProblemCode::MINUTES_OUT_OF_RANGE, "60'"},
    {"seconds of sixty", "55°45'60\"N 37°37'E", PositionProblemCode::SECONDS_OUT_OF_RANGE,
     "60\""},
    {"a single number", "55.7558", PositionProblemCode::MISSING_LONGITUDE, "55.7558"},
    {"nothing after the comma", "55.7558,", PositionProblemCode::MISSING_LONGITUDE, "55.7558,"},
    {"one coordinate with its letter", "55°45'N", PositionProblemCode::MISSING_LONGITUDE,
     "55°45'N"},
    {"one coordinate after its letter", "N 55", PositionProblemCode::MISSING_LONGITUDE, "N 55"},
    {"a letter alone after a comma", "55 N, E", PositionProblemCode::MISSING_LONGITUDE, "E"},
    {"trailing word", "55.7558, 37.6173 abc", PositionProblemCode::TRAILING_TEXT, "abc"},
    {"trailing words", "55.7558, 37.6173 near the bakery", PositionProblemCode::TRAILING_TEXT,
     "near the bakery"},
    {"a third number", "55.7558, 37.6173, 12", PositionProblemCode::TRAILING_TEXT, ", 12"},
    {"a seventh plain number", "55 45 21 37 37 2 9", PositionProblemCode::TRAILING_TEXT, "9"},
    {"a number after the last letter", "55 N 37 E 12", PositionProblemCode::TRAILING_TEXT, "12"},
    {"two latitudes", "55.7558 N 37.6173 S", PositionProblemCode::AMBIGUOUS_ORDER, "37.6173 S"},
    {"two longitudes by letters before", "E 55 W 37", PositionProblemCode::AMBIGUOUS_ORDER,
     "W 37"},
    {"three plain numbers", "55 45 37", PositionProblemCode::AMBIGUOUS_ORDER, "55 45 37"},
    {"one letter at the end without a comma", "55.7558 37.6173 E",
     PositionProblemCode::AMBIGUOUS_ORDER, "55.7558 37.6173 E"},
    {"minus and letter", "-55.7558 N, 37.6173 E", PositionProblemCode::SIGN_AND_HEMISPHERE,
     "-55.7558 N"},
    {"fraction before minutes", "55.5°30'N 37°E", PositionProblemCode::UNREADABLE, "55.5°"},
    {"minutes without degrees", "45' N 37 E", PositionProblemCode::UNREADABLE, "45'"},
    {"negative minutes", "55 -45 37 37", PositionProblemCode::UNREADABLE, "-45"},
    {"not a coordinate at all", "Moscow", PositionProblemCode::UNREADABLE, "Moscow"},
    {"decimal commas without a gap", "55,7558,37,6173", PositionProblemCode::TRAILING_TEXT,
     ",37,6173"},
    {"a lone sign", "- 55, 37", PositionProblemCode::UNREADABLE, "-"},
    {"a lone separator", ",", PositionProblemCode::UNREADABLE, ","},
    {"a broken geo: link", "geo:55.7558", PositionProblemCode::MISSING_LONGITUDE, "55.7558"},
};

TEST(CoordinateParser, RefusesNamingThePartAtFault) {
  for (const Refused& row : REFUSED) {
    SCOPED_TRACE(row.name);
    CoordinateReading reading = ParseCoordinates(row.text);
    EXPECT_EQ(reading.problem.code, row.code) << DescribePositionProblem(reading.problem);
    EXPECT_EQ(reading.problem.part, row.part);
    std::string text = row.text;
    // The offset counts bytes from the start of the original text, including leading blanks or a
    // "geo:" prefix. In UTF-8 the degree sign takes two bytes, so in 55°45'60"N the part 60"
    // starts at 7, not 6. An empty part matches at any offset within the text.
    EXPECT_EQ(text.substr(reading.problem.offset, reading.problem.part.size()),
              reading.problem.part);
  }
}

TEST(CoordinateParser, RefusesAHugeMagnitudeForItsRange) {
  // This is 1e400, above the largest double (about 1.8e308). It has to be reported as out of
  // range, not as unreadable or not finite, because the text is a well-formed number.
  std::string huge = "1" + std::string(400, '0');
  EXPECT_EQ(ParseCoordinates(huge + ", 37").problem.code,
            PositionProblemCode::LATITUDE_OUT_OF_RANGE);
  EXPECT_EQ(ParseCoordinates("55 " + huge + "' N, 37 E").problem.code,
            PositionProblemCode::MINUTES_OUT_OF_RANGE);
  CoordinateReading tiny = ParseCoordinates("0." + std::string(400, '0') + "1, 37");
  ASSERT_TRUE(tiny.Accepted());
  // The text is 1e-401, below the smallest positive double, so it becomes exactly zero and is
  // still accepted.
  EXPECT_EQ(tiny.position.latitude, 0.0);
}

TEST(CoordinateParser, FormattedPositionsReadBack) {
  // Both ends of each range are included. The 1e-12 pair is mainly about acceptance: the parser
  // refuses exponents, as "1e5" shows, so the formatter must write such values as plain decimals.
  const std::vector<GeoPosition> positions = {
      {55.7558, 37.6173}, {-33.8568, 151.2153}, {-90, -180}, {90, 180}, {0, 0},
      {1e-12, -1e-12},    {12.3456789012345, -98.7654321098765}};
  for (GeoPosition position : positions) {
    std::string text = FormatCoordinates(position);
    SCOPED_TRACE(text);
    CoordinateReading reading = ParseCoordinates(text);
    ASSERT_TRUE(reading.Accepted());
    EXPECT_NEAR(reading.position.latitude, position.latitude, TOLERANCE);
    EXPECT_NEAR(reading.position.longitude, position.longitude, TOLERANCE);
  }
  // The exact text matters here: a comma and a space between the numbers, no padding zeros, and no
  // decimal point on whole degrees.
  EXPECT_EQ(FormatCoordinates({55.7558, -37.6173}), "55.7558, -37.6173");
  EXPECT_EQ(FormatCoordinates({90, 0}), "90, 0");
}

TEST(CoordinateParser, ReadsTheDisplayFormsBack) {
  CoordinateReading editor = ParseCoordinates(FormatPlacePosition(-33.9, 18.4));
  // Takes magnitudes with hemisphere letters, where the call above takes signed degrees; S and W
  // must come back as minus signs.
  CoordinateReading status = ParseCoordinates(FormatFixPosition(33.9, 'S', 18.4, 'W'));
  ASSERT_TRUE(editor.Accepted() && status.Accepted());
  // Compared exactly, without the tolerance. The extra parentheses keep the macro from splitting
  // its arguments at the comma inside the braces.
  EXPECT_EQ(editor.position, (GeoPosition{-33.9, 18.4}));
  EXPECT_EQ(status.position, (GeoPosition{-33.9, -18.4}));
}

TEST(PositionProblem, DescribesWithThePart) {
  EXPECT_EQ(DescribePositionProblem({PositionProblemCode::LATITUDE_OUT_OF_RANGE, "91", 0}),
            "Широта «91» вне пределов от -90 до 90");
  EXPECT_EQ(DescribePositionProblem({PositionProblemCode::EMPTY, "", 0}), "Введите координаты");
  // A default-made problem stands for no problem and gives no message.
  EXPECT_EQ(DescribePositionProblem({}), "");
}

}  // namespace
}  // namespace tovrik
