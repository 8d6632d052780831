#pragma once
// Counts heap allocations made through the global operator new, for benchmarks that must show zero
// allocations in steady state. The bench executable replaces operator new once, here; no other bench
// file may replace it.
namespace bench {

// Allocations since the process started.
long allocationCount();
// Allocations made by the calling thread since it started (worker and server threads excluded).
long threadAllocationCount();
// Blocks allocated and not yet freed: flat over a stretch of play when memory does not grow.
long liveAllocationCount();

}  // namespace bench
