#include "support/AllocCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"  // the counting operator new uses malloc

namespace {
std::atomic<long> gAllocations{0};
thread_local long tAllocations = 0;
}  // namespace

long bench::allocationCount() {
    return gAllocations.load(std::memory_order_relaxed);
}

long bench::threadAllocationCount() {
    return tAllocations;
}

void* operator new(std::size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    ++tAllocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
