#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "platform/time/clock.h"

namespace tovrik {

class Waiter;

enum class EventReset { Auto, Manual };

// A settable event. An auto-reset event lets exactly one wait through per Set
// and is then clear again; a manual-reset event stays set until Reset.
// Named events are shared within the process: CreateNamed returns the live
// event of that name if there is one (its reset mode and state unchanged),
// OpenNamed finds it; an event lives while someone holds it.
//
//   auto wakeup = Event::CreateNamed("GPSTasksWakeup", EventReset::Auto);
//   Event stop(EventReset::Manual);                     // the stop request
//   Event* events[] = {wakeup.get(), &stop};
//   WaitResult r = WaitForAny(clock, events, 56000);    // through the clock
//   if (r.status == WaitStatus::Signalled && r.index == 1) { /* stop */ }
//
// Stopping: the worker's stop request is a manual-reset Event. Every wait
// that must end on a stop passes it among its events (with a file descriptor
// too: FdWatch), so Set() on it ends the wait at once, whatever the time-out.
class Event {
 public:
  explicit Event(EventReset reset, bool initiallySet = false);
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  static std::shared_ptr<Event> CreateNamed(const std::string& name, EventReset reset,
                                            bool initiallySet = false);
  // nullptr when no event of that name lives.
  static std::shared_ptr<Event> OpenNamed(const std::string& name);

  void Set();
  void Reset();
  // Looks without consuming: an auto-reset event stays set.
  bool IsSet();
  const std::string& Name() const { return name_; }

 private:
  friend class EventWaitRegistration;
  friend bool TryConsume(Event& event);

  std::mutex mutex_;
  const EventReset reset_;
  bool set_;
  std::string name_;
  std::vector<Waiter*> waiters_;
};

enum class WaitStatus {
  Signalled,  // events[index] was set (and consumed if auto-reset)
  FdReady,    // the watched descriptor reported revents
  TimedOut,
  Failed,     // poll failed (errno set) or a null event was given
};

struct WaitResult {
  WaitStatus status;
  std::size_t index = 0;
  short revents = 0;
};

// A file descriptor a wait also watches (poll events such as POLLIN).
struct FdWatch {
  int fd = -1;
  short events = 0;
};

// Waits until one of `events` is set (the lowest index wins), `watch` is ready,
// or timeoutMs (INFINITE_WAIT_MS: none) passes on `clock`. Events are checked
// before the descriptor, so a stop request takes precedence over data.
WaitResult WaitForAny(Clock& clock, std::span<Event* const> events, std::uint32_t timeoutMs,
                      FdWatch watch = {});
WaitResult WaitForEvent(Clock& clock, Event& event, std::uint32_t timeoutMs);

}  // namespace tovrik
