/*
 * Feeds distance, pickups, hits and runner events into the run counters and checks the score, the
 * mission reports and the power-up timers that result. A test builds a RunWorld and then takes the
 * GameStats singleton. The missions manager and the player profile are singletons as well, so
 * tests reset, clear or set their state by hand before counting. The timers move by explicit calls
 * to UpdatePowerupTimes, and distance turns into score at CalculateScore. Mission results are read
 * back in two ways: as the number of reports for a target and as the total of their amounts.
 */
#include "run/control/GameStats.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RunFixture.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "run/character/Character.h"
#include "run/character/CharacterStats.h"
#include "run/character/Hoverboard.h"
#include "run/character/modifiers/PlusMultiplier.h"
#include "run/character/states/RunningState.h"

namespace {

const std::vector<MissionsManager::Report>& reports() {
    return MissionsManager::Instance().Reports();
}
// Counts the reports, not their amounts: a single report of 500 points counts as 1 here, while
// Total gives 500.
int count(MissionTarget t) {
    int n = 0;
    for (const auto& r : reports())
        if (r.target == t) ++n;
    return n;
}

// CalculateScore does two jobs: it turns new metres into points, and it hands at most one block of
// 500 points to the missions. The test checks that points beyond one block are kept for later
// calls and that the change event follows the score, not the block reports.
TEST(GameStats, DistanceBecomesScoreWithOneFiveHundredBlockPerCall) {
    RunWorld w;
    GameStats& s = *GameStats::Instance();
    s.Reset();
    PlayerInfo::Instance().currentMissionSet(2);  // multiplier 3
    int changed = 0;
    auto c = s.OnScoreChanged.subscribeScoped([&] { ++changed; });
    for (int m = 1; m <= 10; ++m) {
        s.meters = static_cast<float>(m);
        s.CalculateScore();
    }
    // Ten steps of 1 m at multiplier 3 give 10 x 3 = 30 points, still far below a block, so
    // nothing has gone to the missions yet.
    EXPECT_EQ(s.score(), 30);
    EXPECT_EQ(changed, 10);
    s.CalculateScore();  // no new distance
    EXPECT_EQ(changed, 10);
    s.meters = 400;  // 390 m x 3 = 1170 points: one block now, the rest carries
    s.CalculateScore();
    EXPECT_EQ(MissionsManager::Instance().Total(MissionTarget::Score), 500);
    EXPECT_EQ(count(MissionTarget::NoPowerUpsWithoutScore), 1);
    // The 30 points of the first ten metres are still waiting too: 30 + 1170 = 1200 points, less
    // the block of 500 just reported, leaves 700. The next call takes another 500 and leaves 200,
    // which is too little for a third block.
    EXPECT_EQ(s.deltaScoreValue(), 1200 - 500);
    s.CalculateScore();  // no new distance: the carried block is reported all the same
    EXPECT_EQ(MissionsManager::Instance().Total(MissionTarget::Score), 1000);
    EXPECT_EQ(s.deltaScoreValue(), 200);
    EXPECT_EQ(s.score(), 1200);
    EXPECT_EQ(changed, 11) << "the score itself did not change";
}

TEST(GameStats, RealRaceScoresNothing) {
    RunWorld w;
    GameStats& s = *GameStats::Instance();
    s.Reset();
    w.game->type_ = GameType::RealPVP;
    // The distance must not be zero here, or the score would stay 0 in a run of any type and the
    // check would prove nothing.
    s.meters = 100;
    s.CalculateScore();
    EXPECT_EQ(s.score(), 0);
}

// A setter takes the new value of the counter, but the report it makes is per call and not per
// unit gained: going from 10 to 12 coins is one report.
TEST(GameStats, SettersReportOncePerIncrement) {
    RunWorld w;
    GameStats& s = *GameStats::Instance();
    s.Reset();
    MissionsManager::Instance().Clear();
    s.set_coins(10);
    s.set_coins(12);
    EXPECT_EQ(count(MissionTarget::EarnCoin), 2);
    // With double coins on, a report carries 2 instead of 1. The three calls therefore total 1 + 1
    // + 2 = 4, although the counter itself stands at 13.
    PlayerInfo::Instance().Set<PlayerInfo::Key::DoubleCoins>(true);
    s.set_coins(13);
    EXPECT_EQ(MissionsManager::Instance().Total(MissionTarget::EarnCoin), 4);
    s.set_movingTrainHit(1);
    s.set_dodgeBarrier(1);
    // One hit or dodge feeds two missions, in a fixed order: a moving-train hit reports DieToTrain
    // and then CrashTrains, a dodged barrier RollUnderBarriers and then DodgeBarriers.
    const std::vector<MissionTarget> tail = {MissionTarget::DieToTrain, MissionTarget::CrashTrains,
                                             MissionTarget::RollUnderBarriers, MissionTarget::DodgeBarriers};
    // This has to stop the test on failure: the sizes are unsigned, so with fewer reports than
    // expected the subtraction below would wrap round and index far outside the list.
    ASSERT_GE(reports().size(), tail.size());
    for (std::size_t i = 0; i < tail.size(); ++i)
        EXPECT_EQ(reports()[reports().size() - tail.size() + i].target, tail[i]);
}

TEST(GameStats, OneOfEachCountsOncePerRunInEveryRun) {
    RunWorld w;
    GameStats& s = *GameStats::Instance();
    // Set 33 asks for one of each power-up (installed after the manager's start, which migrates old sets).
    MissionsManager::Instance();
    PlayerInfo::Instance().Missions().InitCurrentMissionSet(33, 3, true);
    // The second jetpack adds no report, so jetpack, jetpack, magnet gives 2. The second pass
    // expects 2 again, which holds only if Reset also forgets which kinds were already picked up.
    for (int run = 0; run < 2; ++run) {
        s.Reset();
        MissionsManager::Instance().Clear();
        s.set_jetpackPickups(1);
        s.set_jetpackPickups(2);
        s.set_coinMagnetsPickups(1);
        EXPECT_EQ(count(MissionTarget::OneOfEachPowerup), 2) << run;
    }
}

// A run's start clears the run's moves, metres and pickups but keeps the other counters: the lane, air
// and pogo coins, the spawned coins, the moving-train hits, the pogo, super-box and key pickups and the
// duel counters.
TEST(GameStats, ResetClearsTheRunsCountersAndKeepsTheOthers) {
    RunWorld w;
    GameStats& s = *GameStats::Instance();
    s.set_coinsCollectedOnLeftTrack(3);
    s.set_coinsInAir(2);
    s.set_coinsWithPogoStick(2);
    s.set_movingTrainHit(1);
    s.set_powerJumperPickups(2);
    s.set_saveMeTokenPickup(1);
    s.set_superMysteryBoxPickups(1);
    s.set_duelWins(1);
    s.set_jumps(4);
    s.CoinsSpawnedIncrement();
    // The spawned count is compared with a value read just before the reset instead of a fixed
    // number, because the increment adds to whatever the shared stats already hold.
    const int spawnedRun = s.CoinsSpawnedRun();
    s.Reset();
    EXPECT_EQ(s.jumps(), 0);
    EXPECT_EQ(s.coinsCollectedOnLeftTrack(), 3);
    EXPECT_EQ(s.coinsInAir(), 2);
    EXPECT_EQ(s.coinsWithPogoStick(), 2);
    EXPECT_EQ(s.movingTrainHit(), 1);
    EXPECT_EQ(s.powerJumperPickups(), 2);
    EXPECT_EQ(s.saveMeTokenPickup(), 1);
    EXPECT_EQ(s.superMysteryBoxPickups(), 1);
    EXPECT_EQ(s.duelWins(), 1);
    EXPECT_EQ(s.CoinsSpawnedRun(), spawnedRun);
}

// Steps the timers by hand through three ends: a timer that starts at zero, one that runs out and
// is dropped, and the board, which stays listed after its time is up until its cooldown has passed
// too.
TEST(GameStats, PowerupTimers) {
    RunWorld w;
    w.bootGame();
    GameStats& s = *GameStats::Instance();
    s.ClearPowerups();
    s.TriggerPowerup(PowerupType::supersneakers);
    s.TriggerPowerup(PowerupType::supersneakers);  // replaces the first
    s.TriggerPowerup(PowerupType::headstart);      // starts at 0 left
    s.TriggerPowerup(PowerupType::hoverboard);
    ASSERT_EQ(s.GetActivePowerups().size(), 3u);
    s.UpdatePowerupTimes(0.1f);
    EXPECT_EQ(s.GetActivePowerups().size(), 2u);  // headstart gone at the next step

    // In jetpack flight the board and sneakers do not run down.
    w.game->StartJetpack();
    // Outside a flight 100 s would finish both: the 33.9 s step further down is enough to end the
    // sneakers. Both still being listed shows that their clocks stood still.
    s.UpdatePowerupTimes(100.0f);
    EXPECT_EQ(s.GetActivePowerups().size(), 2u);
    w.game->SetCharacterState(w.game->Running());

    // The board's time is 30 s and 0.1 s of it went before the flight, so 29.9 s brings it to its
    // end and 4 s more lie in the cooldown. The last step takes that to 5 s, by which the cooldown
    // is over.
    s.UpdatePowerupTimes(29.9f + 4.0f);  // board 4 s past its end: still cooling down
    ASSERT_EQ(s.GetActivePowerups().size(), 1u);
    EXPECT_EQ(s.GetActivePowerups()[0]->type, PowerupType::hoverboard);
    // The cooldown's end puts the board back to ready (the hard reset allows it again).
    Hoverboard::Instance()->IsAllowed(false);
    s.UpdatePowerupTimes(1.0f);
    EXPECT_TRUE(s.GetActivePowerups().empty());
    EXPECT_TRUE(Hoverboard::Instance()->IsAllowed());
}

// Power-up records are shared with whoever triggered them and are used again later. A record may
// come back only when no other owner is left, and it must carry nothing over from its previous
// use.
TEST(GameStats, APowerupRecordIsHandedOutAgainOnlyOnceNobodyHoldsItAndThenAsNew) {
    RunWorld w;
    w.bootGame();
    GameStats& s = *GameStats::Instance();
    s.ClearPowerups();
    const PowerupType types[] = {PowerupType::coinmagnet, PowerupType::jetpack, PowerupType::supersneakers,
                                 PowerupType::doubleMultiplier};
    // More records held at once than the stats keep room for; each is changed by its holder.
    std::vector<std::shared_ptr<ActivePowerup>> held;
    // With four kinds in turn, from the fifth call on a trigger replaces an active timer of the
    // same kind. The replaced record is still in the held list, so it must not be handed out
    // again.
    for (int i = 0; i < 40; ++i) {
        std::shared_ptr<ActivePowerup> r = s.TriggerPowerup(types[i % 4]);
        for (const auto& h : held) ASSERT_NE(r.get(), h.get()) << "record " << i << " is still held";
        r->Paused = true;
        // Values from 1000 up differ for each record and lie far above the durations used here.
        // They show both a record overwritten while held and, in the second loop, one that kept
        // its old time.
        r->timeLeft = 1000.0f + static_cast<float>(i);
        held.push_back(r);
    }
    for (std::size_t i = 0; i < held.size(); ++i) {
        EXPECT_TRUE(held[i]->Paused) << i;
        EXPECT_FLOAT_EQ(held[i]->timeLeft, 1000.0f + static_cast<float>(i)) << i;
    }
    // Both owners have to let go before a record is free: the test's list first, then the active
    // list of the stats.
    held.clear();
    s.ClearPowerups();
    for (int i = 0; i < 40; ++i) {
        std::shared_ptr<ActivePowerup> r = s.TriggerPowerup(PowerupType::coinmagnet);
        EXPECT_FALSE(r->Paused) << i;
        EXPECT_EQ(r->type, PowerupType::coinmagnet);
        EXPECT_LT(r->timeLeft, 1000.0f) << i << ": a reused record starts as a new one";
    }
    // The 40 triggers were of one kind, and a new timer replaces the active one of its kind, so a
    // single entry remains.
    EXPECT_EQ(s.GetActivePowerups().size(), 1u);
}

TEST(GameStats, StumbleReportsByColliderName) {
    // The first name contains both a light signal and a bush and must count as the light signal,
    // so that match has to win over the one for bushes. The side of a ramp counts as a train.
    const std::vector<std::pair<std::string, MissionTarget>> cases = {
        {"lightSignal_bush", MissionTarget::BumpLightSignal},
        {"big_bush", MissionTarget::BumpBush},
        {"powerbox01", MissionTarget::BumpBush},
        {"ramp_side_L", MissionTarget::BumpTrain},
        {"blocker_standard", MissionTarget::BumpBarrier},
        {"blocker_roll_2", MissionTarget::BumpBarrier},
        {"train_car", MissionTarget::BumpTrain},
    };
    for (const auto& [name, target] : cases)
        EXPECT_EQ(CharacterStats::StumbleTarget(name), static_cast<int>(target)) << name;
}

}  // namespace

namespace {

TEST(GameStats, PowerupTimerLastsTheUpgradeTableDurationOfTheProfilesTier) {
    struct Case {
        PowerupType type;
        int tier;
        float seconds;
    };
    const std::vector<Case> cases = {
        {PowerupType::jetpack, 0, 8.0f},     {PowerupType::jetpack, 3, 12.5f},
        {PowerupType::jetpack, 99, 25.0f},  // a stored tier past the table reads as the last
        {PowerupType::jetpack, -4, 8.0f},    {PowerupType::coinmagnet, 6, 30.0f},
        {PowerupType::hoverboard, 0, 30.0f}, {PowerupType::unmatched, 0, 20.0f},
        {PowerupType::pogostick, 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(NameOf(c.type)) + " tier " + std::to_string(c.tier));
        RunWorld w;
        // The tier is written straight into the profile's map, which is how values outside the
        // table, 99 and -4, get there. They read as the nearest end: 25 s for the last jetpack
        // tier and 8 s for the first.
        PlayerInfo::Instance()._upgradeTiers[c.type] = c.tier;
        GameStats& s = *GameStats::Instance();
        s.Reset();
        EXPECT_FLOAT_EQ(s.TriggerPowerup(c.type)->timeLeft, c.seconds);
    }
}

}  // namespace

namespace {

TEST(GameStats, PickupScoreUsesTheProfilesWholeMultiplierAndItsFlagsNotifyIt) {
    RunWorld w;
    GameStats& s = *GameStats::Instance();
    s.Reset();
    PlayerInfo::Instance().currentMissionSet(2);  // base 3
    int notified = 0;
    auto c = PlayerInfo::Instance().Powerups().onScoreMultiplierChanged.subscribeScoped([&] { ++notified; });
    s.set_scoreBoosterActivated(true);
    s.set_scoreBoosterTier(3);  // +7
    EXPECT_EQ(notified, 2);
    // The whole multiplier is 3 from the mission set, 7 from the booster tier and 10 from this
    // switch, so 20. The jetpack's 30 points become 600, where the run's own terms alone would
    // give 30 x 10 = 300.
    PlusMultiplier::plusMultiplierEnabled = true;  // +10, a term the run alone does not know of
    s.AddScoreForPickup(PowerupType::jetpack);
    PlusMultiplier::plusMultiplierEnabled = false;
    EXPECT_EQ(s.score(), 30 * 20);
    s.Reset();
    // The tier is put back by hand because the stats object is shared with the tests that run
    // afterwards.
    s.set_scoreBoosterTier(0);
}

// Raises the runner's events directly, without moving it into an obstacle, and checks that one
// event reaches both the matching counter and the matching mission.
TEST(GameStats, TheRunnerCountsItsOwnMovesPassedObstaclesAndCrashes) {
    using Obstacle = CharacterBase::ObstacleType;
    using Crash = Character::CriticalHitType;
    struct Case {
        const char* what;
        std::function<void(Character&)> raise;
        std::function<int(const GameStats&)> counter;
        MissionTarget target;
    };
    const std::vector<Case> cases = {
        {"jump", [](Character& c) { c.OnJump.invoke(10.0f, false); },
         [](const GameStats& s) { return s.jumps(); }, MissionTarget::Jump},
        {"roll", [](Character& c) { c.OnRoll.invoke(); }, [](const GameStats& s) { return s.rolls(); },
         MissionTarget::Roll},
        {"high barrier", [](Character& c) { c.OnPassedObstacle.invoke(Obstacle::JumpHighBarrier); },
         [](const GameStats& s) { return s.jumpHighBarrier() + s.jumpBarrier(); },
         MissionTarget::JumpBarriers},
        {"barrier jumped", [](Character& c) { c.OnPassedObstacle.invoke(Obstacle::JumpBarrier); },
         [](const GameStats& s) { return s.jumpBarrier(); }, MissionTarget::JumpBarriers},
        {"barrier rolled under", [](Character& c) { c.OnPassedObstacle.invoke(Obstacle::RollBarrier); },
         [](const GameStats& s) { return s.dodgeBarrier(); }, MissionTarget::RollUnderBarriers},
        {"train passed", [](Character& c) { c.OnPassedObstacle.invoke(Obstacle::JumpTrain); },
         [](const GameStats& s) { return s.jumpsOverTrains(); }, MissionTarget::JumpTrain},
        {"jumped over a train", [](Character& c) { c.OnJumpOverTrain.invoke(); },
         [](const GameStats& s) { return s.jumpsOverTrains(); }, MissionTarget::JumpTrain},
        {"train crash", [](Character& c) { c.OnCriticalHit.invoke(Crash::Train); },
         [](const GameStats& s) { return s.trainHit(); }, MissionTarget::CrashTrains},
        {"barrier crash", [](Character& c) { c.OnCriticalHit.invoke(Crash::Barrier); },
         [](const GameStats& s) { return s.barrierHit(); }, MissionTarget::CrashBarriers},
        {"moving train crash", [](Character& c) { c.OnCriticalHit.invoke(Crash::MovingTrain); },
         [](const GameStats& s) { return s.movingTrainHit(); }, MissionTarget::DieToTrain},
    };
    // Each counts one; a high barrier counts as a barrier jumped as well.
    const std::vector<int> expected = {1, 1, 2, 1, 1, 1, 1, 1, 1, 1};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        RunWorld w;
        w.bootGame();
        GameStats& s = *GameStats::Instance();
        s.Reset();
        // Reset keeps the moving-train hits, so without this line a hit counted in an earlier test
        // would be added to the expected 1.
        s.set_movingTrainHit(0);
        MissionsManager::Instance().Clear();
        cases[i].raise(*w.game->GetCharacter());
        EXPECT_EQ(cases[i].counter(s), expected[i]) << cases[i].what;
        EXPECT_GE(MissionsManager::Total(cases[i].target), 1) << cases[i].what;
    }
}

}  // namespace
