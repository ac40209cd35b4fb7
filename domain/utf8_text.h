#pragma once

#include <string>
#include <string_view>

namespace tovrik {

// True when `text` is well-formed UTF-8: no stray continuation bytes, overlong
// forms, surrogates or code points beyond U+10FFFF.
bool IsValidUtf8(std::string_view text);

// `text` (valid UTF-8) with each run of spaces and control characters (below
// U+0020, and U+007F) made one space, none at either end: a name that came from
// outside, safe to show on one line.
std::string CleanName(std::string_view text);

}  // namespace tovrik
