/*
 * Replaces the global operator new and delete so that benchmarks can count heap allocations, print
 * where they come from and find blocks that stay live. Each new raises the counters and, when
 * tracking is on, records the block with its call stack; each delete takes the block out again
 * before freeing it. The bench functions switch these modes, mostly when an environment variable
 * asks, and print to standard error. Code reached from the operators must not use operator new
 * itself, which is why it relies on malloc, fixed buffers and per-thread guards.
 */
#include "support/AllocCounter.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"  // the counting operator new uses malloc

namespace {
// Process-wide and only ever raised. Relaxed order is enough, because the counters guard no other
// data.
std::atomic<long> gAllocations{0};
// The calling thread's share of the count, free of what other threads allocate meanwhile. It needs
// no atomic.
thread_local long tAllocations = 0;
std::atomic<long> gFrees{0};
// Tracing for this thread alone; gTraceAll does the same for all threads.
thread_local bool tTrace = false;
std::atomic<bool> gTraceAll{false};
// Set while a trace is being printed, so an allocation made by the backtrace calls does not start
// another trace without end.
thread_local bool tInTrace = false;

// Prints the size and up to 24 frames of the current call stack. It formats into a stack buffer
// and uses write() on descriptor 2, since buffered output could allocate.
void trace(std::size_t n) noexcept {
    if (!(tTrace || gTraceAll.load(std::memory_order_relaxed)) || tInTrace) return;
    tInTrace = true;
    void* frames[24];
    const int depth = ::backtrace(frames, 24);
    char line[64];
    const int len = __builtin_snprintf(line, sizeof line, "-- allocation of %zu bytes\n", n);
    if (len > 0) (void)!::write(2, line, static_cast<std::size_t>(len));
    ::backtrace_symbols_fd(frames, depth, 2);
    tInTrace = false;
}

// The live-block tracker: an open-addressed table of live blocks (linear probing, deletion by shifting
// back) and a table of the distinct call stacks they came from, both in malloc'd room so that recording
// never re-enters operator new. One lock for all threads: it is a tool for finding growth, not for timing.
constexpr std::size_t kBlockSlots = std::size_t{1} << 22;
// Both table sizes are powers of two, so that a mask with size - 1 wraps a probe from the last
// slot to slot 0.
constexpr std::size_t kStackSlots = std::size_t{1} << 16;
constexpr int kStackDepth = 32;
// A null p marks a free slot; stack is the index of the call stack in gStacks.
struct LiveBlock {
    void* p;
    std::uint32_t stack;
};
// A depth of 0 marks a free slot. live falls when blocks are freed, but bytes only grows: it is
// the total ever recorded from this stack.
struct Stack {
    std::uint64_t hash;
    long live;
    std::size_t bytes;
    int depth;
    void* frames[kStackDepth];
};
LiveBlock* gBlocks = nullptr;
Stack* gStacks = nullptr;
long* gCounted = nullptr;  // each stack's live blocks when they were counted (the growth report)
// Governs recording only. Blocks already in the table are still taken out on delete while this is
// off.
std::atomic<bool> gTracking{false};
// Guards both tables and the counted values. It is a spin lock that cannot be taken twice by one
// thread, so nothing done under it may record or forget a block.
std::atomic_flag gTrackLock = ATOMIC_FLAG_INIT;
thread_local bool tInTrack = false;

struct TrackLock {
    TrackLock() {
        while (gTrackLock.test_and_set(std::memory_order_acquire)) {
        }
    }
    ~TrackLock() { gTrackLock.clear(std::memory_order_release); }
};

// Drops the four lowest address bits, spreads the rest by a multiplication and keeps the top 22
// bits, which gives 0 to 4194303. The 22 must match the shift in kBlockSlots.
std::size_t slotOf(const void* p) {
    return (reinterpret_cast<std::uintptr_t>(p) >> 4) * 0x9E3779B97F4A7C15ull >> (64 - 22);
}

// Files a new block under its call stack. The backtrace and hash are done before the lock is
// taken, to hold it briefly, and tInTrack keeps allocations made by the backtrace from being
// recorded in turn.
void recordBlock(void* p, std::size_t n) noexcept {
    if (!gTracking.load(std::memory_order_relaxed) || tInTrack || p == nullptr) return;
    tInTrack = true;
    void* frames[kStackDepth];
    const int depth = ::backtrace(frames, kStackDepth);
    std::uint64_t hash = 1469598103934665603ull;
    // Starts at 1 because frame 0 lies in this function and says nothing about the caller.
    for (int i = 1; i < depth; ++i)
        hash = (hash ^ reinterpret_cast<std::uintptr_t>(frames[i])) * 1099511628211ull;
    {
        TrackLock lock;
        // Probing stops at the stack's own slot or at the first free one. Stacks are told apart by
        // hash alone, without comparing frames. Stack slots are never given back, so an index kept
        // in a block stays valid.
        std::size_t s = hash & (kStackSlots - 1);
        while (gStacks[s].depth != 0 && gStacks[s].hash != hash) s = (s + 1) & (kStackSlots - 1);
        if (gStacks[s].depth == 0) {
            gStacks[s].hash = hash;
            gStacks[s].depth = depth;
            std::memcpy(gStacks[s].frames, frames, sizeof(void*) * static_cast<std::size_t>(depth));
        }
        ++gStacks[s].live;
        gStacks[s].bytes += n;
        std::size_t b = slotOf(p);
        while (gBlocks[b].p != nullptr) b = (b + 1) & (kBlockSlots - 1);
        // A block's slot is the first free one from its home on, which is the property that
        // forgetBlock has to preserve.
        gBlocks[b] = LiveBlock{p, static_cast<std::uint32_t>(s)};
    }
    tInTrack = false;
}

// Takes a block out of the table, whether or not recording is on just now. A block allocated while
// tracking was off is not found: the probe meets a free slot and the function returns with no
// count changed.
void forgetBlock(void* p) noexcept {
    if (gBlocks == nullptr) return;
    TrackLock lock;
    std::size_t b = slotOf(p);
    while (gBlocks[b].p != nullptr && gBlocks[b].p != p) b = (b + 1) & (kBlockSlots - 1);
    if (gBlocks[b].p == nullptr) return;
    --gStacks[gBlocks[b].stack].live;
    // Shifts the entries after the hole back, so that every probe still finds its block.
    std::size_t hole = b;
    for (std::size_t next = (b + 1) & (kBlockSlots - 1); gBlocks[next].p != nullptr;
         next = (next + 1) & (kBlockSlots - 1)) {
        const std::size_t home = slotOf(gBlocks[next].p);
        // True when the entry's home lies after the hole and no later than its present slot, so a
        // probe for it never crosses the hole. With the hole at 5 and an entry at 7, home 6 stays
        // and home 5 moves into the hole. The second form covers a run that wraps: with the hole
        // at 4194303 and an entry at 0, home 0 stays and home 4194303 moves.
        const bool between = hole <= next ? (home > hole && home <= next) : (home > hole || home <= next);
        if (between) continue;
        gBlocks[hole] = gBlocks[next];
        // The moved entry leaves a new hole, which the rest of the run is checked against.
        hole = next;
    }
    gBlocks[hole].p = nullptr;
}

// Common end of the delete operators. A null pointer is not counted as a free. The block is
// forgotten before std::free, because afterwards another thread could be given the same address
// and record it, and the late removal would hit that new entry.
void release(void* p) noexcept {
    if (p == nullptr) return;
    gFrees.fetch_add(1, std::memory_order_relaxed);
    forgetBlock(p);
    std::free(p);
}
}  // namespace

// The variable is read once, at the first call, and only its first character counts: "1" turns it
// on, "0" or an unset variable does not.
bool bench::liveBlockTrackingAsked() {
    static const bool asked = [] {
        const char* v = std::getenv("VELMOR_BENCH_TRACE_LIVE");
        return v != nullptr && v[0] == '1';
    }();
    return asked;
}

// The first switch-on makes the tables, and they are kept for the rest of the process, so tracking
// can be paused and resumed without losing blocks. The early backtrace gets its one-time loading
// done before recording starts.
void bench::trackLiveBlocks(bool on) {
    if (on && gBlocks == nullptr) {
        void* warm[2];
        ::backtrace(warm, 2);
        // Zeroed memory is what makes all slots free. On a 64-bit build the blocks take 4194304 x
        // 16 bytes, or 64 MiB, and the stacks 65536 x 288 bytes, or 18 MiB.
        gBlocks = static_cast<LiveBlock*>(std::calloc(kBlockSlots, sizeof(LiveBlock)));
        gStacks = static_cast<Stack*>(std::calloc(kStackSlots, sizeof(Stack)));
    }
    gTracking.store(on && gBlocks != nullptr, std::memory_order_relaxed);
}

// Prints a total and then the stacks with the most live blocks, at most as many as asked for. With
// 0 or less only the total line appears. Without tables it prints nothing.
void bench::reportLiveBlocks(int stacks) {
    if (gStacks == nullptr) return;
    // Recording is off while the report holds the lock: an allocation made by the printing would
    // otherwise try to take the same lock and spin forever. The earlier setting is put back at the
    // end.
    const bool was = gTracking.exchange(false);
    auto* order = static_cast<std::uint32_t*>(std::malloc(sizeof(std::uint32_t) * kStackSlots));
    std::size_t count = 0;
    long total = 0;
    {
        TrackLock lock;
        for (std::size_t s = 0; s < kStackSlots; ++s)
            if (gStacks[s].depth != 0 && gStacks[s].live > 0) {
                order[count++] = static_cast<std::uint32_t>(s);
                total += gStacks[s].live;
            }
        std::sort(order, order + count,
                  [](std::uint32_t a, std::uint32_t b) { return gStacks[a].live > gStacks[b].live; });
        char line[128];
        int len = __builtin_snprintf(line, sizeof line, "== %ld blocks still live from %zu call stacks\n",
                                     total, count);
        if (len > 0) (void)!::write(2, line, static_cast<std::size_t>(len));
        for (std::size_t i = 0; i < count && static_cast<int>(i) < stacks; ++i) {
            const Stack& st = gStacks[order[i]];
            len = __builtin_snprintf(line, sizeof line, "-- %ld live blocks (%zu bytes allocated there)\n",
                                     st.live, st.bytes);
            if (len > 0) (void)!::write(2, line, static_cast<std::size_t>(len));
            ::backtrace_symbols_fd(const_cast<void* const*>(st.frames), st.depth, 2);
        }
    }
    std::free(order);
    gTracking.store(was);
}

bool bench::liveGrowthTrackingAsked() {
    static const bool asked = [] {
        const char* v = std::getenv("VELMOR_BENCH_TRACE_GROWTH");
        return v != nullptr && v[0] == '1';
    }();
    return asked;
}

// Keeps each stack's present live count as the base for reportLiveBlockGrowth. A later call
// overwrites the base. The room comes from calloc, which does not pass through operator new and so
// can be asked for under the lock.
void bench::countLiveBlocksByStack() {
    if (gStacks == nullptr) return;
    TrackLock lock;
    if (gCounted == nullptr) gCounted = static_cast<long*>(std::calloc(kStackSlots, sizeof(long)));
    if (gCounted == nullptr) return;
    for (std::size_t s = 0; s < kStackSlots; ++s) gCounted[s] = gStacks[s].live;
}

// Compares live counts with those kept by countLiveBlocksByStack and does nothing if that has not
// run. The 300 s in the printed text is fixed wording, as no clock is read here, so the counting
// call has to be made at that moment.
void bench::reportLiveBlockGrowth(int stacks) {
    if (gStacks == nullptr || gCounted == nullptr) return;
    const bool was = gTracking.exchange(false);
    auto* order = static_cast<std::uint32_t*>(std::malloc(sizeof(std::uint32_t) * kStackSlots));
    if (order == nullptr) {
        gTracking.store(was);
        return;
    }
    std::size_t count = 0;
    long total = 0;
    {
        TrackLock lock;
        // A stack first seen after the count has a base of 0, so all its live blocks are growth. A
        // base of 40 with 55 live now gives 15.
        auto grown = [](std::uint32_t s) { return gStacks[s].live - gCounted[s]; };
        for (std::size_t s = 0; s < kStackSlots; ++s)
            if (gStacks[s].depth != 0 && grown(static_cast<std::uint32_t>(s)) != 0) {
                // Stacks that shrank are kept too: growths of 15 and -5 make a total of 10 over
                // two stacks. The sort puts the shrunken ones last.
                order[count++] = static_cast<std::uint32_t>(s);
                total += grown(static_cast<std::uint32_t>(s));
            }
        std::sort(order, order + count,
                  [&](std::uint32_t a, std::uint32_t b) { return grown(a) > grown(b); });
        char line[128];
        int len = __builtin_snprintf(
            line, sizeof line, "== %ld live blocks grown from 300 s over %zu call stacks\n", total, count);
        if (len > 0) (void)!::write(2, line, static_cast<std::size_t>(len));
        for (std::size_t i = 0; i < count && static_cast<int>(i) < stacks; ++i) {
            const Stack& st = gStacks[order[i]];
            len = __builtin_snprintf(line, sizeof line, "-- %ld live blocks grown (%ld live at 300 s)\n",
                                     grown(order[i]), gCounted[order[i]]);
            if (len > 0) (void)!::write(2, line, static_cast<std::size_t>(len));
            ::backtrace_symbols_fd(const_cast<void* const*>(st.frames), st.depth, 2);
        }
    }
    std::free(order);
    gTracking.store(was);
}

long bench::allocationCount() {
    return gAllocations.load(std::memory_order_relaxed);
}

long bench::threadAllocationCount() {
    return tAllocations;
}

// Switches tracing for the calling thread, and for all threads when VELMOR_BENCH_TRACE_ALL begins
// with 1. The flag is set after the warm-up call, so the unwinder's own allocations are not
// printed.
void bench::traceAllocations(bool on) {
    if (on) {
        void* warm[2];
        ::backtrace(warm, 2);  // its first call loads the unwinder, which allocates
    }
    tTrace = on;
    static const bool allThreads = [] {
        const char* v = std::getenv("VELMOR_BENCH_TRACE_ALL");
        return v != nullptr && v[0] == '1';
    }();
    if (allThreads) gTraceAll.store(on, std::memory_order_relaxed);
}

// Meant to bracket a measured pass, with true before it and false after. Allocation tracing and
// the perf switch are independent; without their variables both are skipped.
void bench::traceAllocationsIfAsked(bool on) {
    static const bool asked = [] {
        const char* v = std::getenv("VELMOR_BENCH_TRACE_ALLOCS");
        return v != nullptr && v[0] == '1';
    }();
    if (asked) traceAllocations(on);
    // A profile of the measured passes alone: `perf record --control fifo:CTL,ACK --delay=-1` starts
    // with its counters off, and the passes switch them on and off through the same fifos, waiting for
    // perf's answer so that no sample of the set-up between passes counts. Setting up and tearing down
    // a scene otherwise outweighs the frames in a whole-process profile.
    static const int perfControl = [] {
        // Opened once and kept open for the process. An unset or empty path gives -1, which skips
        // the perf part altogether.
        const char* path = std::getenv("VELMOR_BENCH_PERF_CTL");
        return path != nullptr && path[0] != '\0' ? ::open(path, O_WRONLY | O_CLOEXEC) : -1;
    }();
    static const int perfAnswer = [] {
        const char* path = std::getenv("VELMOR_BENCH_PERF_ACK");
        return path != nullptr && path[0] != '\0' ? ::open(path, O_RDONLY | O_CLOEXEC) : -1;
    }();
    if (perfControl >= 0) {
        // The length sent is sizeof minus 1, so the closing zero byte stays out of the fifo.
        static constexpr char kEnable[] = "enable\n";
        static constexpr char kDisable[] = "disable\n";
        if (on)
            (void)!::write(perfControl, kEnable, sizeof kEnable - 1);
        else
            (void)!::write(perfControl, kDisable, sizeof kDisable - 1);
        if (perfAnswer >= 0) {
            // The read blocks until perf has answered. Its content is not looked at, only its
            // arrival matters.
            char answer[8];
            (void)!::read(perfAnswer, answer, sizeof answer);
        }
    }
}

// Writes a pass's start and end as raw steady-clock counts, so they can be matched with other
// records made on that clock. Two 64-bit numbers with the text need at most 47 characters, well
// inside the buffer.
void bench::reportPassIfAsked(std::chrono::steady_clock::time_point t0, std::chrono::steady_clock::time_point t1) {
    static const bool asked = [] {
        const char* v = std::getenv("VELMOR_BENCH_PASS_TIMES");
        return v != nullptr && v[0] == '1';
    }();
    if (!asked) return;
    char line[80];
    const int len = __builtin_snprintf(line, sizeof line, "pass %lld %lld\n",
                                       static_cast<long long>(t0.time_since_epoch().count()),
                                       static_cast<long long>(t1.time_since_epoch().count()));
    if (len > 0) (void)!::write(2, line, static_cast<std::size_t>(len));
}

// Allocations less frees. The two counters are read one after the other, so the figure is exact
// only while no other thread allocates or frees.
long bench::liveAllocationCount() {
    return gAllocations.load(std::memory_order_relaxed) - gFrees.load(std::memory_order_relaxed);
}

// The array form reaches this one through the library's default operator new[]. A request for 0
// bytes becomes 1, so that a null from malloc can only mean failure. The attempt is counted before
// malloc, so a failed one counts as well.
void* operator new(std::size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    ++tAllocations;
    trace(n);
    if (void* p = std::malloc(n ? n : 1)) {
        recordBlock(p, n);
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    release(p);
}
// The size is not needed, since free() knows its block. Both forms go through release() so that
// the free count and the table stay right.
void operator delete(void* p, std::size_t) noexcept {
    release(p);
}
// The nothrow form (std::stable_sort's temporary buffer) comes here too: left to the library's, its
// blocks would be counted nowhere and freed above with a sanitizer's mismatch.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    // Counts as the throwing form does but prints no trace. On failure the null is returned to the
    // caller, and recordBlock passes over it.
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    ++tAllocations;
    void* p = std::malloc(n ? n : 1);
    recordBlock(p, n);
    return p;
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    release(p);
}
