/*
 * Finds the instance's socket path and settles who may act on it. ReachOrLock alternates between
 * trying the lock and connecting to its holder; ConnectWhileStarting only connects. Both share
 * PauseBeforeRetry, which judges the errno of the failed connect and stops at the deadline.
 */
#include "app/core/instance_reach.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "app/core/runtime_folder.h"

namespace tovrik {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds RETRY_PAUSE{50};

constexpr const char* FOLDER_UNUSABLE_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "Tovrik cannot use the folder %1 for its lock and socket: %2.");
constexpr const char* CANNOT_LOCK_TEXT = QT_TRANSLATE_NOOP("Tovrik", "Tovrik cannot lock %1: %2.");

// The errors of an instance still starting or busy: no socket file yet (ENOENT), a file nobody
// listens on (ECONNREFUSED), a full backlog (EAGAIN).
bool WorthRetrying(int error) {
  return error == ECONNREFUSED || error == ENOENT || error == EAGAIN;
}

std::chrono::milliseconds LeftUntil(SteadyClock::time_point end) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(end - SteadyClock::now());
}

// False, with `problem` set, when trying again is of no use or time is up.
bool PauseBeforeRetry(SteadyClock::time_point end, std::string& problem) {
  // Read first, since later calls may overwrite it; callers must put nothing between the failed
  // connect and this. With 40 ms left the 50 ms pause no longer fits, so it gives up at once.
  const int error = errno;
  if (!WorthRetrying(error) || SteadyClock::now() + RETRY_PAUSE >= end) {
    problem = std::strerror(error);
    return false;
  }
  std::this_thread::sleep_for(RETRY_PAUSE);
  return true;
}

}  // namespace

InstancePlace FindInstancePlace(const std::string& name) {
  const RuntimeFolder folder = FindRuntimeFolder();
  // The user id keeps users apart: name "demo" and id 1000 give "demo-1000" in the folder. The
  // path is filled in even when a problem is reported.
  InstancePlace place{folder.path + "/" + name + "-" + std::to_string(geteuid()), {}};
  if (!folder.problem.empty()) place.problem = TranslatedText(FOLDER_UNUSABLE_TEXT, {folder.path, folder.problem});
  return place;
}

InstanceReach ReachOrLock(const std::string& socketPath, std::chrono::milliseconds timeout) {
  const SteadyClock::time_point end = SteadyClock::now() + timeout;
  InstanceReach reach;
  reach.lock = std::make_unique<InstanceLock>(socketPath + ".lock");
  while (true) {
    // Tried anew each round, so a holder that lets go while we wait hands the lock to this
    // process.
    switch (reach.lock->TryAcquire()) {
      case InstanceLock::Result::Acquired: return reach;
      case InstanceLock::Result::Failed:
        reach.problem = TranslatedText(CANNOT_LOCK_TEXT, {socketPath + ".lock", std::strerror(errno)});
        reach.lock.reset();
        return reach;
      case InstanceLock::Result::HeldElsewhere: break;
    }
    reach.connection = ChannelConnection::Connect(socketPath, LeftUntil(end));
    if (reach.connection) {
      // Not acquired, only open: dropped so that the caller finds either a lock or a connection,
      // never both.
      reach.lock.reset();
      return reach;
    }
    std::string why;
    if (!PauseBeforeRetry(end, why)) {
      reach.problem = TranslatedText(UNREACHABLE_TEXT, {socketPath, why});
      reach.lock.reset();
      return reach;
    }
  }
}

std::optional<ChannelConnection> ConnectWhileStarting(const std::string& socketPath,
                                                      std::chrono::milliseconds timeout,
                                                      std::string& problem) {
  const SteadyClock::time_point end = SteadyClock::now() + timeout;
  while (true) {
    std::optional<ChannelConnection> connection =
        ChannelConnection::Connect(socketPath, LeftUntil(end));
    // An empty result comes with `problem` set; on success `problem` is left as it was.
    if (connection || !PauseBeforeRetry(end, problem)) return connection;
  }
}

}  // namespace tovrik
