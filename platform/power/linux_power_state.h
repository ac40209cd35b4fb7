#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "platform/power/power_state.h"

struct sd_bus;

namespace tovrik {

// PowerState on systemd-logind (system bus, or the bus at busAddress) and sysfs.
// Unattended mode is a "sleep" inhibitor lock, held while its descriptor is
// open. POWER_STATE_USERIDLE is logind's IdleHint; logind has nothing for
// the idle and unattended flags: a display that is off shows in the backlight.
// No bus, no logind or a refused lock: no flags and an empty UnattendedMode.
class LinuxPowerState : public PowerState {
 public:
  explicit LinuxPowerState(std::string busAddress = {},
                           std::filesystem::path sysfsRoot = "/sys");
  ~LinuxPowerState() override;

  UnattendedMode RequestUnattendedMode() override;
  std::optional<std::uint32_t> SystemFlags() override;
  DevicePower BacklightPower() override;

 private:
  struct BusDeleter {
    void operator()(sd_bus* bus) const;
  };
  // The connection, opened again after it broke; null when there is no bus.
  sd_bus* BusLocked();

  std::mutex mutex_;
  const std::string busAddress_;
  const std::filesystem::path sysfsRoot_;
  std::unique_ptr<sd_bus, BusDeleter> bus_;
};

}  // namespace tovrik
