#include "tools/sim/live_heap.h"

#include <malloc.h>

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
// Of the sanitizer runtime's interface (sanitizer/allocator_interface.h,
// which not every compiler installs).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace tovrik::sim {

#if defined(__SANITIZE_ADDRESS__)

// The sanitizer's allocator counts for every thread.
void CountHeapOfAllThreads() {}
std::size_t LiveHeapBytes() { return __sanitizer_get_current_allocated_bytes(); }

#else

// glibc's statistics cover the main arena only; with one arena that is all.
void CountHeapOfAllThreads() { mallopt(M_ARENA_MAX, 1); }

std::size_t LiveHeapBytes() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

#endif

}  // namespace tovrik::sim
