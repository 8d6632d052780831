#pragma once
// Counts heap allocations made through the global operator new, for benchmarks that must show zero
// allocations in steady state. The bench executable replaces operator new once, here; no other bench
// file may replace it.
#include <chrono>

namespace bench {

// Allocations since the process started.
long allocationCount();
// Allocations made by the calling thread since it started (worker and server threads excluded).
long threadAllocationCount();
// Blocks allocated and not yet freed: flat over a stretch of play when memory does not grow.
long liveAllocationCount();
// While on, each allocation of the calling thread prints its call stack to stderr (finding the one block
// a frame still makes: symbolise the addresses with addr2line).
void traceAllocations(bool on);
// The same, only when the environment asks for it (VELMOR_BENCH_TRACE_ALLOCS=1): the measured passes of
// the zero-allocation benchmarks call it around each pass. With VELMOR_BENCH_TRACE_ALL=1 as well, every
// thread's allocations print while a pass traces: the counts are the whole process's, so a block a
// worker thread makes during a pass (a transfer's, a writer's) counts in it too.
void traceAllocationsIfAsked(bool on);
// With VELMOR_BENCH_PASS_TIMES=1, prints each measured pass's start and end on the steady clock ("pass
// T0 T1", nanoseconds) to stderr: with `perf record -k CLOCK_MONOTONIC` the samples of the slowest
// passes can be told from the rest.
void reportPassIfAsked(std::chrono::steady_clock::time_point t0, std::chrono::steady_clock::time_point t1);

// Finding what a long session grows by: while tracking is on, every block allocated (on any thread) is
// recorded with its call stack until it is freed; reportLiveBlocks prints the call stacks of the blocks
// still live, the most common first (symbolise the addresses with addr2line). Only when the environment
// asks for it (VELMOR_BENCH_TRACE_LIVE=1): the headless benchmarks track from 300 s to their end.
bool liveBlockTrackingAsked();
void trackLiveBlocks(bool on);
void reportLiveBlocks(int stacks);
// What the figure grows by, stack by stack (VELMOR_BENCH_TRACE_GROWTH=1; not together with the above):
// the headless benchmarks track from 60 s, count the live blocks of each call stack at 300 s and print
// at the end every stack whose count changed, the most grown first. Most blocks made after 300 s and
// still live replace one of their kind made before (a run's route, a screen's rows): those cancel out
// here. Blocks made before 60 s are not seen, so their frees are missing from the printed total.
bool liveGrowthTrackingAsked();
void countLiveBlocksByStack();
void reportLiveBlockGrowth(int stacks);

}  // namespace bench
