/*
 * Checks that ParseNumber and ParseInteger read text as scanf does with %lf and %d, taking the
 * longest numeric start and giving zero when there is none. Fixed tables cover the edge cases, and
 * a large generated table compares ParseNumber with the C library bit for bit. The last suite
 * repeats a reading under locales with a decimal comma, where the point must still work.
 */
#include "domain/number_text.h"

#include <gtest/gtest.h>

#include <locale.h>
#include <stdlib.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tests/support/compiled_locales.h"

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

// Reading stops at the first character that cannot continue the number: "1e" has no exponent
// digits and gives 1, and "4807,038" ends at the comma. A leading "0x" means hexadecimal, so
// "0x10" is 16.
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
  // The significant digits come after 200 zeros, so a reader that cut the field at a short fixed
  // length would return 0.
  const std::string longField = std::string(200, '0') + "12.5";
  EXPECT_DOUBLE_EQ(ParseNumber(longField), 12.5);
}

// A table of numbers in the shapes receivers send and around them: a sign or
// none, leading zeros, up to 18 digits (past the 15 that convert by one
// division), a point anywhere or none, and what may follow the digits.
std::vector<std::string> GeneratedNumbers(std::size_t count) {
  // The fixed seed gives the same table on each run, so a mismatch can be reproduced.
  std::mt19937_64 random(4807038);
  const char* const endings[] = {"", "", "", ",", "*", "e", "e3", "E-2", "x", ".", "5e", " "};
  std::vector<std::string> numbers;
  numbers.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    std::string text;
    const unsigned sign = random() % 4;
    if (sign == 1) text += '-';
    if (sign == 2) text += '+';
    text.append(random() % 8 == 0 ? random() % 4 : 0, '0');
    const std::size_t digits = 1 + random() % 18;
    // For three digits, 0 gives ".123", 3 gives "123." and 4 gives "123".
    const std::size_t point = random() % (digits + 2);  // digits + 1: no point
    for (std::size_t d = 0; d < digits; ++d) {
      if (d == point) text += '.';
      text += static_cast<char>('0' + random() % 10);
    }
    if (point == digits) text += '.';
    // Some endings extend the number, such as "e3", and others must be left unread, such as "*" or
    // the bare "e".
    text += endings[random() % std::size(endings)];
    numbers.push_back(std::move(text));
  }
  return numbers;
}

double FullConversion(const std::string& text) {
  // Created once and passed explicitly, so the reference conversion does not depend on the locale
  // the process has set.
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return strtod_l(text.c_str(), nullptr, c);
}

TEST(ParseNumber, MatchesTheFullConversionBitForBit) {
  std::vector<std::string> table = GeneratedNumbers(300000);
  // Edges of the short path: 15 and 16 significant digits, 22 and 23 decimals,
  // negative zero, the largest exact mantissa, halfway cases of the rounding.
  for (const char* edge : {"999999999999999", "9999999999999999", "0.0000000000000000000001",
                           "0.00000000000000000000001", "-0", "-0.000", "900719925474099.1",
                           "0.1", "0.3", "2.5", "4807.038", "01131.000", "123519.00", "0.",
                           "1.7976931348623157", "0000000000000000000000000012.5"}) {
    table.emplace_back(edge);
  }
  for (const std::string& text : table) {
    // Comparing the bits catches an error in the last place, which EXPECT_DOUBLE_EQ would
    // tolerate, and tells -0 from 0.
    ASSERT_EQ(std::bit_cast<std::uint64_t>(ParseNumber(text)),
              std::bit_cast<std::uint64_t>(FullConversion(text)))
        << text;
  }
}

struct IntegerCase {
  const char* text;
  int value;
};

class ParseIntegerTest : public testing::TestWithParam<IntegerCase> {};

TEST_P(ParseIntegerTest, ReadsLikeScanfD) {
  EXPECT_EQ(ParseInteger(GetParam().text), GetParam().value) << GetParam().text;
}

// Values beyond int stop at its nearest limit. Only decimal digits count here, so "0x1A" ends at
// the x and gives 0.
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
  // Lets later locale lookups in this process use the usual folders again.
  static void TearDownTestSuite() { unsetenv("LOCPATH"); }
};

TEST_P(ParseInLocale, DecimalPointIsAlwaysADot) {
  // Copied into a string because a later setlocale call may overwrite the text behind the returned
  // pointer.
  const std::string previous = setlocale(LC_ALL, nullptr);
  ASSERT_NE(setlocale(LC_ALL, GetParam()), nullptr) << GetParam() << " could not be built";
  // Proves that the comma is in force; without it the test could pass while checking nothing.
  ASSERT_STREQ(localeconv()->decimal_point, ",");
  const double number = ParseNumber("4807.038");
  const int integer = ParseInteger("120408");
  // Both results are already taken, so they are compared and printed under the earlier locale.
  setlocale(LC_ALL, previous.c_str());
  EXPECT_DOUBLE_EQ(number, 4807.038);
  EXPECT_EQ(integer, 120408);
}

INSTANTIATE_TEST_SUITE_P(CommaLocales, ParseInLocale, testing::Values("de_DE.UTF-8", "ru_RU.UTF-8"));

}  // namespace
}  // namespace tovrik
