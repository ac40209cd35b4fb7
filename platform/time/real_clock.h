#pragma once

#include "platform/time/clock.h"

namespace tovrik {

// The machine's monotonic clock for ticks and waits, its real-time clock for Now().
class RealClock : public Clock {
 public:
  std::uint32_t TickCount() override;
  std::chrono::system_clock::time_point Now() override;
  void Block(Waiter& waiter, std::uint32_t timeoutMs) override;
  std::optional<short> BlockOnFd(Waiter& waiter, int fd, short events,
                                 std::uint32_t timeoutMs) override;
};

}  // namespace tovrik
