/*
 * Wraps a non-blocking flock whose descriptor stays open between tries and is closed, releasing
 * the lock, by the destructor.
 */
#include "app/core/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace tovrik {

InstanceLock::InstanceLock(std::string path) : path_(std::move(path)) {}

InstanceLock::~InstanceLock() {
  // The file itself stays: deleting it could let two processes lock different files under one
  // path.
  if (fd_ >= 0) close(fd_);
}

InstanceLock::Result InstanceLock::TryAcquire() {
  if (fd_ < 0) fd_ = open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd_ < 0) return Result::Failed;
  if (flock(fd_, LOCK_EX | LOCK_NB) == 0) return Result::Acquired;
  return errno == EWOULDBLOCK ? Result::HeldElsewhere : Result::Failed;
}

}  // namespace tovrik
