#include "engine/render/DebugLines.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Script.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/present/DrawList.h"
#include "engine/present/Presenter.h"

namespace {

using eng::Vec3;

// Adds one line in every physics step and one in every update, as a debug display does.
struct Drawer : eng::Script {
    void fixedUpdate() override {
        eng::DebugLines::Of(world()).add({0, 0, 0}, {1, 0, 0}, eng::Color::green());
    }
    void update() override { eng::DebugLines::Of(world()).add({0, 0, 0}, {0, 1, 0}, eng::Color::blue()); }
};

std::vector<eng::DebugLine> drawn(eng::Engine& engine) {
    return eng::DrawList::build(engine.world(), 320, 200).lines;
}

TEST(DebugLines, ALineShowsInItsFrameOrForItsTime) {
    struct Case {
        float seconds;
        // The lines the draws of the next three frames show: frames of 0.005, 0.02 and 0.005 s with
        // steps of 0.02 s, so only the second one runs a physics step.
        std::vector<int> shownAfter;
    };
    const Case cases[] = {
        {0.0f, {0, 0, 0}},    // its own frame only
        {0.02f, {1, 0, 0}},   // until the next step is due
        {0.045f, {1, 1, 1}},  // until that much time has passed, steps or not
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        eng::Engine engine;
        eng::DebugLines& lines = eng::DebugLines::Of(engine.world());
        engine.runFrame(0.02);
        const Vec3 x{1, 0, 0};
        lines.add({0, 0, 0}, x, eng::Color::green(), c.seconds);
        std::vector<eng::DebugLine> now = drawn(engine);
        ASSERT_EQ(now.size(), 1u);
        EXPECT_EQ(now[0].to, x);
        EXPECT_EQ(now[0].color, eng::Color::green());
        std::vector<int> shown;
        for (int i = 0; i < 3; ++i) {
            engine.runFrame(i == 1 ? 0.02 : 0.005);
            shown.push_back(static_cast<int>(drawn(engine).size()));
        }
        EXPECT_EQ(shown, c.shownAfter);
    }
}

TEST(DebugLines, ANeverDrawnListHoldsOneFrameAtMostAndAWorldWithoutLinesDrawsNone) {
    eng::Engine engine;
    EXPECT_TRUE(drawn(engine).empty());
    EXPECT_EQ(eng::DebugLines::Find(engine.world()), nullptr) << "drawing makes no list";
    engine.world().create("Drawer").add<Drawer>();
    // A null presenter never asks for the draw list, as in a headless run.
    eng::NullPresenter null;
    eng::PresentLink link(engine, null);
    for (int i = 0; i < 50; ++i) engine.runFrame(0.02);
    eng::DebugLines* lines = eng::DebugLines::Find(engine.world());
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(&eng::DebugLines::Of(engine.world()), lines) << "one list a world";
    EXPECT_EQ(lines->size(), 2u) << "the frame's step line and its update line";
    EXPECT_TRUE(link.lastList().lines.empty());
}

}  // namespace
