#pragma once

#include <string>
#include <string_view>

namespace tovrik {

// Conversions between the engine's UTF-8 and the UTF-16 of stored rows. A byte
// sequence or lone surrogate that encodes no character becomes U+FFFD.
std::u16string ToUtf16(std::string_view utf8);
std::string ToUtf8(std::u16string_view utf16);

}  // namespace tovrik
