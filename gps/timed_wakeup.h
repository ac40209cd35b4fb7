#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/time/clock.h"
#include "platform/time/event.h"
#include "platform/time/wakeup_alarms.h"

namespace tovrik {

inline constexpr std::uint32_t WAKEUP_MARGIN_MS = 4000;
inline constexpr std::uint32_t NOTIFICATION_LATENESS_MS = 100;
inline constexpr std::uint32_t FALLBACK_ALARM_RESOLUTION_MS = 10000;
inline const std::string WAKEUP_EVENT_NAME = "GPSTasksWakeup";

// Waits that survive a suspend: before a long wait a timed notification is
// armed to set a named event shortly after the wait would end, so a system
// that suspended meanwhile wakes up and ends the wait; the notification is
// cleared after the wait either way. One object per worker thread:
//
//   TimedWakeup wakeup(clock, alarms, &stopEvent);
//   wakeup.WaitForWakeup(60000);  // arms 60100 ms ahead, waits at most 56000 ms
//
// A set stop event ends the wait at once (result: Signalled, index 1).
class TimedWakeup {
 public:
  TimedWakeup(Clock& clock, WakeupAlarms& alarms, Event* stopEvent = nullptr);

  // Asked once and kept; FALLBACK_ALARM_RESOLUTION_MS when the service cannot tell.
  std::uint32_t GetAlarmResolution();
  // Arms a notification with application string `text`, due delayMs from now
  // on the clock; nullopt when refused.
  std::optional<std::uint32_t> ArmNamedEventNotification(const std::string& text,
                                                          std::uint32_t delayMs);
  // Clears every notification whose application string is exactly `text`;
  // others stay. False when the table cannot be listed.
  bool ClearNamedEventNotifications(const std::string& text);
  // Waits about ms: not at all for 4000 or less (TimedOut) nor for up to the
  // alarm resolution (Signalled); else arms NAMED_EVENT_PREFIX + "GPSTasksWakeup"
  // ms + 100 ahead (Failed when refused), waits ms - 4000 on the event, clears.
  WaitResult WaitForWakeup(std::uint32_t ms);

 private:
  Clock& clock_;
  WakeupAlarms& alarms_;
  Event* stopEvent_;
  std::uint32_t alarmResolution_ = 0;  // 0: not asked yet
  bool armRefused_ = false;            // the last wake-up alarm was refused
  std::shared_ptr<Event> wakeupEvent_;
};

}  // namespace tovrik
