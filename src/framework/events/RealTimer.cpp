#include "framework/events/RealTimer.h"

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
    _startStamp = GetCurrentTime();
    Subscribe();
}

void RealTimer::Step(float) {
    if (!_running) {
        eng::Log::warning("Timer was updated while it wasn't running");
        return;
    }
    bool first = true;
    for (;;) {
        double elapsed = static_cast<double>(GetCurrentTime() - _startStamp) / 1000.0;
        if (elapsed < interval) return;
        if (first || multiTrigger) TriggerIntervalElapsed();
        first = false;
        if (singleShot || !_running) {
            Stop();
            return;
        }
        // The stamp moves in whole milliseconds: an interval shorter than one (or none) would never
        // catch up, so the next interval starts now.
        const auto step = static_cast<std::int64_t>(static_cast<double>(interval) * 1000.0);
        if (step <= 0) {
            _startStamp = GetCurrentTime();
            return;
        }
        _startStamp += step;
    }
}

void RealTimer::Log(std::string_view text) {
    eng::Log::info("[Timer] " + std::string(text));
}

}  // namespace Tovrik::Common
