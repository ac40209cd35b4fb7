#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/time/clock.h"

namespace tovrik {

// A clock for tests. Simulated time starts at startTick / startTime and moves
// only forward:
//   AutoAdvance: a wait that is not satisfied at once moves time to its own
//     deadline (waits of other threads that fall due on the way end too), so
//     a thread runs through minutes of waits in milliseconds, deterministically.
//     Meant for one waiting thread (the GPS worker).
//   Manual: waits block until the test moves time with Advance or
//     AdvanceToNextDeadline, or until they are woken; AwaitBlockedWaiters lets
//     the test wait (really) until the worker sits in its wait.
// A wait on a file descriptor first polls the descriptor for real for a short
// grace (SetFdGrace); data written before the wait is therefore seen.
// Every wait is recorded (Waits) with its start tick and time-out.
class SimulatedClock : public Clock {
 public:
  enum class Mode { AutoAdvance, Manual };
  struct RecordedWait {
    std::uint32_t startTick;
    std::uint32_t timeoutMs;
  };

  explicit SimulatedClock(
      Mode mode = Mode::AutoAdvance, std::uint32_t startTick = 0,
      std::chrono::system_clock::time_point startTime = std::chrono::system_clock::now());

  std::uint32_t TickCount() override;
  std::chrono::system_clock::time_point Now() override;
  void Block(Waiter& waiter, std::uint32_t timeoutMs) override;
  std::optional<short> BlockOnFd(Waiter& waiter, int fd, short events,
                                 std::uint32_t timeoutMs) override;

  void SetMode(Mode mode);
  // Long runs turn the record of waits off, so it does not grow without end.
  void SetRecordWaits(bool record);
  void SetFdGrace(std::chrono::milliseconds grace);
  // Moves time forward by ms; waits due on the way end.
  void Advance(std::uint32_t ms);
  // Moves time to the earliest deadline of a blocked wait; false when none has one.
  bool AdvanceToNextDeadline();
  // Waits in real time until at least `count` waits are blocked; false on time-out.
  bool AwaitBlockedWaiters(std::size_t count, std::chrono::milliseconds realTimeout);
  std::vector<RecordedWait> Waits();

 private:
  struct Pending {
    Waiter* waiter;
    std::uint64_t deadline;
  };

  std::uint64_t Begin(Waiter& waiter, std::uint32_t timeoutMs);
  void AutoAdvance(Waiter& waiter, std::uint64_t deadline);
  void End(Waiter& waiter);
  std::chrono::milliseconds FdGrace();
  void MoveToLocked(std::uint64_t elapsed);
  bool IsDue(std::uint64_t deadline) const { return elapsed_.load() >= deadline; }

  std::mutex mutex_;
  std::condition_variable blockedChanged_;
  Mode mode_;
  const std::uint32_t startTick_;
  const std::chrono::system_clock::time_point startTime_;
  std::atomic<std::uint64_t> elapsed_{0};  // ms since start, written under mutex_
  std::chrono::milliseconds fdGrace_{10};
  bool recordWaits_ = true;
  std::vector<Pending> pending_;
  std::vector<RecordedWait> waits_;
};

}  // namespace tovrik
