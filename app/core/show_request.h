#pragma once

#include <chrono>
#include <string>

#include "app/core/channel_client.h"

namespace tovrik {

struct ShowRequestResult {
  bool shown = false;
  std::string problem;  // why not, when not shown
};

// A later start asks the instance it is connected to to show its window.
ShowRequestResult AskToShow(ChannelConnection& connection);
// The same at `socketPath`. Tries again while nothing listens yet (the first
// start may be between its lock and its socket) until `timeout` has passed.
ShowRequestResult AskToShow(const std::string& socketPath, std::chrono::milliseconds timeout);

}  // namespace tovrik
