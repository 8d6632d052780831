/*
 * Steps the engine frame by frame, sixty to the second, and checks what waits, routines, update
 * and application events and the holder tree have done by then. A test starts a routine or
 * subscribes, runs frames, then reads ids, counters and flags. The time scale, event sources,
 * shared runner and application state are static, so what a test changes there has to be put back
 * for the next one.
 */
#include "framework/core/CoroutineUtil.h"

#include "framework/EngineFixture.h"
#include "framework/core/ApplicationState.h"
#include "framework/core/StaticUpdater.h"
#include "framework/core/Wait.h"
#include "framework/scene/HierarchyUtility.h"

using namespace Tovrik::Common;

namespace {

class RoutineTest : public EngineFixture {};

TEST_F(RoutineTest, WaitCasesEndAsConfigured) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<Wait::Config>()> make;
        float timeScale;
        int framesToRun;
        bool done, timedOut;
    };
    // Stands outside the table because the last case's condition holds a reference to it, and the
    // loop changes it while the wait runs.
    bool pause = false;
    // Where time decides, the frame counts fall close to the limit. For 2 seconds, 125 frames give
    // 2.08 s, just past the end. In the pause case 235 frames less 60 paused ones leave 175, or
    // 2.92 s, still short of 3; an unpaused clock would have ended the wait.
    const Case cases[] = {
        {"zero time never ends", [] { return Wait::For(0).ScaledSeconds(); }, 1, 300, false, false},
        {"false while ends at once", [] { return Wait::While([] { return false; }); }, 1, 0, true, false},
        {"scaled at scale 0 never times out", [] { return Wait::For(2).ScaledSeconds(); }, 0, 300, false,
         false},
        {"unscaled ignores scale", [] { return Wait::For(2).UnscaledSeconds(); }, 0, 125, true, true},
        {"scaled ends after its time", [] { return Wait::For(2).ScaledSeconds(); }, 1, 125, true, true},
        {"pause stops the clock",
         [&] { return Wait::For(3).ScaledSeconds()->PauseWhile([&] { return pause; }); }, 1, 60 * 4 - 5,
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Time::setTimeScale(c.timeScale);
        int actions = 0;
        auto w = c.make()->ThenInvoke([&] { ++actions; });
        frames(1);  // not at time 0, where a pause start would read as none
        w->StartCoroutine();
        // With 0 frames the loop does nothing, so the false While has to finish inside
        // StartCoroutine.
        for (int i = 0; i < c.framesToRun; ++i) {
            pause = i >= 60 && i < 120;  // one second of pause in the middle
            frames(1);
        }
        EXPECT_EQ(w->isDone(), c.done);
        EXPECT_EQ(w->didTimeout(), c.timedOut);
        EXPECT_EQ(actions, c.done ? 1 : 0);
        // A wait that never ends still holds an action referring to this pass's counter, so it is
        // stopped before the counter goes out of scope.
        CoroutineUtil::SharedRunner().stopAllRoutines();
    }
    eng::Time::setTimeScale(1);
}

TEST_F(RoutineTest, PausedWaitEndsAboutOneSecondLate) {
    bool pause = false;
    auto w = Wait::For(3).ScaledSeconds()->PauseWhile([&] { return pause; });
    frames(1);
    w->StartCoroutine();
    int frame = 0;
    while (!w->isDone() && frame < 600) {
        pause = frame >= 60 && frame < 120;
        frames(1);
        ++frame;
    }
    // Three seconds of waiting plus 60 paused frames make about 240 frames; the margin of 0.05 s
    // allows three either way.
    EXPECT_NEAR(frame / 60.0, 4.0, 0.05);
}

// Takes one step before the yield and one after. It keeps a reference, so the counter must outlive
// the routine.
eng::Routine twoFrames(int& steps) {
    ++steps;
    co_yield eng::NextFrame{};
    ++steps;
}

TEST_F(RoutineTest, OwnRunnerForgetsItsIdWhenRoutineEnds) {
    int steps = 0;
    Guid id = CoroutineUtil::StartCoroutineOnObject(twoFrames(steps));
    EXPECT_FALSE(id.IsEmpty());
    EXPECT_TRUE(CoroutineUtil::IsRunningOnObject(id));
    frames(2);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(CoroutineUtil::IsRunningOnObject(id));
    CoroutineUtil::StopCoroutineOnObject(id);  // nothing
    CoroutineUtil::StopCoroutineOnObject(Guid::Empty());

    Guid stopped = CoroutineUtil::StartCoroutineOnObject(twoFrames(steps));
    CoroutineUtil::StopCoroutineOnObject(stopped);
    frames(2);
    // Steps stood at 2, so 3 means the first half ran as part of starting and the stop held back
    // the second half.
    EXPECT_EQ(steps, 3);
}

TEST_F(RoutineTest, WaitForAllOfNothingEndsAtOnce) {
    EXPECT_EQ(CoroutineUtil::WaitForAll({}), 0u);
    std::vector<eng::Yield> waits;
    waits.emplace_back(eng::NextFrame{});
    waits.emplace_back(eng::NextFrame{});
    eng::RoutineId id = CoroutineUtil::WaitForAll(std::move(waits));
    EXPECT_TRUE(CoroutineUtil::SharedRunner().isRunning(id));
    frames(3);
    EXPECT_FALSE(CoroutineUtil::SharedRunner().isRunning(id));
}

TEST_F(RoutineTest, StaticUpdaterRaisesUnscaledTimeAndToleratesSelfRemoval) {
    using Tovrik::Common::Utility::StaticUpdater;
    std::vector<float> seen;
    int other = 0;
    eng::Connection self = 0;
    // The handler reads self through a reference, so it sees the id assigned after subscribe
    // returns; it first runs in a later frame.
    self = StaticUpdater::onUpdate().subscribe([&](float dt) {
        seen.push_back(dt);
        StaticUpdater::onUpdate().unsubscribe(self);
    });
    eng::Connection c2 = StaticUpdater::onUpdate().subscribe([&](float) { ++other; });
    // A second carrier of the component does not raise the events again.
    world.create("AnotherUpdater").add<StaticUpdater>();
    // At scale 0 a scaled step would be 0, so the 0.25 seen below has to be unscaled time.
    eng::Time::setTimeScale(0);
    engine.runFrame(0.25);
    engine.runFrame(0.25);
    StaticUpdater::onUpdate().unsubscribe(c2);
    eng::Time::setTimeScale(1);
    EXPECT_EQ(seen, std::vector<float>{0.25f});
    EXPECT_EQ(other, 2);
    EXPECT_EQ(world.findNode("StaticUpdater")->scene(), eng::kKeptScene);
}

TEST_F(RoutineTest, ApplicationStateRecordsPauseFocusAndQuit) {
    ApplicationState::ResetForTests();
    int paused = 0, resumed = 0, quits = 0;
    ApplicationState::paused()->subscribe([&] { ++paused; });
    ApplicationState::resumed()->subscribe([&] { ++resumed; });
    ApplicationState::quit()->subscribe([&] { ++quits; });
    EXPECT_TRUE(ApplicationState::hasFocus());
    EXPECT_FALSE(ApplicationState::instance()->node().hideFlags() == eng::HideFlags::None);
    engine.sendAppPause(true);
    EXPECT_TRUE(ApplicationState::isPaused());
    engine.sendAppPause(false);
    engine.sendAppFocus(false);
    EXPECT_FALSE(ApplicationState::hasFocus());
    engine.requestQuit();
    EXPECT_EQ(paused, 1);
    EXPECT_EQ(resumed, 1);
    EXPECT_EQ(quits, 1);
    logs.clear();
    EXPECT_EQ(ApplicationState::instance(), nullptr);
    EXPECT_TRUE(logs.has(eng::LogLevel::Warning, "[ApplicationState] Cannot create instance while quitting"));
    // After a quit the events are null as well, so callers have to test the pointer before
    // subscribing.
    EXPECT_EQ(ApplicationState::paused(), nullptr);
    ApplicationState::ResetForTests();
}

TEST_F(RoutineTest, HolderTreeIsMadeOnceInPlace) {
    using namespace NORVAK::Common::Utilities;
    world.create("Other");
    eng::Node* m = HierarchyUtility::GetGameObjectByHierarchyPathType(HierarchyPathType::DynamicManagers);
    ASSERT_NE(m, nullptr);
    eng::Node* root = world.roots().front().get();
    EXPECT_EQ(root->name(), "_Root");
    EXPECT_EQ(root->child(0)->name(), "Dynamic");
    EXPECT_EQ(m->parent(), root->child(0));
    int count = world.nodeCount();
    EXPECT_EQ(HierarchyUtility::GetGameObjectByHierarchyPathType(HierarchyPathType::DynamicManagers), m);
    HierarchyUtility::GetGameObjectByHierarchyPathType(HierarchyPathType::ManualManagers);
    EXPECT_EQ(root->child(1)->name(), "Manual");
    // Asking again for the dynamic holder added nothing; the manual one added its branch and the
    // holder under it.
    EXPECT_EQ(world.nodeCount(), count + 2);
    EXPECT_EQ(HierarchyUtility::GetGameObjectByHierarchyPathType(HierarchyPathType::Null), nullptr);
}

}  // namespace
