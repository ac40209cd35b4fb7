#include "app/notification_markup.h"

#include "reminder/format_text.h"
#include "reminder/html_escape.h"
#include "reminder/reminder_text.h"

namespace tovrik {
namespace {

constexpr unsigned char C1_LEAD = 0xC2;  // U+0080 to U+00BF start with it in UTF-8
constexpr unsigned char C1_LAST = 0x9F;  // its second byte for U+009F, the last C1 control

bool IsControl(unsigned char c) { return (c < 0x20 && c != '\t' && c != '\n') || c == 0x7F; }

// The row's format with its tags left out: the format is ours, so its only
// '<' are tags.
std::string WithoutTags(std::string_view format) {
  std::string text;
  bool inTag = false;
  for (char c : format) {
    if (c == '<' || c == '>') {
      inTag = c == '<';
    } else if (!inTag) {
      text += c;
    }
  }
  return text;
}

}  // namespace

std::string DropControlCharacters(std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (IsControl(c)) continue;
    if (c == C1_LEAD && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
        static_cast<unsigned char>(text[i + 1]) <= C1_LAST) {
      ++i;
      continue;
    }
    kept += text[i];
  }
  return kept;
}

std::string ReminderBody(const ReminderRow& row, bool markup) {
  const std::string place = DropControlCharacters(row.placeName);
  const std::string task = DropControlCharacters(row.taskText);
  const std::string format = ReminderRowFormat();
  const int distance = ShownDistance(row.metres);
  if (!markup) {
    return FormatText(WithoutTags(format).c_str(), place.c_str(), distance, task.c_str());
  }
  return FormatText(format.c_str(), EscapeHtml(place).c_str(), distance, EscapeHtml(task).c_str());
}

}  // namespace tovrik
