// The mission progress dots: the row grows by clones of its first dot, and a bounce blinks only in its
// window and is done with its callback.
#include "ui/celebration/BaseMissionProgress.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Sprite.h"

namespace {
// Builds a row of four inactive dots by hand, without a layout, so the tests can read and set the
// component's fields directly.
class BaseMissionProgressTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Node& root = engine.world().create("Row");
        row = &root.add<BaseMissionProgress>();
        row->fillMParnt = &root;
        for (int i = 0; i < 4; ++i) {
            auto& dot = engine.world().create("Dot", &root).add<ui::Sprite>();
            dot.spriteName = BaseMissionProgress::INACTIVE_DOT;
            row->_fillSprites.push_back(&dot);
        }
        // A curve that stays at 1.5 gives the bouncing dot the same scale in each frame, so the
        // scale can be checked without knowing the frame's time.
        row->_progressCellScaleEffect = eng::Curve::constant(0, 1, 1.5f);
    }
    // Counts by each dot's own active flag, so dots that are kept in the list but switched off are
    // left out.
    int shown() const {
        int n = 0;
        for (ui::Sprite* s : row->_fillSprites) n += s->node().isActiveSelf() ? 1 : 0;
        return n;
    }
    eng::Engine engine;
    BaseMissionProgress* row = nullptr;
};
}  // namespace

TEST_F(BaseMissionProgressTest, GrowsByClonesOfTheFirstDotAndHidesTheUnused) {
    // Four dots stand and six are wanted, so two clones are added; defaultNum still tells the four
    // of the layout.
    row->SetNum(6);
    ASSERT_EQ(row->_fillSprites.size(), 6u);
    EXPECT_EQ(row->defaultNum, 4);
    EXPECT_EQ(row->_fillSprites[5]->depth, row->_fillSprites[0]->depth + 1);
    EXPECT_EQ(shown(), 6);
    // Shrinking keeps the clones: the list stays at six and only three are active, so a later
    // growth can use them again.
    row->SetNum(3);
    EXPECT_EQ(row->_fillSprites.size(), 6u);
    EXPECT_EQ(shown(), 3);
    // Progress counts dots while the list counts from zero: 2 lights indices 0 and 1, and index 2
    // stays inactive.
    row->SetMissionSetProgress(2);
    EXPECT_EQ(row->_fillSprites[1]->spriteName, BaseMissionProgress::ACTIVE_DOT);
    EXPECT_EQ(row->_fillSprites[2]->spriteName, BaseMissionProgress::INACTIVE_DOT);
}

TEST_F(BaseMissionProgressTest, BouncesTheNextDotBlinkingOnlyInItsWindowThenCallsBack) {
    row->SetNum(4);
    row->SetMissionSetProgress(1);
    row->_bounceEffectDuration = 1.0f;
    int calls = 0;
    row->BounceNextProgressDot([&calls] { ++calls; });
    EXPECT_EQ(row->_fillSprites[1]->spriteName, BaseMissionProgress::ACTIVE_DOT);
    // Frames of 0.05 s: the copy is seen only while 0.1 s < elapsed < 0.2 s.
    bool seenEarly = false, seenInWindow = false, seenLate = false;
    // One second of bounce is 20 frames of 0.05 s; the limit of 30 leaves room for the end and
    // stops the loop if the callback does not come.
    for (int frame = 0; frame < 30 && calls == 0; ++frame) {
        engine.runFrame(0.05);
        const float elapsed = 0.05f * static_cast<float>(frame + 1);
        ASSERT_LE(row->blinksShown(), 1);
        ui::Sprite* dot = row->_fillSprites[1];
        // Without a child the dot carries no blinking copy in this frame, so there is neither an
        // alpha nor a bounce scale to check.
        if (dot->node().childCount() == 0) continue;
        const float alpha = dot->node().child(0)->get<ui::Sprite>()->alpha();
        // The gaps of 0.01 s around 0.1 and 0.2 leave out the frames that land on a bound, where
        // float rounding could decide either way. The frame at 0.05 s is early, the one at 0.15 s
        // is in the window, and those from 0.25 s on are late.
        if (elapsed < 0.09f)
            seenEarly |= alpha > 0;
        else if (elapsed > 0.11f && elapsed < 0.19f)
            seenInWindow |= alpha > 0;
        else if (elapsed > 0.21f)
            seenLate |= alpha > 0;
        EXPECT_FLOAT_EQ(dot->node().xform().localScale().x, 1.5f);
    }
    EXPECT_FALSE(seenEarly);
    EXPECT_TRUE(seenInWindow);
    EXPECT_FALSE(seenLate);
    EXPECT_EQ(calls, 1);
    // Once the callback has come the copy is gone and the scale is back at 1, not left at the
    // curve's last value of 1.5.
    EXPECT_EQ(row->blinksShown(), 0);
    EXPECT_FLOAT_EQ(row->_fillSprites[1]->node().xform().localScale().x, 1.0f);
    // Every dot in use completed: nothing bounces and the callback never comes.
    row->SetMissionSetProgress(4);
    // The second callback raises the same counter, so a count still at 1 after 30 frames shows
    // that it was not called.
    row->BounceNextProgressDot([&calls] { ++calls; });
    engine.runFrames(30);
    EXPECT_EQ(calls, 1);
}
