#pragma once

#include <string>
#include <string_view>

namespace tovrik {

// The body a notification server is given for an HTML fragment. With `markup`
// (the server announces "body-markup") the fragment's <b>, <i> and <u> stay,
// balanced, and every other tag goes; without, only the text is left. The text
// is decoded from its character references and, for markup, escaped again, so
// nothing in it can become markup.
std::string NotificationBody(std::string_view html, bool markup);

// The fragment's text: tags dropped, character references decoded.
inline std::string PlainText(std::string_view html) { return NotificationBody(html, false); }

}  // namespace tovrik
