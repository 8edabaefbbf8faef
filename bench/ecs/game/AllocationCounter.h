#pragma once

#include <cstdint>

namespace doorzone::bench {

// Heap allocations (every operator new) made by this process so far; the benchmark replaces the global
// allocation functions to count them.
std::uint64_t AllocationCount();

}  // namespace doorzone::bench
