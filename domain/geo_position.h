#pragma once

namespace tovrik {

// A position in signed decimal degrees on WGS-84: north and east positive.
struct GeoPosition {
  double latitude = 0.0;
  double longitude = 0.0;

  bool operator==(const GeoPosition&) const = default;
};

}  // namespace tovrik
