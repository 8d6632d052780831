/*
 * Checks how bonuses from worn treasures are registered, summed and fired during a run.
 * TreasureMgr turns the worn slots into values through UpdateValue; the AdditionManager then
 * answers queries, and its Update counts run time and starts power-ups in the character's modifier
 * collection. Both managers are singletons, so values outlive a test unless ClearData is called.
 * Tests either let frames drive the counting or call Update by hand when they need exact steps.
 */
#include "run/character/AdditionManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/lottery/TreasureMgr.h"
#include "run/character/modifiers/CharacterModifierCollection.h"
#include "run/control/RunFixture.h"
#include "testkit/LogCapture.h"
#include "testkit/TreasureSample.h"

namespace {

// A booted game in a normal run, with the given treasures worn. Treasures are filled and worn
// before the run starts, so its bonuses are in place from the beginning.
struct BonusWorld : RunWorld {
    // cells: keys from grid index 0 on; each is worn in the slot of its index.
    explicit BonusWorld(const std::vector<int>& cells = {}) {
        testkit::TreasureSample::Fill(cells);
        std::vector<int> wear;
        // Only the first four cells can be worn, and -1 marks an empty slot: cells {10003, 0,
        // 10007} wear {0, -1, 2}.
        for (std::size_t i = 0; i < cells.size() && i < 4; ++i) wear.push_back(cells[i] > 0 ? int(i) : -1);
        testkit::TreasureSample::Wear(wear);
        bootGame();
        ignoreObstacles();
        frame();
        game->StartNewRun(GameType::Normal);
        // Waits for the character to exist, since the tests use its modifiers right away. The
        // limit of 300 frames keeps a failed start from hanging the test.
        for (int i = 0; i < 300 && game->GetCharacterState() == nullptr; ++i) frame();
    }
    ~BonusWorld() { AdditionManager::Instance().ClearData(); }
    // As a member, the sample exists before the constructor body calls Fill and Wear, and it is
    // destroyed after the destructor has cleared the bonuses.
    testkit::TreasureSample sample;
    AdditionManager& bonuses() { return AdditionManager::Instance(); }
};

TEST(AdditionManager, RegisteringKeepsTheShortestIntervalAndAddsOtherValues) {
    AdditionManager::Instance().ClearData();
    AdditionManager::UpdateValue(AdditionFrom::Treasure, AdditionType::AutoJetpack, 30);
    AdditionManager::UpdateValue(AdditionFrom::Treasure, AdditionType::AutoJetpack, 20);
    AdditionManager::UpdateValue(AdditionFrom::Treasure, AdditionType::ScoreMultiple, 1);
    AdditionManager::UpdateValue(AdditionFrom::Treasure, AdditionType::ScoreMultiple, 2);
    // For an interval, shorter is better, so 30 and 20 give 20, whichever comes first in the list
    // of treasures. Other values add up: 1 and 2 give 3. A type that was never registered reads 0.
    EXPECT_FLOAT_EQ(AdditionManager::GetValue(AdditionType::AutoJetpack), 20);
    EXPECT_FLOAT_EQ(AdditionManager::GetValue(AdditionType::ScoreMultiple), 3);
    EXPECT_FLOAT_EQ(AdditionManager::GetValue(AdditionType::MagnetTime), 0);
    EXPECT_FLOAT_EQ(AdditionManager::AddPowerupTime(PowerupType::jetpack), 0);
    // A type without a display format has no text.
    EXPECT_EQ(AdditionManager::GetAdditionInfo(AdditionType::AutoUnmatched, 5), "");
    AdditionManager::Instance().ClearData();
}

// In this sample the last digits of a 1000x key are its level and its magnet time, so 10003 with
// 10007 must give 7 and not 10. Slot 3 is the race slot: it alone counts in a RealPVP run, and it
// is left out of the other kinds.
TEST(AdditionManager, WornTreasuresRegisterOnePerRealIdForTheRunKind) {
    BonusWorld w;
    using A = AdditionType;
    struct Case {
        const char* name;
        std::vector<int> cells;  // keys; cell i is worn in slot i (a 0 key leaves the slot empty)
        GameType kind;
        std::vector<std::pair<A, float>> expected;
    };
    const std::vector<Case> cases = {
        {"the same treasure twice counts once, at its higher level",
         {10003, 0, 10007},
         GameType::Normal,
         {{A::MagnetTime, 7}}},
        {"equal levels: the earlier slot", {10004, 10004}, GameType::Normal, {{A::MagnetTime, 4}}},
        {"two treasures of one group both count",
         {10003, 50001},
         GameType::Normal,
         {{A::MagnetTime, 3}, {A::JetpackTime, 3}}},
        {"universal time goes to the four power-up times",
         {30001},
         GameType::Normal,
         {{A::JetpackTime, 2.5f},
          {A::SupersneakersTime, 2.5f},
          {A::DoubleMultiplierTime, 2.5f},
          {A::MagnetTime, 2.5f},
          {A::UniversalTime, 0}}},
        {"the race slot is not an ordinary run's",
         {0, 0, 0, 340001},
         GameType::Normal,
         {{A::ScoreMultiple, 0}}},
        {"the race slot counts in a race",
         {10003, 0, 0, 340001},
         GameType::RealPVP,
         {{A::ScoreMultiple, 7}, {A::MagnetTime, 0}}},
        {"a trophy duel counts the ordinary slots",
         {20001, 40002},
         GameType::PVP,
         {{A::ReviveTimes, 1}, {A::AutoMagnet, 20}}},
        {"a key without configuration gives nothing", {10099, 70001}, GameType::Normal, {{A::MagnetTime, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testkit::TreasureSample::ClearTreasures();
        testkit::TreasureSample::Fill(c.cells);
        std::vector<int> wear;
        // Index i is both the grid cell and the slot, so a key at position 3 lands in the race
        // slot.
        for (std::size_t i = 0; i < c.cells.size(); ++i) wear.push_back(c.cells[i] > 0 ? int(i) : -1);
        testkit::TreasureSample::Wear(wear);
        // A bonus of an earlier case must not linger.
        AdditionManager::UpdateValue(AdditionFrom::Treasure, A::HoverboardTime, 9);
        w.game->type_ = c.kind;
        // Has to drop the earlier treasure values before adding the new ones. Otherwise the magnet
        // time of 7 from the first case and 4 from the second would read 11.
        TreasureMgr::Instance().UpdateAddition();
        EXPECT_FLOAT_EQ(AdditionManager::GetValue(A::HoverboardTime), 0);
        // Only the listed types are compared, so a case that must rule out a bonus lists it with
        // 0, as UniversalTime does.
        for (const auto& [type, value] : c.expected)
            EXPECT_FLOAT_EQ(AdditionManager::GetValue(type), value) << static_cast<int>(type);
    }
    w.game->type_ = GameType::Normal;
}

TEST(AdditionManager, AutomaticBonusFiresAfterItsIntervalOfLivingUnpausedRunTime) {
    BonusWorld w;
    AdditionManager::UpdateValue(AdditionFrom::Treasure, AdditionType::AutoSupersneakers, 2);
    CharacterModifierCollection& m = *w.game->Modifiers();
    const float start = PvpBehaviour::Time::time();
    // The loop stops in the frame the sneakers start, which makes the elapsed time below a measure
    // of the interval. The cap of 600 frames ends it if they never do.
    for (int i = 0; i < 600 && !m.IsActive(m.SuperSneakes()); ++i) w.frame();
    ASSERT_TRUE(m.IsActive(m.SuperSneakes()));
    EXPECT_NEAR(PvpBehaviour::Time::time() - start, 2.0f, 0.1f);
    // A bonus power-up is counted in the statistics like one picked up on the track.
    EXPECT_EQ(GameStats::Instance()->superSneakerPickups(), 1);
    // Paused or dead, the interval does not run.
    w.game->TriggerPause(true);
    // Read after the pause begins, so frames run earlier cannot change it. The 5 seconds passed to
    // Update are longer than the whole interval of 2.
    const float counted = w.bonuses().CountedTime(AdditionType::AutoSupersneakers);
    w.bonuses().Update(5.0f);
    EXPECT_FLOAT_EQ(w.bonuses().CountedTime(AdditionType::AutoSupersneakers), counted);
    w.game->TriggerPause(false);
    // The flag is set directly, without a crash, so that death is the one condition that differs.
    w.game->isDead = true;
    w.bonuses().Update(5.0f);
    EXPECT_FLOAT_EQ(w.bonuses().CountedTime(AdditionType::AutoSupersneakers), counted);
    w.game->isDead = false;
}

TEST(AdditionManager, ARandomAutomaticPowerupStartsOneWithoutLoggingAnError) {
    BonusWorld w;
    // Has to exist before the frames run, because the line with the random number is written when
    // the power-up is chosen.
    testkit::LogCapture log;
    AdditionManager::UpdateValue(AdditionFrom::Treasure, AdditionType::AutoPowerup, 1);
    CharacterModifierCollection& m = *w.game->Modifiers();
    // The choice is random, so any of the four power-ups counts as a start. The jetpack is asked
    // of the game, the others of the modifiers.
    auto started = [&] {
        return w.game->IsInJetpackMode() || m.IsActive(m.SuperSneakes()) ||
               m.IsActive(m.DoubleScoreMultiplier()) || m.IsActive(m.CoinMagnet());
    };
    for (int i = 0; i < 300 && !started(); ++i) w.frame();
    EXPECT_TRUE(started());
    bool traced = false;
    for (const auto& line : log.lines())
        traced = traced || (line.level == eng::LogLevel::Info && line.text.find("randomNum:") != std::string::npos);
    EXPECT_TRUE(traced);
    for (const auto& line : log.lines())
        EXPECT_FALSE(line.level == eng::LogLevel::Error && line.text.find("randomNum:") != std::string::npos)
            << line.text;
}

TEST(AdditionManager, AtMostTwoBonusesFirePerTickAndTheShieldIntervalWaitsForItsEnd) {
    BonusWorld w;
    AdditionManager& b = w.bonuses();
    // Registered after the intro, and stepped by hand (no frames), so nothing has counted yet.
    for (AdditionType t :
         {AdditionType::AutoSupersneakers, AdditionType::AutoDoubleMultiplier, AdditionType::AutoShield})
        AdditionManager::UpdateValue(AdditionFrom::Treasure, t, 1);
    CharacterModifierCollection& m = *w.game->Modifiers();
    // With 1.5 seconds counted, all three are past their interval of 1, so the tiny steps that
    // follow show the limit per tick and not the passing of time.
    b.Update(1.5f);  // counting starts
    b.Update(0.01f);
    EXPECT_TRUE(m.IsActive(m.SuperSneakes()));
    EXPECT_TRUE(m.IsActive(m.DoubleScoreMultiplier()));
    EXPECT_FALSE(m.IsActive(m.Shield()));  // the third waits
    b.Update(0.01f);
    EXPECT_TRUE(m.IsActive(m.Shield()));
    // Five seconds would be five whole intervals, yet nothing is counted while the shield is on.
    b.Update(5.0f);  // the shield runs until a crash: its interval stays at 0
    EXPECT_FLOAT_EQ(b.CountedTime(AdditionType::AutoShield), 0.0f);
}

TEST(AdditionManager, MagnetAreaStartsOneBonusMagnetThatOutlivesItsTime) {
    BonusWorld w({70001});
    CharacterModifierCollection& m = *w.game->Modifiers();
    for (int i = 0; i < 200 && !m.IsActive(m.CoinMagnet()); ++i) w.frame();
    ASSERT_TRUE(m.IsActive(m.CoinMagnet()));
    EXPECT_TRUE(w.bonuses().HasCreatedMagnetArea());
    // 900 frames outlast the normal duration, so only the bonus can still keep the magnet active.
    for (int i = 0; i < 60 * 15; ++i) w.frame();  // far past any magnet duration
    EXPECT_TRUE(m.IsActive(m.CoinMagnet()));
    EXPECT_FLOAT_EQ(m.CoinMagnet().Radius(), 120.0f);  // the bonus is the radius once the time is over
    m.Stop();
    // The frame after Stop gives the manager a chance to start the magnet again; it must not, as
    // the area is created once.
    w.frame();
    EXPECT_FALSE(m.IsActive(m.CoinMagnet()));
}

// IsValid only asks and Execute uses up one revive, so a caller asks before each use. Key 70001
// grants two: valid at 0 and 1 used, refused at 2.
TEST(AdditionManager, ReviveTimesAllowsExactlyThatManyFreeRevives) {
    BonusWorld w({70001});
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
    // Values of this type would add up, and 100 with 1 on top would still fire each time.
    b.ClearData();
    AdditionManager::UpdateValue(AdditionFrom::Treasure, AdditionType::DieJetpack, 1);
    // A value of 1 means never, not one in a hundred. With a real chance of 1%, 50 tries would all
    // miss only about 61% of the time, and this loop would often fail.
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(b.IsTriggerJetpack());
    b.ClearData();
}

}  // namespace
