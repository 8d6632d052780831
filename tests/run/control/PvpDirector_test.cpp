/*
 * Drives the director with probe objects that log each phase call, and with coroutine tasks, then
 * compares the recorded order, step lengths and pass numbers. Outside a race a frame runs the
 * phases once. In a race, Update() turns the real time elapsed since the PreTick() mark into steps
 * of at most 50 ms, so those tests set the clock by hand and call Update() directly. Tasks handed
 * to Do() advance within the same phases as the objects, and their waits are counted in passes.
 */
#include "run/control/PvpDirector.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "RunFixture.h"
#include "testkit/LogCapture.h"

namespace {

// Records every phase call as "<name>:<phase>".
struct Probe : PvpBehaviour {
    Probe(std::string n, std::vector<std::string>& log) : name(std::move(n)), log(log) {}
    void LogicHeaderUpdate(int) override { log.push_back(name + ":H"); }
    void LogicUpdate(int) override { log.push_back(name + ":L"); }
    void LogicLateUpdate(int) override { log.push_back(name + ":T"); }
    // Only the render phase stores a delta, so the size of deltas is the number of full steps run
    // and its values are their lengths in seconds.
    void RenderUpdate(float dt) override {
        log.push_back(name + ":R");
        deltas.push_back(dt);
    }
    std::string name;
    std::vector<std::string>& log;
    std::vector<float> deltas;
};

// Each phase visits all objects before the next phase begins, which is why the log alternates a
// and b instead of finishing one object first. After the re-enable, b comes ahead of a in all four
// phases.
TEST(PvpDirector, PhasesRunInOrderAndReEnableMovesToEnd) {
    RunWorld w;
    std::vector<std::string> log;
    Probe& a = w.add<Probe>("a", log);
    w.add<Probe>("b", log);
    w.frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a:H", "b:H", "a:L", "b:L", "a:T", "b:T", "a:R", "b:R"}));

    log.clear();
    a.setEnabled(false);
    w.frame();
    EXPECT_EQ(log, (std::vector<std::string>{"b:H", "b:L", "b:T", "b:R"}));

    log.clear();
    a.setEnabled(true);
    a.onEnable();  // a repeated enable must not register twice
    w.frame();
    EXPECT_EQ(log, (std::vector<std::string>{"b:H", "a:H", "b:L", "a:L", "b:T", "a:T", "b:R", "a:R"}));
}

TEST(PvpDirector, EnableBeforeStartRegistersNothing) {
    RunWorld w;
    std::vector<std::string> log;
    w.add<Probe>("a", log);  // enabled as it is added, started only in the next frame
    // Update() is called directly because a whole frame would first start the probe, and then it
    // would be registered.
    w.director->Update();
    EXPECT_TRUE(log.empty());
}

struct RaceCase {
    const char* name;
    double elapsedMs;
    std::vector<float> steps;
    int preTickMoveMs;
};

// One Update() runs at most ten steps, so 730 ms yields ten of 50 ms and moves the mark by only
// 500. The remaining 230 ms stay behind the mark for later frames. A remainder below 50 ms is run
// as a shorter last step.
TEST(PvpDirector, RacePassStepsRealMillisecondsInFiftyMsSteps) {
    const std::vector<RaceCase> cases = {
        {"16 ms", 16, {0.016f}, 16},
        {"120 ms", 120, {0.05f, 0.05f, 0.02f}, 120},
        {"730 ms", 730, std::vector<float>(10, 0.05f), 500},
        {"nothing elapsed", 0, {}, 0},
        {"exactly one step", 50, {0.05f}, 50},
    };
    for (const RaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        RunWorld w;
        w.game->type_ = GameType::RealPVP;
        // The clock is set before StartRun() so that the mark begins at this moment, and elapsed
        // time is measured from here.
        w.setRealtime(1.0);
        w.director->StartRun();
        std::vector<std::string> log;
        Probe& p = w.add<Probe>("p", log);
        w.startPending();
        const int mark = w.director->PreTick();
        w.setRealtime(1.0 + c.elapsedMs / 1000.0);
        w.director->Update();
        ASSERT_EQ(p.deltas.size(), c.steps.size());
        float sum = 0;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            EXPECT_NEAR(p.deltas[i], c.steps[i], 1e-6f);
            sum += c.steps[i];
        }
        EXPECT_NEAR(PvpBehaviour::Time::time(), sum, 1e-5f);
        EXPECT_EQ(w.director->PreTick() - mark, c.preTickMoveMs);
        // With no time elapsed even the header and logic phases are skipped, not just the render
        // phase that fills deltas.
        if (c.steps.empty()) {
            EXPECT_TRUE(log.empty());
        }
    }
}

// The first update covers 500 of the 730 ms. At 740 ms the mark is 240 ms behind, which makes four
// steps of 50 ms and one of 40.
TEST(PvpDirector, BacklogIsWorkedOffTenStepsPerFrame) {
    RunWorld w;
    w.game->type_ = GameType::RealPVP;
    w.setRealtime(2.0);
    w.director->StartRun();
    std::vector<std::string> log;
    Probe& p = w.add<Probe>("p", log);
    w.startPending();
    w.setRealtime(2.730);
    w.director->Update();
    EXPECT_EQ(p.deltas.size(), 10u);
    p.deltas.clear();
    w.setRealtime(2.740);  // 240 ms now behind the mark
    w.director->Update();
    ASSERT_EQ(p.deltas.size(), 5u);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(p.deltas[static_cast<std::size_t>(i)], 0.05f, 1e-6f);
    EXPECT_NEAR(p.deltas[4], 0.04f, 1e-6f);
    EXPECT_NEAR(PvpBehaviour::Time::time(), 0.74f, 1e-5f);
    // 740 / 50 is 14.8, so the count is 14 although 15 steps have run. It follows the run clock,
    // not the number of steps.
    EXPECT_EQ(PvpBehaviour::Time::frameCount(), 14);  // whole 50 ms periods, truncated
}

// The pause stays in force when the game type changes to Normal, yet the ordinary frame still
// makes its four phase calls.
TEST(PvpDirector, PausedRaceCallsNothingButOrdinaryPassesIgnoreTheSwitch) {
    RunWorld w;
    std::vector<std::string> log;
    w.add<Probe>("p", log);
    w.startPending();
    w.director->PauseRun();
    w.game->type_ = GameType::RealPVP;
    w.setRealtime(5.0);
    w.director->Update();
    EXPECT_TRUE(log.empty());
    w.game->type_ = GameType::Normal;
    w.frame();
    EXPECT_EQ(log.size(), 4u);
}

// With the mark at zero, a clock of 3.0 s looks like 3000 ms of backlog. Each update takes its
// ten-step limit off that, so the mark goes to 500 and then 1000 with the clock standing still.
TEST(PvpDirector, BeforeStartRunTheMarkIsZeroAndMovesFiveHundredPerFrame) {
    RunWorld w;
    w.game->type_ = GameType::RealPVP;
    std::vector<std::string> log;
    Probe& p = w.add<Probe>("p", log);
    w.startPending();
    w.setRealtime(3.0);
    w.director->Update();
    EXPECT_EQ(p.deltas.size(), 10u);
    EXPECT_EQ(w.director->PreTick(), 500);
    w.director->Update();
    EXPECT_EQ(w.director->PreTick(), 1000);
}

// ---- frame-stepped tasks ------------------------------------------------------------------------

eng::Routine Counter(std::vector<std::string>& log, eng::Yield (*first)()) {
    log.push_back("step1");
    eng::Yield y = first();
    // The value is unpacked by type and yielded again as that type, so this one routine can serve
    // every wait in the table.
    if (auto* f = std::get_if<float>(&y)) co_yield *f;
    if (auto* i = std::get_if<int>(&y)) co_yield *i;
    if (auto* p = std::get_if<eng::Marker>(&y)) co_yield *p;
    if (y.is<eng::Null>()) co_yield nullptr;
    log.push_back("step2");
    co_yield nullptr;
    log.push_back("step3");
}

// The pass (1-based) in which the task's second step ran, with frames of 1/60 s.
int passOfSecondStep(RunWorld& w, eng::Yield (*first)(), bool race) {
    std::vector<std::string> log;
    w.director->Do(Counter(log, first));
    for (int pass = 1; pass <= 40; ++pass) {
        if (race) {
            // In a race the passes follow the real clock, so it is moved on by one 50 ms step per
            // pass.
            w.setRealtime(w.realtime() + 0.05);
            w.director->Update();
        } else {
            w.frame(1.0f / 60.0f);
        }
        if (log.size() >= 2) return pass;
    }
    // Forty passes without a second step count as a wait that never ends.
    return -1;
}

// The first step runs in pass 1, so a result of 2 means no wait beyond the usual one. For 0.04 s,
// two frames of 1/60 s give only 0.033 and the third reaches 0.05, hence pass 4. The int wait of 3
// also ends in pass 4, but it counts race steps, not seconds.
TEST(PvpCoroutine, WaitsCountAsTheRunClockSays) {
    struct Case {
        const char* name;
        eng::Yield (*first)();
        bool race;
        int expectedPass;
    };
    const std::vector<Case> cases = {
        {"nothing: next logic phase", [] { return eng::Yield{}; }, false, 2},
        {"float 0.04 s outside races: three 1/60 s frames", [] { return eng::Yield{0.04f}; }, false, 4},
        {"negative float is no wait", [] { return eng::Yield{-1.0f}; }, false, 2},
        {"int 3 in a race: three steps later", [] { return eng::Yield{3}; }, true, 4},
        {"int wait outside races never counts down", [] { return eng::Yield{2}; }, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunWorld w;
        if (c.race) {
            w.game->type_ = GameType::RealPVP;
            w.setRealtime(1.0);
            w.director->StartRun();
        }
        EXPECT_EQ(passOfSecondStep(w, c.first, c.race), c.expectedPass);
    }
}

TEST(PvpCoroutine, RenderMarkerAdvancesInTheSamePassThenNextLogicPhase) {
    RunWorld w;
    std::vector<std::string> log;
    w.add<Probe>("obj", log);
    // Tasks advance ahead of objects that started after the director woke.
    w.startPending();
    // The log is passed as a parameter because the coroutine frame keeps its parameters but not
    // the captures of this temporary lambda, which is gone before the task resumes.
    w.director->Do([](std::vector<std::string>& log) -> eng::Routine {
        log.push_back("task:1");
        co_yield BaseCoroutine::Marker(BaseCoroutine::WaitFor::RenderUpdate);
        log.push_back("task:2");
        co_yield nullptr;
        log.push_back("task:3");
    }(log));
    w.frame();
    EXPECT_EQ(log, (std::vector<std::string>{"obj:H", "task:1", "obj:L", "obj:T", "task:2", "obj:R"}));
    log.clear();
    w.frame();
    EXPECT_EQ(log, (std::vector<std::string>{"obj:H", "task:3", "obj:L", "obj:T", "obj:R"}));
}

TEST(PvpCoroutine, NestedRoutineCostsOneExtraAdvance) {
    RunWorld w;
    // Entries are pass * 10 + position, so 22 means the second entry was made in pass 2.
    std::vector<int> order;
    int pass = 0;
    auto child = [](std::vector<int>& order, int& pass) -> eng::Routine {
        order.push_back(pass * 10 + 2);
        co_return;
    };
    // This lambda captures child, so it has to remain a named local for as long as its coroutine
    // may resume.
    auto parent = [child](std::vector<int>& order, int& pass) -> eng::Routine {
        order.push_back(pass * 10 + 1);
        co_yield child(order, pass);
        order.push_back(pass * 10 + 3);
    };
    BaseCoroutine* task = w.director->Do(parent(order, pass));
    for (pass = 1; pass <= 5; ++pass) w.frame();
    // pass 1 parent yields the child, pass 2 the child runs and finishes (popped), pass 3 the parent.
    EXPECT_EQ(order, (std::vector<int>{11, 22, 33}));
    EXPECT_TRUE(task == nullptr || w.director->TaskCount() == 0);
}

TEST(PvpCoroutine, DoKeepsAGivenTaskAndIgnoresNoRoutine) {
    RunWorld w;
    auto task = std::make_unique<PvpCoroutine>([]() -> eng::Routine { co_yield nullptr; }(), &w);
    // The raw pointer is taken first, since the move leaves task empty.
    BaseCoroutine* raw = task.get();
    EXPECT_EQ(w.director->Do(std::move(task)), raw);
    EXPECT_EQ(raw->Owner(), &w);
    EXPECT_EQ(w.director->Do(eng::Routine{}), nullptr);
    EXPECT_EQ(w.director->Do(std::unique_ptr<BaseCoroutine>{}), nullptr);
    // The empty routine and the null task added nothing, so only the first task is counted.
    EXPECT_EQ(w.director->TaskCount(), 1);
}

TEST(PvpCoroutine, PausedAndCancelledTasks) {
    RunWorld w;
    int steps = 0;
    BaseCoroutine* t = w.director->Do([](int& s) -> eng::Routine {
        for (;;) {
            ++s;
            co_yield nullptr;
        }
    }(steps));
    w.frame();
    t->SetPause(true);
    w.frame();
    w.frame();
    EXPECT_EQ(steps, 1);
    t->SetPause(false);
    w.frame();
    EXPECT_EQ(steps, 2);
    // Cancelling marks the task done at once, but the count is checked only after another frame,
    // by which time the director has dropped it.
    t->Cancel();
    t->SetPause(false);  // ignored once done
    EXPECT_TRUE(t->Done());
    w.frame();
    EXPECT_EQ(w.director->TaskCount(), 0);
}

// A step that throws is logged and leaves the task scheduled in its state; the routine that threw is
// over, so the task's next advance finishes it.
TEST(PvpCoroutine, ThrowingTaskIsLoggedAndStaysScheduledUntilItsNextAdvance) {
    RunWorld w;
    testkit::LogCapture logs;
    int attempts = 0;
    BaseCoroutine* task = w.director->Do([](int& a) -> eng::Routine {
        for (;;) {
            ++a;
            throw std::runtime_error("boom");
            // Never reached, but the co_yield is what makes the lambda a coroutine. Without it the
            // exception would be thrown from the call itself, before Do() had a task.
            co_yield nullptr;
        }
    }(attempts));
    while (attempts == 0) w.frame();
    EXPECT_EQ(task->State(), BaseCoroutine::CoroutineState::Play);
    for (int i = 0; i < 5; ++i) w.frame();
    // An exception that leaves a coroutine body ends it for good, so the loop cannot try again.
    EXPECT_EQ(attempts, 1);
    EXPECT_EQ(logs.count(eng::LogLevel::Error), 1);
    EXPECT_TRUE(logs.contains("boom"));
    EXPECT_EQ(w.director->TaskCount(), 0);
}

}  // namespace
