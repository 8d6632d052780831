#include "framework/events/Timer.h"

#include "engine/platform/WallClock.h"
#include "framework/EngineFixture.h"
#include "framework/events/FrameTimer.h"
#include "framework/events/RealTimer.h"
#include "framework/events/TimerManager.h"
#include "testkit/LogCapture.h"

#include <cmath>
#include <limits>

using namespace Tovrik::Common;

namespace {

class TimerTest : public EngineFixture {};

TEST_F(TimerTest, RepeatingTimerFiresWhenSecondsLeftDropBelowZero) {
    Timer t(1.0f, false);
    std::vector<int> firedAt;
    int frame = 0;
    t.intervalElapsed.subscribe([&] { firedAt.push_back(frame); });
    t.Start();
    for (frame = 1; frame <= 12; ++frame) engine.runFrame(0.3);
    EXPECT_EQ(firedAt, (std::vector<int>{4, 8, 12}));
    t.Start();
    EXPECT_TRUE(logs.has(eng::LogLevel::Warning, "Timer  is already running"));
}

TEST_F(TimerTest, NextFrameWaitsForPositiveFrameTimeAndIgnoresTimeScale) {
    int fired = 0;
    Timer::ExecuteNextFrame([&] { ++fired; });
    engine.runFrame(0);
    EXPECT_EQ(fired, 0);
    eng::Time::setTimeScale(0);
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(fired, 1);
    frames(2);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(Timer::PendingCount(), 0);
}

TEST_F(TimerTest, TimerStoppedByEarlierSubscriberStillGetsThisFramesStep) {
    Timer b(10.0f, false);
    Timer a(0.0f, true);
    a.intervalElapsed.subscribe([&] { b.Stop(); });
    a.Start();
    b.Start();
    frames(1);
    EXPECT_TRUE(logs.has(eng::LogLevel::Warning, "Timer was updated while it wasn't running"));
}

TEST_F(TimerTest, RealTimerCatchesUpAfterGap) {
    struct Case {
        bool multi;
        int firesAfterGap;
    };
    for (Case c : {Case{false, 1}, Case{true, 3}}) {
        eng::WallClock::setNowUtcMs(1'000'000);
        RealTimer t(10.0f, false);
        t.multiTrigger = c.multi;
        int fired = 0;
        t.intervalElapsed.subscribe([&] { ++fired; });
        t.Start();
        eng::WallClock::advanceMs(35'000);
        frames(1);
        EXPECT_EQ(fired, c.firesAfterGap);
        eng::WallClock::advanceMs(4'999);  // 39.999 s after start
        frames(1);
        EXPECT_EQ(fired, c.firesAfterGap);
        eng::WallClock::advanceMs(1);  // 40 s: keeps its phase
        frames(1);
        EXPECT_EQ(fired, c.firesAfterGap + 1);
    }
    eng::WallClock::clearOverride();
}

// An interval that is no whole number of milliseconds keeps its phase: 2.3 s fires at 2300 and 4600 ms,
// never a millisecond early.
TEST_F(TimerTest, RealTimerKeepsThePhaseOfAFractionalInterval) {
    for (const float interval : {2.3f, 0.7f, 0.9f}) {
        SCOPED_TRACE(interval);
        const auto ms = static_cast<std::int64_t>(std::lround(interval * 1000.0));
        eng::WallClock::setNowUtcMs(1'000'000);
        RealTimer t(interval, false);
        int fired = 0;
        t.intervalElapsed.subscribe([&] { ++fired; });
        t.Start();
        for (int k = 1; k <= 3; ++k) {
            eng::WallClock::setNowUtcMs(1'000'000 + k * ms - 1);
            frames(1);
            EXPECT_EQ(fired, k - 1);
            eng::WallClock::setNowUtcMs(1'000'000 + k * ms);
            frames(1);
            EXPECT_EQ(fired, k);
        }
        t.Stop();
    }
    eng::WallClock::clearOverride();
}

// An interval shorter than the clock's millisecond fires once per missed interval with multiTrigger
// (once per update without), up to a bound, so a long gap never hangs the frame; with no interval the
// timer fires once per update and starts again from now.
TEST_F(TimerTest, RealTimerOfLessThanAMillisecondCatchesUpWithinABound) {
    struct Case {
        float interval;
        bool multi;
        std::int64_t gapMs;
        int firesAfterGap;
        int firesAfterOneMoreMs;
    };
    for (Case c : {Case{0.0005f, true, 5, 10, 2}, Case{0.0005f, false, 5, 1, 1}, Case{0.0f, true, 5, 1, 1},
                   Case{0.000001f, true, 86'400'000, 1024, 1000}, Case{0.000001f, false, 86'400'000, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << c.interval << " multi " << c.multi << " gap " << c.gapMs);
        eng::WallClock::setNowUtcMs(1'000'000);
        RealTimer t(c.interval, false);
        t.multiTrigger = c.multi;
        int fired = 0;
        t.intervalElapsed.subscribe([&] { ++fired; });
        t.Start();
        eng::WallClock::advanceMs(c.gapMs);
        frames(1);
        EXPECT_EQ(fired, c.firesAfterGap);
        eng::WallClock::advanceMs(1);
        frames(1);
        EXPECT_EQ(fired, c.firesAfterGap + c.firesAfterOneMoreMs);
        t.Stop();
    }
    eng::WallClock::clearOverride();
}

TEST_F(TimerTest, FrameTimerOneShotKeepsCountAcrossRestart) {
    FrameTimer t(3, true);
    int fired = 0;
    t.intervalElapsed.subscribe([&] { ++fired; });
    t.Start();
    frames(2);
    EXPECT_EQ(fired, 0);
    frames(1);
    EXPECT_EQ(fired, 1);
    t.Start();
    frames(1);
    EXPECT_EQ(fired, 2);
}

TEST_F(TimerTest, NamedCountdownTicksOnScaledTimeAndRestarts) {
    std::vector<std::pair<int, float>> ticks;
    int ends = 0;
    auto cb = [&](int i) { ticks.emplace_back(i, eng::Time::time()); };
    TimerManager::Register("k", 3, 2, cb, [&] { ++ends; });
    frames(60 * 3);  // 3 s
    ASSERT_EQ(ticks.size(), 1u);
    TimerManager::Register("k", 3, 2, cb, [&] { ++ends; });  // restart from tick 1
    frames(60 * 7);
    ASSERT_EQ(ticks.size(), 4u);
    EXPECT_EQ(ticks[1].first, 1);
    EXPECT_EQ(ticks[3].first, 3);
    EXPECT_EQ(ends, 1);
    // Time scale 0 holds named countdowns.
    TimerManager::Register("k", -1, 1, cb, nullptr);
    eng::Time::setTimeScale(0);
    frames(120);
    EXPECT_EQ(ticks.size(), 4u);
    eng::Time::setTimeScale(1);
    TimerManager::PauseRegister("unknown");
    TimerManager::UnRegister("k");
    frames(1);
    EXPECT_FALSE(TimerManager::Has("k"));
    EXPECT_EQ(world.findNode("k"), nullptr);
}

// A key whose object was destroyed by other means stays known, and nothing brings it back: Register,
// PauseRegister and UnRegister of it make no object, start no tick and keep the key.
TEST_F(TimerTest, KeyWhoseObjectWasDestroyedStaysAndDoesNothing) {
    int ticks = 0;
    TimerManager::Register(
        "gone", -1, 1, [&](int) { ++ticks; }, nullptr);
    world.destroyNow(*world.findNode("gone"));
    for (auto call :
         {+[] { TimerManager::Register("gone", 1, 1, nullptr, nullptr); },
          +[] { TimerManager::PauseRegister("gone"); }, +[] { TimerManager::UnRegister("gone"); }}) {
        call();
        EXPECT_EQ(world.findNode("gone"), nullptr);
        EXPECT_TRUE(TimerManager::Has("gone"));
    }
    TimerManager::Register(
        "gone", 1, 1, [&](int) { ++ticks; }, nullptr);
    frames(70);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(world.findNode("gone"), nullptr);
}

// A date that is not a calendar day of yyyyMMdd is refused with the warning and a zero span; a real one
// answers its local midnight minus now.
TEST(TimerManager, GetLeftTimeTakesOnlyCalendarDays) {
    const double refused[] = {20230229,  21000229,     20241301,
                              20240431,  20240100,     2024022.5,
                              123,       std::nan(""), std::numeric_limits<double>::infinity(),
                              -20240101, 1e300};
    for (double date : refused) {
        testkit::LogCapture log;
        EXPECT_EQ(TimerManager::GetLeftTime(date), 0) << date;
        EXPECT_TRUE(log.contains("ChangeToDateTime error:")) << date;
    }
    for (double date : {20240229.0, 20000229.0, 99991231.0}) {
        testkit::LogCapture log;
        const double left = TimerManager::GetLeftTime(date);
        EXPECT_EQ(left > 0, date > 20270000) << date;  // the leap days lie behind any day this runs on
        EXPECT_NE(left, 0) << date;
        EXPECT_EQ(log.count(eng::LogLevel::Warning), 0) << date;
    }
}

}  // namespace
