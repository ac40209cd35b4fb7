#pragma once

#include <condition_variable>
#include <mutex>

namespace tovrik {

// The wake-up flag of one blocked thread. Events wake the waiters registered
// with them; a clock blocks on the waiter until it is woken or time is up.
// The eventfd lets a wait on a file descriptor be woken too.
// Use ThisThreadWaiter() rather than making one per wait.
class Waiter {
 public:
  Waiter();
  ~Waiter();
  Waiter(const Waiter&) = delete;
  Waiter& operator=(const Waiter&) = delete;

  void Wake();
  void Rearm();
  bool IsWoken();
  // Readable once woken; -1 when no eventfd could be made (poll then in short slices).
  int WakeFd() const { return wakeFd_; }

  std::mutex& Mutex() { return mutex_; }
  std::condition_variable& Condition() { return condition_; }
  // Only with Mutex() held.
  bool IsWokenLocked() const { return woken_; }

 private:
  std::mutex mutex_;
  std::condition_variable condition_;
  bool woken_ = false;
  int wakeFd_ = -1;
};

Waiter& ThisThreadWaiter();

}  // namespace tovrik
