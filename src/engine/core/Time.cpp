/*
 * Reads and writes the TimeState of the current engine, fetched anew on each call, so no clock is
 * cached here.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace eng {

namespace {
TimeState& state() {
    return Engine::current().time();
}
}  // namespace

float Time::delta() {
    return state().delta;
}
float Time::unscaledDelta() {
    return state().unscaledDelta;
}
float Time::time() {
    return static_cast<float>(state().time);
}
float Time::unscaledTime() {
    return static_cast<float>(state().unscaledTime);
}
double Time::realtimeSinceStartup() {
    return state().realtime;
}
float Time::timeSinceSceneLoad() {
    // Subtracts as doubles and narrows afterwards, which keeps short spans exact late in a long
    // run.
    return static_cast<float>(state().time - state().sceneLoadTime);
}
int Time::frameCount() {
    return state().frameCount;
}
float Time::timeScale() {
    return state().timeScale;
}
void Time::setTimeScale(float s) {
    state().timeScale = s > 0 ? s : 0.0f;
}
float Time::fixedDeltaTime() {
    return state().fixedDelta;
}
void Time::setFixedDeltaTime(float step) {
    // A step of 0, a negative one or NaN becomes 0.0001, so the stored step is always positive.
    state().fixedDelta = step > 1e-4f ? step : 1e-4f;
}
float Time::maxDelta() {
    return state().maxDelta;
}
void Time::setMaxDelta(float cap) {
    state().maxDelta = cap > 1e-4f ? cap : 1e-4f;
}
bool Time::inPhysicsStep() {
    return state().inPhysics;
}

}  // namespace eng
