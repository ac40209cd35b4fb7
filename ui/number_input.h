#pragma once

#include <optional>
#include <string_view>

namespace tovrik {

// What a field holds when it begins with a number, read as "%d" and "%lf" read
// it: leading blanks allowed, anything after the number ignored ("150 m" is
// 150). Nothing when the text does not begin with one; "inf" and "nan" are no
// numbers a person types for a range or a speed.
std::optional<int> LeadingInteger(std::string_view text);
std::optional<double> LeadingNumber(std::string_view text);

}  // namespace tovrik
