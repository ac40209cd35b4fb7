/*
 * Checks that TranslatedText first lets the installed translator replace the source text, then
 * fills %1, %2 and so on with the values.
 */
#include "reminder/text_translation.h"

#include <gtest/gtest.h>

#include <string>

namespace tovrik {
namespace {

// Filling is a single pass: with the value "%1%2", "open %1" becomes "open %1%2" and is not
// scanned again.
TEST(TextTranslation, PlaceholdersAreFilledInOrderOnce) {
  struct Case {
    const char* name;
    const char* source;
    std::initializer_list<std::string_view> values;
    std::string expected;
  };
  const Case cases[]{
      {"in order", "cannot read %1: %2", {"a.nmea", "No such file"}, "cannot read a.nmea: No such file"},
      {"reordered", "%2 / %1", {"first", "second"}, "second / first"},
      {"a value's own placeholder stays", "open %1", {"%1%2"}, "open %1%2"},
      {"one without a value stays", "%1 and %3", {"x"}, "x and %3"},
      {"a lone percent", "100% %1", {"done"}, "100% done"},
      {"a percent at the end", "%1%", {"50"}, "50%"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TranslatedText(c.source, c.values), c.expected) << c.name;
  }
}

std::string Shouting(const char* source) { return std::string(source) == "no lines in %1" ? "NO LINES IN %1" : source; }

TEST(TextTranslation, TheInstalledTranslatorChoosesTheTextBeforeItIsFilled) {
  InstallTextTranslator(&Shouting);
  // The translator matches the pattern still holding %1, so it must run before the value goes in.
  EXPECT_EQ(TranslatedText("no lines in %1", {"%1.nmea"}), "NO LINES IN %1.nmea");
  // The translator outlives the test unless it is taken out.
  InstallTextTranslator(nullptr);
  EXPECT_EQ(TranslatedText("no lines in %1", {"b"}), "no lines in b");
}

}  // namespace
}  // namespace tovrik
