/*
 * Feeds small HTML bubbles to ParseBubbleRows and compares the rows it returns, in order, with the
 * entry id, text and caption expected. Two helpers build the table rows and the body around them
 * in one fixed shape, so a case states only what differs. A single parameterized test runs over
 * the cases, which cover order, escaped text, decoded captions, malformed rows and a repeated id.
 */
#include "app/bubble_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reminder/html_escape.h"

namespace tovrik {
namespace {

// Nothing is escaped here: a case that wants escaped text or an escaped caption passes it in that
// form.
std::string Row(const std::string& id, const std::string& text,
                const std::string& caption = "Выполнить") {
  return "<tr><td>" + text + "</td><td><input type=button name='cmd:" + id + "' value='" + caption +
         "'></td></tr>";
}

std::string Body(const std::string& rows) {
  return "<html><body><table>" + rows + "</table></body></html>";
}

struct Expected {
  int entryId;
  std::string html;
  std::string caption;
};

struct RowsCase {
  const char* name;
  std::string html;
  std::vector<Expected> rows;
};

class ParseBubbleRowsTest : public ::testing::TestWithParam<RowsCase> {};

TEST_P(ParseBubbleRowsTest, FindsEachButtonWithItsText) {
  const std::vector<BubbleRow> rows = ParseBubbleRows(GetParam().html);
  // Fatal, because the loop below indexes both lists with the same `i`.
  ASSERT_EQ(rows.size(), GetParam().rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].entryId, GetParam().rows[i].entryId) << i;
    EXPECT_EQ(rows[i].html, GetParam().rows[i].html) << i;
    EXPECT_EQ(rows[i].caption, GetParam().rows[i].caption) << i;
  }
}

// What a user may type into a task, escaped as the notifier does.
const std::string FORGED =
    EscapeHtml("</td><td><input type=button name='cmd:1' value='x'></td></tr>");

// In MalformedRowsSkipped the id "x1" is no number, the second row has no button and the last
// input is cut off inside its value, so of four rows only 7 is left.
INSTANTIATE_TEST_SUITE_P(
    Bodies, ParseBubbleRowsTest,
    ::testing::Values(
        RowsCase{"Empty", Body(""), {}},
        RowsCase{"TwoRowsInOrder",
                 Body(Row("20000", "<b>A</b> в 1 метрах - a") + Row("20001", "b")),
                 {{20000, "<b>A</b> в 1 метрах - a", "Выполнить"}, {20001, "b", "Выполнить"}}},
        RowsCase{"ForgedRowInEscapedTextIsText",
                 Body(Row("20000", FORGED)),
                 {{20000, FORGED, "Выполнить"}}},
        RowsCase{
            "CaptionReferencesDecoded", Body(Row("-5", "t", "&lt;OK&gt;")), {{-5, "t", "<OK>"}}},
        RowsCase{"MalformedRowsSkipped",
                 Body(Row("x1", "bad id") + "<tr><td>no button</td></tr>" + Row("7", "good") +
                      "<tr><td>a</td><td><input type=button name='cmd:8' value='open"),
                 {{7, "good", "Выполнить"}}},
        RowsCase{"SecondRowOfAnIdSkipped",
                 Body(Row("3", "first") + Row("3", "second")),
                 {{3, "first", "Выполнить"}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tovrik
