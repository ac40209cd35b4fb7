#pragma once

#include <filesystem>

#include "platform/power/power_state.h"

namespace tovrik {

// The display backlight's power from <sysfsRoot>/class/backlight/*/bl_power
// (0 on ... 4 powered down). With several devices the most powered one
// counts, so one lit display keeps the device active; D0 when none can be read.
DevicePower ReadBacklightPower(const std::filesystem::path& sysfsRoot);

}  // namespace tovrik
