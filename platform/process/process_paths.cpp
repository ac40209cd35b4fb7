/*
 * Resolves the running program's own path through procfs, turning a failed link read into an empty
 * string.
 */
#include "platform/process/process_paths.h"

#include <filesystem>
#include <system_error>

namespace tovrik {

std::string ExecutablePath() {
  std::error_code error;
  std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.string();
}

}  // namespace tovrik
