#pragma once

#include <cstdint>

#include "platform/power/power_state.h"

namespace tovrik {

// Any of POWER_STATE_IDLE, POWER_STATE_UNATTENDED, POWER_STATE_USERIDLE.
inline constexpr std::uint32_t INACTIVE_POWER_STATE_MASK = 0x01500000;

// True while nobody is using the device: the system is idle, user-idle or
// unattended, or the display backlight is dimmed or off (D2 to D4).
// Unreadable flags count as none, an unreadable backlight as on.
bool IsDeviceInactive(PowerState& power);

}  // namespace tovrik
