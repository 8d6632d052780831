/*
 * Runs whole frames with fixed time steps and checks what the engine calls, in which order and how
 * often. Probe scripts write their callbacks to a shared log, which a test compares with the
 * expected list. Further tests count physics steps under different time scales, follow the scaled,
 * unscaled and real clocks, and check how a quit request ends the run and empties the world.
 */
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"

namespace {

// Points to the running test's own vector, or is null when nothing should be logged. A test sets
// it before the frames it watches and clears it again before that vector goes away.
std::vector<std::string>* g_log = nullptr;
void note(std::string s) {
    if (g_log) g_log->push_back(std::move(s));
}

struct PhaseProbe : eng::Script {
    std::string label;
    bool doomed = false;
    void start() override {
        note(label + ".start");
        // A doomed probe leaves before starting routines, but destruction waits for the end of the
        // frame, so it still gets update and lateUpdate.
        if (doomed) {
            world().destroy(*this);
            return;
        }
        startRoutine(waitFor(eng::PhysicsStep{}, "physicsRoutine"));
        startRoutine(waitFor(eng::NextFrame{}, "frameRoutine"));
        startRoutine(endOfNextFrame());
    }
    void fixedUpdate() override { note(label + ".fixedUpdate"); }
    void update() override { note(label + ".update"); }
    void lateUpdate() override { note(label + ".lateUpdate"); }
    void onDestroy() override { note(label + ".onDestroy"); }
    // Both parameters are taken by value because the coroutine outlives the call that made it;
    // references to the caller's temporaries would dangle.
    eng::Routine waitFor(eng::Yield y, std::string what) {
        co_yield std::move(y);
        note(label + "." + what);
    }
    eng::Routine endOfNextFrame() {
        // The first wait carries the routine out of the frame it was started in. With EndOfFrame
        // alone it would finish in frame 0, and its line would be lost when the log is cleared.
        co_yield eng::NextFrame{};
        co_yield eng::EndOfFrame{};
        note(label + ".endOfFrameRoutine");
    }
};

struct Counter : eng::Script {
    int fixed = 0;
    void fixedUpdate() override { ++fixed; }
};

TEST(Engine, RunsTheFramePhasesInOrder) {
    eng::Engine engine;
    std::vector<std::string> log;
    g_log = &log;
    engine.physicsHook.subscribe([](float) { note("physics"); });
    engine.inputHook.subscribe([] { note("input"); });
    engine.renderHook.subscribe([] { note("render"); });
    // A starts in frame 0 (10 ms: no physics step); its routines wait for the phases of frame 1.
    engine.world().create("a").add<PhaseProbe>().label = "A";
    engine.runFrame(0.01);
    // Drops what frame 0 logged, such as A.start, so the list below covers frame 1 alone.
    log.clear();
    // B is made between frames: it starts in frame 1 and is destroyed at its end.
    auto& b = engine.world().create("b").add<PhaseProbe>();
    b.label = "B";
    b.doomed = true;
    engine.post([] { note("posted"); });
    // 0.01 + 0.01 s makes one full step. Physics comes before the starts, so B, not yet started,
    // has no fixedUpdate in the list.
    engine.runFrame(0.01);  // reaches the first 0.02 s physics step
    // log is declared after engine and so is destroyed first; callbacks during the engine's
    // teardown must not write to it.
    g_log = nullptr;
    const std::vector<std::string> expected = {
        "posted",  // 1. work handed over
        "A.fixedUpdate",
        "physics",
        "A.physicsRoutine",  // 2. one physics step
        "input",             // 3.
        "B.start",           // 4.
        "A.update",
        "B.update",        // 5.
        "A.frameRoutine",  // 6.
        "A.lateUpdate",
        "B.lateUpdate",         // 7.
        "render",               // 8.
        "A.endOfFrameRoutine",  // 9.
        "B.onDestroy",          // 10.
    };
    EXPECT_EQ(log, expected);
}

TEST(Engine, PhysicsStepsPerFrameFollowScaledTime) {
    struct Case {
        double frame;
        float step;
        float scale;
        std::vector<int> steps;
    };
    // Time left over carries into the next frame. Frames of 0.05 s reach 0.05, 0.10 and 0.15,
    // which hold 2, 5 and 7 steps of 0.02, so the frames run 2, 3 and 2. A 1.0 s frame is clamped
    // to 1/3 s: 16 steps, then 33 in total, hence 17.
    const Case cases[] = {
        {0.016, 0.02f, 1.0f, {0, 1, 1, 1, 1}},  // a 16 ms frame may run no step
        {0.02, 0.02f, 1.0f, {1, 1, 1}},
        {0.05, 0.02f, 1.0f, {2, 3, 2}},
        {0.02, 0.02f, 0.0f, {0, 0, 0}},  // scale 0 stops physics
        {0.02, 0.02f, 2.5f, {2, 3, 2}},
        {1.0, 0.02f, 1.0f, {16, 17}},  // the delta clamp (1/3 s) bounds the burst after a stall
    };
    for (const Case& c : cases) {
        eng::Engine engine;
        eng::Time::setFixedDeltaTime(c.step);
        eng::Time::setTimeScale(c.scale);
        auto& counter = engine.world().create("c").add<Counter>();
        // A frame of zero length lets the script start without adding time that would shift the
        // counts.
        engine.runFrame(0);  // start the counter
        std::vector<int> got;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            int before = counter.fixed;
            engine.runFrame(c.frame);
            got.push_back(counter.fixed - before);
        }
        EXPECT_EQ(got, c.steps) << "frame " << c.frame << " scale " << c.scale;
    }
}

TEST(Engine, ScaleZeroStopsOnlyScaledTimeAndDeltaIsClamped) {
    eng::Engine engine;
    engine.runFrame(0.5);
    EXPECT_FLOAT_EQ(eng::Time::unscaledDelta(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(eng::Time::delta(), 1.0f / 3.0f);
    // The clamp applies to the deltas; the real clock takes the full 0.5 s.
    EXPECT_DOUBLE_EQ(eng::Time::realtimeSinceStartup(), 0.5);
    eng::Time::setTimeScale(0);
    engine.runFrame(0.1);
    EXPECT_FLOAT_EQ(eng::Time::delta(), 0.0f);
    // With scale 0 the scaled clock stays at 1/3, while the unscaled one gains 0.1 and the real
    // one reaches 0.6.
    EXPECT_FLOAT_EQ(eng::Time::time(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(eng::Time::unscaledTime(), 1.0f / 3.0f + 0.1f);
    EXPECT_DOUBLE_EQ(eng::Time::realtimeSinceStartup(), 0.6);
    EXPECT_EQ(eng::Time::frameCount(), 2);
}

struct QuitProbe : eng::Script {
    void onApplicationPause(bool p) override { note(p ? "pause" : "resume"); }
    void onApplicationQuit() override { note("quit"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    void update() override {
        // The count is still 0 during the first frame's update, so the request comes in the second
        // frame.
        if (eng::Time::frameCount() == 1) engine().requestQuit();
    }
    static eng::Engine& engine() { return eng::Engine::current(); }
};

TEST(Engine, QuitAfterTheFrameThenDisableAndDestroyEverything) {
    eng::Engine engine;
    std::vector<std::string> log;
    g_log = &log;
    engine.world().create("q").add<QuitProbe>();
    engine.runFrame(0.02);
    engine.sendAppPause(true);
    engine.sendAppPause(false);
    // Five frames are asked for but one runs: the quit takes effect after it, and the frame count
    // stops at 2.
    engine.runFrames(5);
    g_log = nullptr;
    EXPECT_TRUE(engine.hasQuit());
    EXPECT_EQ(eng::Time::frameCount(), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"pause", "resume", "quit", "disable", "destroy"}));
    EXPECT_EQ(engine.world().nodeCount(), 0);
}

}  // namespace
