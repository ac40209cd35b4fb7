#include "store/utf16_text.h"

#include <gtest/gtest.h>

namespace tovrik {
namespace {

TEST(Utf16TextTest, ConvertsCharactersOfEveryLengthBothWays) {
  struct Case {
    std::string utf8;
    std::u16string utf16;
  };
  const Case cases[] = {
      {"", u""},
      {"Milk", u"Milk"},
      {"Купить хлеб", u"Купить хлеб"},
      {"€ 5", u"€ 5"},
      {"\xF0\x9F\x8D\x9E", u"\U0001F35E"},  // a surrogate pair
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToUtf16(c.utf8), c.utf16) << c.utf8;
    EXPECT_EQ(ToUtf8(c.utf16), c.utf8) << c.utf8;
  }
}

TEST(Utf16TextTest, WhatEncodesNoCharacterBecomesTheReplacementCharacter) {
  const std::pair<std::string, std::u16string> fromUtf8[] = {
      {"a\xFF" "b", u"a\uFFFDb"},          // a byte that never starts a character
      {"\xC0\xAF", u"\uFFFD\uFFFD"},       // an overlong form
      {"\xED\xA0\x80", u"\uFFFD"},         // a surrogate
      {"\xE2\x82", u"\uFFFD\uFFFD"},       // cut short at the end
      {"\xE2(", u"\uFFFD("},               // cut short by another character
  };
  for (const auto& [utf8, utf16] : fromUtf8) EXPECT_EQ(ToUtf16(utf8), utf16);
  EXPECT_EQ(ToUtf8(u"a\xD800"), "a\xEF\xBF\xBD");      // a high surrogate alone
  EXPECT_EQ(ToUtf8(u"\xDC00z"), "\xEF\xBF\xBDz");      // a low surrogate alone
}

}  // namespace
}  // namespace tovrik
