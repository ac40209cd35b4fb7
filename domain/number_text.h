#pragma once

#include <string_view>

namespace tovrik {

// Reads a decimal floating-point number from the start of `text` exactly as the
// C "%lf" conversion does in the "C" locale (leading white space, sign, exponent,
// hexadecimal, inf and nan); 0.0 when nothing can be read. Independent of the
// process's locale, so "4807.038" is never cut at the '.'.
double ParseNumber(std::string_view text);

// Reads a decimal integer from the start of `text` as "%d" does; 0 when nothing
// can be read. Values beyond the int range saturate.
int ParseInteger(std::string_view text);

}  // namespace tovrik
