#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "app/core/channel_client.h"
#include "app/core/instance_lock.h"
#include "reminder/text_translation.h"

namespace tovrik {

// What a start that finds another instance but no answer says, a source text
// for TranslatedText: %1 why (the channel's problem).
inline constexpr const char* NO_ANSWER_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "Tovrik runs already but did not answer: %1.");
// The same for an instance that cannot be reached: %1 its socket, %2 why.
inline constexpr const char* UNREACHABLE_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "Tovrik runs already but cannot be reached at %1: %2.");

// Where the instance of `name` keeps its socket (the path) and its lock (the
// path and ".lock"): in the user's private runtime folder.
struct InstancePlace {
  std::string socketPath;
  std::string problem;  // empty when the folder is usable, else a sentence that says why not
};
InstancePlace FindInstancePlace(const std::string& name);

// What a process finds that wants to be the one writer of the store: the
// instance lock (no instance runs: this process is it until it lets go) or a
// connection to the instance that holds the lock.
struct InstanceReach {
  std::unique_ptr<InstanceLock> lock;
  std::optional<ChannelConnection> connection;
  std::string problem;  // neither: a sentence that says why, in the user's language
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
