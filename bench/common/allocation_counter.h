#pragma once

#include <atomic>
#include <cstddef>

namespace tovrik {

// Counts every global operator new of the program it is linked into (the
// replacement lives in allocation_counter.cpp), so a benchmark can report how
// many heap allocations one operation makes.
std::size_t AllocationCount();

}  // namespace tovrik
