#pragma once

#include <atomic>

#include "platform/power/power_state.h"

namespace tovrik {

// Power state for tests: flags and backlight as set, and a count of the
// unattended-mode handles held.
class FakePowerState : public PowerState {
 public:
  std::atomic<bool> flagsReadable = true;
  std::atomic<std::uint32_t> flags = 0;
  std::atomic<DevicePower> backlight = DevicePower::D0;
  std::atomic<bool> refuseUnattendedMode = false;

  UnattendedMode RequestUnattendedMode() override {
    if (refuseUnattendedMode) return UnattendedMode();
    ++unattendedHeld_;
    return UnattendedMode([this] { --unattendedHeld_; });
  }
  std::optional<std::uint32_t> SystemFlags() override {
    if (!flagsReadable) return std::nullopt;
    return flags.load();
  }
  DevicePower BacklightPower() override { return backlight; }

  int UnattendedHeld() const { return unattendedHeld_; }

 private:
  std::atomic<int> unattendedHeld_ = 0;
};

}  // namespace tovrik
