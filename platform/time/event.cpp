/*
 * Lets a thread wait on several settable flags at once and shares named flags through a table of
 * weak pointers. A wait enters the calling thread's waiter in each event, then takes the first set
 * one; if none is set it blocks through the clock, leaves the lists and starts another round.
 * Setting an event wakes the waiters listed in it, but the woken thread must still win the flag in
 * its own check. Each event guards its flag and list with its own mutex, and the name table has a
 * separate one.
 */
#include "platform/time/event.h"

#include <algorithm>
#include <unordered_map>

#include "platform/time/waiter.h"

namespace tovrik {
namespace {

std::mutex namedEventsMutex;
std::unordered_map<std::string, std::weak_ptr<Event>>& NamedEvents() {
  static std::unordered_map<std::string, std::weak_ptr<Event>> events;
  return events;
}

// Unsigned subtraction stays right when the tick count wraps: start 0xFFFFFFF0 and a count of 0x10
// give 32 elapsed, so a time-out of 100 leaves 68.
std::uint32_t RemainingMs(Clock& clock, std::uint32_t start, std::uint32_t timeoutMs) {
  if (timeoutMs == INFINITE_WAIT_MS) return INFINITE_WAIT_MS;
  const std::uint32_t elapsed = clock.TickCount() - start;
  return elapsed >= timeoutMs ? 0 : timeoutMs - elapsed;
}

}  // namespace

// Registers one waiter with every event for one round of a wait, so a Set
// between the check and the block still wakes it.
class EventWaitRegistration {
 public:
  EventWaitRegistration(std::span<Event* const> events, Waiter& waiter)
      : events_(events), waiter_(waiter) {
    for (Event* event : events_) {
      std::lock_guard lock(event->mutex_);
      event->waiters_.push_back(&waiter_);
    }
  }
  ~EventWaitRegistration() {
    for (Event* event : events_) {
      std::lock_guard lock(event->mutex_);
      auto& waiters = event->waiters_;
      // Removes one entry per pass, matching the one pushed per pass, so an event given twice is
      // also balanced.
      waiters.erase(std::find(waiters.begin(), waiters.end(), &waiter_));
    }
  }
  EventWaitRegistration(const EventWaitRegistration&) = delete;
  EventWaitRegistration& operator=(const EventWaitRegistration&) = delete;

 private:
  std::span<Event* const> events_;
  Waiter& waiter_;
};

// Test and clear share one lock, so two threads woken by the same Set cannot both take an
// auto-reset event.
bool TryConsume(Event& event) {
  std::lock_guard lock(event.mutex_);
  if (!event.set_) return false;
  if (event.reset_ == EventReset::Auto) event.set_ = false;
  return true;
}

Event::Event(EventReset reset, bool initiallySet) : reset_(reset), set_(initiallySet) {}

std::shared_ptr<Event> Event::CreateNamed(const std::string& name, EventReset reset,
                                          bool initiallySet) {
  std::lock_guard lock(namedEventsMutex);
  auto& events = NamedEvents();
  // Indexing inserts an empty entry for a new name; the sweep below drops it along with the dead
  // ones before the real entry is stored.
  if (auto existing = events[name].lock()) return existing;
  std::erase_if(events, [](const auto& entry) { return entry.second.expired(); });
  auto event = std::make_shared<Event>(reset, initiallySet);
  event->name_ = name;
  events[name] = event;
  return event;
}

std::shared_ptr<Event> Event::OpenNamed(const std::string& name) {
  std::lock_guard lock(namedEventsMutex);
  const auto& events = NamedEvents();
  const auto found = events.find(name);
  return found == events.end() ? nullptr : found->second.lock();
}

void Event::Set() {
  std::lock_guard lock(mutex_);
  set_ = true;
  // Waking under the mutex keeps the pointers valid, since a registration needs the same mutex to
  // remove its waiter before the wait returns.
  for (Waiter* waiter : waiters_) waiter->Wake();
}

void Event::Reset() {
  std::lock_guard lock(mutex_);
  set_ = false;
}

bool Event::IsSet() {
  std::lock_guard lock(mutex_);
  return set_;
}

WaitResult WaitForAny(Clock& clock, std::span<Event* const> events, std::uint32_t timeoutMs,
                      FdWatch watch) {
  if (std::find(events.begin(), events.end(), nullptr) != events.end()) {
    return {WaitStatus::Failed};
  }
  Waiter& waiter = ThisThreadWaiter();
  const std::uint32_t start = clock.TickCount();
  while (true) {
    // Must come before the registration: a Set after that point leaves the waiter woken and the
    // block returns at once, while a later rearm would wipe that wake-up out.
    waiter.Rearm();
    const EventWaitRegistration registration(events, waiter);
    for (std::size_t i = 0; i < events.size(); ++i) {
      if (TryConsume(*events[i])) return {WaitStatus::Signalled, i};
    }
    const std::uint32_t remaining = RemainingMs(clock, start, timeoutMs);
    if (watch.fd >= 0) {
      const std::optional<short> revents =
          clock.BlockOnFd(waiter, watch.fd, watch.events, remaining);
      if (!revents) return {WaitStatus::Failed};
      if (*revents != 0) return {WaitStatus::FdReady, 0, *revents};
    } else if (remaining > 0) {
      clock.Block(waiter, remaining);
    }
    // The remaining time was taken before blocking, so a wait that runs out goes round once more
    // and checks the events a last time with 0 left.
    if (remaining == 0) return {WaitStatus::TimedOut};
  }
}

WaitResult WaitForEvent(Clock& clock, Event& event, std::uint32_t timeoutMs) {
  Event* const events[] = {&event};
  return WaitForAny(clock, events, timeoutMs);
}

}  // namespace tovrik
