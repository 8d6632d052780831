/*
 * Steps tweens with frames of 0.25 s, so each expected value can be worked out by hand. Covered
 * are the delay, the time scale, the easing curves, the repeat styles and playing in reverse.
 */
#include "engine/ui/Tween.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/Widget.h"

namespace {

using uitest::UiFixture;
using TweenTest = UiFixture;

TEST_F(TweenTest, StartMiddleAndEndWithDelay) {
    eng::Node& n = make("N");
    ui::TweenPosition& t = ui::tween::position(n, {100, 0, 0}, 1.0f);
    t.delay = 0.5f;
    int finished = 0;
    auto conn = t.finished.subscribeScoped([&](ui::Tweener&) { ++finished; });
    struct Step {
        float x;
        bool enabled;
    };
    // Frames of 0.25 s: two frames of delay, then a quarter per frame.
    const Step steps[] = {{0, true},  {0, true},    {25, true},  {50, true},
                          {75, true}, {100, false}, {100, false}};
    // The value is still 0 at 0.5 s, when the delay has just run out, and reaches 100 at 1.5 s.
    // The seventh frame shows that a finished tween stays put and does not signal again.
    for (const Step& s : steps) {
        frame(0.25);
        EXPECT_NEAR(n.xform().localPosition().x, s.x, 1e-3f) << eng::Time::time();
        EXPECT_EQ(t.enabled(), s.enabled) << eng::Time::time();
    }
    EXPECT_EQ(finished, 1);
}

TEST_F(TweenTest, TimeScaleZeroStopsOnlyTweensThatFollowIt) {
    eng::Node& a = make("A");
    eng::Node& b = make("B");
    ui::TweenValue& real = ui::tween::value(a, 0, 1, 1.0f);
    real.ignoreTimeScale = true;
    ui::TweenValue& scaled = ui::tween::value(b, 0, 1, 1.0f);
    scaled.ignoreTimeScale = false;
    // The time scale is static, so it is put back to 1 below. Two frames still bring the unscaled
    // tween to 0.5.
    eng::Time::setTimeScale(0);
    frames(2, 0.25);
    EXPECT_NEAR(real.value(), 0.5f, 1e-4f);
    EXPECT_NEAR(scaled.value(), 0.0f, 1e-4f);
    eng::Time::setTimeScale(1);
}

TEST_F(TweenTest, EasingLoopPingPongAndReverse) {
    struct Case {
        ui::TweenMethod method;
        float at, expected;
    };
    const Case cases[] = {
        {ui::TweenMethod::Linear, 0.5f, 0.5f},         {ui::TweenMethod::EaseIn, 0.5f, 0.29289f},
        {ui::TweenMethod::EaseOut, 0.5f, 0.70711f},    {ui::TweenMethod::EaseInOut, 0.5f, 0.5f},
        {ui::TweenMethod::EaseInOut, 0.25f, 0.09085f}, {ui::TweenMethod::BounceOut, 1.0f, 1.0f}};
    // At 0.5, ease in gives 1 - cos 45° = 0.29289 and ease out sin 45° = 0.70711.
    for (const Case& c : cases) EXPECT_NEAR(ui::ease(c.method, c.at), c.expected, 1e-4f);

    eng::Node& w = make("W");
    w.add<ui::Widget>();
    ui::TweenAlpha& pp = ui::tween::alpha(w, 0.0f, 1.0f);
    pp.style = ui::TweenStyle::PingPong;
    frames(6, 0.25);  // up to 0 at 1 s, back to 0.5 at 1.5 s
    EXPECT_NEAR(w.get<ui::Widget>()->alpha(), 0.5f, 1e-4f);
    // Alpha is 0.5 on the way down as well, so the direction proves that the tween has turned.
    EXPECT_EQ(pp.direction(), -1);

    eng::Node& l = make("L");
    ui::TweenValue& loop = ui::tween::value(l, 0, 10, 1.0f);
    loop.style = ui::TweenStyle::Loop;
    // 1.25 s is one whole pass and a quarter of the next: 2.5, with the tween still running.
    frames(5, 0.25);
    EXPECT_NEAR(loop.value(), 2.5f, 1e-4f);
    EXPECT_TRUE(loop.enabled());

    eng::Node& r = make("R");
    ui::TweenValue& back = ui::tween::value(r, 0, 10, 1.0f);
    frames(4, 0.25);
    EXPECT_FALSE(back.enabled());
    // Playing in reverse enables the finished tween again from its end, so one frame takes 10 to
    // 7.5.
    back.playReverse();
    frame(0.25);
    EXPECT_NEAR(back.value(), 7.5f, 1e-4f);
    back.resetToBeginning();
    EXPECT_NEAR(back.value(), 10.0f, 1e-4f);  // the start of the reverse direction
}

}  // namespace
