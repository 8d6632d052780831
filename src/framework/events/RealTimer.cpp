#include "framework/events/RealTimer.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/WallClock.h"

namespace Tovrik::Common {

std::int64_t RealTimer::GetCurrentTime() const {
    return eng::WallClock::nowUtcMs();
}

void RealTimer::Start() {
    if (_running) {
        eng::Log::warning("Timer is already running");
        return;
    }
    _startStampUs = GetCurrentTime() * 1000;
    Subscribe();
}

namespace {
// Firings one update gives a repeating multi-trigger timer; the intervals missed beyond them are
// skipped whole, so a tiny interval after a long gap never holds up the frame.
constexpr int kMaxFiringsPerUpdate = 1024;

// The interval in whole microseconds (0 for none, a negative or not-a-number interval).
std::int64_t IntervalUs(float interval) {
    const double us = static_cast<double>(interval) * 1e6;
    if (!(us > 0)) return 0;
    if (us >= 9.0e18) return std::numeric_limits<std::int64_t>::max();
    return std::llround(us);
}
}  // namespace

void RealTimer::Step(float) {
    if (!_running) {
        eng::Log::warning("Timer was updated while it wasn't running");
        return;
    }
    // The stamp is kept in microseconds and moves by the rounded interval, so an interval that is no
    // whole number of milliseconds (2.3 s) keeps its phase.
    const std::int64_t step = IntervalUs(interval);
    int fired = 0;
    for (;;) {
        const std::int64_t elapsedUs = GetCurrentTime() * 1000 - _startStampUs;
        if (step > 0 ? elapsedUs < step : static_cast<double>(elapsedUs) / 1e6 < interval) return;
        if (fired == 0 || multiTrigger) TriggerIntervalElapsed();
        ++fired;
        if (singleShot || !_running) {
            Stop();
            return;
        }
        // With no positive interval the catch-up would never end: the next interval starts now.
        if (step <= 0) {
            _startStampUs += elapsedUs;
            return;
        }
        if (multiTrigger && fired < kMaxFiringsPerUpdate) {
            _startStampUs += step;
            continue;
        }
        // The passes left fire nothing: move over every missed interval at once.
        _startStampUs += elapsedUs / step * step;
        return;
    }
}

void RealTimer::Log(std::string_view text) {
    eng::Log::info("[Timer] " + std::string(text));
}

}  // namespace Tovrik::Common
