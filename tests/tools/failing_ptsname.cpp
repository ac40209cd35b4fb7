// Preloaded into tovrik-replay by its test: no pseudo-terminal's name can be
// learnt, as when the device is not what it seems.

#include <errno.h>
#include <stddef.h>

extern "C" char* ptsname(int) {
  errno = ENOTTY;
  return nullptr;
}

extern "C" int ptsname_r(int, char*, size_t) {
  errno = ENOTTY;
  return ENOTTY;
}
