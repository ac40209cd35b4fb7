#include "domain/number_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

#include "tests/platform/compiled_locales.h"

namespace tovrik {
namespace {

struct NumberCase {
  const char* text;
  double value;
};

class ParseNumberTest : public testing::TestWithParam<NumberCase> {};

TEST_P(ParseNumberTest, ReadsLikeScanfLf) {
  EXPECT_DOUBLE_EQ(ParseNumber(GetParam().text), GetParam().value) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseNumberTest,
    testing::Values(NumberCase{"4807.038", 4807.038}, NumberCase{"  -1.5e2x", -150.0},
                    NumberCase{"+.5", 0.5}, NumberCase{"1e", 1.0}, NumberCase{"0x10", 16.0},
                    NumberCase{"022.4", 22.4}, NumberCase{"", 0.0}, NumberCase{"abc", 0.0},
                    NumberCase{"-", 0.0}, NumberCase{".", 0.0}, NumberCase{"\t\n 7", 7.0},
                    NumberCase{"4807,038", 4807.0}));

TEST(ParseNumber, AcceptsInfinityAndNanLikeScanf) {
  EXPECT_TRUE(std::isinf(ParseNumber("inf")));
  EXPECT_TRUE(std::isnan(ParseNumber("nan")));
}

TEST(ParseNumber, LongFieldIsReadWhole) {
  const std::string longField = std::string(200, '0') + "12.5";
  EXPECT_DOUBLE_EQ(ParseNumber(longField), 12.5);
}

struct IntegerCase {
  const char* text;
  int value;
};

class ParseIntegerTest : public testing::TestWithParam<IntegerCase> {};

TEST_P(ParseIntegerTest, ReadsLikeScanfD) {
  EXPECT_EQ(ParseInteger(GetParam().text), GetParam().value) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Cases, ParseIntegerTest,
                         testing::Values(IntegerCase{"120408", 120408}, IntegerCase{" -42z", -42},
                                         IntegerCase{"+7", 7}, IntegerCase{"12.9", 12},
                                         IntegerCase{"0x1A", 0}, IntegerCase{"", 0},
                                         IntegerCase{"x1", 0},
                                         IntegerCase{"99999999999", 2147483647},
                                         IntegerCase{"-99999999999", -2147483647 - 1}));

// Locales whose decimal separator is a comma must not cut "4807.038" at the '.'.
// They are compiled into a private folder, so the test needs no system locale.
class ParseInLocale : public testing::TestWithParam<const char*> {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(testing_support::CompileLocales({"de_DE", "ru_RU"}));
  }
  static void TearDownTestSuite() { unsetenv("LOCPATH"); }
};

TEST_P(ParseInLocale, DecimalPointIsAlwaysADot) {
  const std::string previous = setlocale(LC_ALL, nullptr);
  ASSERT_NE(setlocale(LC_ALL, GetParam()), nullptr) << GetParam() << " could not be built";
  ASSERT_STREQ(localeconv()->decimal_point, ",");
  const double number = ParseNumber("4807.038");
  const int integer = ParseInteger("120408");
  setlocale(LC_ALL, previous.c_str());
  EXPECT_DOUBLE_EQ(number, 4807.038);
  EXPECT_EQ(integer, 120408);
}

INSTANTIATE_TEST_SUITE_P(CommaLocales, ParseInLocale, testing::Values("de_DE.UTF-8", "ru_RU.UTF-8"));

}  // namespace
}  // namespace tovrik
