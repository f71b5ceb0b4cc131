#pragma once
// Counts heap allocations made by the whole benchmark binary (the global operator new is
// replaced in AllocationCounter.cpp), so a benchmark can report allocations per frame.

#include <cstdint>

namespace bench {

/// Allocations since the program started.
uint64_t allocationCount();

/// Allocations made between construction and `count()`.
class AllocationScope {
public:
    AllocationScope() : start_(allocationCount()) {}
    uint64_t count() const { return allocationCount() - start_; }

private:
    uint64_t start_;
};

}  // namespace bench
