/*
 * Keeps a woken flag that a plain wait sees through the condition variable and a poll through an
 * eventfd. Flag and descriptor change under one mutex, and only the first wake after a rearm
 * writes to the descriptor.
 */
#include "platform/time/waiter.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

namespace tovrik {

Waiter::Waiter() : wakeFd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

Waiter::~Waiter() {
  if (wakeFd_ >= 0) close(wakeFd_);
}

void Waiter::Wake() {
  std::lock_guard lock(mutex_);
  if (!woken_ && wakeFd_ >= 0) {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(wakeFd_, &one, sizeof one);
  }
  woken_ = true;
  condition_.notify_all();
}

void Waiter::Rearm() {
  std::lock_guard lock(mutex_);
  // The read sets the eventfd's count back to zero; otherwise the next poll would return at once.
  if (woken_ && wakeFd_ >= 0) {
    std::uint64_t count = 0;
    [[maybe_unused]] const ssize_t got = read(wakeFd_, &count, sizeof count);
  }
  woken_ = false;
}

bool Waiter::IsWoken() {
  std::lock_guard lock(mutex_);
  return woken_;
}

Waiter& ThisThreadWaiter() {
  thread_local Waiter waiter;
  return waiter;
}

}  // namespace tovrik
