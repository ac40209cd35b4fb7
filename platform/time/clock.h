#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "platform/time/locale_date_time.h"

namespace tovrik {

class Waiter;

// A wait time-out meaning "no time-out".
inline constexpr std::uint32_t INFINITE_WAIT_MS = 0xFFFFFFFFu;

// The calendar fields of `time` in the local time zone.
CalendarTime ToLocalCalendarTime(std::chrono::system_clock::time_point time);

// Every tick count, wall-time read and wait of gps/ and platform/ goes
// through a Clock, so tests can run minutes of waiting in milliseconds.
//
//   RealClock (platform/real_clock.h): the machine's clocks; waits really block.
//   SimulatedClock (platform/simulated_clock.h): time moves only when a wait
//     lets it jump to its deadline (AutoAdvance) or the test calls Advance
//     (Manual); every wait is recorded for the test to check.
//
// Code does not call Block/BlockOnFd directly: it waits on events (and a file
// descriptor) with WaitForAny of platform/event.h, which loops over them.
class Clock {
 public:
  virtual ~Clock() = default;

  // Milliseconds since an arbitrary start; wraps at 2^32, so compare
  // differences (now - start), never absolute values.
  virtual std::uint32_t TickCount() = 0;
  // Wall time; due times of timed notifications are taken from it.
  virtual std::chrono::system_clock::time_point Now() = 0;
  CalendarTime LocalTime() { return ToLocalCalendarTime(Now()); }

  // Blocks until `waiter` is woken or timeoutMs has passed on this clock;
  // may return early, the caller re-checks its condition.
  virtual void Block(Waiter& waiter, std::uint32_t timeoutMs) = 0;
  // As Block, and also ends when `fd` reports one of `events`. Returns the
  // fd's poll revents (0 when woken or timed out), nullopt when poll fails.
  virtual std::optional<short> BlockOnFd(Waiter& waiter, int fd, short events,
                                         std::uint32_t timeoutMs) = 0;
};

}  // namespace tovrik
