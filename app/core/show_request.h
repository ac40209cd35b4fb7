#pragma once

#include <chrono>
#include <string>

namespace tovrik {

struct ShowRequestResult {
  bool shown = false;
  std::string problem;  // why not, when not shown
};

// A later start asks the instance listening at `socketPath` to show its
// window. Tries again while nothing listens yet (the first start may be
// between its lock and its socket) until `timeout` has passed.
ShowRequestResult AskToShow(const std::string& socketPath, std::chrono::milliseconds timeout);

}  // namespace tovrik
