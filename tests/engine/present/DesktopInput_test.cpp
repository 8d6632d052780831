/*
 * Feeds key and mouse events to a desktop adapter and checks the touches that come out of the
 * static input state. Events only queue up: nothing shows until advanceFrame runs, so each check
 * follows a frame step. Key strokes last several frames and are gathered by a helper under the key
 * finger's id, while mouse drags are stepped by hand. The fixture resets the shared input before
 * and after each test.
 */
#include "engine/present/DesktopInput.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/Input.h"

namespace {

using eng::KeyCode;
using eng::TouchPhase;
using eng::Vec2;

struct Frame {
    TouchPhase phase;
    Vec2 position;
};

// Advances input frames until the finger is gone, recording what the game would see.
std::vector<Frame> framesOf(int finger) {
    std::vector<Frame> out;
    // Ten frames cap the wait, so a finger that never lifts fails a size check instead of hanging
    // the test.
    for (int i = 0; i < 10; ++i) {
        eng::Input::advanceFrame();
        bool seen = false;
        for (int t = 0; t < eng::Input::touchCount(); ++t)
            if (eng::Input::touch(t).fingerId == finger) {
                out.push_back({eng::Input::touch(t).phase, eng::Input::touch(t).position});
                seen = true;
            }
        // Empty frames before the touch begins are passed over; only a gap after something was
        // recorded ends the run.
        if (!seen && !out.empty()) break;
    }
    return out;
}

class DesktopInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Input::reset();
        in.setWindowSize(1000, 600);
    }
    void TearDown() override { eng::Input::reset(); }
    eng::DesktopInput in;
};

TEST_F(DesktopInputTest, KeysMakeQuickStrokesFromTheMiddle) {
    struct Case {
        KeyCode key;
        Vec2 direction;
    };
    const Case cases[] = {{KeyCode::UpArrow, {0, 1}},    {KeyCode::W, {0, 1}},
                          {KeyCode::DownArrow, {0, -1}}, {KeyCode::S, {0, -1}},
                          {KeyCode::LeftArrow, {-1, 0}}, {KeyCode::A, {-1, 0}},
                          {KeyCode::RightArrow, {1, 0}}, {KeyCode::D, {1, 0}}};
    for (const Case& c : cases) {
        in.key(c.key, true);
        const std::vector<Frame> f = framesOf(eng::DesktopInput::kKeyFinger);
        ASSERT_EQ(f.size(), 3u) << eng::ToString(c.key);
        EXPECT_EQ(f[0].phase, TouchPhase::Began);
        // The middle of the 1000 by 600 window.
        EXPECT_TRUE(f[0].position == (Vec2{500, 300}));
        EXPECT_EQ(f[1].phase, TouchPhase::Moved);
        EXPECT_EQ(f[2].phase, TouchPhase::Ended);
        // 120 pixels: a fifth of the window's smaller side.
        EXPECT_TRUE(f[2].position == (Vec2{500, 300} + c.direction * 120.0f)) << eng::ToString(c.key);
        in.key(c.key, false);
        // The release takes a frame of its own, so the next key starts with nothing left over from
        // this one.
        eng::Input::advanceFrame();
    }
}

TEST_F(DesktopInputTest, SpaceTapsEscapeIsBackRepeatsAreIgnored) {
    in.key(KeyCode::Space, true);
    std::vector<Frame> f = framesOf(eng::DesktopInput::kKeyFinger);
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0].phase, TouchPhase::Began);
    EXPECT_EQ(f[1].phase, TouchPhase::Ended);
    EXPECT_TRUE(f[0].position == f[1].position);

    in.key(KeyCode::Escape, true);
    eng::Input::advanceFrame();
    EXPECT_TRUE(eng::Input::getKeyDown(KeyCode::Back));
    // Back stays held through the repeat but must not count as a fresh press.
    in.key(KeyCode::Escape, true, /*repeat=*/true);
    in.key(KeyCode::UpArrow, true, /*repeat=*/true);
    eng::Input::advanceFrame();
    EXPECT_FALSE(eng::Input::getKeyDown(KeyCode::Back));
    EXPECT_TRUE(eng::Input::getKey(KeyCode::Back));
    EXPECT_EQ(eng::Input::touchCount(), 0) << "a held arrow makes one stroke, not one per repeat";
}

TEST_F(DesktopInputTest, MouseDragIsATouchWithYFlipped) {
    in.mouseMove(10, 10);  // no button: nothing
    in.mouseDown(100, 50);
    eng::Input::advanceFrame();
    ASSERT_EQ(eng::Input::touchCount(), 1);
    EXPECT_EQ(eng::Input::touch(0).phase, TouchPhase::Began);
    // Window y counts down from the top and touch y up from the bottom: 600 - 1 - 50 = 549.
    EXPECT_TRUE(eng::Input::touch(0).position == (Vec2{100, 549}));
    in.mouseMove(130, 40);
    in.mouseMove(160, 30);
    eng::Input::advanceFrame();
    EXPECT_EQ(eng::Input::touch(0).phase, TouchPhase::Moved);
    // Both moves fall in one frame and add up: x 160 - 100 = 60, y 569 - 549 = 20.
    EXPECT_TRUE(eng::Input::touch(0).deltaPosition == (Vec2{60, 20}));
    in.mouseUp(160, 30);
    eng::Input::advanceFrame();
    EXPECT_EQ(eng::Input::touch(0).phase, TouchPhase::Ended);
    eng::Input::advanceFrame();
    EXPECT_EQ(eng::Input::touchCount(), 0);
    // Losing focus mid-drag cancels the touch.
    in.mouseDown(5, 5);
    eng::Input::advanceFrame();
    in.cancel();
    eng::Input::advanceFrame();
    EXPECT_EQ(eng::Input::touch(0).phase, TouchPhase::Canceled);
}

}  // namespace
