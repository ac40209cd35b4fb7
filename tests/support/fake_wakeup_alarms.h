#pragma once

#include <algorithm>
#include <mutex>

#include "platform/time/wakeup_alarms.h"

namespace tovrik {

// An in-memory table for tests: records every Arm, never fires, and can be
// told to refuse arming, listing or clearing.
class FakeWakeupAlarms : public WakeupAlarms {
 public:
  std::optional<std::uint32_t> resolution = 10000;
  bool refuseArm = false;
  bool failList = false;
  bool failClear = false;

  std::optional<std::uint32_t> Arm(const std::string& application,
                                   std::chrono::system_clock::time_point due) override {
    std::lock_guard lock(mutex_);
    if (refuseArm) return std::nullopt;
    table_.push_back({++lastHandle_, application, due});
    armed_.push_back(table_.back());
    return lastHandle_;
  }
  std::optional<std::vector<WakeupAlarm>> List() override {
    std::lock_guard lock(mutex_);
    if (failList) return std::nullopt;
    return table_;
  }
  bool Clear(std::uint32_t handle) override {
    std::lock_guard lock(mutex_);
    return !failClear && std::erase_if(table_, [&](const auto& a) { return a.handle == handle; });
  }
  std::optional<std::uint32_t> Resolution() override { return resolution; }

  // Every notification ever armed, in order.
  std::vector<WakeupAlarm> Armed() {
    std::lock_guard lock(mutex_);
    return armed_;
  }

 private:
  std::mutex mutex_;
  std::vector<WakeupAlarm> table_;
  std::vector<WakeupAlarm> armed_;
  std::uint32_t lastHandle_ = 0;
};

}  // namespace tovrik
