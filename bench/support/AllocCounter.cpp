#include "support/AllocCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include <execinfo.h>
#include <unistd.h>

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"  // the counting operator new uses malloc

namespace {
std::atomic<long> gAllocations{0};
thread_local long tAllocations = 0;
std::atomic<long> gFrees{0};
thread_local bool tTrace = false;
thread_local bool tInTrace = false;

void trace(std::size_t n) noexcept {
    if (!tTrace || tInTrace) return;
    tInTrace = true;
    void* frames[24];
    const int depth = ::backtrace(frames, 24);
    char line[64];
    const int len = __builtin_snprintf(line, sizeof line, "-- allocation of %zu bytes\n", n);
    if (len > 0) (void)!::write(2, line, static_cast<std::size_t>(len));
    ::backtrace_symbols_fd(frames, depth, 2);
    tInTrace = false;
}

void release(void* p) noexcept {
    if (p == nullptr) return;
    gFrees.fetch_add(1, std::memory_order_relaxed);
    std::free(p);
}
}  // namespace

long bench::allocationCount() {
    return gAllocations.load(std::memory_order_relaxed);
}

long bench::threadAllocationCount() {
    return tAllocations;
}

void bench::traceAllocations(bool on) {
    if (on) {
        void* warm[2];
        ::backtrace(warm, 2);  // its first call loads the unwinder, which allocates
    }
    tTrace = on;
}

void bench::traceAllocationsIfAsked(bool on) {
    static const bool asked = [] {
        const char* v = std::getenv("VELMOR_BENCH_TRACE_ALLOCS");
        return v != nullptr && v[0] == '1';
    }();
    if (asked) traceAllocations(on);
}

long bench::liveAllocationCount() {
    return gAllocations.load(std::memory_order_relaxed) - gFrees.load(std::memory_order_relaxed);
}

void* operator new(std::size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    ++tAllocations;
    trace(n);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    release(p);
}
// The nothrow form (std::stable_sort's temporary buffer) comes here too: left to the library's, its
// blocks would be counted nowhere and freed above with a sanitizer's mismatch.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    ++tAllocations;
    return std::malloc(n ? n : 1);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    release(p);
}
