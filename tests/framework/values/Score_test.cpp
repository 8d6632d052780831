#include "framework/values/Score.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

using namespace NORVAK::Common::Data;

namespace {
struct Clock {
    double now = 0;
    ScoreMultiplier::GameClock fn() {
        return [this] { return now; };
    }
};
}  // namespace

TEST(ScoreMultiplier, StepsUpOnEnoughGainAndCoolsDownAfterThreeSecondsOfGameTime) {
    Clock clock;
    Score score(0, std::make_unique<ScoreMultiplier>(0, std::vector<float>{1, 2, 3}, 10.0f, clock.fn()));
    std::vector<float> values;
    auto c = score.ScoreMultiplier().SubscribeValueChanged(
        [&](const ScoreMultiplier::ValueChangedEventArgs& e) { values.push_back(e.NewValue); });
    score.ValueChangeBy(4);
    score.ValueChangeBy(4);
    EXPECT_EQ(score.ScoreMultiplier().Value(), 1);
    score.ValueChangeBy(4);  // accumulated 12: steps up, this change still at 1
    EXPECT_EQ(score.Value(), 12);
    EXPECT_EQ(score.ScoreMultiplier().Value(), 2);
    score.ValueChangeBy(1);
    EXPECT_EQ(score.Value(), 14);
    clock.now = 2.9;
    score.ScoreMultiplier().Update();
    EXPECT_EQ(score.ScoreMultiplier().Value(), 2);
    clock.now = 3.0;
    score.ScoreMultiplier().Update();
    EXPECT_EQ(score.ScoreMultiplier().Value(), 1);
    clock.now = 9.0;
    score.ScoreMultiplier().Update();  // never below the first step, and no event for it
    EXPECT_EQ(score.ScoreMultiplier().Value(), 1);
    EXPECT_EQ(values, (std::vector<float>{2, 1}));
}

TEST(ScoreMultiplier, StaysInsideTheTableAndIgnoresEqualSteps) {
    Clock clock;
    ScoreMultiplier m(0, {1, 1, 5}, 1.0f, clock.fn());
    Score dummy(0);
    int events = 0;
    auto c = m.SubscribeValueChanged([&](const ScoreMultiplier::ValueChangedEventArgs&) { ++events; });
    m.NotifyScoreWasChanged(dummy, 1);  // 1 -> 1: no event
    EXPECT_EQ(events, 0);
    for (int i = 0; i < 5; ++i) m.NotifyScoreWasChanged(dummy, 1);
    EXPECT_EQ(m.Value(), 5);
    EXPECT_EQ(m.MultiplierArrayIndex(), 2);
    EXPECT_EQ(events, 1);
    m.SetCoolDownDurationMS(-5);
    m.SetMinimumPositiveScoreDeltaToIncreaseMultiplier(-1);
    EXPECT_EQ(m.CoolDownDurationMS(), 3000);
    EXPECT_EQ(m.MinimumPositiveScoreDeltaToIncreaseMultiplier(), 1);
}

TEST(Score, StoresFireEveryTimeAndResetReportsTheDropToTheMultiplier) {
    Clock clock;
    Score score(0, std::make_unique<ScoreMultiplier>(0, std::vector<float>{1, 2}, 10.0f, clock.fn()));
    std::vector<Score::ValueChangedEventArgs> seen;
    auto c = score.SubscribeValueChanged([&](const Score::ValueChangedEventArgs& e) { seen.push_back(e); });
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
    Clock clock;
    Score score(1000, std::make_unique<ScoreMultiplier>(0, std::vector<float>{1, 2}, 10.0f, clock.fn()));
    EXPECT_EQ(score.Value(), 1000);
    EXPECT_EQ(score.ScoreMultiplier().Value(), 2);
}

TEST(ScoreMultiplier, WithoutAClockCoolsDownOnTheEngineScaledTime) {
    eng::Engine engine;
    ScoreMultiplier m(0, {1, 2}, 1.0f);
    Score dummy(0);
    m.NotifyScoreWasChanged(dummy, 1);
    ASSERT_EQ(m.Value(), 2);
    eng::Time::setTimeScale(0);
    for (int i = 0; i < 50; ++i) {
        engine.runFrame(0.1);
        m.Update();
    }
    EXPECT_EQ(m.Value(), 2) << "paused game time does not cool down";
    eng::Time::setTimeScale(1);
    for (int i = 0; i < 29; ++i) {
        engine.runFrame(0.1);
        m.Update();
    }
    EXPECT_EQ(m.Value(), 2);
    for (int i = 0; i < 3; ++i) {
        engine.runFrame(0.1);
        m.Update();
    }
    EXPECT_EQ(m.Value(), 1);
}
