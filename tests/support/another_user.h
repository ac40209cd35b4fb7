#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <string>

namespace tovrik::testing_support {

// A uid that owns nothing on the machine. Only root may hand a file to it, so
// the tests of another user's files skip when run as anyone else.
inline constexpr uid_t ANOTHER_USER = 4242;
inline constexpr const char* NOT_ROOT = "only root can hand a folder to another user";

inline bool CanHandToAnotherUser() { return geteuid() == 0; }

inline bool HandToAnotherUser(const std::string& path) {
  return chown(path.c_str(), ANOTHER_USER, ANOTHER_USER) == 0;
}

}  // namespace tovrik::testing_support
