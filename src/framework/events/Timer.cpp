/*
 * Runs a countdown that Start loads and subscribes, and that Step lowers by the frame time until
 * it drops below zero. Fire-and-forget timers live in the Detached list, which owns them; fired
 * ones stay there until the next ExecuteWithDelay sweeps them out.
 */
#include "framework/events/Timer.h"

#include <algorithm>

#include "framework/core/StaticUpdater.h"

#include "engine/core/Log.h"

namespace Tovrik::Common {

std::vector<std::unique_ptr<Timer>>& Timer::Detached() {
    // The per-frame event is made first so it is destroyed after these timers at exit.
    static eng::Event<float>& events = Tovrik::Common::Utility::StaticUpdater::updateEvent();
    (void)events;
    static std::vector<std::unique_ptr<Timer>> list;
    return list;
}

void Timer::Start() {
    if (_running) {
        eng::Log::warning("Timer " + _name + " is already running");
        return;
    }
    _currentInterval = interval;
    Subscribe();
}

void Timer::Step(float dt) {
    if (!_running) {
        eng::Log::warning("Timer was updated while it wasn't running");
        return;
    }
    // With interval 1 and steps of 0.4 the rest goes 0.6, 0.2, -0.2: the third step fires, and a
    // repeating timer restarts from 1, not 0.8.
    _currentInterval -= dt;
    if (_currentInterval >= 0) return;
    // The callback runs before Stop, so a timer that is firing still counts as running and a
    // nested ExecuteWithDelay does not sweep it away.
    TriggerIntervalElapsed();
    if (singleShot)
        Stop();
    else
        _currentInterval = interval;
}

void Timer::ExecuteWithDelay(float delay, std::function<void()> action) {
    // Fired timers are freed here rather than from inside their own step.
    std::erase_if(Detached(), [](const std::unique_ptr<Timer>& t) { return !t->isRunning(); });
    auto t = std::make_unique<Timer>(delay, true);
    t->intervalElapsed.subscribe(std::move(action));
    t->Start();
    Detached().push_back(std::move(t));
}

int Timer::PendingCount() {
    return static_cast<int>(
        std::count_if(Detached().begin(), Detached().end(), [](const auto& t) { return t->isRunning(); }));
}

void Timer::Log(std::string_view text) {
    eng::Log::info("[Timer] " + std::string(text));
}

}  // namespace Tovrik::Common
