#pragma once

#include <string>

namespace tovrik {

// The full path of the running executable (from /proc/self/exe); empty when the
// system does not say.
std::string ExecutablePath();

}  // namespace tovrik
