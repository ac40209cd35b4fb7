#pragma once

#include <cstdint>
#include <utility>

namespace tovrik {

inline constexpr double KNOTS_TO_KMH = 1.852;
inline constexpr double ZERO_POSITION_DEGREES = 1e-5;

// One GPS position as it travels through the system. After a failed decode the
// record may be partly overwritten and must not be used.
struct GpsFix {
  double latitude = 0.0;     // unsigned decimal degrees; side in latHemisphere
  char latHemisphere = 0;    // 'N' or 'S' as received; 0 = never held a position
  double longitude = 0.0;    // unsigned decimal degrees; side in lonHemisphere
  char lonHemisphere = 0;    // 'E' or 'W' as received; 0 = none
  double speed = -1.0;       // ground speed in km/h; -1.0 = not received
  double course = -1.0;      // course over ground in degrees as received; -1.0 = not received
  std::int64_t utcTime = -1; // seconds since 1970-01-01 00:00:00 UTC; -1 = unknown
};

// (signed latitude, signed longitude): negated for 'S' and 'W' only; any other
// letter, 0 included, leaves the magnitude positive.
std::pair<double, double> SignedPosition(const GpsFix& fix);

// Both magnitudes below 1e-5 degrees: the decoders treat it as no fix.
bool IsZeroPosition(const GpsFix& fix);

}  // namespace tovrik
