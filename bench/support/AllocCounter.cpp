#include "support/AllocCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"  // the counting operator new uses malloc

namespace {
std::atomic<long> gAllocations{0};
thread_local long tAllocations = 0;
std::atomic<long> gFrees{0};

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

long bench::liveAllocationCount() {
    return gAllocations.load(std::memory_order_relaxed) - gFrees.load(std::memory_order_relaxed);
}

void* operator new(std::size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    ++tAllocations;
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
