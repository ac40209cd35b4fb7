/*
 * Carries out waits in the machine's own time. A plain wait sleeps on the waiter's condition
 * variable, a descriptor wait in poll on the descriptor and the waiter's wake descriptor together.
 * Neither says whether a wake-up or the time-out ended it; the caller finds out by checking its
 * events and remaining time again.
 */
#include "platform/time/real_clock.h"

#include <poll.h>

#include <cerrno>

#include <algorithm>

#include "platform/time/waiter.h"

namespace tovrik {
namespace {

// Without a wake fd a woken fd wait is noticed within this time.
constexpr std::uint32_t UNWAKEABLE_POLL_SLICE_MS = 100;

int PollTimeout(std::uint32_t timeoutMs) {
  if (timeoutMs == INFINITE_WAIT_MS) return -1;
  // poll takes a signed int and reads a negative one as no limit, so 0x80000000 is cut to
  // 0x7FFFFFFF.
  return static_cast<int>(std::min<std::uint32_t>(timeoutMs, 0x7FFFFFFF));
}

}  // namespace

std::uint32_t RealClock::TickCount() {
  const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
  // Keeps the low 32 bits, so the count wraps after about 49.7 days.
  return static_cast<std::uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count());
}

std::chrono::system_clock::time_point RealClock::Now() {
  return std::chrono::system_clock::now();
}

void RealClock::Block(Waiter& waiter, std::uint32_t timeoutMs) {
  std::unique_lock lock(waiter.Mutex());
  // Tested under the waiter's mutex before sleeping, so a wake-up that came earlier ends the wait
  // at once.
  const auto woken = [&waiter] { return waiter.IsWokenLocked(); };
  if (timeoutMs == INFINITE_WAIT_MS) {
    waiter.Condition().wait(lock, woken);
  } else {
    waiter.Condition().wait_for(lock, std::chrono::milliseconds(timeoutMs), woken);
  }
}

std::optional<short> RealClock::BlockOnFd(Waiter& waiter, int fd, short events,
                                          std::uint32_t timeoutMs) {
  pollfd fds[2] = {{fd, events, 0}, {waiter.WakeFd(), POLLIN, 0}};
  const bool wakeable = waiter.WakeFd() >= 0;
  if (!wakeable) timeoutMs = std::min(timeoutMs, UNWAKEABLE_POLL_SLICE_MS);
  if (poll(fds, wakeable ? 2 : 1, PollTimeout(timeoutMs)) < 0) {
    if (errno == EINTR) return 0;  // the caller re-checks and waits on
    return std::nullopt;
  }
  return fds[0].revents;
}

}  // namespace tovrik
