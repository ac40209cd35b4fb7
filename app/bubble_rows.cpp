/*
 * Picks the rows with a button out of a reminder's HTML by matching fixed pieces of markup, not by
 * parsing HTML in general. ParseBubbleRows looks for row openings and hands each to ReadRow, which
 * accepts a complete row or nothing. Markup that differs in spacing, quotes or attribute order
 * does not match.
 */
#include "app/bubble_rows.h"

#include <charconv>
#include <optional>
#include <set>
#include <string_view>

#include "app/notification_markup.h"

namespace tovrik {
namespace {

constexpr std::string_view ROW_START = "<tr><td>";
constexpr std::string_view BUTTON_START = "</td><td><input type=button name='cmd:";
constexpr std::string_view CAPTION_START = "' value='";
constexpr std::string_view ROW_END = "'></td></tr>";

// Reads `token` at `pos` and moves past it.
bool Expect(std::string_view text, std::size_t& pos, std::string_view token) {
  // Leaves pos unchanged on a mismatch. pos may equal the length of the text but not pass it, or
  // substr throws.
  if (text.substr(pos, token.size()) != token) return false;
  pos += token.size();
  return true;
}

// The row that starts at `pos` (just past "<tr><td>"); `pos` ends past it.
std::optional<BubbleRow> ReadRow(std::string_view html, std::size_t& pos) {
  // The text is escaped by whoever built the row, so its end is the first "</td>".
  const std::size_t textEnd = html.find(BUTTON_START, pos);
  // A "</td>" before the button means this cell has none and the button found belongs to a later
  // row. With a plain cell A followed by a full row B, A is refused here instead of swallowing B.
  if (textEnd == std::string_view::npos ||
      html.substr(pos, textEnd - pos).find("</td>") != std::string_view::npos) {
    return std::nullopt;
  }
  BubbleRow row;
  row.html = html.substr(pos, textEnd - pos);
  pos = textEnd + BUTTON_START.size();
  const char* idEnd = html.data() + html.size();
  const auto [next, error] = std::from_chars(html.data() + pos, idEnd, row.entryId);
  // Fails when there are no digits or the number does not fit an int. Trailing letters, as in
  // cmd:12x, fail at the next Expect.
  if (error != std::errc()) return std::nullopt;
  pos = static_cast<std::size_t>(next - html.data());
  if (!Expect(html, pos, CAPTION_START)) return std::nullopt;
  const std::size_t captionEnd = html.find('\'', pos);
  if (captionEnd == std::string_view::npos) return std::nullopt;
  row.caption = PlainText(html.substr(pos, captionEnd - pos));
  pos = captionEnd;
  if (!Expect(html, pos, ROW_END)) return std::nullopt;
  return row;
}

}  // namespace

std::vector<BubbleRow> ParseBubbleRows(const std::string& html) {
  std::vector<BubbleRow> rows;
  std::set<int> ids;
  for (std::size_t start = html.find(ROW_START); start != std::string::npos;
       start = html.find(ROW_START, start)) {
    start += ROW_START.size();
    std::size_t pos = start;
    std::optional<BubbleRow> row = ReadRow(html, pos);
    // On a refusal or a repeated number, start stays just past the opening tag, so the search can
    // still find a row that begins inside the skipped text.
    if (!row || !ids.insert(row->entryId).second) continue;
    rows.push_back(std::move(*row));
    start = pos;
  }
  return rows;
}

}  // namespace tovrik
