#include "engine/net/NetClock.h"

#include <atomic>
#include <chrono>

namespace net {

namespace {
// Microseconds added by tests; a whole number so that the sum stays exact however often it grows.
std::atomic<long long> gAheadUs{0};
}  // namespace

double NetClock::nowSeconds() {
    const double steady =
        std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    return steady + static_cast<double>(gAheadUs.load()) / 1e6;
}

void NetClock::advanceForTesting(double seconds) {
    if (seconds > 0) gAheadUs.fetch_add(static_cast<long long>(seconds * 1e6));
}

}  // namespace net
