/*
 * Works on the unsigned magnitudes of a fix: 12.5 with 'S' gives -12.5, and 0.000009 in both
 * coordinates counts as zero.
 */
#include "gps/gps_fix.h"

#include <cmath>

namespace tovrik {

std::pair<double, double> SignedPosition(const GpsFix& fix) {
  return {fix.latHemisphere == 'S' ? -fix.latitude : fix.latitude,
          fix.lonHemisphere == 'W' ? -fix.longitude : fix.longitude};
}

bool IsZeroPosition(const GpsFix& fix) {
  return std::fabs(fix.latitude) < ZERO_POSITION_DEGREES &&
         std::fabs(fix.longitude) < ZERO_POSITION_DEGREES;
}

}  // namespace tovrik
