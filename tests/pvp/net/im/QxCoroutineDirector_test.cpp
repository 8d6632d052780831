#include "pvp/net/im/QxCoroutineDirector.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "pvp/net/im/QxDirector.h"
#include "pvp/net/im/QxLocalCoroutine.h"
#include "testkit/LogCapture.h"

namespace {
using Server::QxAwait;
using Server::QxCoroutineDirector;

// Physics steps of a quarter second, one per frame: every wait is exact in binary.
struct Steps {
    eng::Engine engine;
    QxCoroutineDirector* director = nullptr;
    int now = 0;  // the number of the step being run
    std::vector<std::string> trace;

    Steps() {
        eng::Time::setFixedDeltaTime(0.25f);
        director = &engine.world().create("QxCoroutineDirector").add<QxCoroutineDirector>();
        engine.runFrame(0.25);  // its start step: physics steps reach it from the next frame on
    }
    ~Steps() { engine.world().destroyAll(); }
    void step() {
        ++now;
        engine.runFrame(0.25);
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) step();
    }
    void mark(const std::string& what) { trace.push_back(what + "@" + std::to_string(now)); }
    int count() const { return static_cast<int>(director->AllCoroutine().size()); }
};

eng::Routine waitThenEnd(Steps& s, float seconds) {
    s.mark("start");
    co_yield seconds;
    s.mark("resumed");
}

eng::Routine endsAtOnce(Steps& s) {
    s.mark("child");
    co_return;
}

TEST(QxCoroutineDirector, AFloatWaitsThatManySecondsOfStepsAndTheTaskLeavesWhenItEnds) {
    Steps s;
    auto task = QxCoroutineDirector::Do(waitThenEnd(s, 1.0f));
    s.step();  // starts and yields 1.0
    EXPECT_EQ(s.count(), 1);
    s.steps(3);  // 0.75 s of the wait counted
    EXPECT_EQ(s.trace, (std::vector<std::string>{"start@1"}));
    s.step();  // the fourth step since the yield completes the second
    EXPECT_EQ(s.trace, (std::vector<std::string>{"start@1", "resumed@5"}));
    EXPECT_TRUE(task->Done());
    EXPECT_EQ(s.count(), 0);
}

TEST(QxCoroutineDirector, NestedRoutinesAndPlainYieldsTakeOneStepEach) {
    Steps s;
    QxCoroutineDirector::Do([](Steps& st) -> eng::Routine {
        st.mark("parent");
        co_yield endsAtOnce(st);  // pushed now, advanced (and ended) next step, popped then
        st.mark("after-child");
        co_yield 7;  // an integer: the next step
        st.mark("after-int");
        co_yield nullptr;
        st.mark("after-null");
        co_yield -3.0f;  // a negative wait counts as none
        st.mark("after-negative");
    }(s));
    s.steps(6);
    EXPECT_EQ(s.trace, (std::vector<std::string>{"parent@1", "child@2", "after-child@3", "after-int@4",
                                                 "after-null@5", "after-negative@6"}));
}

TEST(QxCoroutineDirector, ATaskStartedDuringTheWalkRunsInTheSameStepAfterThoseBefore) {
    Steps s;
    QxCoroutineDirector::Do([](Steps& st) -> eng::Routine {
        st.mark("first");
        QxCoroutineDirector::Do([](Steps& in) -> eng::Routine {
            in.mark("spawned");
            co_return;
        }(st));
        co_yield nullptr;
    }(s));
    QxCoroutineDirector::Do([](Steps& st) -> eng::Routine {
        st.mark("second");
        co_return;
    }(s));
    s.step();
    EXPECT_EQ(s.trace, (std::vector<std::string>{"first@1", "second@1", "spawned@1"}));
}

TEST(QxCoroutineDirector, SwitchingOffDiscardsOrdinaryTasksUnfinishedButKeepsSystemTasks) {
    Steps s;
    bool normalEnded = false;
    int systemSteps = 0;
    auto normal = QxCoroutineDirector::Do([](bool& ended) -> eng::Routine {
        co_yield 10.0f;
        ended = true;
    }(normalEnded));
    QxCoroutineDirector::Do(
        [](int& n) -> eng::Routine {
            for (;;) {
                ++n;
                co_yield nullptr;
            }
        }(systemSteps),
        BaseCoroutine::tOwnType::kSystem);
    s.step();
    QxCoroutineDirector::SetIsEnable(false);
    s.step();
    EXPECT_EQ(s.count(), 1);
    EXPECT_FALSE(normal->Done());
    EXPECT_EQ(systemSteps, 2);
    s.steps(50);
    EXPECT_FALSE(normalEnded);
    EXPECT_EQ(systemSteps, 52);
}

TEST(QxCoroutineDirector, ARoutineThatThrowsIsLoggedAndItsParentGoesOnAfterIt) {
    testkit::LogCapture log;
    Steps s;
    auto task = QxCoroutineDirector::Do([](Steps& st) -> eng::Routine {
        co_yield [](Steps& in) -> eng::Routine {
            in.mark("child");
            throw std::runtime_error("broken child");
            co_return;
        }(st);
        st.mark("parent-resumed");
    }(s));
    s.steps(4);
    EXPECT_TRUE(log.contains("broken child"));
    EXPECT_EQ(log.count(eng::LogLevel::Error), 1);
    // Raised at step 2, popped at step 3, the parent resumes at step 4.
    EXPECT_EQ(s.trace, (std::vector<std::string>{"child@2", "parent-resumed@4"}));
    EXPECT_TRUE(task->Done());
}

// The scheduler keeps finished tasks for the next routines (a run's start and end each register two):
// one serves again only when nobody else holds it, and then as a task made for its routine would,
// while a discarded one lets its routine's locals go when it is discarded.
TEST(QxCoroutineDirector, KeptTasksServeAgainAsNewOnesNeverWhileHeldAndLetGoWhenDiscarded) {
    Steps s;
    auto held = QxCoroutineDirector::Do(endsAtOnce(s));
    s.step();
    ASSERT_TRUE(held->Done());
    std::vector<std::string> expected{"child@1"};
    for (int round = 0; round < 10; ++round) {
        QxCoroutineDirector::Do(waitThenEnd(s, 0.25f));
        s.steps(2);
        expected.push_back("start@" + std::to_string(2 + 2 * round));
        expected.push_back("resumed@" + std::to_string(3 + 2 * round));
    }
    EXPECT_TRUE(held->Done()) << "a held task is never handed to another routine";
    struct Guard {
        Steps& st;
        ~Guard() { st.mark("let go"); }
    };
    QxCoroutineDirector::Do([](Steps& st) -> eng::Routine {
        Guard guard{st};
        co_yield 10.0f;
        st.mark("never");
    }(s));
    s.step();
    QxCoroutineDirector::SetIsEnable(false);
    s.step();
    QxCoroutineDirector::SetIsEnable(true);
    expected.push_back("let go@23");
    // No wait, owner or kind left over from the discarded task.
    QxCoroutineDirector::Do(waitThenEnd(s, 0.25f));
    s.steps(2);
    expected.push_back("start@24");
    expected.push_back("resumed@25");
    EXPECT_EQ(s.trace, expected);
    EXPECT_EQ(s.count(), 0);
}

// Registered with the scheduler and waited for by its parent, a task advances twice a step: its
// one-second wait lasts half a second.
TEST(QxCoroutineDirector, ATaskBothRegisteredAndAwaitedAdvancesTwiceAStep) {
    Steps s;
    QxCoroutineDirector::Do([](Steps& st) -> eng::Routine {
        auto child = QxCoroutineDirector::Do(waitThenEnd(st, 1.0f));
        co_yield QxAwait(child);
        st.mark("parent-resumed");
    }(s));
    s.steps(10);
    // Child: registered during the walk, its first step comes in the same step, after its parent's;
    // from the next step on the parent advances it too, so its wait is over at 3. The parent pops it
    // at 4 and resumes at 5.
    EXPECT_EQ(s.trace, (std::vector<std::string>{"start@1", "resumed@3", "parent-resumed@5"}));
    EXPECT_EQ(s.count(), 0);
}

TEST(QxDirector, QueuedInsertionsAndRemovalsApplyAtTheNextStepInOrder) {
    Server::QxDirector::ResetForTests();
    Steps s;
    s.engine.world().create("QxDirector").add<Server::QxDirector>();
    s.engine.runFrame(0.25);  // its start step
    std::vector<int> calls;
    const auto a = Server::QxDirector::UpdateAction_Insert([&] { calls.push_back(1); });
    Server::QxDirector::UpdateAction_Insert([&] { calls.push_back(2); });
    EXPECT_TRUE(calls.empty());
    s.step();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    Server::QxDirector::UpdateAction_Remove(a);
    s.step();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
    Server::QxDirector::ResetForTests();
}

}  // namespace
