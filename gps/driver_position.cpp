/*
 * Converts a driver position with signed degrees and knots into the unsigned magnitudes,
 * hemisphere letters and km/h of a GpsFix.
 */
#include "gps/driver_position.h"

#include <cmath>

#include "gps/utc_time.h"

namespace tovrik {

bool FixFromDriverPosition(const DriverPosition& position, GpsFix& fix) {
  constexpr std::uint32_t required = GPS_VALID_LATITUDE | GPS_VALID_LONGITUDE | GPS_VALID_SPEED;
  if ((position.validFields & required) != required) return false;

  fix.latHemisphere = position.latitude < 0.0 ? 'S' : 'N';
  fix.latitude = std::fabs(position.latitude);
  fix.lonHemisphere = position.longitude < 0.0 ? 'W' : 'E';
  fix.longitude = std::fabs(position.longitude);
  // The check needs the magnitudes just written, so a false here leaves fix half overwritten: new
  // position, old speed, course and time.
  if (IsZeroPosition(fix)) return false;

  // 10 knots become 18.52 km/h.
  fix.speed = static_cast<double>(position.speed) * KNOTS_TO_KMH;
  fix.course = static_cast<double>(position.heading);
  const auto& t = position.utcTime;
  fix.utcTime = UtcSeconds({t.year, t.month, t.day, t.hour, t.minute, t.second});
  return true;
}

}  // namespace tovrik
