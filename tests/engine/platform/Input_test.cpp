#include "engine/platform/Input.h"

#include <gtest/gtest.h>

#include <string>

#include "testkit/InputScript.h"

using eng::Input;
using eng::KeyCode;
using eng::TouchPhase;
using eng::Vec2;

namespace {
struct InputReset {
    InputReset() { Input::reset(); }
    ~InputReset() { Input::reset(); }
};

// "D" down this frame, "H" held, "U" up this frame, joined; "-" when none.
std::string keyState(KeyCode k) {
    std::string s;
    if (Input::getKeyDown(k)) s += "D";
    if (Input::getKey(k)) s += "H";
    if (Input::getKeyUp(k)) s += "U";
    return s.empty() ? "-" : s;
}
}  // namespace

TEST(Input, KeysGoDownHoldAndGoUpOneFrameEach) {
    InputReset reset;
    // Each row: the events queued before a frame, then what that frame shows.
    struct Row {
        std::vector<bool> queued;  // true = down
        const char* shows;
    };
    const Row rows[] = {
        {{true}, "DH"},
        {{}, "H"},
        {{true}, "H"},  // a repeat while held is no new press
        {{false}, "U"},
        {{}, "-"},
        {{false}, "-"},         // up without down
        {{true, false}, "DH"},  // both in one frame: the up waits a frame
        {{}, "U"},
        {{true, false, true}, "DH"},
        {{}, "U"},
        {{}, "DH"},
    };
    int frame = 0;
    for (const Row& row : rows) {
        for (bool down : row.queued) Input::queueKey(KeyCode::Space, down);
        EXPECT_EQ(keyState(KeyCode::Space), frame == 0 ? "-" : rows[frame - 1].shows)
            << "queued input must not show before advanceFrame, frame " << frame;
        Input::advanceFrame();
        EXPECT_EQ(keyState(KeyCode::Space), row.shows) << "frame " << frame;
        EXPECT_EQ(keyState(KeyCode::A), "-") << "other keys untouched, frame " << frame;
        ++frame;
    }
    EXPECT_EQ(KeyCode::Back, KeyCode::Escape);
    EXPECT_EQ(eng::ParseKeyCode("Back"), KeyCode::Escape);
    EXPECT_STREQ(eng::ToString(KeyCode::F12), "F12");
    EXPECT_EQ(eng::ParseKeyCode(eng::ToString(KeyCode::RightArrow)), KeyCode::RightArrow);
}

TEST(Input, SwipeScriptGivesBeganMovedEndedWithDeltas) {
    InputReset reset;
    testkit::InputScript script;
    script.swipe({100, 200}, {100, 500}, 3).wait(1);
    struct Expect {
        TouchPhase phase;
        Vec2 position;
        Vec2 delta;
    };
    const Expect frames[] = {
        {TouchPhase::Began, {100, 200}, {0, 0}},   {TouchPhase::Moved, {100, 300}, {0, 100}},
        {TouchPhase::Moved, {100, 400}, {0, 100}}, {TouchPhase::Moved, {100, 500}, {0, 100}},
        {TouchPhase::Ended, {100, 500}, {0, 0}},
    };
    for (const Expect& e : frames) {
        ASSERT_TRUE(script.step());
        Input::advanceFrame();
        ASSERT_EQ(Input::touchCount(), 1);
        const eng::Touch t = Input::touch(0);
        EXPECT_EQ(t.fingerId, 0);
        EXPECT_EQ(t.phase, e.phase) << eng::ToString(t.phase);
        EXPECT_TRUE(t.position.exactlyEquals(e.position)) << t.position.x << "," << t.position.y;
        EXPECT_TRUE(t.deltaPosition.exactlyEquals(e.delta)) << t.deltaPosition.x << "," << t.deltaPosition.y;
    }
    ASSERT_TRUE(script.step());
    Input::advanceFrame();
    EXPECT_EQ(Input::touchCount(), 0) << "an ended touch is gone the frame after";
    EXPECT_EQ(Input::touch(0).fingerId, -1);
    EXPECT_FALSE(script.step());
}

TEST(Input, QueuedTouchesKeepEveryPhaseAndMergeMoves) {
    InputReset reset;
    // A whole tap queued before one frame still shows Began, then Ended.
    Input::queueTouch(3, {10, 10}, TouchPhase::Began);
    Input::queueTouch(3, {10, 10}, TouchPhase::Ended);
    Input::advanceFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touch(0).phase, TouchPhase::Began);
    Input::advanceFrame();
    EXPECT_EQ(Input::touch(0).phase, TouchPhase::Ended);

    // Several moves within a frame become one Moved with the summed delta; no moves: Stationary.
    Input::queueTouch(1, {0, 0}, TouchPhase::Began);
    Input::advanceFrame();
    Input::queueTouch(1, {5, 0}, TouchPhase::Moved);
    Input::queueTouch(1, {5, 7}, TouchPhase::Moved);
    Input::advanceFrame();
    EXPECT_EQ(Input::touchCount(), 1) << "the tap's finger is gone";
    EXPECT_EQ(Input::touch(0).phase, TouchPhase::Moved);
    EXPECT_TRUE(Input::touch(0).deltaPosition.exactlyEquals({5, 7}));
    Input::advanceFrame();
    EXPECT_EQ(Input::touch(0).phase, TouchPhase::Stationary);
    EXPECT_TRUE(Input::touch(0).deltaPosition.exactlyEquals({0, 0}));
    EXPECT_TRUE(Input::touch(0).position.exactlyEquals({5, 7}));

    // A second finger is listed after the first; lifting the first leaves the second as touch 0.
    Input::queueTouch(2, {50, 50}, TouchPhase::Began);
    Input::queueTouch(1, {5, 7}, TouchPhase::Canceled);
    Input::advanceFrame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::touch(0).fingerId, 1);
    EXPECT_EQ(Input::touch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::touch(1).fingerId, 2);
    Input::advanceFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touch(0).fingerId, 2);

    // A lift for a finger that was never down is ignored.
    Input::queueTouch(9, {1, 1}, TouchPhase::Ended);
    Input::advanceFrame();
    EXPECT_EQ(Input::touchCount(), 1);
}

TEST(InputScript, TapsAndBackKeyFrameByFrame) {
    InputReset reset;
    testkit::InputScript script(4);
    script.doubleTap({7, 8}).back();
    std::string seen;
    while (script.step()) {
        Input::advanceFrame();
        if (Input::touchCount() > 0) seen += std::string(eng::ToString(Input::touch(0).phase)) + " ";
        if (Input::getKeyDown(KeyCode::Escape)) seen += "BackDown ";
        if (Input::getKeyUp(KeyCode::Escape)) seen += "BackUp ";
    }
    EXPECT_EQ(seen, "Began Ended Began Ended BackDown BackUp ");
}
