#pragma once

#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/time/alarm_state_file.h"
#include "platform/time/wakeup_alarms.h"

namespace tovrik {

inline constexpr std::uint32_t ALARM_SERVICE_RESOLUTION_MS = 10000;
inline constexpr const char* ALARM_THREAD_NAME = "tovrik-alarms";

// The timed notifications of this process, kept in an AlarmStateFile (or in
// memory when there is no file). A thread sleeps on a timerfd on
// CLOCK_REALTIME_ALARM, which wakes a suspended system, or on CLOCK_REALTIME
// when the process may not (no CAP_WAKE_ALARM); either way without an error.
// Arming and clearing set the timer themselves, so the thread wakes only when
// a notification is due.
// Only notifications armed by this service fire; those found in the file
// from an earlier run are listed and cleared, never fired.
//
//   WakeupAlarmService alarms;                           // default state file
//   auto handle = alarms.Arm(NAMED_EVENT_PREFIX + "GPSTasksWakeup", due);
class WakeupAlarmService : public WakeupAlarms {
 public:
  explicit WakeupAlarmService(
      std::optional<std::filesystem::path> stateFile = DefaultAlarmStateFile());
  ~WakeupAlarmService() override;
  WakeupAlarmService(const WakeupAlarmService&) = delete;
  WakeupAlarmService& operator=(const WakeupAlarmService&) = delete;

  std::optional<std::uint32_t> Arm(const std::string& application,
                                   std::chrono::system_clock::time_point due) override;
  std::optional<std::vector<WakeupAlarm>> List() override;
  bool Clear(std::uint32_t handle) override;
  std::optional<std::uint32_t> Resolution() override;

 private:
  std::optional<std::vector<WakeupAlarm>> LoadLocked();
  bool SaveLocked(const std::vector<WakeupAlarm>& alarms);
  void Run();
  void FireDue();
  void RearmTimerLocked();
  void WakeThread();

  std::mutex mutex_;
  std::optional<AlarmStateFile> file_;
  std::vector<WakeupAlarm> memoryTable_;  // the table when there is no file
  std::map<std::uint32_t, WakeupAlarm> pending_;  // armed here and not fired yet
  std::uint32_t lastHandle_ = 0;
  int timerFd_ = -1;
  int wakeFd_ = -1;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace tovrik
