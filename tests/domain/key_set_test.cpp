/*
 * Checks that KeySet keeps its keys ascending and unique, and that the comma-separated text
 * written by FormatKeyList is read back by ParseKeyList. The formatter has one strict form, while
 * the parser also takes disordered, repeated, empty and partly numeric pieces.
 */
#include "domain/key_set.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tovrik {
namespace {

// Copies the keys in iteration order, so a comparison checks the order as well as the content.
std::vector<std::uint32_t> Keys(const KeySet& set) { return {set.begin(), set.end()}; }

TEST(KeySet, StaysAscendingWithoutDuplicates) {
  KeySet set{12, 3, 7};
  // Insert and Erase return whether the set changed: 7 is already there, so nothing is added.
  EXPECT_FALSE(set.Insert(7));
  EXPECT_TRUE(set.Insert(1));
  EXPECT_EQ(Keys(set), (std::vector<std::uint32_t>{1, 3, 7, 12}));
  EXPECT_TRUE(set.Erase(3));
  EXPECT_FALSE(set.Erase(3));
  EXPECT_FALSE(set.Contains(3));
  EXPECT_TRUE(set.Contains(12));
  EXPECT_EQ(Keys(set), (std::vector<std::uint32_t>{1, 7, 12}));
}

TEST(KeyList, EveryKeyRoundTrips) {
  // These keys lie on both sides of the signed 32-bit limit, so handling them as int would lose
  // the upper two.
  const KeySet keys{1, 2147483647u, 2147483648u, 4294967295u};
  EXPECT_EQ(ParseKeyList(FormatKeyList(keys)), keys);
}

TEST(KeyList, FormatsAscendingWithFinalComma) {
  EXPECT_EQ(FormatKeyList(KeySet{12, 3}), "3,12,");
  EXPECT_EQ(FormatKeyList(KeySet{4294967295u}), "4294967295,");
  EXPECT_EQ(FormatKeyList(KeySet{}), "");
}

struct ParseCase {
  const char* name;
  const char* text;
  std::vector<std::uint32_t> keys;
};

class ParseKeyListTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseKeyListTest, ReadsTolerantly) {
  EXPECT_EQ(Keys(ParseKeyList(GetParam().text)), GetParam().keys);
}

// A number too large for a key becomes 2147483647, not the largest key, whereas "-1" wraps round
// to 4294967295. In "12x" the digits before the junk still count.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseKeyListTest,
    testing::Values(ParseCase{"Stored", "3,12,", {3, 12}},
                    ParseCase{"Descending", "12,3,", {3, 12}},
                    ParseCase{"Repeated", "3,12,3,", {3, 12}},
                    ParseCase{"EmptyPieces", "3,,,12,", {3, 12}},
                    ParseCase{"LeadingComma", ",3,12", {3, 12}},
                    ParseCase{"NoFinalComma", "3,12", {3, 12}},
                    ParseCase{"Empty", "", {}}, ParseCase{"CommasOnly", ",,,", {}},
                    ParseCase{"NineDigits", "999999999,", {999999999}},
                    // Every key that can be written reads back, the largest included.
                    ParseCase{"LargestKey", "2147483648,4294967295,", {2147483648u, 4294967295u}},
                    ParseCase{"BeyondKeysClamped", "4294967296,", {2147483647}},
                    ParseCase{"BlankAndSign", " 7,+5,", {5, 7}},
                    ParseCase{"NegativeWraps", "-1,", {4294967295u}},
                    ParseCase{"TrailingJunk", "12x,", {12}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tovrik
