/*
 * Checks UTF-8 validation against a table of well-formed and malformed byte strings, then checks
 * that a name is cleaned down to trimmed, single-spaced text on one line.
 */
#include "domain/utf8_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tovrik {
namespace {

struct Utf8Case {
  const char* name;
  std::string bytes;
  bool valid;
};

TEST(Utf8Text, TellsWellFormedText) {
  const std::vector<Utf8Case> cases = {
      {"ascii", "Tovrik", true},
      {"cyrillic", "Булочная", true},
      {"four bytes", "\xF0\x9F\x8D\x9E", true},
      {"highest code point", "\xF4\x8F\xBF\xBF", true},
      {"stray continuation", "\x80", false},
      {"overlong slash", "\xC0\xAF", false},
      {"overlong three bytes", "\xE0\x80\xAF", false},
      {"surrogate", "\xED\xA0\x80", false},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", false},
      {"cut short", "\xD0", false},
      {"lead without continuation", "\xD0" "A", false},
  };
  for (const Utf8Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsValidUtf8(c.bytes), c.valid);
  }
}

TEST(Utf8Text, CleansANameForOneLine) {
  EXPECT_EQ(CleanName("  Булочная \r\n на углу\t"), "Булочная на углу");
  // The explicit length of 4 keeps the zero byte inside the string, where a plain literal would
  // end at it. The zero byte becomes a space and the trailing 0x7F leaves nothing behind.
  EXPECT_EQ(CleanName(std::string("a\0b\x7F", 4)), "a b");
  EXPECT_EQ(CleanName("\n\n"), "");
}

}  // namespace
}  // namespace tovrik
