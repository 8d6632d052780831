#include "engine/net/NetClock.h"

#include <atomic>
#include <chrono>
#include <cmath>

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

long long readingUs() {
    const long long held = gHeldUs.load();
    return held != kRunning ? held : steadyUs() + gAheadUs.load();
}

// Readings of the clock lie far inside this (about 31,000 years); the microseconds of a `then` outside
// it would overflow the count.
constexpr double kReadingBoundUs = 1e18;
}  // namespace

double NetClock::nowSeconds() {
    return static_cast<double>(readingUs()) / 1e6;
}

double NetClock::secondsSince(double then) {
    const long long nowUs = readingUs();
    const double thenUs = then * 1e6;
    if (!(std::abs(thenUs) < kReadingBoundUs)) return static_cast<double>(nowUs) / 1e6 - then;
    // A reading is its microseconds over 1e6, correctly rounded, so the rounding gives them back exactly;
    // their difference over 1e6 is then the double nearest the true span, as a limit's is.
    return static_cast<double>(nowUs - std::llround(thenUs)) / 1e6;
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
