#pragma once

#include <cstddef>

namespace tovrik::sim {

// Makes every thread allocate from one heap, so LiveHeapBytes sees them all.
// Call before the threads start.
void CountHeapOfAllThreads();

// Bytes of heap blocks in use by the whole program.
std::size_t LiveHeapBytes();

}  // namespace tovrik::sim
