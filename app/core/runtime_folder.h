#pragma once

#include <string>

namespace tovrik {

// The folder of the single instance's lock and socket: $XDG_RUNTIME_DIR, or
// without it <temp>/runtime-<user>, made 0700 when missing. Another user who
// could place a socket there would receive our requests, so the folder must
// be a real folder (not a link) of this user that no one else may write.
struct RuntimeFolder {
  std::string path;
  std::string problem;  // empty when usable, else what is wrong with `path`
};

RuntimeFolder FindRuntimeFolder();

// Empty when `path` is a folder of this user that only this user can write;
// else what is wrong, in words for a message.
std::string PrivateFolderProblem(const std::string& path);

}  // namespace tovrik
