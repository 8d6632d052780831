/*
 * Drives four small widget components on a bare UI root and checks what they leave on the sprite,
 * widget or children of their node. The flip-book is advanced by hand; the others run on the
 * fixture's frames. Those others are configured while their node is switched off, and switching it
 * on starts them with the final field values. A last test builds the alpha animation from JSON, so
 * the field format of a layout is covered too.
 */
#include "ui/framework/widgets/WidgetAnimations.h"

#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "engine/core/Template.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Sprite.h"

namespace {

using WidgetAnimationsTest = widgettest::WidgetFixture;

// The sprites are listed out of name order and idle lacks the run_ prefix, so both sorting and
// filtering show. Of the run_ frames just run_1 is 8 wide, which makes the resize to the sprite's
// own width visible.
std::shared_ptr<ui::Atlas> frameAtlas() {
    return ui::Atlas::fromJson(nlohmann::json::parse(R"({"width": 64, "height": 16, "sprites": [
        {"name": "run_2", "rect": [16, 0, 16, 16]}, {"name": "run_1", "rect": [0, 0, 8, 16]},
        {"name": "idle", "rect": [32, 0, 16, 16]}, {"name": "run_3", "rect": [48, 0, 16, 12]} ]})"),
                               "Frames");
}

// A hitch of a second advances one frame, not thirty; frames go in name order; a one-shot stops on
// its last frame.
TEST_F(WidgetAnimationsTest, SpriteAnimationsStepOneFrameAtMostPerUpdate) {
    ui::Sprite& s = make("Anim").add<ui::Sprite>();
    s.atlas = frameAtlas();
    auto& anim = s.node().add<UISpriteAnimationCustom>();
    anim.mPrefix = "run_";
    anim.RebuildSpriteList();
    ASSERT_EQ(anim.frames(), 3);
    anim.ResetToBeginning();
    EXPECT_EQ(s.spriteName, "run_1");
    EXPECT_EQ(s.width, 8);  // pixel-perfect
    anim.Advance(1.0f);     // counts as 0.02 s, less than a frame at 30 per second
    EXPECT_EQ(anim.frameIndex(), 0);
    // The 0.02 s counted for the hitch plus these 0.02 s make 0.04 s, past the 0.033 s that a
    // frame lasts at 30 per second.
    anim.Advance(0.02f);
    EXPECT_EQ(s.spriteName, "run_2");
    anim.setLoop(false);
    anim.Advance(0.05f);
    EXPECT_EQ(s.spriteName, "run_3");
    anim.Advance(0.05f);
    EXPECT_FALSE(anim.isPlaying());
    EXPECT_EQ(s.spriteName, "run_3");
    anim.setNamePrefix("");
    EXPECT_EQ(anim.frames(), 4);
}

TEST_F(WidgetAnimationsTest, SpinnersTurnByFrameOrByTime) {
    const struct {
        bool ignoreTimeScale, clockwise;
        float degreesPerFrame;
    } cases[] = {{true, false, 5}, {true, true, 5}, {false, true, 5.0f / 60}, {false, false, -5.0f / 60}};
    // By frame, three frames turn 3 x 5 = 15 degrees and the clockwise flag changes nothing; by
    // time, 5 degrees a second gives 3 x 5/60 = 0.25, with the flag choosing the sign.
    for (const auto& c : cases) {
        eng::Node& n = make("Spinner");
        n.activate(false);
        n.add<ui::Sprite>();
        auto& sp = n.add<UISpinner>();
        sp._speed = 5;
        sp.ignoreTimeScale = c.ignoreTimeScale;
        sp._rotateClockWise = c.clockwise;
        n.activate(true);
        EXPECT_TRUE(sp.IsAnimating());
        frames(3);
        // Turned about the backward axis: the z angle goes down by the turn.
        float z = n.xform().localEulerAngles().z;
        // Angles read back within 0 to 360, so a turn of -15 arrives as 345 and is brought back
        // before comparing.
        if (z > 180) z -= 360;
        EXPECT_NEAR(z, -3 * c.degreesPerFrame, 1e-3) << c.ignoreTimeScale << c.clockwise;
        sp.StopSpinning();
        EXPECT_FALSE(n.get<ui::Sprite>()->enabled());
    }
}

TEST_F(WidgetAnimationsTest, AlphaFollowsTheCurveOverTwiceItsLength) {
    eng::Node& n = make("Glow");
    n.activate(false);
    ui::Widget& w = n.add<ui::Widget>();
    auto& a = n.add<UI::Generic::WidgetAlphaAnimation>();
    a._curve = eng::Curve::linear(0, 0, 1, 1);
    n.activate(true);
    EXPECT_FLOAT_EQ(a.fullCurveLength(), 2);
    EXPECT_GE(a._progress, 0);
    EXPECT_LE(a._progress, 1);
    // The start is known just to lie in 0 to 1, so it is pinned to make the later values exact.
    a._progress = 0.25f;
    frame(0.25);
    EXPECT_FLOAT_EQ(w.alpha(), 0.5f);
    // 0.5 + 6 x 0.25 = 2 reaches the end; the alpha still comes from time 2, before the wrap to 0.
    frames(6, 0.25);  // reaches the cycle's end (2 s) and wraps back by its length
    EXPECT_NEAR(a._progress, 0.0f, 1e-5);
    EXPECT_FLOAT_EQ(w.alpha(), 1.0f);  // beyond the last key the curve holds
    frame(0.25);
    EXPECT_FLOAT_EQ(w.alpha(), 0.25f);
}

TEST_F(WidgetAnimationsTest, DynamicContentAddsItsTemplatesInOrder) {
    eng::Node& a = make("A");
    eng::Node& b = make("B");
    a.activate(false);
    b.activate(false);
    eng::Node& host = make("Host");
    host.activate(false);
    host.add<UIDynamicContent>().PanelElements = {&a, &b};
    host.activate(true);
    frame();
    ASSERT_EQ(host.children().size(), 2u);
    EXPECT_EQ(host.children()[0]->name(), "A(Clone)");
    EXPECT_TRUE(host.children()[1]->isActiveSelf());
}

// Layouts write the curve as keys of [time, value] or [time, value, in, out].
TEST_F(WidgetAnimationsTest, AlphaCurvesComeFromTheLayout) {
    // Registered first, because the template names its components by type string.
    uiwidgets::registerAnimationTypes();
    const auto tpl = eng::Template::fromJson(nlohmann::json::parse(R"({"name": "Glow", "components": [
        {"type": "UIWidget"},
        {"type": "WidgetAlphaAnimation", "fields": {"_curve": [[0, 0], [2, 1, 0.5, 0.5]]}}]})"),
                                             "test");
    ASSERT_NE(tpl, nullptr);
    eng::Node& n = engine.world().clone(*tpl, &root->node());
    auto* a = n.get<UI::Generic::WidgetAlphaAnimation>();
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->_curve.endTime(), 2);
    EXPECT_FLOAT_EQ(a->fullCurveLength(), 4);
    EXPECT_FLOAT_EQ(a->_curve.key(1).inTangent, 0.5f);
}

}  // namespace
