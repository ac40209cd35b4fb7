#include "app/notification_markup.h"

#include <charconv>
#include <optional>
#include <vector>

#include "reminder/html_escape.h"

namespace tovrik {
namespace {

constexpr std::size_t LONGEST_REFERENCE = 10;  // "&#x10FFFF;"

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The character a reference names ("amp", "#39", "#x27"), if it is one we know.
std::optional<char32_t> Referenced(std::string_view name) {
  if (name == "amp") return U'&';
  if (name == "lt") return U'<';
  if (name == "gt") return U'>';
  if (name == "quot") return U'"';
  if (name == "apos") return U'\'';
  if (name.size() < 2 || name[0] != '#') return std::nullopt;
  const bool hex = name[1] == 'x' || name[1] == 'X';
  const std::string_view digits = name.substr(hex ? 2 : 1);
  std::uint32_t code = 0;
  const auto [end, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
  const bool valid = error == std::errc() && end == digits.data() + digits.size() && code != 0 &&
                     code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
  if (!valid) return std::nullopt;
  return static_cast<char32_t>(code);
}

// Text between tags with its references decoded; an '&' that starts none is kept.
std::string DecodeText(std::string_view text) {
  std::string decoded;
  for (std::size_t pos = 0; pos < text.size(); ++pos) {
    const std::size_t semicolon = text.find(';', pos);
    if (text[pos] == '&' && semicolon != std::string_view::npos &&
        semicolon - pos <= LONGEST_REFERENCE) {
      if (auto c = Referenced(text.substr(pos + 1, semicolon - pos - 1))) {
        AppendUtf8(decoded, *c);
        pos = semicolon;
        continue;
      }
    }
    decoded += text[pos];
  }
  return decoded;
}

// Keeps <b>, <i> and <u> balanced: a closing tag only for the innermost open
// one, and whatever is still open closed at the end.
class StyleTags {
 public:
  void Apply(std::string_view tag, std::string& out) {
    const bool closing = !tag.empty() && tag[0] == '/';
    const std::string_view name = closing ? tag.substr(1) : tag;
    if (name.size() != 1 || std::string_view("biuBIU").find(name[0]) == std::string_view::npos) {
      return;
    }
    const char style = static_cast<char>(name[0] | 0x20);
    if (!closing) {
      open_.push_back(style);
      out += {'<', style, '>'};
    } else if (!open_.empty() && open_.back() == style) {
      open_.pop_back();
      out += {'<', '/', style, '>'};
    }
  }

  void CloseAll(std::string& out) {
    for (; !open_.empty(); open_.pop_back()) out += {'<', '/', open_.back(), '>'};
  }

 private:
  std::vector<char> open_;
};

}  // namespace

std::string NotificationBody(std::string_view html, bool markup) {
  std::string body;
  StyleTags tags;
  std::size_t pos = 0;
  while (pos < html.size()) {
    const std::size_t tagStart = html.find('<', pos);
    const std::size_t tagEnd = html.find('>', tagStart);
    const bool isTag = tagStart != std::string_view::npos && tagEnd != std::string_view::npos;
    const std::string text = DecodeText(html.substr(pos, isTag ? tagStart - pos : html.npos));
    body += markup ? EscapeHtml(text) : text;
    if (!isTag) break;
    if (markup) tags.Apply(html.substr(tagStart + 1, tagEnd - tagStart - 1), body);
    pos = tagEnd + 1;
  }
  if (markup) tags.CloseAll(body);
  return body;
}

}  // namespace tovrik
