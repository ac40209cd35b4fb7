#pragma once

#include <string>
#include <vector>

namespace tovrik {

// One row of a reminder bubble: the text cell and the button beside it.
struct BubbleRow {
  int entryId = 0;      // the number after "cmd:" in the button's name
  std::string html;     // the text cell's content, HTML
  std::string caption;  // the button's caption, plain text
};

// The rows of a bubble body, in order. A row is
// "<tr><td>TEXT</td><td><input type=button name='cmd:N' value='CAPTION'></td></tr>";
// text that does not form one is skipped, and so is a second row for the same N.
std::vector<BubbleRow> ParseBubbleRows(const std::string& html);

}  // namespace tovrik
