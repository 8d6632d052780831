/*
 * Builds a wait from shared settings and runs it as a routine that looks at them once per frame.
 * The setters all change one Config and pass it along the chain; nothing is timed until the
 * routine runs. Run then measures from its own first step and reports through the Config's two
 * flags before calling the end action.
 */
#include "framework/core/Wait.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/core/CoroutineUtil.h"

namespace Tovrik::Common {

std::shared_ptr<Wait::Config> Wait::Config::TimeConfig::ScaledSeconds() {
    config_->_timeOption = TimeOption::ScaledTime;
    return config_;
}
std::shared_ptr<Wait::Config> Wait::Config::TimeConfig::UnscaledSeconds() {
    config_->_timeOption = TimeOption::UnscaledTime;
    return config_;
}

Wait::Config::TimeConfig Wait::Config::For(float seconds) {
    _time = seconds;
    return TimeConfig(shared_from_this());
}
std::shared_ptr<Wait::Config> Wait::Config::While(std::function<bool()> condition) {
    _whileCondition = std::move(condition);
    return shared_from_this();
}
std::shared_ptr<Wait::Config> Wait::Config::PauseWhile(std::function<bool()> condition) {
    _pauseWhileCondition = std::move(condition);
    return shared_from_this();
}
std::shared_ptr<Wait::Config> Wait::Config::ThenInvoke(std::function<void()> action) {
    _thenInvokeAction = std::move(action);
    return shared_from_this();
}

double Wait::Config::now() const {
    if (_timeOption == TimeOption::UnscaledTime) return static_cast<float>(eng::Time::realtimeSinceStartup());
    return eng::Time::time();
}

eng::RoutineId Wait::Config::StartCoroutine() {
    return CoroutineUtil::StartCoroutine(WaitCoroutine());
}
eng::RoutineId Wait::Config::StartCoroutineOn(eng::Script& host) {
    return host.startRoutine(WaitCoroutine());
}

// shared_from_this needs a Config already owned by a shared_ptr, as Wait::For and Wait::While
// create it.
eng::Routine Wait::Config::WaitCoroutine() {
    return Run(shared_from_this());
}

// The parameter lives in the routine's frame, so the configuration outlives every caller's copy.
eng::Routine Wait::Config::Run(std::shared_ptr<Config> self) {
    float start = static_cast<float>(self->now());
    float current = start;
    double pausedTotal = 0, paused = 0;
    // Above zero this is when the current pause began; zero means no pause is open.
    float pauseStart = self->_pauseWhileCondition && self->_pauseWhileCondition() ? start : 0.0f;
    bool first = true;
    for (;;) {
        // The first pass skips the clock, so a condition that is false from the start ends the
        // wait without a frame or a timeout.
        if (!first && self->_time > 0) {
            if (self->_pauseWhileCondition) {
                float previous = current;
                current = static_cast<float>(self->now());
                if (self->_pauseWhileCondition()) {
                    // Dated from the previous frame, so the whole step in which a pause is first
                    // seen counts as paused.
                    if (pauseStart <= 0) pauseStart = previous;
                    paused = current - pauseStart;
                } else if (pauseStart > 0) {
                    pausedTotal += paused;
                    paused = 0;
                    pauseStart = 0;
                }
            } else {
                current = static_cast<float>(self->now());
            }
            // With a limit of 3, a start at 10 and 2 seconds paused, a reading of 15 gives exactly
            // 3 and waits on; the first later reading times out.
            if (current - start - (pausedTotal + paused) > self->_time) {
                self->didTimeout_ = true;
                break;
            }
        }
        first = false;
        if (self->_whileCondition && !self->_whileCondition()) break;
        co_yield eng::NextFrame{};
    }
    // Set before the action runs, so the action already sees the wait as done.
    self->isDone_ = true;
    if (self->_thenInvokeAction) self->_thenInvokeAction();
}

Wait::Config::TimeConfig Wait::For(float seconds) {
    return std::make_shared<Config>()->For(seconds);
}
std::shared_ptr<Wait::Config> Wait::While(std::function<bool()> condition) {
    return std::make_shared<Config>()->While(std::move(condition));
}
void Wait::Log(std::string_view msg) {
    eng::Log::info("[Wait] " + std::string(msg));
}

}  // namespace Tovrik::Common
