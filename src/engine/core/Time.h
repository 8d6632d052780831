#pragma once
// Frame clocks of the running engine (Engine::current()). Scaled time follows the time scale;
// unscaled and real time do not. Inside a physics step, delta() answers the physics step.
#include "engine/core/TimeState.h"

namespace eng {

class Time {
  public:
    static float delta();
    static float unscaledDelta();
    // Scaled seconds since start-up, as of the current frame (or physics step).
    static float time();
    static float unscaledTime();
    // Real seconds since start-up, as of the current frame.
    static double realtimeSinceStartup();
    // Scaled seconds since the last single scene load.
    static float timeSinceSceneLoad();
    // Frames completed; 0 during the first frame.
    static int frameCount();

    static float timeScale();
    static void setTimeScale(float scale);  // negative values are taken as 0
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float step);  // the physics step; 0.02 by default
    static float physicsStep() { return fixedDeltaTime(); }
    // Cap on one frame's delta, so a long stall does not run a burst of physics steps.
    static float maxDelta();
    static void setMaxDelta(float cap);
    static bool inPhysicsStep();
};

}  // namespace eng
