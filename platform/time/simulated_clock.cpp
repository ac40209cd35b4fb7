/*
 * Runs waits against a counter of elapsed milliseconds. A wait enters its deadline in the pending
 * list, may move the counter there itself, blocks until woken or due, and then leaves the list.
 * Moving the counter notifies the pending waiters, and each tests its own deadline again. mutex_
 * guards the mode, settings, list and records and is taken before a waiter's mutex, never while
 * one is held; the counter is atomic so that a blocked thread can test it without mutex_.
 */
#include "platform/time/simulated_clock.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <limits>

#include "platform/time/waiter.h"

namespace tovrik {
namespace {

constexpr std::uint64_t NO_DEADLINE = std::numeric_limits<std::uint64_t>::max();

}  // namespace

SimulatedClock::SimulatedClock(Mode mode, std::uint32_t startTick,
                               std::chrono::system_clock::time_point startTime)
    : mode_(mode), startTick_(startTick), startTime_(startTime) {}

std::uint32_t SimulatedClock::TickCount() {
  // The sum is cut to 32 bits and wraps like a real tick count: start 0xFFFFFFF0 plus 32 ms gives
  // 0x10.
  return static_cast<std::uint32_t>(startTick_ + elapsed_.load());
}

std::chrono::system_clock::time_point SimulatedClock::Now() {
  return startTime_ + std::chrono::milliseconds(elapsed_.load());
}

void SimulatedClock::Block(Waiter& waiter, std::uint32_t timeoutMs) {
  const std::uint64_t deadline = Begin(waiter, timeoutMs);
  // Runs before the waiter's mutex is taken, because moving time locks that same mutex to notify
  // this wait, and it is not recursive.
  AutoAdvance(waiter, deadline);
  {
    std::unique_lock lock(waiter.Mutex());
    waiter.Condition().wait(lock, [&] { return waiter.IsWokenLocked() || IsDue(deadline); });
  }
  End(waiter);
}

std::optional<short> SimulatedClock::BlockOnFd(Waiter& waiter, int fd, short events,
                                               std::uint32_t timeoutMs) {
  const std::uint64_t deadline = Begin(waiter, timeoutMs);
  pollfd fds[2] = {{fd, events, 0}, {waiter.WakeFd(), POLLIN, 0}};
  const nfds_t count = waiter.WakeFd() >= 0 ? 2 : 1;
  // Real time per poll: a grace of 10 ms and a time-out of 3 give 3. The 64-bit comparison keeps a
  // large time-out from turning negative.
  const int pollMs = static_cast<int>(std::min<std::int64_t>(FdGrace().count(), timeoutMs));
  bool graceOver = false;
  std::optional<short> result = 0;
  // Simulated time can move without making a descriptor readable, so the poll runs in slices, with
  // the wake flag and deadline checked between them.
  while (!waiter.IsWoken()) {
    if (poll(fds, count, pollMs) < 0 && errno != EINTR) {
      result = std::nullopt;
      break;
    }
    if (fds[0].revents != 0) {
      result = fds[0].revents;
      break;
    }
    // Time moves only after a first poll without data, so data already there wins over the
    // time-out.
    if (!graceOver) AutoAdvance(waiter, deadline);
    graceOver = true;
    if (IsDue(deadline)) break;
  }
  End(waiter);
  return result;
}

void SimulatedClock::SetMode(Mode mode) {
  std::lock_guard lock(mutex_);
  mode_ = mode;
}

void SimulatedClock::SetRecordWaits(bool record) {
  std::lock_guard lock(mutex_);
  recordWaits_ = record;
}

void SimulatedClock::SetFdGrace(std::chrono::milliseconds grace) {
  std::lock_guard lock(mutex_);
  fdGrace_ = grace;
}

std::chrono::milliseconds SimulatedClock::FdGrace() {
  std::lock_guard lock(mutex_);
  return fdGrace_;
}

void SimulatedClock::Advance(std::uint32_t ms) {
  std::lock_guard lock(mutex_);
  MoveToLocked(elapsed_.load() + ms);
}

bool SimulatedClock::AdvanceToNextDeadline() {
  std::lock_guard lock(mutex_);
  std::uint64_t earliest = NO_DEADLINE;
  for (const Pending& pending : pending_) earliest = std::min(earliest, pending.deadline);
  // Waits without a time-out carry NO_DEADLINE and cannot move time; with deadlines 500 and 800 it
  // goes to 500.
  if (earliest == NO_DEADLINE) return false;
  MoveToLocked(earliest);
  return true;
}

bool SimulatedClock::AwaitBlockedWaiters(std::size_t count, std::chrono::milliseconds realTimeout) {
  std::unique_lock lock(mutex_);
  return blockedChanged_.wait_for(lock, realTimeout, [&] { return pending_.size() >= count; });
}

std::vector<SimulatedClock::RecordedWait> SimulatedClock::Waits() {
  std::lock_guard lock(mutex_);
  return waits_;
}

std::uint64_t SimulatedClock::Begin(Waiter& waiter, std::uint32_t timeoutMs) {
  std::lock_guard lock(mutex_);
  if (recordWaits_) waits_.push_back({TickCount(), timeoutMs});
  const std::uint64_t deadline =
      timeoutMs == INFINITE_WAIT_MS ? NO_DEADLINE : elapsed_.load() + timeoutMs;
  pending_.push_back({&waiter, deadline});
  blockedChanged_.notify_all();
  return deadline;
}

void SimulatedClock::AutoAdvance(Waiter& waiter, std::uint64_t deadline) {
  std::lock_guard lock(mutex_);
  // A waiter already woken leaves time where it is; otherwise an event set just before the block
  // would cost the whole time-out.
  if (mode_ == Mode::AutoAdvance && deadline != NO_DEADLINE && !waiter.IsWoken()) {
    MoveToLocked(deadline);
  }
}

void SimulatedClock::End(Waiter& waiter) {
  std::lock_guard lock(mutex_);
  // The entry must go before the wait returns, as the list holds a bare pointer to the waiter.
  std::erase_if(pending_, [&](const Pending& pending) { return pending.waiter == &waiter; });
  blockedChanged_.notify_all();
}

void SimulatedClock::MoveToLocked(std::uint64_t elapsed) {
  if (elapsed <= elapsed_.load()) return;
  elapsed_.store(elapsed);
  for (const Pending& pending : pending_) {
    // Holding the waiter's mutex keeps the notification from falling between its deadline test and
    // its sleep, where it would be lost.
    std::lock_guard wake(pending.waiter->Mutex());
    pending.waiter->Condition().notify_all();
  }
}

}  // namespace tovrik
