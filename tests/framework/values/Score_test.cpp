/*
 * Checks a score whose gains are scaled by a multiplier that climbs a table of steps and falls
 * back with time. Each score change is reported to the multiplier, which sums the changes and
 * steps up once the sum reaches its threshold; a cool-down routine steps it down again. Only tests
 * that let time pass create an engine, and they drive it frame by frame.
 */
#include "framework/values/Score.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"

#include <stdexcept>

using namespace NORVAK::Common::Data;

namespace {
// Steps the frame loop by tenths of a second of game time.
void runTenths(eng::Engine& engine, int tenths) {
    for (int i = 0; i < tenths; ++i) engine.runFrame(0.1);
}
}  // namespace

TEST(ScoreMultiplier, StepsUpOnEnoughGainAndCoolsDownAfterThreeSecondsOfGameTime) {
    eng::Engine engine;
    Score score(0, std::make_unique<ScoreMultiplier>(0, std::vector<float>{1, 2, 3}, 10.0f));
    std::vector<float> values;
    auto c = score.ScoreMultiplier().SubscribeValueChanged(
        [&](const ScoreMultiplier::ValueChangedEventArgs& e) { values.push_back(e.NewValue); });
    // The threshold is 10: two gains of 4 make 8 and leave the multiplier at 1.
    score.ValueChangeBy(4);
    score.ValueChangeBy(4);
    EXPECT_EQ(score.ScoreMultiplier().Value(), 1);
    score.ValueChangeBy(4);  // accumulated 12: steps up, this change still at 1
    EXPECT_EQ(score.Value(), 12);
    EXPECT_EQ(score.ScoreMultiplier().Value(), 2);
    // The gain is now doubled: 12 + 1 x 2 = 14.
    score.ValueChangeBy(1);
    EXPECT_EQ(score.Value(), 14);
    // 2.9 s is just short of the 3 s wait and the next two frames reach 3.1 s. Staying off exactly
    // 3.0 keeps the rounding of summed 0.1 steps from deciding the result.
    runTenths(engine, 29);
    EXPECT_EQ(score.ScoreMultiplier().Value(), 2);
    runTenths(engine, 2);
    EXPECT_EQ(score.ScoreMultiplier().Value(), 1);
    runTenths(engine, 60);  // never below the first step, and no event for it
    EXPECT_EQ(score.ScoreMultiplier().Value(), 1);
    EXPECT_EQ(values, (std::vector<float>{2, 1}));
}

// The routine waits again after each step down, and a new duration counts from the next wait.
TEST(ScoreMultiplier, CoolsDownOneStepPerPeriodAndTakesANewDurationAtTheNextWait) {
    eng::Engine engine;
    // With a threshold of 1, each reported change of 1 climbs one step, so two calls reach the
    // last entry.
    ScoreMultiplier m(0, {1, 2, 3}, 1.0f);
    Score dummy(0);
    m.NotifyScoreWasChanged(dummy, 1);
    m.NotifyScoreWasChanged(dummy, 1);
    ASSERT_EQ(m.Value(), 3);
    m.SetCoolDownDurationMS(1000);  // the running wait keeps its 3 s
    runTenths(engine, 25);
    EXPECT_EQ(m.Value(), 3);
    runTenths(engine, 6);
    EXPECT_EQ(m.Value(), 2);
    // The second wait uses the new 1000 ms, so 1.1 s is enough for the next step down.
    runTenths(engine, 11);
    EXPECT_EQ(m.Value(), 1);
}

TEST(ScoreMultiplier, StaysInsideTheTableAndIgnoresEqualSteps) {
    ScoreMultiplier m(0, {1, 1, 5}, 1.0f);
    Score dummy(0);
    int events = 0;
    auto c = m.SubscribeValueChanged([&](const ScoreMultiplier::ValueChangedEventArgs&) { ++events; });
    m.NotifyScoreWasChanged(dummy, 1);  // 1 -> 1: no event
    EXPECT_EQ(events, 0);
    // The first call moves from index 1 to 2 and fires for 1 -> 5; the other four stay on the last
    // index without an event.
    for (int i = 0; i < 5; ++i) m.NotifyScoreWasChanged(dummy, 1);
    EXPECT_EQ(m.Value(), 5);
    EXPECT_EQ(m.MultiplierArrayIndex(), 2);
    EXPECT_EQ(events, 1);
    // Negative settings are ignored: the duration stays at 3000 and the threshold at the
    // constructor's 1.
    m.SetCoolDownDurationMS(-5);
    m.SetMinimumPositiveScoreDeltaToIncreaseMultiplier(-1);
    EXPECT_EQ(m.CoolDownDurationMS(), 3000);
    EXPECT_EQ(m.MinimumPositiveScoreDeltaToIncreaseMultiplier(), 1);
}

TEST(Score, StoresFireEveryTimeAndResetReportsTheDropToTheMultiplier) {
    Score score(0, std::make_unique<ScoreMultiplier>(0, std::vector<float>{1, 2}, 10.0f));
    std::vector<Score::ValueChangedEventArgs> seen;
    auto c = score.SubscribeValueChanged([&](const Score::ValueChangedEventArgs& e) { seen.push_back(e); });
    // Even a change of 0 fires here, unlike in the multiplier, which is silent when its value
    // stays equal.
    score.ValueChangeBy(0);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].DeltaValue, 0);
    score.ValueChangeBy(8);
    score.Reset();  // 8 -> 0 reports -8 to the multiplier after its own reset
    EXPECT_EQ(score.Value(), 0);
    EXPECT_EQ(seen.back().DeltaValue, -8);
    score.ValueChangeBy(10);  // accumulated -8 + 10 = 2: below the threshold
    EXPECT_EQ(score.ScoreMultiplier().Value(), 1);
}

TEST(Score, AnOriginalValueAboveTheThresholdCountsAsAGain) {
    // The starting 1000 is reported as a gain and lifts the multiplier, but is itself counted at
    // 1, not 2.
    Score score(1000, std::make_unique<ScoreMultiplier>(0, std::vector<float>{1, 2}, 10.0f));
    EXPECT_EQ(score.Value(), 1000);
    EXPECT_EQ(score.ScoreMultiplier().Value(), 2);
}

TEST(ScoreMultiplier, OutsidePlayTheCoolDownIsRefusedWithTheRunnersError) {
    eng::Engine engine;
    eng::Application::setPlaying(false);
    try {
        ScoreMultiplier m(0, {1, 2}, 1.0f);
        // ADD_FAILURE carries on where FAIL would return from the test and skip switching play
        // back on.
        ADD_FAILURE() << "a multiplier made outside play starts no cool-down without an error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "CoroutineUtil.StartCoroutine must be in play mode (or objects will leak)");
    }
    eng::Application::setPlaying(true);  // the process plays by default; later tests rely on it
}

TEST(ScoreMultiplier, PausedGameTimeDoesNotCoolDown) {
    eng::Engine engine;
    ScoreMultiplier m(0, {1, 2}, 1.0f);
    Score dummy(0);
    m.NotifyScoreWasChanged(dummy, 1);
    ASSERT_EQ(m.Value(), 2);
    eng::Time::setTimeScale(0);
    runTenths(engine, 50);
    EXPECT_EQ(m.Value(), 2) << "paused game time does not cool down";
    eng::Time::setTimeScale(1);
    // The 5 s spent at time scale 0 count for nothing: 2.9 s of running time still holds the step,
    // and 3.2 s ends it.
    runTenths(engine, 29);
    EXPECT_EQ(m.Value(), 2);
    runTenths(engine, 3);
    EXPECT_EQ(m.Value(), 1);
}
