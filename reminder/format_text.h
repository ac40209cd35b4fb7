#pragma once

#include <string>

namespace tovrik {

// printf-style formatting into a string; %s takes UTF-8 bytes as they are.
std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace tovrik
