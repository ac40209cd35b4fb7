#pragma once

namespace tovrik {

// How many times the global operator new has run in this program so far.
long AllocationCount();

}  // namespace tovrik
