#pragma once

#include <cstddef>

namespace tovrik::sim {

// Bytes held by the program's live C++ heap objects (operator new minus
// operator delete, in the allocator's usable sizes), over all threads.
std::size_t LiveHeapBytes();

}  // namespace tovrik::sim
