#pragma once
// Runs a value from a start to an end over a duration and hands every intermediate value to a
// callback, once per frame. Each call gives a routine that is not yet started: the caller starts it
// (Script::startRoutine) and stopping the routine simply ends the callbacks. The last callback
// carries exactly the end value; a duration of 0 or less gives only that one.
#include <functional>

#include "engine/core/Routine.h"

class pTween {
  public:
    using Callback = std::function<void(float)>;

    // On scaled game time: holds while the time scale is 0.
    static eng::Routine To(float duration, float startValue, float endValue, Callback callback);
    // From 0 to 1.
    static eng::Routine To(float duration, Callback callback);
    // On real time since start-up, whatever the time scale.
    static eng::Routine RealtimeTo(float duration, float startValue, float endValue, Callback callback);
};
