/*
 * Counts global operator new calls over malloc, failed ones too; frees leave the total alone.
 */
#include "AllocationCounter.h"

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"  // the counting operator new uses malloc

#include <cstdlib>
#include <new>

std::atomic<long> g_benchAllocations{0};

void* operator new(std::size_t n) {
    g_benchAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would throw bad_alloc here.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
