#include "engine/net/NetClock.h"

#include <atomic>
#include <chrono>

namespace net {

namespace {
// Whole microseconds, so that the sums stay exact however often they grow.
// gAheadUs: added to the machine's clock. gHeldUs: the reading while held, or kRunning.
constexpr long long kRunning = -1;
std::atomic<long long> gAheadUs{0};
std::atomic<long long> gHeldUs{kRunning};

long long steadyUs() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

double NetClock::nowSeconds() {
    const long long held = gHeldUs.load();
    const long long us = held != kRunning ? held : steadyUs() + gAheadUs.load();
    return static_cast<double>(us) / 1e6;
}

void NetClock::advanceForTesting(double seconds) {
    if (seconds <= 0) return;
    const auto us = static_cast<long long>(seconds * 1e6);
    gAheadUs.fetch_add(us);
    long long held = gHeldUs.load();
    while (held != kRunning && !gHeldUs.compare_exchange_weak(held, held + us)) {
    }
}

void NetClock::holdForTesting() {
    long long expected = kRunning;
    gHeldUs.compare_exchange_strong(expected, steadyUs() + gAheadUs.load());
}

void NetClock::releaseForTesting() {
    const long long held = gHeldUs.exchange(kRunning);
    // Run on from the held reading: the machine's clock moved on meanwhile, so take that back out.
    if (held != kRunning) gAheadUs.store(held - steadyUs());
}

}  // namespace net
