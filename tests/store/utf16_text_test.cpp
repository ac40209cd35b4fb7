#include "store/utf16_text.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace tovrik {
namespace {

// The units as little-endian bytes behind one more byte, which puts them at an
// odd address, as texts may lie in a row.
std::vector<std::byte> AfterOneByte(std::u16string_view utf16) {
  std::vector<std::byte> bytes(1);
  for (char16_t unit : utf16) {
    bytes.push_back(static_cast<std::byte>(unit & 0xFF));
    bytes.push_back(static_cast<std::byte>(unit >> 8));
  }
  return bytes;
}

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

// Rows hold texts as little-endian bytes at any offset, and a record renders them
// into a string that held something else before.
TEST(Utf16TextTest, ReadsUnitsFromUnalignedBytesIntoAUsedString) {
  const std::pair<std::u16string, std::string> cases[] = {
      {u"", ""},
      {u"Купить хлеб и молоко", "Купить хлеб и молоко"},
      {u"\U0001F35E\U0001F35E", "\xF0\x9F\x8D\x9E\xF0\x9F\x8D\x9E"},  // pairs grow less
      {u"\u20AC\xD800", "\xE2\x82\xAC\xEF\xBF\xBD"},            // a high surrogate last
      {u"\xDC00\xD800z", "\xEF\xBF\xBD\xEF\xBF\xBDz"},          // a pair the wrong way round
  };
  for (const auto& [utf16, utf8] : cases) {
    std::vector<std::byte> bytes = AfterOneByte(utf16);
    for (std::string before : {std::string(), std::string(200, 'x')}) {
      AssignUtf8(std::span(bytes).subspan(1), before);
      EXPECT_EQ(before, utf8);
    }
    bytes.push_back(std::byte{0x41});  // an odd last byte is no unit
    std::string odd;
    AssignUtf8(std::span(bytes).subspan(1), odd);
    EXPECT_EQ(odd, utf8);
  }
}

// Runs of characters below U+0800 go four units at a time; one- and two-byte
// characters mix within such a run, and a longer one or a zero stops it.
TEST(Utf16TextTest, ConvertsOneAndTwoByteCharactersInAnyMix) {
  using namespace std::string_view_literals;
  const std::pair<std::u16string_view, std::string> cases[] = {
      {u"\x7F\x80\u07FF\x01"sv, "\x7F\xC2\x80\xDF\xBF\x01"},
      {u"\u07FF\u0800\x80" u"a\u0400bcd"sv, "\xDF\xBF\xE0\xA0\x80\xC2\x80" "a\xD0\x80" "bcd"},
      {u"\u0430\u0431\u0432\u0433\u0434\0\u0435"sv, "\xD0\xB0\xD0\xB1\xD0\xB2\xD0\xB3\xD0\xB4"},
      {u"\u0430b\u0432d\u0434f\u0436h!"sv,
       "\xD0\xB0" "b\xD0\xB2" "d\xD0\xB4" "f\xD0\xB6" "h!"},
  };
  for (const auto& [utf16, utf8] : cases) {
    std::vector<std::byte> bytes = AfterOneByte(utf16);
    std::string text = "old";
    AssignUtf8(std::span(bytes).subspan(1), text);
    EXPECT_EQ(text, utf8) << utf8;
  }
}

// A row's text is converted from its first character on, without its length:
// the first zero unit ends it, wherever it falls among ASCII, two- and
// three-byte characters (ASCII goes four units at a time).
TEST(Utf16TextTest, ATextEndsAtItsFirstZeroUnit) {
  using namespace std::string_view_literals;
  const std::pair<std::u16string_view, std::string> cases[] = {
      {u"\0tail"sv, ""},
      {u"abc\0defgh"sv, "abc"},
      {u"abcdefg\0h"sv, "abcdefg"},
      {u"abcdefgh\0ijk"sv, "abcdefgh"},
      {u"Milk \u043C\u043E\u043B\u043E\u043A\u043E, 2\0, 3"sv,
       "Milk \xD0\xBC\xD0\xBE\xD0\xBB\xD0\xBE\xD0\xBA\xD0\xBE, 2"},
      {u"abc\u20ACdefgh\0z"sv, "abc\xE2\x82\xAC" "defgh"},
      {u"12,77,"sv, "12,77,"},  // no zero: all units
  };
  for (const auto& [utf16, utf8] : cases) {
    std::vector<std::byte> bytes = AfterOneByte(utf16);
    std::string text = "old";
    AssignUtf8(std::span(bytes).subspan(1), text);
    EXPECT_EQ(text, utf8) << utf8;
  }
}

}  // namespace
}  // namespace tovrik
