#pragma once

#include <string_view>

namespace tovrik {

// The application's own category for its plain C++ parts; the Qt application
// routes it to tovrik.app with the rest of start, exit and signals.
inline constexpr std::string_view LOG_APP = "tovrik.app";

}  // namespace tovrik
