/*
 * Pins down, in tables of cases, how a sentence is cut at its separators and how a coordinate
 * written as degrees and minutes becomes decimal degrees. Each table feeds one parameterised test,
 * so covering another input takes only another row.
 */
#include "gps/nmea_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tovrik {
namespace {

using Fields = std::vector<std::string_view>;

struct SplitCase {
  const char* name;
  const char* line;
  // The views point into string literals, which live as long as the program, so copies of a case
  // stay valid.
  Fields fields;
};

class SplitFieldsTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitFieldsTest, Splits) { EXPECT_EQ(SplitFields(GetParam().line), GetParam().fields); }

// A field counts only once a separator closes it: "$X,a,b" loses its b, while "$X,,,*00" yields
// three empty fields.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitFieldsTest,
    testing::Values(
        SplitCase{"ChecksumAndCrLfDropped", "$GPRMC,1,A*6A\r\n", {"$GPRMC", "1", "A"}},
        SplitCase{"EmptyFieldsKept", "$X,,,*00", {"$X", "", "", ""}},
        SplitCase{"LastFieldLostWithoutStar", "$X,a,b", {"$X", "a"}},
        SplitCase{"StarOnly", "$X*12", {"$X"}},
        SplitCase{"NoSeparator", "$GPRMC", {}},
        SplitCase{"Empty", "", {}},
        // A '*' is a separator only where no comma follows it.
        SplitCase{"StarBeforeComma", "a*b,c*d", {"a*b", "c"}},
        SplitCase{"TwoStars", "a,b*c*d", {"a", "b", "c"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct CoordinateCase {
  const char* text;
  // The two digits before the point are minutes: 4807.038 is 48 + 7.038 / 60 = 48.1173.
  double degrees;
};

class ParseCoordinateTest : public testing::TestWithParam<CoordinateCase> {};

TEST_P(ParseCoordinateTest, Converts) {
  EXPECT_DOUBLE_EQ(ParseCoordinate(GetParam().text), GetParam().degrees) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Cases, ParseCoordinateTest,
                         testing::Values(CoordinateCase{"4807.038", 48.1173},
                                         CoordinateCase{"01131.000", 11.516666666666667},
                                         CoordinateCase{"", 0.0}, CoordinateCase{"0030.000", 0.5},
                                         // The fraction keeps the sign, as modf gives it.
                                         CoordinateCase{"-4830.000", -48.5}));

}  // namespace
}  // namespace tovrik
