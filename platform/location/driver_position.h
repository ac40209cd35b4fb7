#pragma once

#include <cstdint>

namespace tovrik {

// Bits of DriverPosition::validFields.
inline constexpr std::uint32_t GPS_VALID_LATITUDE = 0x2;
inline constexpr std::uint32_t GPS_VALID_LONGITUDE = 0x4;
inline constexpr std::uint32_t GPS_VALID_SPEED = 0x8;

// Services give speeds in m/s; a knot is 1.852 km/h.
inline constexpr double METRES_PER_SECOND_TO_KNOTS = 3.6 / 1.852;

// A position from the system GPS service, holding only what the decoder reads.
struct DriverPosition {
  std::uint32_t validFields = 0;  // GPS_VALID_* bits
  double latitude = 0.0;          // signed decimal degrees, south negative
  double longitude = 0.0;         // signed decimal degrees, west negative
  float speed = 0.0f;             // knots
  float heading = 0.0f;           // degrees
  struct {
    std::uint16_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  } utcTime;                      // all zero when the service gave no time
};

// Sets utcTime to `seconds` since 1970 UTC; 0 (no time) leaves it all zero.
void SetUtcTime(DriverPosition& position, std::int64_t seconds);

}  // namespace tovrik
