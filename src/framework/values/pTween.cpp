/*
 * Each entry point only picks a range and a clock; one shared coroutine interpolates linearly and
 * yields between callbacks.
 */
#include "framework/values/pTween.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace {

float Now(bool realtime) {
    return realtime ? static_cast<float>(eng::Time::realtimeSinceStartup()) : eng::Time::time();
}

// The callback is taken by value because the coroutine frame must own it after the entry point has
// returned.
eng::Routine Run(float duration, float startValue, float endValue, pTween::Callback callback, bool realtime) {
    const float start = Now(realtime);
    const float end = start + duration;
    // a non-positive duration never enters the loop, so these are only used when they are finite
    const float inverse = duration > 0 ? 1.0f / duration : 0.0f;
    const float startOverDuration = duration > 0 ? start / duration : 0.0f;
    for (float now = start; now < end; now = Now(realtime)) {
        // With start 10 and duration 2, now 11 gives 11 * 0.5 - 5 = 0.5, halfway; clamping absorbs
        // rounding outside 0 to 1.
        callback(startValue +
                 (endValue - startValue) * eng::mathf::clamp01(now * inverse - startOverDuration));
        co_yield eng::NextFrame{};
    }
    callback(endValue);
}

}  // namespace

eng::Routine pTween::To(float duration, float startValue, float endValue, Callback callback) {
    return Run(duration, startValue, endValue, std::move(callback), false);
}

eng::Routine pTween::To(float duration, Callback callback) {
    return Run(duration, 0.0f, 1.0f, std::move(callback), false);
}

eng::Routine pTween::RealtimeTo(float duration, float startValue, float endValue, Callback callback) {
    return Run(duration, startValue, endValue, std::move(callback), true);
}
