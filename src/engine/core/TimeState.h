#pragma once

namespace eng {

// The numbers behind Time, one set per engine; double accumulators keep long runs exact enough.
struct TimeState {
    double time = 0, unscaledTime = 0, realtime = 0, fixedTime = 0, sceneLoadTime = 0;
    float delta = 0, unscaledDelta = 0;
    float timeScale = 1.0f, fixedDelta = 0.02f, maxDelta = 1.0f / 3.0f;
    int frameCount = 0;
    bool inPhysics = false;
};

}  // namespace eng
