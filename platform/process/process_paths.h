#pragma once

#include <string>

namespace tovrik {

// The full path of the running executable (from /proc/self/exe); empty when the
// system does not say.
std::string ExecutablePath();

// Whether this process may create files in `directory`.
bool IsWritableDirectory(const std::string& directory);

}  // namespace tovrik
