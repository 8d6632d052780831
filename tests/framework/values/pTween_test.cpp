/*
 * Checks tweens that run as routines on a script and hand a callback a number moving from a start
 * to an end value. The engine is stepped by hand, the callback records each number, and the tests
 * judge the recorded sequence.
 */
#include "framework/values/pTween.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace {
struct Host : eng::Script {};

// The engine must stay declared before host, whose initializer uses it. The callback from record
// keeps this pointer, so the run must outlive its tween.
struct TweenRun {
    eng::Engine engine;
    Host& host = engine.world().create("host").add<Host>();
    std::vector<float> values;
    pTween::Callback record() {
        return [this](float v) { values.push_back(v); };
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(0.1);
    }
};
}  // namespace

TEST(pTween, StartsAtTheStartRisesAndEndsOnceOnTheEndValue) {
    TweenRun r;
    r.host.startRoutine(pTween::To(0.5f, r.record()));
    // Ten frames make 1 s, twice the tween's duration.
    r.frames(10);
    ASSERT_GE(r.values.size(), 3u);
    EXPECT_EQ(r.values.front(), 0.0f);
    for (size_t i = 1; i < r.values.size(); ++i) EXPECT_GT(r.values[i], r.values[i - 1]) << i;
    EXPECT_EQ(r.values.back(), 1.0f);
    EXPECT_EQ(std::count(r.values.begin(), r.values.end(), 1.0f), 1);
    const auto n = r.values.size();
    r.frames(5);
    EXPECT_EQ(r.values.size(), n) << "a finished tween calls no more";
}

TEST(pTween, RangesAndNonPositiveDurations) {
    struct Case {
        float duration, from, to;
        size_t calls;  // 0: more than one
    };
    // A duration of 0 or below gives one call with the end value; 0.3 s spans several frames and
    // falls from 10 to 4.
    const Case cases[] = {{0, 3, 7, 1}, {-1, 3, 7, 1}, {0.3f, 10, 4, 0}};
    for (const auto& c : cases) {
        TweenRun r;
        r.host.startRoutine(pTween::To(c.duration, c.from, c.to, r.record()));
        r.frames(10);
        ASSERT_FALSE(r.values.empty());
        if (c.calls) {
            EXPECT_EQ(r.values.size(), c.calls) << c.duration;
        } else {
            EXPECT_EQ(r.values.front(), c.from);
            EXPECT_LT(r.values[1], c.from) << "runs downward";
        }
        EXPECT_EQ(r.values.back(), c.to) << c.duration;
    }
}

TEST(pTween, ScaledTweenHoldsAtTimeScaleZeroWhileRealtimeFinishes) {
    TweenRun r;
    std::vector<float> real;
    // At scale 0 the scaled tween is still called but never reaches 1, while the realtime one ends
    // within the 20 frames.
    eng::Time::setTimeScale(0);
    r.host.startRoutine(pTween::To(0.5f, r.record()));
    r.host.startRoutine(pTween::RealtimeTo(0.5f, 0, 1, [&](float v) { real.push_back(v); }));
    r.frames(20);
    ASSERT_FALSE(real.empty());
    EXPECT_EQ(real.back(), 1.0f);
    ASSERT_FALSE(r.values.empty());
    EXPECT_LT(r.values.back(), 1.0f);
    eng::Time::setTimeScale(1);
}
