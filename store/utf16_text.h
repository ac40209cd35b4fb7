#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace tovrik {

// Conversions between the engine's UTF-8 and the UTF-16 of stored rows. A byte
// sequence or lone surrogate that encodes no character becomes U+FFFD. A zero
// unit ends a UTF-16 text, as it ends every text of a row.
std::u16string ToUtf16(std::string_view utf8);
std::string ToUtf8(std::u16string_view utf16);
// Replaces `utf8` with the text of UTF-16 code units held as little-endian bytes,
// as in a stored row (not necessarily aligned; an odd last byte is ignored), up
// to the first zero unit: a row's text converts from its first character on,
// without being measured first. The result is sized before it is written, so a
// fresh string allocates once.
void AssignUtf8(std::span<const std::byte> utf16, std::string& utf8);

}  // namespace tovrik
