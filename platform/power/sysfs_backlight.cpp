/*
 * Reduces the power readings of the backlight devices to one DevicePower. Each device gives a
 * usable number or nothing, and the lowest number wins.
 */
#include "platform/power/sysfs_backlight.h"

#include <algorithm>
#include <fstream>

namespace tovrik {
namespace {

constexpr int HIGHEST_BL_POWER = 4;

std::optional<int> ReadBlPower(const std::filesystem::path& device) {
  std::ifstream file(device / "bl_power");
  int value = -1;
  // Text that is no number, or a number outside 0 to 4, leaves the device out.
  if (!(file >> value) || value < 0 || value > HIGHEST_BL_POWER) return std::nullopt;
  return value;
}

}  // namespace

DevicePower ReadBacklightPower(const std::filesystem::path& sysfsRoot) {
  std::error_code error;
  std::filesystem::directory_iterator devices(sysfsRoot / "class" / "backlight", error);
  std::optional<int> lowest;
  for (; !error && devices != std::filesystem::directory_iterator(); devices.increment(error)) {
    if (const auto value = ReadBlPower(devices->path())) {
      // Readings 4 and 1 give 1, so D1.
      lowest = std::min(lowest.value_or(HIGHEST_BL_POWER), *value);
    }
  }
  return static_cast<DevicePower>(lowest.value_or(0));
}

}  // namespace tovrik
