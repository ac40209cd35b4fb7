#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "app/core/channel_client.h"
#include "app/core/instance_lock.h"

namespace tovrik {

// Where the instance of `name` keeps its socket (the path) and its lock (the
// path and ".lock"): in the user's private runtime folder.
struct InstancePlace {
  std::string socketPath;
  std::string problem;  // empty when the folder is usable
};
InstancePlace FindInstancePlace(const std::string& name);

// What a process finds that wants to be the one writer of the store: the
// instance lock (no instance runs: this process is it until it lets go) or a
// connection to the instance that holds the lock.
struct InstanceReach {
  std::unique_ptr<InstanceLock> lock;
  std::optional<ChannelConnection> connection;
  std::string problem;  // neither: why, in words that follow "Tovrik "
};

// Takes the lock, or connects to its holder. A holder that does not listen
// (yet) is an instance starting, or a command at work that will let go: both
// are tried again until `timeout` has passed.
InstanceReach ReachOrLock(const std::string& socketPath, std::chrono::milliseconds timeout);

// Connects, trying again while nothing listens yet; `problem` says why not.
std::optional<ChannelConnection> ConnectWhileStarting(const std::string& socketPath,
                                                      std::chrono::milliseconds timeout,
                                                      std::string& problem);

}  // namespace tovrik
