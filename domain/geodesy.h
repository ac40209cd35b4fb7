#pragma once

namespace tovrik {

inline constexpr double DEGREES_TO_RADIANS = 0.017453292519943295;
inline constexpr double EARTH_RADIUS_M = 6378137.0;  // WGS-84 equatorial radius
// km/h to m/s: speeds are multiplied by the double nearest 1/3.6, never divided.
inline constexpr double KMH_TO_MPS = 0.2777777777777778;

// Distance in metres (never negative) on a sphere of EARTH_RADIUS_M between a
// place and the current position, all in signed decimal degrees (haversine).
double GreatCircleDistance(double placeLatitude, double placeLongitude, double currentLatitude,
                           double currentLongitude);

}  // namespace tovrik
