/*
 * Waits for a long time with a system alarm as backup. WaitForWakeup arms an alarm that names its
 * event, waits on that event and the optional stop event, then clears the alarm by its text. Short
 * waits return before anything is armed.
 */
#include "gps/timed_wakeup.h"

#include <algorithm>
#include <limits>

#include "platform/log/log.h"

namespace tovrik {

TimedWakeup::TimedWakeup(Clock& clock, WakeupAlarms& alarms, Event* stopEvent)
    : clock_(clock), alarms_(alarms), stopEvent_(stopEvent) {}

std::uint32_t TimedWakeup::GetAlarmResolution() {
  // Zero doubles as the "not asked" mark, so the service is queried on first use.
  if (alarmResolution_ == 0) {
    alarmResolution_ = alarms_.Resolution().value_or(FALLBACK_ALARM_RESOLUTION_MS);
  }
  return alarmResolution_;
}

std::optional<std::uint32_t> TimedWakeup::ArmNamedEventNotification(const std::string& text,
                                                                     std::uint32_t delayMs) {
  return alarms_.Arm(text, clock_.Now() + std::chrono::milliseconds(delayMs));
}

bool TimedWakeup::ClearNamedEventNotifications(const std::string& text) {
  const auto alarms = alarms_.List();
  if (!alarms) return false;
  for (const WakeupAlarm& alarm : *alarms) {
    if (alarm.application == text) alarms_.Clear(alarm.handle);
  }
  return true;
}

WaitResult TimedWakeup::WaitForWakeup(std::uint32_t ms) {
  if (!wakeupEvent_) wakeupEvent_ = Event::CreateNamed(WAKEUP_EVENT_NAME, EventReset::Auto);
  // This return also keeps ms - WAKEUP_MARGIN_MS below from wrapping around zero.
  if (ms <= WAKEUP_MARGIN_MS) return {WaitStatus::TimedOut};
  // With the fallback resolution, 9000 returns here at once and 10001 is the first length that
  // arms an alarm.
  if (ms <= GetAlarmResolution()) return {WaitStatus::Signalled};
  const std::string text = NAMED_EVENT_PREFIX + WAKEUP_EVENT_NAME;
  // Saturated: a wrapped delay would wake a very long wait almost at once.
  const auto delay = static_cast<std::uint32_t>(std::min<std::uint64_t>(
      std::uint64_t{ms} + NOTIFICATION_LATENESS_MS, std::numeric_limits<std::uint32_t>::max()));
  const bool armed = ArmNamedEventNotification(text, delay).has_value();
  // The state changes only: a refusing service refuses every wait.
  if (armed == armRefused_) {
    // The flags have opposite meanings, so equal means changed: a first success (true, false) logs
    // nothing, a first refusal (false, false) logs the warning.
    armRefused_ = !armed;
    Log(armed ? LogLevel::Info : LogLevel::Warning, LOG_ALARMS,
        armed ? "wake-up alarms armed again" : "the alarm service refused a wake-up alarm");
  }
  if (!armed) return {WaitStatus::Failed};
  LogDebug(LOG_ALARMS, "wake-up alarm armed, due in " + std::to_string(delay) + " ms");
  Event* const events[] = {wakeupEvent_.get(), stopEvent_};
  // Without a stop event the span leaves out the null second entry. The order fixes the result's
  // index: 0 wake-up, 1 stop.
  const std::span<Event* const> waitedOn(events, stopEvent_ ? 2 : 1);
  const WaitResult result = WaitForAny(clock_, waitedOn, ms - WAKEUP_MARGIN_MS);
  ClearNamedEventNotifications(text);
  LogDebug(LOG_ALARMS, "wake-up alarm cleared");
  return result;
}

}  // namespace tovrik
