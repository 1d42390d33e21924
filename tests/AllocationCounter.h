#pragma once

#include <cstdint>

/// Counts the program's heap allocations. Linking AllocationCounter.cpp replaces the global
/// operator new and delete, so only the programs that measure allocations link it: in the other
/// suites it would hide the sanitizers' new/delete checks.
namespace AllocationCounter {

/// Allocations made since the program started.
int64_t Count();

}  // namespace AllocationCounter
