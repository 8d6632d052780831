#include "engine/platform/WallClock.h"

#include <atomic>
#include <chrono>

namespace eng {

namespace {
// Worker threads stamp requests with the wall clock, so the pin is atomic rather than locked.
std::atomic<bool> pinned{false};
std::atomic<int64_t> pinnedMs{0};

int64_t systemNowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

int64_t WallClock::nowUtcMs() {
    return pinned.load() ? pinnedMs.load() : systemNowMs();
}

void WallClock::setNowUtcMs(int64_t utcMs) {
    pinnedMs.store(utcMs);
    pinned.store(true);
}

void WallClock::advanceMs(int64_t deltaMs) {
    if (!pinned.load()) setNowUtcMs(systemNowMs());
    pinnedMs.fetch_add(deltaMs);
}

void WallClock::clearOverride() {
    pinned.store(false);
}

bool WallClock::isOverridden() {
    return pinned.load();
}

}  // namespace eng
