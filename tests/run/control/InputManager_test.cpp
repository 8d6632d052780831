#include "run/control/InputManager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RunFixture.h"
#include "engine/core/Template.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Events.h"
#include "engine/ui/Root.h"
#include "engine/ui/Widget.h"
#include "framework/scene/HierarchyUtility.h"
#include "run/character/Character.h"
#include "run/character/states/RunningState.h"
#include "run/control/CharacterCamera.h"
#include "run/control/RunScene.h"
#include "testkit/InputScript.h"

using NORVAK::Velmor::Inputs::InputEventArgs;
using NORVAK::Velmor::Inputs::InputManager;
using NORVAK::Velmor::Inputs::InputType;

namespace {

struct InputWorld : RunWorld {
    // The reader on a node of its own, or the one a scene object template places.
    explicit InputWorld(const eng::Template* scene = nullptr) {
        input = scene != nullptr
                    ? scene->instantiate(engine.world(), nullptr, "InputManager", nullptr, nullptr).get<InputManager>()
                    : &add<InputManager>();
        startPending();
        input->SetGameCamera(&camera);
        input->OnInputEvent.subscribe(
            [this](const InputManager&, const InputEventArgs& e) { seen.push_back(e.GetInputType()); });
    }
    // Plays a script frame by frame through the engine input and the reader (its per-frame call and,
    // in frames with a physics step, its physics-step call, which must not read the touches again).
    void play(testkit::InputScript& script, float dt = 1.0f / 60.0f) {
        while (script.step()) frame(dt);
        frame(dt);
    }
    eng::Camera camera;  // 1280 x 720, 60 degrees: 1 px is about 0.0032 units at depth 2
    InputManager* input = nullptr;
    std::vector<InputType> seen;
};

TEST(InputManager, StrokesBecomeOneSwipeOrATap) {
    struct Case {
        const char* name;
        eng::Vec2 from, to;
        eng::TouchPhase end;
        std::vector<InputType> expected;
    };
    const std::vector<Case> cases = {
        {"long right", {600, 300}, {800, 300}, eng::TouchPhase::Ended, {InputType::SwipeRight}},
        {"long up", {600, 300}, {600, 500}, eng::TouchPhase::Ended, {InputType::SwipeUp}},
        {"down-left, mostly down", {600, 500}, {550, 300}, eng::TouchPhase::Ended, {InputType::SwipeDown}},
        {"exact diagonal goes vertical",
         {600, 300},
         {700, 400},
         eng::TouchPhase::Ended,
         {InputType::SwipeUp}},
        {"short stroke is a tap", {600, 300}, {610, 300}, eng::TouchPhase::Ended, {InputType::FingerTap}},
        {"short cancelled stroke is nothing", {600, 300}, {610, 300}, eng::TouchPhase::Canceled, {}},
        {"long cancelled stroke still swipes",
         {600, 300},
         {400, 300},
         eng::TouchPhase::Canceled,
         {InputType::SwipeLeft}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputWorld w;
        testkit::InputScript s;
        s.swipe(c.from, c.to, 4, c.end);
        w.play(s);
        EXPECT_EQ(w.seen, c.expected);
    }
}

TEST(InputManager, DoubleTapWindowIsStrict) {
    struct Case {
        float gap;
        std::vector<InputType> expected;
    };
    const std::vector<Case> cases = {
        {0.29f, {InputType::FingerTap, InputType::FingerDoubleTap}},
        {0.30f, {InputType::FingerTap, InputType::FingerTap}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        InputWorld w;
        testkit::InputScript first, second;
        first.tap({100, 100});
        w.play(first, 0.01f);
        // play() ends one frame after the lift; the next tap's lift lands gap seconds after the first.
        w.frame(c.gap - 0.03f);
        second.tap({100, 100});
        w.play(second, 0.01f);
        EXPECT_EQ(w.seen, c.expected);
    }
}

// The scene sets the reader's swipe settings: its double-tap window decides which taps pair up.
TEST(InputManager, TheScenesDoubleTapDurationDecidesADoubleTap) {
    RunScene::RegisterTypes();
    const auto scene = eng::Template::fromJson(nlohmann::json::parse(R"({"name": "InputManager", "components": [
        {"type": "InputManager", "fields": {"_swipeInfo": {"distanceMin": 0.2, "doubleTapDuration": 0.5}}}]})"),
                                               "InputManager.node.json");
    ASSERT_NE(scene, nullptr);
    struct Case {
        bool fromScene;
        std::vector<InputType> expected;
    };
    const std::vector<Case> cases = {
        {false, {InputType::FingerTap, InputType::FingerTap}},
        {true, {InputType::FingerTap, InputType::FingerDoubleTap}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fromScene);
        InputWorld w(c.fromScene ? scene.get() : nullptr);
        if (c.fromScene) {
            EXPECT_FLOAT_EQ(w.input->_swipeInfo.distanceMin, 0.2f);
        }
        testkit::InputScript first, second;
        first.tap({100, 100});
        w.play(first, 0.01f);
        w.frame(0.4f - 0.03f);  // the second lift lands 0.4 s after the first
        second.tap({100, 100});
        w.play(second, 0.01f);
        EXPECT_EQ(w.seen, c.expected);
    }
}

TEST(InputManager, AStrokeThatBeginsOnAButtonIsTheButtons) {
    // A HUD button of 200 x 200 units in the middle of a 1280 x 720 screen: a tap or a drag on it is
    // the button's, not a tap or a swipe of the run; a stroke that begins beside it is the run's.
    struct Case {
        const char* name;
        eng::Vec2 from, to;
        std::vector<InputType> expected;
    };
    const std::vector<Case> cases = {
        {"tap on the button", {640, 360}, {645, 360}, {}},
        {"drag off the button", {640, 360}, {1000, 360}, {}},
        {"swipe across the button", {300, 360}, {900, 360}, {InputType::SwipeRight}},
        {"tap beside it", {100, 100}, {102, 100}, {InputType::FingerTap}},
    };
    eng::Screen::setSize(1280, 720);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::Events::reset();
        InputWorld w;
        eng::Node& uiRoot = w.engine.world().create("UI Root");
        ui::Root& root = uiRoot.add<ui::Root>();
        root.manualHeight = 720;
        root.fitHeight = true;
        w.engine.world().create("UI Camera", &uiRoot).add<ui::EventCamera>();
        ui::Widget& button = w.engine.world().create("PauseButton", &uiRoot).add<ui::Widget>();
        button.setSize(200, 200);
        button.collider = true;
        testkit::InputScript s;
        s.swipe(c.from, c.to, 4);
        w.play(s);
        EXPECT_EQ(w.seen, c.expected);
    }
    ui::Events::reset();
    eng::Screen::resetForTests();
}

TEST(InputManager, NoCameraMeansNoSwipeButTapsStillCount) {
    InputWorld w;
    w.input->SetGameCamera(nullptr);
    testkit::InputScript s;
    s.swipe({100, 100}, {900, 100}, 3);
    w.play(s);
    EXPECT_EQ(w.seen, (std::vector<InputType>{InputType::FingerTap}));
}

// With no camera handed in, strokes are measured through the scene's "Main Camera", else through
// "1normal 2D Camera".
TEST(InputManager, StrokesAreMeasuredThroughTheSceneCamerasFoundByName) {
    for (const char* name : {"Main Camera", "1normal 2D Camera"}) {
        SCOPED_TRACE(name);
        InputWorld w;
        w.input->SetGameCamera(nullptr);
        w.engine.world().create(name).add<eng::Camera>();
        testkit::InputScript s;
        s.swipe({100, 100}, {900, 100}, 3);
        w.play(s);
        EXPECT_EQ(w.seen, (std::vector<InputType>{InputType::SwipeRight}));
    }
}

TEST(InputManager, RoutingReachesTheStateOnlyWhenAllowed) {
    InputWorld w;
    w.bootGame();
    w.frame();
    w.game->StartNewRun(GameType::Normal);
    for (int i = 0; i < 200 && w.game->GetCharacterState() == nullptr; ++i) w.frame();
    Character& runner = *w.game->GetCharacter();
    w.input->SendInputEvent(InputEventArgs(InputType::SwipeLeft));
    EXPECT_EQ(runner.TrackIndexTarget(), 0);
    w.game->TriggerPause(true);
    w.input->SendInputEvent(InputEventArgs(InputType::SwipeRight));
    EXPECT_EQ(runner.TrackIndexTarget(), 0);
    w.game->TriggerPause(false);
    w.game->limitInputType = InputType::SwipeUp;
    w.input->SendInputEvent(InputEventArgs(InputType::SwipeRight));
    EXPECT_EQ(runner.TrackIndexTarget(), 0);
    w.game->ToHandleProductionInput(InputType::SwipeRight);
    EXPECT_EQ(runner.TrackIndexTarget(), 1);
    w.input->SendInputEvent(InputEventArgs(InputType::FingerDoubleTap));
    EXPECT_EQ(w.game->Running()->doubleTaps, 1);
    w.input->SendInputEvent(InputEventArgs(InputType::KeyDownEnter, eng::KeyCode::A));
    EXPECT_EQ(runner.TrackIndexTarget(), 1);
}

TEST(InputEventArgs, TextForm) {
    eng::Engine engine;
    EXPECT_EQ(InputEventArgs(InputType::SwipeUp).ToString(),
              "[InputEventArgs: InputType=SwipeUp, TimeStamp=0, KeyCode=None]");
}

}  // namespace

// The reader the controller asks for stands under the run managers' holder.
TEST(InputManager, StandsUnderTheRunManagersHolder) {
    RunWorld w;
    w.bootGame();
    using NORVAK::Common::Utilities::HierarchyPathType;
    using NORVAK::Common::Utilities::HierarchyUtility;
    const eng::Node* holder =
        HierarchyUtility::GetGameObjectByHierarchyPathType(HierarchyPathType::DynamicManagers);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(InputManager::Instance().node().parent(), holder);
}
