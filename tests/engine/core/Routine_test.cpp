/*
 * Runs coroutines under an Engine, or steps them by hand, and checks when they go on, when they
 * stop and what becomes of their locals. Host scripts start the routines and runFrame drives them.
 * PhaseMark writes the current phase to the shared g_phase, and a resumed routine copies it with
 * the frame number into a Resumed. Expected frame numbers are absolute and count from 0 for a new
 * Engine.
 */
#include "engine/core/Routine.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace {

// Marks the phase the frame is in, so a routine can say where it resumed.
std::string g_phase;
// The phase stays in g_phase until the next callback, so a routine that reads "update" was resumed
// after this script's update and before its lateUpdate.
struct PhaseMark : eng::Script {
    void update() override { g_phase = "update"; }
    void fixedUpdate() override { g_phase = "physics"; }
    void lateUpdate() override { g_phase = "late"; }
};

struct Host : eng::Script {};

struct Resumed {
    // Stays -1 when the routine never got past its yield, which the tests for held and stopped
    // waits rely on.
    int frame = -1;
    std::string phase;
};

// The yield is taken by value so that it lives in the coroutine frame; a reference could dangle
// once the caller's temporary is gone. The result is a reference, so it must outlive the routine.
eng::Routine waitOnce(eng::Yield y, Resumed& out) {
    co_yield std::move(y);
    out = {eng::Time::frameCount(), g_phase};
}

struct FlagOp : eng::AsyncOp {
    bool done = false;
    bool isDone() const override { return done; }
};

eng::Routine child(std::vector<std::string>& log) {
    log.push_back("child");
    co_yield eng::NextFrame{};
    log.push_back("child end " + std::to_string(eng::Time::frameCount()));
}
eng::Routine parent(std::vector<std::string>& log, Resumed& out) {
    // Yields the routine itself, so the next line waits for the child's end and not just for its
    // first step.
    co_yield child(log);
    out = {eng::Time::frameCount(), g_phase};
}

TEST(Routine, YieldKindDecidesTheResumeFrameAndPhase) {
    struct Case {
        const char* name;
        std::function<eng::Yield()> yield;
        Resumed expected;
        float scale = 1.0f;
    };
    auto op = std::make_shared<FlagOp>();
    const Case cases[] = {
        {"null", [] { return eng::Null{}; }, {1, "update"}},
        {"next frame", [] { return eng::NextFrame{}; }, {1, "update"}},
        {"float is a frame", [] { return 3.0f; }, {1, "update"}},
        {"int is a frame", [] { return 5; }, {1, "update"}},
        {"marker is a frame", [] { return eng::Marker{-2}; }, {1, "update"}},
        {"end of frame", [] { return eng::EndOfFrame{}; }, {1, "late"}},  // after frame 1's late update
        {"physics step", [] { return eng::PhysicsStep{}; }, {1, "physics"}},
        // started at time 0.02 (frame 0); frames are 0.02 s: 0.07 is passed in frame 3
        {"scaled seconds", [] { return eng::ScaledSeconds{0.05f}; }, {3, "update"}},
        {"scaled seconds, double speed", [] { return eng::ScaledSeconds{0.05f}; }, {1, "update"}, 2.5f},
        {"real seconds at scale 0", [] { return eng::RealSeconds{0.05f}; }, {3, "update"}, 0.0f},
        {"wait until",
         [] { return eng::WaitUntil{[] { return eng::Time::frameCount() >= 3; }}; },
         {3, "update"}},
        {"wait while",
         [] { return eng::WaitWhile{[] { return eng::Time::frameCount() < 2; }}; },
         {2, "update"}},
        {"async op", [op] { return eng::AsyncOpPtr(op); }, {2, "update"}},
    };
    for (const Case& c : cases) {
        // A new engine for each row starts the frame count again, which lets the table give plain
        // frame numbers. At scale 2.5 a frame of 0.02 s adds 0.05 s of scaled time, so a 0.05 s
        // wait begun after frame 0 is over in frame 1, where normal speed needs until frame 3.
        eng::Engine engine;
        eng::Time::setTimeScale(c.scale);
        // One operation is shared by the rows, and the callback below completes it in each of
        // them. Left done, it could let the async row go on before frame 2.
        op->done = false;
        // Completes the operation from inside the frame, ahead of the routines' turn, so the
        // waiting routine goes on in frame 2 and not in frame 3. The result tells whether the
        // operation is still pending.
        engine.track([op] {
            if (eng::Time::frameCount() == 2) op->done = true;  // completes at phase 1 of frame 2
            return !op->done;
        });
        engine.world().create("marks").add<PhaseMark>();
        auto& host = engine.world().create("host").add<Host>();
        Resumed got;
        engine.runFrame(0.02);
        // A routine resumed too early in frame 1, before the marker's update, would report "late"
        // and fail the rows that expect "update".
        g_phase = "late";
        host.startRoutine(waitOnce(c.yield(), got));  // between frames, after frame 0's late update
        // Frames 1 to 5, two more than the latest resume in the table.
        for (int i = 0; i < 5; ++i) engine.runFrame(0.02);
        EXPECT_EQ(got.frame, c.expected.frame) << c.name;
        EXPECT_EQ(got.phase, c.expected.phase) << c.name;
    }
}

TEST(Routine, ScaledWaitsHoldAtScaleZero) {
    eng::Engine engine;
    auto& host = engine.world().create("host").add<Host>();
    Resumed got;
    host.startRoutine(waitOnce(eng::ScaledSeconds{0.1f}, got));
    eng::Time::setTimeScale(0);
    // Frames 0 to 29 let 0.6 real seconds pass but no scaled time. At scale 1 the count then goes
    // on from frame 30 with 0.02 s a frame, and 5 x 0.02 = 0.1 is reached in frame 34.
    for (int i = 0; i < 30; ++i) engine.runFrame(0.02);
    EXPECT_EQ(got.frame, -1);
    eng::Time::setTimeScale(1);
    for (int i = 0; i < 6; ++i) engine.runFrame(0.02);
    EXPECT_EQ(got.frame, 34);  // scaled time reaches 0.1 in the fifth frame at scale 1
}

TEST(Routine, FirstStepRunsInsideStartRoutine) {
    eng::Engine engine;
    auto& host = engine.world().create("host").add<Host>();
    std::vector<std::string> log;
    // The log is a parameter because parameters are kept in the coroutine frame, while captures
    // would stay in the lambda object and be lost with it.
    auto body = [](std::vector<std::string>& l) -> eng::Routine {
        l.push_back("first");
        co_yield eng::NextFrame{};
        l.push_back("second");
    };
    eng::RoutineId id = host.startRoutine(body(log));
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    EXPECT_TRUE(host.isRunning(id));
    engine.runFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    // Nothing follows "second", so the routine ends in the same step that logged it.
    EXPECT_FALSE(host.isRunning(id));
}

TEST(Routine, StopsWhenTheHostIsDeactivatedDestroyedOrStopped) {
    struct Case {
        const char* name;
        std::function<void(Host&)> stop;
    };
    const Case cases[] = {
        {"node deactivated", [](Host& h) { h.node().activate(false); }},
        {"parent deactivated",
         [](Host& h) {
             // The host's own node stays switched on; it becomes inactive through its new parent.
             auto& p = h.world().create("p");
             h.node().setParent(&p);
             p.activate(false);
         }},
        {"host destroyed", [](Host& h) { h.world().destroyNow(h); }},
        {"node destroyed (deferred)", [](Host& h) { h.world().destroy(h.node()); }},
        {"stop by name", [](Host& h) { h.stopRoutines("blink"); }},
        {"stop all", [](Host& h) { h.stopAllRoutines(); }},
    };
    for (const Case& c : cases) {
        eng::Engine engine;
        auto& host = engine.world().create("host").add<Host>();
        Resumed blink, other;
        // Started before frame 0. One frame runs before the stop and five after it, 0.12 s in all,
        // so a routine that survived the stop would have passed its 0.05 s wait and set the frame.
        host.startRoutine(waitOnce(eng::ScaledSeconds{0.05f}, blink), "blink");
        engine.runFrame(0.02);
        // The host may be gone after this call, so the rest of the loop looks at blink and leaves
        // host alone.
        c.stop(host);
        for (int i = 0; i < 5; ++i) engine.runFrame(0.02);
        EXPECT_EQ(blink.frame, -1) << c.name;
    }
    // Disabling the script alone keeps its routines, and other names survive a stop by name.
    eng::Engine engine;
    auto& host = engine.world().create("host").add<Host>();
    Resumed a, b;
    host.startRoutine(waitOnce(eng::NextFrame{}, a), "a");
    host.startRoutine(waitOnce(eng::NextFrame{}, b), "b");
    host.setEnabled(false);
    host.stopRoutines("a");
    engine.runFrame();
    EXPECT_EQ(a.frame, -1);
    EXPECT_EQ(b.frame, 0);  // started before the first frame: resumed in it
}

TEST(Routine, NestedRoutineStartsAtOnceAndItsParentGoesOnInTheSameStepItEnds) {
    eng::Engine engine;
    engine.world().create("marks").add<PhaseMark>();
    auto& host = engine.world().create("host").add<Host>();
    std::vector<std::string> log;
    Resumed got;
    // Uses up frame 0, so the child ends in frame 1. Had the parent needed a step of its own after
    // that, it would have reported frame 2.
    engine.runFrame();
    host.startRoutine(parent(log, got));
    EXPECT_EQ(log, std::vector<std::string>{"child"});
    engine.runFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"child", "child end 1"}));
    EXPECT_EQ(got.frame, 1);
    EXPECT_EQ(got.phase, "update");
}

TEST(Routine, ManualSteppingReadsYieldsAndIgnoresWaits) {
    // No engine at all: a manual owner steps and reads the values itself.
    std::vector<std::string> log;
    auto body = [](std::vector<std::string>& l) -> eng::Routine {
        co_yield eng::ScaledSeconds{100};
        // A double is stored as a float, and an int stays an int, so the two reads below use
        // different alternatives.
        co_yield 0.5;
        co_yield 3;
        co_yield eng::Marker{-3};
        co_yield child(l);
    };
    eng::Routine r = body(log);
    ASSERT_TRUE(r.step());
    EXPECT_TRUE(r.current().is<eng::ScaledSeconds>());
    ASSERT_TRUE(r.step());
    EXPECT_FLOAT_EQ(std::get<float>(r.current()), 0.5f);
    ASSERT_TRUE(r.step());
    EXPECT_EQ(std::get<int>(r.current()), 3);
    ASSERT_TRUE(r.step());
    EXPECT_EQ(std::get<eng::Marker>(r.current()).value, -3);
    ASSERT_TRUE(r.step());
    ASSERT_TRUE(r.current().is<eng::Routine>());
    // Moving the nested routine out makes this test its owner. It is stepped once and then
    // destroyed at its yield, so "child end" is never logged.
    eng::Routine nested = std::move(std::get<eng::Routine>(r.current()));
    EXPECT_TRUE(log.empty());  // the owner decides when the nested one runs
    EXPECT_TRUE(nested.step());
    EXPECT_EQ(log, std::vector<std::string>{"child"});
    // The outer routine goes on although the nested one has not finished: with manual stepping,
    // waiting for it is up to the owner.
    EXPECT_FALSE(r.step());
    EXPECT_TRUE(r.done());
    // Stepping a finished routine is allowed and simply answers false.
    EXPECT_FALSE(r.step());
}

TEST(Routine, ExceptionEndsTheRoutineAndReachesTheStepper) {
    auto body = []() -> eng::Routine {
        co_yield eng::NextFrame{};
        throw std::runtime_error("boom");
    };
    eng::Routine r = body();
    EXPECT_TRUE(r.step());
    // The exception leaves through step() to whoever called it. The routine counts as done from
    // then on, and a further step neither throws again nor runs anything.
    EXPECT_THROW(r.step(), std::runtime_error);
    EXPECT_TRUE(r.done());
    EXPECT_FALSE(r.step());
}

// Counts its destructions: a routine local whose life ends with the routine.
struct RoutineLocalProbe {
    int* destroyed;
    ~RoutineLocalProbe() { ++*destroyed; }
};

eng::Routine holdWithLocal(eng::Yield y, int& destroyed) {
    // Built in place with no temporary copy, so its destructor counts once for the routine.
    RoutineLocalProbe probe{&destroyed};
    co_yield std::move(y);
}

TEST(Routine, ARoutineStartedAfterAnotherEndedTakesNoneOfItsWaitAndEndsItsLocalsOnce) {
    auto op = std::make_shared<FlagOp>();
    struct Case {
        const char* name;
        std::function<eng::Yield()> first;
        bool stop;  // stopped while waiting, or left to finish
    };
    // The three stopped rows leave different kinds of wait behind: a predicate that is never true,
    // a time far ahead and an operation nobody completes. If the next routine inherited one of
    // them, it would not resume in the next frame.
    const Case cases[] = {
        {"stopped in a wait on a predicate", [] { return eng::WaitUntil{[] { return false; }}; }, true},
        {"stopped in a long scaled wait", [] { return eng::ScaledSeconds{100.0f}; }, true},
        {"stopped waiting on an operation", [op] { return eng::AsyncOpPtr(op); }, true},
        {"finished", [] { return eng::NextFrame{}; }, false},
    };
    for (const Case& c : cases) {
        eng::Engine engine;
        auto& host = engine.world().create("host").add<Host>();
        int destroyed = 0;
        const eng::RoutineId first = host.startRoutine(holdWithLocal(c.first(), destroyed), "first");
        if (c.stop) host.stopRoutines("first");
        // The "finished" row was started before frame 0, so it goes on and ends in this frame. The
        // others were stopped before it.
        engine.runFrame(0.02);
        EXPECT_EQ(destroyed, 1) << c.name;
        EXPECT_FALSE(host.isRunning(first)) << c.name;
        // The second round follows a routine that finished normally, whichever way the first one
        // ended.
        for (int round = 0; round < 2; ++round) {
            Resumed next;
            const eng::RoutineId id = host.startRoutine(waitOnce(eng::NextFrame{}, next), "next");
            // An old id must not match a later routine, or isRunning and a stop by id could hit
            // the wrong one.
            EXPECT_NE(id, first) << c.name;
            // Between frames the count already has the number of the frame about to run.
            const int frame = eng::Time::frameCount();
            engine.runFrame(0.02);
            EXPECT_EQ(next.frame, frame) << c.name << ": resumed in the next frame, round " << round;
            EXPECT_FALSE(host.isRunning(id)) << c.name;
        }
        // Still one: the later routines did not end the first one's locals a second time.
        EXPECT_EQ(destroyed, 1) << c.name;
    }
}

TEST(Routine, StopByNameMatchesWholeNamesOfAnyLengthAcrossReusedTasks) {
    eng::Engine engine;
    auto& host = engine.world().create("host").add<Host>();
    // Lengths 1, 9, 15, 31, 60 and 59, to cover short and long storage. The last two share their
    // first 59 characters, so a comparison that cut names short or matched prefixes would stop
    // both.
    const std::string names[] = {"a",
                                 "ShortName",
                                 "ExactlyFifteen!",
                                 "AnimationOfTheLongerKindStarted",
                                 std::string(60, 'x'),
                                 std::string(59, 'x')};
    Resumed unused;  // the waits never end: each routine is stopped first
    for (int round = 0; round < 3; ++round) {
        // Stops a different name each time with all six running, so ids[i] belongs to names[i] and
        // just the one at stop may have ended.
        for (std::size_t stop = 0; stop < std::size(names); ++stop) {
            std::vector<eng::RoutineId> ids;
            for (const std::string& n : names)
                ids.push_back(host.startRoutine(waitOnce(eng::ScaledSeconds{100.0f}, unused), n));
            host.stopRoutines(names[stop]);
            for (std::size_t i = 0; i < ids.size(); ++i)
                EXPECT_EQ(host.isRunning(ids[i]), i != stop)
                    << "stopping " << names[stop] << ", " << names[i];
            host.stopAllRoutines();
            engine.runFrame(0.02);  // the stopped tasks go back to the spares for the next round
        }
    }
}

}  // namespace
