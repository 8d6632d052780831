/*
 * Adds up the time between start() and stop() over several runs, reading a steady clock or a
 * replacement source.
 */
#include "engine/platform/Stopwatch.h"

#include <chrono>

namespace eng {

namespace {
std::function<double()>& source() {
    static std::function<double()> fn;
    return fn;
}
}  // namespace

double Stopwatch::nowMs() {
    // An empty function means the real clock, so setSource({}) restores it.
    if (source()) return source()();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void Stopwatch::setSource(std::function<double()> fn) {
    source() = std::move(fn);
}

void Stopwatch::start() {
    // A second start() must not move startedAt_, or the time already running would be lost.
    if (running_) return;
    running_ = true;
    startedAt_ = nowMs();
}

void Stopwatch::stop() {
    if (!running_) return;
    elapsed_ += nowMs() - startedAt_;
    running_ = false;
}

void Stopwatch::reset() {
    running_ = false;
    elapsed_ = 0;
}

double Stopwatch::elapsedMilliseconds() const {
    // Includes the unfinished run without changing any state.
    return running_ ? elapsed_ + (nowMs() - startedAt_) : elapsed_;
}

}  // namespace eng
