/*
 * Keeps the clock values in one shared state that advance() moves forward once per frame and the
 * getters read. A new time scale therefore shows in deltaTime() from the next advance() on, not in
 * the current frame.
 */
#include "run/control/EngineClock.h"

namespace {
struct State {
    double time = 0.0;
    float delta = 0.0f;
    float unscaledDelta = 0.0f;
    float scale = 1.0f;
    float fixedDelta = 0.02f;
    double realtime = 0.0;
    double levelLoadedAt = 0.0;
    int frameCount = 0;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

float EngineClock::time() {
    return static_cast<float>(state().time);
}
float EngineClock::deltaTime() {
    return state().delta;
}
float EngineClock::unscaledDeltaTime() {
    return state().unscaledDelta;
}
float EngineClock::timeScale() {
    return state().scale;
}
void EngineClock::setTimeScale(float scale) {
    state().scale = scale < 0.0f ? 0.0f : scale;
}
float EngineClock::fixedDeltaTime() {
    return state().fixedDelta;
}
void EngineClock::setFixedDeltaTime(float step) {
    state().fixedDelta = step;
}
double EngineClock::realtimeSinceStartupPrecise() {
    return state().realtime;
}
float EngineClock::timeSinceLevelLoad() {
    return static_cast<float>(state().time - state().levelLoadedAt);
}
int EngineClock::frameCount() {
    return state().frameCount;
}

void EngineClock::advance(float realDt) {
    State& s = state();
    // A negative step counts as zero time but still as a frame. With a scale of 0.5, a step of
    // 0.04 adds 0.04 to real time and 0.02 to scaled time.
    if (realDt < 0.0f) realDt = 0.0f;
    s.frameCount += 1;
    s.realtime += realDt;
    s.unscaledDelta = realDt;
    s.delta = realDt * s.scale;
    s.time += s.delta;
}
void EngineClock::setRealtime(double seconds) {
    state().realtime = seconds;
}
void EngineClock::markLevelLoaded() {
    state().levelLoadedAt = state().time;
}
void EngineClock::reset() {
    state() = State{};
}
