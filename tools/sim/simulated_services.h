#pragma once

#include <vector>

#include "platform/power/power_state.h"
#include "platform/shell/registry.h"
#include "platform/time/wakeup_alarms.h"
#include "reminder/status_window.h"

namespace tovrik::sim {

// A device that stays awake: notifications are kept and cleared but never
// needed, since every wait ends by its time-out first. The table holds only
// what is armed now, so a long run does not grow it.
class SimulatedAlarms final : public WakeupAlarms {
 public:
  std::optional<std::uint32_t> Arm(const std::string& application,
                                   std::chrono::system_clock::time_point due) override;
  std::optional<std::vector<WakeupAlarm>> List() override { return table_; }
  bool Clear(std::uint32_t handle) override;
  std::optional<std::uint32_t> Resolution() override { return ALARM_RESOLUTION_MS; }

  static constexpr std::uint32_t ALARM_RESOLUTION_MS = 10000;

 private:
  std::vector<WakeupAlarm> table_;
  std::uint32_t lastHandle_ = 0;
};

// Someone is using the device: the stop request is always looked at.
class AwakePower final : public PowerState {
 public:
  UnattendedMode RequestUnattendedMode() override { return UnattendedMode([] {}); }
  std::optional<std::uint32_t> SystemFlags() override { return 0; }
  DevicePower BacklightPower() override { return DevicePower::D0; }
};

// No settings store: the notification class is simply not registered.
class NoRegistry final : public Registry {
 public:
  std::unique_ptr<RegistryKey> Open(const std::string&) override { return nullptr; }
  std::unique_ptr<RegistryKey> Create(const std::string&) override { return nullptr; }
};

// The main window's status line is not drawn.
class QuietWindow final : public StatusWindow {
 public:
  void RecordFix(const GpsFix&, int, int) override {}
  void RestartTimer(int, int) override {}
  void PostCommand(int, std::intptr_t) override {}
};

}  // namespace tovrik::sim
