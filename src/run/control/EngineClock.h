#pragma once
// The engine clocks the run reads: scaled time and frame delta, the time scale, the physics step, real
// time since start-up, time since the gameplay scene loaded and the engine frame count. A seam over the
// engine's frame loop: the loop (or a test) advances it once per frame; until the engine's own time
// service is wired in, this holds the values itself.
#include <cstdint>

class EngineClock {
  public:
    // Scaled seconds since start (frozen while the time scale is 0).
    static float time();
    // Scaled length of the current frame.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float timeScale();
    static void setTimeScale(float scale);
    // Seconds per physics step (0.02 by default).
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float step);
    // Unscaled real seconds since start-up, kept in double so long sessions keep millisecond steps.
    static double realtimeSinceStartupPrecise();
    static float realtimeSinceStartup() { return static_cast<float>(realtimeSinceStartupPrecise()); }
    static float timeSinceLevelLoad();
    static int frameCount();

    // One engine frame of `realDt` real seconds: frame count +1, real time +realDt, scaled time
    // +realDt x scale.
    static void advance(float realDt);
    // Moves real time only (a race test stepping the wall clock between frames).
    static void setRealtime(double seconds);
    static void markLevelLoaded();
    // Back to start-up values (tests).
    static void reset();
};
