/*
 * Checks the system flags first; the backlight is read only when no inactive bit is set.
 */
#include "gps/device_activity.h"

namespace tovrik {

bool IsDeviceInactive(PowerState& power) {
  if (power.SystemFlags().value_or(0) & INACTIVE_POWER_STATE_MASK) return true;
  return power.BacklightPower() >= DevicePower::D2;
}

}  // namespace tovrik
