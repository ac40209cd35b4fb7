/*
 * Checks how reminder text is turned into a notification body, and which characters are removed
 * from text on the way. Each body case runs one row through ReminderBody twice, with and without
 * markup, so escaping is tested against the same input that must otherwise stay untouched.
 * DropControlCharacters is then tested directly on byte sequences, mostly at the edges of the
 * ranges it removes.
 */
#include "app/notification_markup.h"

#include <gtest/gtest.h>

#include <string>

namespace tovrik {
namespace {

struct BodyCase {
  const char* name;
  ReminderRow row;
  const char* markupBody;  // for a server that announces "body-markup"
  const char* plainBody;   // for one that does not
};

class ReminderBodyTest : public ::testing::TestWithParam<BodyCase> {};

TEST_P(ReminderBodyTest, ShowsTheValuesAsTypedAndOnlyTheRowsOwnMarkup) {
  EXPECT_EQ(ReminderBody(GetParam().row, true), GetParam().markupBody);
  EXPECT_EQ(ReminderBody(GetParam().row, false), GetParam().plainBody);
}

// With markup, a typed "&amp;" must come out as "&amp;amp;" so that it displays as typed; without
// markup it passes unchanged.
INSTANTIATE_TEST_SUITE_P(
    Rows, ReminderBodyTest,
    ::testing::Values(
        BodyCase{"Plain", {20000, "Дом", 42, "Купить хлеб"}, "<b>Дом</b> в 42 метрах - Купить хлеб",
                 "Дом в 42 метрах - Купить хлеб"},
        BodyCase{"MarkupInTheValuesStaysText",
                 {1, "<i>Дом</i>", 5, "<input type=button name='cmd:1'> & \"x\""},
                 "<b>&lt;i&gt;Дом&lt;/i&gt;</b> в 5 метрах - &lt;input type=button "
                 "name=&#39;cmd:1&#39;&gt; &amp; &quot;x&quot;",
                 "<i>Дом</i> в 5 метрах - <input type=button name='cmd:1'> & \"x\""},
        BodyCase{"TypedReferenceShowsAsTyped", {1, "&amp;", 5, "&lt;b&gt;"},
                 "<b>&amp;amp;</b> в 5 метрах - &amp;lt;b&amp;gt;", "&amp; в 5 метрах - &lt;b&gt;"},
        BodyCase{"FormatDirectivesInTheValuesStayText", {1, "%s%n", 5, "%d"},
                 "<b>%s%n</b> в 5 метрах - %d", "%s%n в 5 метрах - %d"},
        BodyCase{"ControlCharactersGo", {1, "Д\x1bом", 5, "a\tb\nc\rd\x7f\xc2\x85" "e\x01"},
                 "<b>Дом</b> в 5 метрах - a\tb\ncde", "Дом в 5 метрах - a\tb\ncde"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ControlCase {
  const char* name;
  std::string text;
  std::string kept;
};

TEST(DropControlCharactersTest, KeepsTabNewlineAndEveryPrintableCharacter) {
  // The C0 text needs its explicit length of 12, because the NUL after "a" would otherwise end it.
  // Literals are split where the next letter, such as "b" or "c", would be read as another hex
  // digit of the escape.
  const ControlCase cases[] = {
      {"nothing to drop", "Купить хлеб, 2 шт. ё €", "Купить хлеб, 2 шт. ё €"},
      {"tab and newline stay", "a\tb\nc", "a\tb\nc"},
      {"C0 controls go", std::string("a\0b\x07" "c\x1b[31md\r", 12), "abc[31md"},
      {"delete goes", "a\x7f" "b", "ab"},
      {"C1 controls go", "a\xc2\x80" "b\xc2\x9f" "c", "abc"},
      {"Latin-1 letters after C1 stay", "\xc2\xa0\xc2\xbf\xc3\x80", "\xc2\xa0\xc2\xbf\xc3\x80"},
      {"a lone lead byte at the end stays", "a\xc2", "a\xc2"},
  };
  for (const ControlCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DropControlCharacters(c.text), c.kept);
  }
}

}  // namespace
}  // namespace tovrik
