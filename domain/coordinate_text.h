#pragma once

#include <string>

namespace tovrik {

// The status line's form of a fix: unsigned degrees with four decimals and the
// hemisphere letters, "55.7558° N 37.6173° E". A letter 0 (none) is left out.
std::string FormatFixPosition(double latitude, char latHemisphere, double longitude,
                              char lonHemisphere);

// The place editor's form of signed degrees: "55.7558°, -37.6173°".
std::string FormatPlacePosition(double latitude, double longitude);

}  // namespace tovrik
