#pragma once

#include <string>

namespace tovrik {

// The folder the build puts the tovrik program in. A program running from
// there is a developer's build and keeps its store beside it; an installed
// copy runs from elsewhere.
std::string BuildTreeDirectory();

}  // namespace tovrik
