#pragma once

#include <string>

namespace tovrik {

// The lock held by the running instance: flock on a file, which the kernel
// releases when the process ends, so a crashed instance leaves no stale lock.
class InstanceLock {
 public:
  enum class Result { Acquired, HeldElsewhere, Failed };

  explicit InstanceLock(std::string path);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // Failed leaves errno set.
  Result TryAcquire();

 private:
  std::string path_;
  int fd_ = -1;
};

}  // namespace tovrik
