#include "run/character/AdditionManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "events/lottery/TreasureMgr.h"
#include "run/character/modifiers/CharacterModifierCollection.h"
#include "run/control/RunFixture.h"

namespace {

struct BonusWorld : RunWorld {
    explicit BonusWorld(const std::vector<TreasureMgr::WornTreasure>& worn = {}) {
        TreasureMgr::Instance().worn = worn;
        bootGame();
        frame();
        game->StartNewRun(GameType::Normal);
        for (int i = 0; i < 300 && game->GetCharacterState() == nullptr; ++i) frame();
    }
    ~BonusWorld() {
        TreasureMgr::Instance().worn.clear();
        AdditionManager::Instance().ClearData();
    }
    AdditionManager& bonuses() { return AdditionManager::Instance(); }
};

TEST(AdditionManager, RegisteringKeepsTheShortestIntervalAndAddsOtherValues) {
    AdditionManager::Instance().ClearData();
    AdditionManager::UpdateValue(AdditionFrom::Treasure, AdditionType::AutoJetpack, 30);
    AdditionManager::UpdateValue(AdditionFrom::Treasure, AdditionType::AutoJetpack, 20);
    AdditionManager::UpdateValue(AdditionFrom::Treasure, AdditionType::ScoreMultiple, 1);
    AdditionManager::UpdateValue(AdditionFrom::Treasure, AdditionType::ScoreMultiple, 2);
    EXPECT_FLOAT_EQ(AdditionManager::GetValue(AdditionType::AutoJetpack), 20);
    EXPECT_FLOAT_EQ(AdditionManager::GetValue(AdditionType::ScoreMultiple), 3);
    EXPECT_FLOAT_EQ(AdditionManager::GetValue(AdditionType::MagnetTime), 0);
    EXPECT_FLOAT_EQ(AdditionManager::AddPowerupTime(PowerupType::jetpack), 0);
    // A type without a display format has no text.
    EXPECT_EQ(AdditionManager::GetAdditionInfo(AdditionType::AutoUnmatched, 5), "");
    AdditionManager::Instance().ClearData();
}

TEST(AdditionManager, WornTreasuresRegisterTheBestOfEachGroupForTheRunKind) {
    using T = TreasureMgr::WornTreasure;
    BonusWorld w({T{0, 1, 1, {{AdditionType::MagnetTime, 2}}}, T{1, 1, 3, {{AdditionType::MagnetTime, 5}}},
                  T{2, 2, 1, {{AdditionType::UniversalTime, 1}}},
                  T{3, 3, 9, {{AdditionType::ScoreMultiple, 7}}}});           // a race slot: not in this run
    EXPECT_FLOAT_EQ(AdditionManager::GetValue(AdditionType::MagnetTime), 6);  // 5 of the level-3 one, +1
    EXPECT_FLOAT_EQ(AdditionManager::GetValue(AdditionType::JetpackTime), 1);
    EXPECT_FLOAT_EQ(AdditionManager::GetValue(AdditionType::DoubleMultiplierTime), 1);
    EXPECT_FLOAT_EQ(AdditionManager::GetValue(AdditionType::ScoreMultiple), 0);
    EXPECT_FLOAT_EQ(AdditionManager::AddPowerupTime(PowerupType::coinmagnet), 6);
}

TEST(AdditionManager, AutomaticBonusFiresAfterItsIntervalOfLivingUnpausedRunTime) {
    BonusWorld w;
    AdditionManager::UpdateValue(AdditionFrom::Treasure, AdditionType::AutoSupersneakers, 2);
    CharacterModifierCollection& m = *w.game->Modifiers();
    const float start = PvpBehaviour::Time::time();
    for (int i = 0; i < 600 && !m.IsActive(m.SuperSneakes()); ++i) w.frame();
    ASSERT_TRUE(m.IsActive(m.SuperSneakes()));
    EXPECT_NEAR(PvpBehaviour::Time::time() - start, 2.0f, 0.1f);
    EXPECT_EQ(GameStats::Instance()->superSneakerPickups(), 1);
    // Paused or dead, the interval does not run.
    w.game->TriggerPause(true);
    const float counted = w.bonuses().CountedTime(AdditionType::AutoSupersneakers);
    w.bonuses().Update(5.0f);
    EXPECT_FLOAT_EQ(w.bonuses().CountedTime(AdditionType::AutoSupersneakers), counted);
    w.game->TriggerPause(false);
    w.game->isDead = true;
    w.bonuses().Update(5.0f);
    EXPECT_FLOAT_EQ(w.bonuses().CountedTime(AdditionType::AutoSupersneakers), counted);
    w.game->isDead = false;
}

TEST(AdditionManager, AtMostTwoBonusesFirePerTickAndTheShieldIntervalWaitsForItsEnd) {
    BonusWorld w;
    AdditionManager& b = w.bonuses();
    // Registered after the intro, and stepped by hand (no frames), so nothing has counted yet.
    for (AdditionType t :
         {AdditionType::AutoSupersneakers, AdditionType::AutoDoubleMultiplier, AdditionType::AutoShield})
        AdditionManager::UpdateValue(AdditionFrom::Treasure, t, 1);
    CharacterModifierCollection& m = *w.game->Modifiers();
    b.Update(1.5f);  // counting starts
    b.Update(0.01f);
    EXPECT_TRUE(m.IsActive(m.SuperSneakes()));
    EXPECT_TRUE(m.IsActive(m.DoubleScoreMultiplier()));
    EXPECT_FALSE(m.IsActive(m.Shield()));  // the third waits
    b.Update(0.01f);
    EXPECT_TRUE(m.IsActive(m.Shield()));
    b.Update(5.0f);  // the shield runs until a crash: its interval stays at 0
    EXPECT_FLOAT_EQ(b.CountedTime(AdditionType::AutoShield), 0.0f);
}

TEST(AdditionManager, MagnetAreaStartsOneBonusMagnetThatOutlivesItsTime) {
    BonusWorld w({{0, 1, 1, {{AdditionType::MagnetArea, 120}}}});
    CharacterModifierCollection& m = *w.game->Modifiers();
    for (int i = 0; i < 200 && !m.IsActive(m.CoinMagnet()); ++i) w.frame();
    ASSERT_TRUE(m.IsActive(m.CoinMagnet()));
    EXPECT_TRUE(w.bonuses().HasCreatedMagnetArea());
    for (int i = 0; i < 60 * 15; ++i) w.frame();  // far past any magnet duration
    EXPECT_TRUE(m.IsActive(m.CoinMagnet()));
    EXPECT_FLOAT_EQ(m.CoinMagnet().Radius(), 120.0f);  // the bonus is the radius once the time is over
    m.Stop();
    w.frame();
    EXPECT_FALSE(m.IsActive(m.CoinMagnet()));
}

TEST(AdditionManager, ReviveTimesAllowsExactlyThatManyFreeRevives) {
    BonusWorld w({{0, 1, 1, {{AdditionType::ReviveTimes, 2}}}});
    AdditionManager& b = w.bonuses();
    EXPECT_TRUE(b.IsValid(AdditionType::ReviveTimes));
    b.Execute(AdditionType::ReviveTimes);
    EXPECT_TRUE(b.IsValid(AdditionType::ReviveTimes));
    b.Execute(AdditionType::ReviveTimes);
    EXPECT_FALSE(b.IsValid(AdditionType::ReviveTimes));
    EXPECT_EQ(b.CurrentReviveTimes(), 2);
}

TEST(AdditionManager, DieJetpackChanceBounds) {
    AdditionManager& b = AdditionManager::Instance();
    b.ClearData();
    AdditionManager::UpdateValue(AdditionFrom::Treasure, AdditionType::DieJetpack, 100);
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(b.IsTriggerJetpack());
    b.ClearData();
    AdditionManager::UpdateValue(AdditionFrom::Treasure, AdditionType::DieJetpack, 1);
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(b.IsTriggerJetpack());
    b.ClearData();
}

}  // namespace
