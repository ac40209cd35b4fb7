#include "domain/geodesy.h"

#include <algorithm>
#include <cmath>

namespace tovrik {

double GreatCircleDistance(double placeLatitude, double placeLongitude, double currentLatitude,
                           double currentLongitude) {
  const double placePhi = placeLatitude * DEGREES_TO_RADIANS;
  const double currentPhi = currentLatitude * DEGREES_TO_RADIANS;
  const double deltaPhi = std::fabs(currentPhi - placePhi);
  const double deltaLambda =
      std::fabs(currentLongitude * DEGREES_TO_RADIANS - placeLongitude * DEGREES_TO_RADIANS);
  const double sinHalfPhi = std::sin(deltaPhi * 0.5);
  const double sinHalfLambda = std::sin(deltaLambda * 0.5);
  // The squares are formed first, then weighted: another order rounds the last
  // bit differently and can move a point across a task's range.
  const double sinSquaredPhi = sinHalfPhi * sinHalfPhi;
  const double sinSquaredLambda = sinHalfLambda * sinHalfLambda;
  // Rounding can push h just past 1 for nearly antipodal points.
  const double h = std::min(
      1.0, sinSquaredPhi + std::cos(currentPhi) * sinSquaredLambda * std::cos(placePhi));
  return 2.0 * std::atan2(std::sqrt(h), std::sqrt(1.0 - h)) * EARTH_RADIUS_M;
}

}  // namespace tovrik
