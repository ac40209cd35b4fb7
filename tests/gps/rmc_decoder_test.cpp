/*
 * Checks which lines DecodeRmc turns into a fix, and with what values. One worked line is compared
 * field by field; a table of accepted lines and a table of rejected ones then vary the talker, the
 * status, the numbers and the length. The last two tests look at the limits of the input: a view
 * that ends inside a longer buffer, and thousands of randomly edited lines whose accepted results
 * must still be finite.
 */
#include "gps/rmc_decoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

namespace tovrik {
namespace {

constexpr const char* WORKED =
    "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,120408,003.1,W*6A\r\n";
// The expected time shared by the accepted cases that keep the worked line's date and time.
constexpr std::int64_t WORKED_TIME = 1208003719;  // 2008-04-12 12:35:19 UTC

TEST(DecodeRmc, WorkedExampleFillsEveryField) {
  GpsFix fix;
  ASSERT_TRUE(DecodeRmc(WORKED, fix));
  EXPECT_DOUBLE_EQ(fix.latitude, 48.1173);
  EXPECT_EQ(fix.latHemisphere, 'N');
  EXPECT_DOUBLE_EQ(fix.longitude, 11.516666666666667);
  EXPECT_EQ(fix.lonHemisphere, 'E');
  // The line carries knots and the record km/h: 22.4 * 1.852 = 41.4848.
  EXPECT_DOUBLE_EQ(fix.speed, 41.4848);
  EXPECT_DOUBLE_EQ(fix.course, 84.4);
  EXPECT_EQ(fix.utcTime, WORKED_TIME);
  // North and east keep their sign, so the signed pair equals the unsigned fields here.
  const auto [lat, lon] = SignedPosition(fix);
  EXPECT_DOUBLE_EQ(lat, 48.1173);
  EXPECT_DOUBLE_EQ(lon, 11.516666666666667);
}

struct Accepted {
  const char* name;
  const char* line;
  double latitude;
  char latHemisphere;
  double longitude;
  // A '\0' stands for a hemisphere field that was empty in the line.
  char lonHemisphere;
  double speed;
  double course;
  // This is -1 where the date and time give no usable time; the line is still accepted as a fix,
  // so callers have to check the time separately.
  std::int64_t utcTime;
};

class DecodeRmcAccepts : public testing::TestWithParam<Accepted> {};

TEST_P(DecodeRmcAccepts, Line) {
  const Accepted& c = GetParam();
  GpsFix fix;
  ASSERT_TRUE(DecodeRmc(c.line, fix));
  EXPECT_DOUBLE_EQ(fix.latitude, c.latitude);
  EXPECT_EQ(fix.latHemisphere, c.latHemisphere);
  EXPECT_DOUBLE_EQ(fix.longitude, c.longitude);
  EXPECT_EQ(fix.lonHemisphere, c.lonHemisphere);
  EXPECT_DOUBLE_EQ(fix.speed, c.speed);
  EXPECT_DOUBLE_EQ(fix.course, c.course);
  EXPECT_EQ(fix.utcTime, c.utcTime);
}

// The expected numbers follow from the text: 3354.000 is 33 + 54 / 60 = 33.9 degrees, and 1.0 knot
// is 1.852 km/h. The checksum does not decide acceptance, as the row ending in *00 shows, and
// neither does the first character, which is X in one row. An empty speed or course reads as 0,
// but an empty position is among the rejected lines below.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeRmcAccepts,
    testing::Values(
        Accepted{"WrongChecksum",
                 "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,120408,003.1,W*00\r\n",
                 48.1173, 'N', 11.516666666666667, 'E', 41.4848, 84.4, WORKED_TIME},
        Accepted{"GnTalker", "$GNRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,120408,,,A*7C",
                 48.1173, 'N', 11.516666666666667, 'E', 41.4848, 84.4, WORKED_TIME},
        Accepted{"GlTalkerNoDollar", "XGLRMC,123519,A,4807.038,N,01131.000,E,0,0,120408,*", 48.1173,
                 'N', 11.516666666666667, 'E', 0.0, 0.0, WORKED_TIME},
        // South and west stay unsigned in the record; only SignedPosition negates.
        Accepted{"SouthWest", "$GPRMC,000000,A,3354.000,S,01824.000,W,1.0,359.9,010100,,*", 33.9,
                 'S', 18.4, 'W', 1.852, 359.9, 946684800},
        Accepted{"EmptySpeedAndCourseAreZero", "$GPRMC,123519,A,4807.038,N,01131.000,E,,,120408,*",
                 48.1173, 'N', 11.516666666666667, 'E', 0.0, 0.0, WORKED_TIME},
        Accepted{"LettersStoredAsReceived", "$GPRMC,123519,A,4807.038,x,01131.000,,5,5,120408,*",
                 48.1173, 'x', 11.516666666666667, '\0', 9.26, 5.0, WORKED_TIME},
        Accepted{"EmptyDateAndTime", "$GPRMC,,A,4807.038,N,01131.000,E,1,2,,*", 48.1173, 'N',
                 11.516666666666667, 'E', 1.852, 2.0, 943920000},
        Accepted{"YearOutOfRangeGivesNoTime", "$GPRMC,123519,A,4807.038,N,01131.000,E,1,2,-50,*",
                 48.1173, 'N', 11.516666666666667, 'E', 1.852, 2.0, -1},
        Accepted{"FractionalSecondsDropped",
                 "$GPRMC,123519.999,A,4807.038,N,01131.000,E,1,2,120408,*", 48.1173, 'N',
                 11.516666666666667, 'E', 1.852, 2.0, WORKED_TIME},
        // Only latitude 0 is near the zero position; a fix on the equator is fine.
        Accepted{"OnTheEquator", "$GPRMC,123519,A,0000.000,N,03000.000,E,1,2,120408,*", 0.0, 'N',
                 30.0, 'E', 1.852, 2.0, WORKED_TIME}),
    [](const auto& info) { return std::string(info.param.name); });

struct Rejected {
  const char* name;
  // A std::string rather than a pointer, because a case may hold a zero byte, at which a C string
  // would end.
  std::string line;
};

class DecodeRmcRejects : public testing::TestWithParam<Rejected> {};

TEST_P(DecodeRmcRejects, Line) {
  GpsFix fix;
  // Only the result is checked; the test says nothing about what a rejected line leaves in the
  // fix.
  EXPECT_FALSE(DecodeRmc(GetParam().line, fix));
}

// Two rows depend on size rather than on form. 0000.0005 is 0.0005 / 60, about 0.0000083 degrees,
// so with both coordinates that small the position counts as zero. A speed of 1.7e308 knots is
// still a finite double, but times 1.852 it passes the largest double, about 1.8e308, so
// finiteness has to hold after the conversion too.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeRmcRejects,
    testing::Values(
        Rejected{"StatusV", "$GPRMC,123519,V,4807.038,N,01131.000,E,022.4,084.4,120408,003.1,W*7D"},
        Rejected{"StatusEmpty", "$GPRMC,123519,,4807.038,N,01131.000,E,022.4,084.4,120408,*"},
        Rejected{"StatusLonger", "$GPRMC,123519,AA,4807.038,N,01131.000,E,022.4,084.4,120408,*"},
        Rejected{"StatusLowerCase", "$GPRMC,123519,a,4807.038,N,01131.000,E,022.4,084.4,120408,*"},
        Rejected{"EmptyPosition", "$GPRMC,123519,A,,,,,022.4,084.4,120408,003.1,W*6A"},
        Rejected{"NearZeroPosition", "$GPRMC,123519,A,0000.0005,N,0000.0005,E,1,1,120408,*"},
        // Numbers that read as infinity or NaN, in any of the four fields.
        Rejected{"InfLatitude", "$GPRMC,123519,A,inf,N,01131.000,E,1,1,120408,*"},
        Rejected{"InfinLongitude", "$GPRMC,123519,A,4807.038,N,infin,E,1,1,120408,*"},
        Rejected{"NanLatitude", "$GPRMC,123519,A,nan,N,01131.000,E,1,1,120408,*"},
        Rejected{"NegativeNanLongitude", "$GPRMC,123519,A,4807.038,N,-NAN(1),E,1,1,120408,*"},
        Rejected{"OverflowingLatitude", "$GPRMC,123519,A,1e400,N,01131.000,E,1,1,120408,*"},
        Rejected{"InfinitySpeed", "$GPRMC,123519,A,4807.038,N,01131.000,E,INFINITY,1,120408,*"},
        Rejected{"SpeedOverflowsInKmh", "$GPRMC,123519,A,4807.038,N,01131.000,E,1.7e308,1,120408,*"},
        Rejected{"NanCourse", "$GPRMC,123519,A,4807.038,N,01131.000,E,1,nan,120408,*"},
        Rejected{"InfCourse", "$GPRMC,123519,A,4807.038,N,01131.000,E,1,-inf,120408,*"},
        Rejected{"Gga", "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47"},
        Rejected{"Gsv", "$GPGSV,2,1,08,01,40,083,46,02,17,308,41,12,07,344,39,14,22,228,45*75"},
        Rejected{"TypeLowerCase", "$GPrmc,123519,A,4807.038,N,01131.000,E,1,1,120408,*"},
        // Field 9 (the date) must be closed by a separator; a shorter line is no fix.
        Rejected{"NineFields", "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,120408"},
        Rejected{"CutAfterStatus", "$GPRMC,123519,A,"},
        Rejected{"TypeOnly", "$GPRMC"},
        Rejected{"ShorterThanType", "$GPRM"},
        Rejected{"Empty", ""},
        Rejected{"ZeroByteEndsTheLine",
                 std::string("$GPRMC,123519,A,4807.038,N,01131.000,E,1,1,1\0" "20408,*", 45)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DecodeRmc, ReadsNothingPastTheEndOfTheLine) {
  // The view ends inside a longer buffer; were the decoder to read on, it would find
  // the date field and a separator.
  const std::string buffer = "$GPRMC,123519,A,4807.038,N,01131.000,E,1,1,120408,*";
  GpsFix fix;
  // The nine characters cut off are ",120408,*", so the view stops right after the course.
  EXPECT_FALSE(DecodeRmc(std::string_view(buffer).substr(0, buffer.size() - 9), fix));
  // The whole buffer decodes, which shows that the cut alone caused the rejection above.
  EXPECT_TRUE(DecodeRmc(buffer, fix));
}

// Seeded mutations of real sentences: under the sanitizers any read past the
// line or undefined arithmetic fails the run. The fuzz target goes further.
TEST(DecodeRmc, SurvivesMutatedSentences) {
  // The second seed has nearly all its fields empty and the third holds extreme numbers, so the
  // edits also start from lines near the edge of what can be read.
  const std::string seeds[] = {WORKED, "$GNRMC,,A,,,,,,,,*",
                               "$GPRMC,1e308,A,-1e308,S,nan,W,inf,-inf,999999999999,*"};
  // With a fixed seed the generator gives the same sequence in each run, so a failing line can be
  // reproduced.
  std::mt19937 random(20081204);
  const char alphabet[] = ",*.-+eE0123456789ANSWV$\r\n \0x";
  int fixes = 0;
  for (int round = 0; round < 20000; ++round) {
    // The seed is copied, so edits do not pile up from round to round. The 3 must match the number
    // of seeds.
    std::string line = seeds[round % 3];
    for (int edits = 1 + static_cast<int>(random() % 6); edits > 0; --edits) {
      // The position may equal the length, which allows appending; the + 1 also avoids a division
      // by zero once a line has become empty.
      const std::size_t at = random() % (line.size() + 1);
      // Subtracting 1 leaves out only the terminating zero. The zero byte inside the alphabet
      // stays in use, whereas strlen would stop at it and lose the x as well.
      const char c = alphabet[random() % (sizeof alphabet - 1)];
      switch (random() % 3) {
        case 0: line.insert(at, 1, c); break;
        // Overwriting needs an existing character, so a position at the end changes nothing.
        case 1: if (at < line.size()) line[at] = c; break;
        // Since the position never exceeds the length, this can only shorten the line, possibly to
        // nothing.
        default: line.resize(at); break;
      }
    }
    GpsFix fix;
    if (!DecodeRmc(line, fix)) continue;
    ++fixes;
    // Only accepted lines get here; the line is printed on failure because it is not stored
    // anywhere else.
    EXPECT_TRUE(std::isfinite(fix.latitude) && std::isfinite(fix.longitude) &&
                std::isfinite(fix.speed) && std::isfinite(fix.course))
        << line;
  }
  EXPECT_GT(fixes, 0);  // the mutations keep some lines decodable
}

}  // namespace
}  // namespace tovrik
