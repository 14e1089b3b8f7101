#pragma once

#include <cstdint>

// Heap allocations made by this thread through operator new, counted by the
// benchmark binary's own operator new.
namespace bench {

std::uint64_t allocationCount();
// Call stacks of this thread's allocations to standard error while on.
void traceAllocations(bool on);

}  // namespace bench
