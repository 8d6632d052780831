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
        if (interval <= 0) {
            // Moving the stamp by a non-positive interval would never catch up.
            _startStamp = GetCurrentTime();
            return;
        }
        _startStamp += static_cast<std::int64_t>(static_cast<double>(interval) * 1000.0);
    }
}

void RealTimer::Log(std::string_view text) {
    eng::Log::info("[Timer] " + std::string(text));
}

}  // namespace Tovrik::Common
