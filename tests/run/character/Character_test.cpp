#include "run/character/Character.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "engine/physics/CapsuleMover.h"
#include "engine/physics/Colliders.h"
#include "meta/models/CharacterModel.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "meta/progression/MissionsManager.h"
#include "meta/progression/Statistics.h"
#include "online/platform/Corvala.h"
#include "pvp/net/NetPlayerBehavior.h"
#include "pvp/net/PVPModuleMgr.h"
#include "pvp/net/race/NetDirector.h"
#include "pvp/opponents/HBumpProperty.h"
#include "pvp/opponents/HInGameScene.h"
#include "pvp/opponents/HPowerupManager.h"
#include "pvp/opponents/props/HPFXShield.h"
#include "run/character/TrackFixture.h"
#include "run/character/modifiers/CharacterModifierCollection.h"
#include "run/character/modifiers/DoubleCoins.h"
#include "run/character/modifiers/LongMagnet.h"
#include "run/character/modifiers/SuperSneakers.h"
#include "run/pickups/Pickup.h"
#include "run/pickups/refactored/PickupSpawnPoint2.h"
#include "run/rendering/CharacterRendering.h"
#include "run/routes/level/GamePositionRoot.h"
#include "testkit/LogCapture.h"
#include "testkit/RaceRoom.h"
#include "ui/framework/UIScreenController.h"

namespace {

struct Recorded {
    std::vector<std::string> stumbles;
    std::vector<Character::CriticalHitType> criticals;
};

void record(Character& c, Recorded& r) {
    c.OnStumble.subscribe([&r](const std::string& ani, CharacterBase::StumbleType,
                               CharacterBase::StumbleHorizontalHit, CharacterBase::StumbleVerticalHit,
                               const std::string&, bool) { r.stumbles.push_back(ani); });
    c.OnCriticalHit.subscribe([&r](Character::CriticalHitType t) { r.criticals.push_back(t); });
}

}  // namespace

TEST(Character, StandsOnTheFixtureFloorAndRunsForward) {
    TrackWorld w;
    ASSERT_NE(w.runner, nullptr);
    const float z0 = w.runner->GamePosition().z;
    for (int i = 0; i < 30; ++i) w.step();
    EXPECT_TRUE(w.runner->IsGrounded.Value());
    EXPECT_NEAR(w.runner->GamePosition().y, 0.0f, 0.2f);
    EXPECT_NEAR(w.runner->GamePosition().z - z0, 110.0f * 0.5f, 2.0f);
    EXPECT_FLOAT_EQ(w.runner->GamePosition().x, 0.0f);
}

// A race dummy moves with collision only from 800 behind to 2000 ahead of the local runner, edges
// included; the other runners keep their controller whatever the distance.
TEST(Character, ARaceDummyCollidesOnlyNearTheLocalRunner) {
    struct Racer : CharacterBase {
        bool dummy = true;
        bool IsRaceDummy() const override { return dummy; }
    };
    TrackWorld w;
    ASSERT_NE(w.runner, nullptr);
    eng::Node& n = w.engine.world().create("Racer");
    auto& mover = n.add<eng::CapsuleMover>();
    Racer& racer = n.add<Racer>();
    racer.Initialize();
    // Gap: the racer's game z less the local runner's.
    const struct {
        float gap;
        bool dummy, before, after;
    } cases[] = {
        {2000.0f, true, false, true}, {2000.5f, true, true, false}, {-800.0f, true, false, true},
        {-800.5f, true, true, false}, {0.0f, false, false, false},  {2000.5f, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "gap " << c.gap << (c.dummy ? " dummy" : " other runner"));
        racer.dummy = c.dummy;
        mover.setEnabled(c.before);
        eng::Vec3 at = w.runner->GamePosition();
        at.z += c.gap;
        racer.SetGamePosition(at);
        racer.MoveForward();
        EXPECT_EQ(mover.enabled(), c.after);
    }
}

// Runs into one of the fixture's barriers at z 310 (lane 0: 3 high, lane 1: up to 14, lane 2: from 9 up),
// at the least and the greatest speed and at both frame rates; each run is a case of its own, so that
// ctest runs them side by side.
struct ObstacleImpact {
    int lane;
    bool critical;
    const char* animation;
    float speed, fps;
};

// ctest's name of the case shows this rather than the row's bytes.
void PrintTo(const ObstacleImpact& c, std::ostream* os) {
    *os << "lane " << c.lane << ", speed " << c.speed << ", " << c.fps << " fps";
}

class CharacterObstacleImpacts : public ::testing::TestWithParam<ObstacleImpact> {};

TEST_P(CharacterObstacleImpacts, AtMinimumAndMaximumSpeedAndBothFrameRates) {
    const ObstacleImpact& c = GetParam();
    TrackWorld w(c.speed, c.fps);
    Recorded r;
    record(*w.runner, r);
    w.runner->InitialTrackIndex(c.lane);
    float hop = 0;
    w.until([&] {
        hop = std::max(hop, w.runner->verticalSpeed);
        return !r.stumbles.empty() || w.runner->GamePosition().z > 340.0f;
    });
    for (int i = 0; i < 5; ++i) w.step();
    ASSERT_FALSE(r.stumbles.empty());
    EXPECT_EQ(r.stumbles.front(), c.animation);
    EXPECT_EQ(!r.criticals.empty(), c.critical);
    if (c.critical) {
        EXPECT_EQ(r.criticals.front(), Character::CriticalHitType::Barrier);
        EXPECT_TRUE(w.game->isDead);
    } else {
        // A second stumble (the run starts stumbling) kills only after 0.2 s, so the running
        // state may apply one more step of gravity before the sample.
        EXPECT_NEAR(hop, std::sqrt(2.0f * 8.0f * 200.0f), 0.5f + 200.0f / c.fps);
    }
}

std::vector<ObstacleImpact> ObstacleImpacts() {
    const ObstacleImpact lanes[] = {
        {0, false, "Stumble", 0, 0},  // lower third: a hop and a stumble
        {1, true, "HitMid", 0, 0},    // middle third, frontal: critical
        {2, true, "HitUpper", 0, 0},  // upper third while running on the ground: critical
    };
    std::vector<ObstacleImpact> all;
    for (float speed : {110.0f, 220.0f})
        for (float fps : {30.0f, 60.0f})
            for (ObstacleImpact c : lanes) {
                c.speed = speed;
                c.fps = fps;
                all.push_back(c);
            }
    return all;
}

INSTANTIATE_TEST_SUITE_P(Character, CharacterObstacleImpacts, ::testing::ValuesIn(ObstacleImpacts()),
                         [](const auto& info) {
                             return "Lane" + std::to_string(info.param.lane) + "Speed" +
                                    std::to_string(static_cast<int>(info.param.speed)) + "Fps" +
                                    std::to_string(static_cast<int>(info.param.fps));
                         });

TEST(Character, SideHitWhileChangingLaneBouncesBackWithoutCriticalHit) {
    TrackWorld w(110.0f, 60.0f);
    Recorded r;
    record(*w.runner, r);
    w.runner->SetGamePosition({0, w.runner->GamePosition().y, 400});  // past the barriers
    for (int i = 0; i < 330; ++i) w.step();                           // the run-start stumble has decayed
    ASSERT_FALSE(w.runner->IsStumbling());
    w.runner->InitialTrackIndex(0);
    w.runner->SetGamePosition({-20, w.runner->GamePosition().y, 1150});
    w.step();
    w.runner->ChangeTrackBy(1, 0.5f);  // into the side of the train in lane 1
    w.until([&] { return !r.stumbles.empty(); }, 120);
    ASSERT_FALSE(r.stumbles.empty());
    EXPECT_EQ(r.stumbles.front(), "StumbleLeftSide");
    w.until([&] { return w.runner->TrackMovement() == 0; }, 120);
    for (int i = 0; i < 80; ++i) w.step();  // past the one-second window of the pending stumble
    EXPECT_EQ(w.runner->TrackIndexCurrent(), 0);
    EXPECT_TRUE(r.criticals.empty());
    EXPECT_FALSE(w.game->isDead);
}

// A lane change leans the runner's model about the up axis and straightens it at the end; the runner's
// own node does not turn.
TEST(Character, ALaneChangeLeansTheModel) {
    TrackWorld w(110.0f, 60.0f);
    CharacterModel* model = CharacterModel::Runner();
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(w.runner->CharacterRoot(), &model->node());
    w.runner->ChangeTrackBy(1, 0.5f);
    float lean = 0.0f;
    for (int i = 0; i < 20 && w.runner->TrackMovement() != 0; ++i) {
        w.step();
        lean = std::max(lean, std::abs(model->node().xform().localRotation().eulerAngles().y));
    }
    EXPECT_GT(lean, 1.0f);
    w.until([&] { return w.runner->TrackMovement() == 0; }, 120);
    EXPECT_EQ(w.runner->node().xform().localRotation(), eng::Quat::identity());
}

TEST(Character, JumpArcsFollowGravity) {
    TrackWorld w(100.0f, 60.0f);
    Character& c = *w.runner;
    EXPECT_NEAR(c.CalculateJumpVerticalSpeed(20), 89.4427f, 1e-3f);
    EXPECT_NEAR(c.JumpLength(100, 20), 89.4427f, 1e-3f);
    for (int i = 0; i < 5; ++i) w.step();
    const float y0 = c.GamePosition().y;
    c.Jump();
    EXPECT_NEAR(c.verticalSpeed, 89.44f, 0.01f);
    float top = y0;
    int frames = 0;
    w.until([&] {
        top = std::max(top, c.GamePosition().y);
        ++frames;
        return frames > 3 && c.IsGrounded.Value();
    });
    EXPECT_NEAR(top - y0, 20.0f, 1.0f);
    EXPECT_NEAR(frames / 60.0f, 0.894f, 3.0f / 60.0f);

    // Super sneakers: a designed arc, 63.25 long at speed 100; the second jump uses height 18.
    c.IsJumpingHigher(true);
    c.IsDoubleJumping(true);
    c.Jump();
    ASSERT_TRUE(c.SuperSneakersJumpRecord().has_value());
    EXPECT_NEAR(c.SuperSneakersJumpRecord()->Length, 63.25f, 0.01f);
    w.step();
    c.Jump();
    EXPECT_NEAR(c.SuperSneakersJumpRecord()->Length, 42.43f, 0.01f);
    EXPECT_FLOAT_EQ(c.jumpHeightSuperSneakers, 18.0f);
    w.until([&] { return !c.IsJumping(); });
    c.Jump();
    EXPECT_FLOAT_EQ(c.jumpHeightSuperSneakers, 40.0f);
}

TEST(Character, JumpToleranceAndBufferedJump) {
    TrackWorld w(100.0f, 60.0f, false);
    Character& c = *Character::Instance();
    struct Case {
        float verticalSpeed;
        bool jumps;
    } cases[] = {{-29.9f, true}, {-30.0f, false}};
    for (const Case& k : cases) {
        c.IsJumping(false);
        c.CharacterController()->setEnabled(false);  // no ground contact
        c.verticalSpeed = k.verticalSpeed;
        c.inAirJump = false;
        c.IsDoubleJumping(false);
        c.Jump();
        EXPECT_EQ(c.IsJumping(), k.jumps) << k.verticalSpeed;
        EXPECT_EQ(c.inAirJump, !k.jumps) << k.verticalSpeed;  // a falling request is buffered
        c.CharacterController()->setEnabled(true);
    }
}

TEST(Character, LaneChangesQueueReverseAndStumbleAtTheEdge) {
    TrackWorld w(110.0f, 60.0f);
    Character& c = *w.runner;
    c.StopStumble();  // the run-start stumble would make the edge stumble fatal
    Recorded r;
    record(c, r);
    c.ChangeTrackBy(-1, 0.2f);
    c.ChangeTrackBy(-1, 0.2f);  // queued
    c.ChangeTrackBy(-1, 0.2f);  // still one queued step
    w.until([&] { return !r.stumbles.empty(); }, 120);
    EXPECT_EQ(c.TrackIndexCurrent(), 0);
    ASSERT_EQ(r.stumbles.size(), 1u);
    EXPECT_EQ(r.stumbles.front(), "StumbleLeftSide");
    EXPECT_EQ(c.TrackMovement(), -1);  // the attempted direction stays
    c.ChangeTrackBy(-1, 0.2f);         // only queued: nothing carries it out
    for (int i = 0; i < 30; ++i) w.step();
    EXPECT_EQ(c.TrackIndexCurrent(), 0);
    EXPECT_EQ(r.stumbles.size(), 1u);
    c.ChangeTrackBy(1, 0.2f);
    w.until([&] { return c.TrackMovement() == 0; }, 120);
    EXPECT_EQ(c.TrackIndexCurrent(), 1);
    EXPECT_FLOAT_EQ(c.GamePosition().x, 0.0f);

    // Reversing halfway takes half the per-lane time and never leaves lane 1.
    c.ChangeTrackBy(-1, 1.0f);
    w.until([&] { return c.TrackIndexPosition() <= 0.5f; }, 120);
    c.ChangeTrackBy(1, 1.0f);
    int frames = 0;
    w.until([&] {
        ++frames;
        EXPECT_EQ(c.TrackIndexCurrent(), 1);
        return c.TrackMovement() == 0;
    });
    EXPECT_NEAR(frames / 60.0f, 0.5f, 4.0f / 60.0f);
}

// A start lane moves the fractional lane too: the first change from there takes one lane's time.
TEST(Character, TheFirstLaneChangeFromAStartLaneTakesOneLanesTime) {
    TrackWorld w(110.0f, 60.0f);
    Character& c = *w.runner;
    c.StopStumble();
    ASSERT_EQ(c.TrackIndexCurrent(), 1);
    c.InitialTrackIndex(0);
    EXPECT_FLOAT_EQ(c.TrackIndexPosition(), 0.0f);
    c.ChangeTrackBy(1, 0.5f);
    int frames = 0;
    w.until([&] {
        ++frames;
        return c.TrackMovement() == 0;
    });
    EXPECT_EQ(c.TrackIndexCurrent(), 1);
    EXPECT_NEAR(frames / 60.0f, 0.5f, 4.0f / 60.0f);
}

TEST(Character, KillSwitchFiresOnTheEleventhTickWithoutProgressPastZTen) {
    for (float startZ : {50.0f, 5.0f}) {
        TrackWorld w(110.0f, 60.0f);
        Character& c = *w.runner;
        c.SetGamePosition({0, c.GamePosition().y, startZ});
        w.step();
        w.game->currentSpeedInfo = Game::SpeedInfo{0, 0, 200};
        int ticks = 0;
        w.until(
            [&] {
                if (w.game->isDead) return true;
                ++ticks;
                return false;
            },
            40);
        if (startZ > 10) {
            EXPECT_TRUE(w.game->isDead);
            EXPECT_EQ(ticks, 11);
        } else {
            EXPECT_FALSE(w.game->isDead);
        }
    }
}

TEST(Character, CheckpointReturnOnTheTutorialTrack) {
    RunWorld* unused = nullptr;
    (void)unused;
    TrackWorld w(110.0f, 60.0f, false);
    PlayerInfo::Instance().Set<PlayerInfo::Key::TutorialCompleted>(false);
    w.game->StartNewRun(GameType::Normal);
    w.until([&] { return w.game->GetCharacterState() != nullptr; });
    Character& c = *Character::Instance();
    ASSERT_TRUE(w.game->IsRunningOnTutorialTrack);
    w.game->currentSpeedInfo = Game::SpeedInfo{110, 110, 200};
    w.game->SetCurrentLevelSpeed(110);
    for (int i = 0; i < 60; ++i) w.step();
    c.ChangeTrackBy(1, 0.1f);
    for (int i = 0; i < 30; ++i) w.step();
    ASSERT_GT(c.GamePosition().z, 50.0f);
    int started = 0;
    c.OnTutorialStartFromCheckPoint.subscribe([&] { ++started; });
    c.SetBackToCheckPoint(0.5f);
    EXPECT_EQ(w.game->GetCharacterState(), nullptr);
    EXPECT_TRUE(c.StopColliding);
    w.until([&] { return started > 0; }, 120);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(c.TrackIndexCurrent(), 1);
    EXPECT_NEAR(c.GamePosition().z, 0.0f, 3.0f);
    EXPECT_FALSE(c.StopColliding);
    EXPECT_EQ(w.game->GetCharacterState(), w.game->Running());
}

// The scripted hop follows its parabola over the stretch, reports the jump at once and the landing
// once past 80 %, and ends the step after the stretch is run; a stretch of no length is over at once.
TEST(Character, ScriptedLaneSwitchHopFollowsItsArc) {
    TrackWorld w(110.0f, 60.0f, false);
    Character& c = *Character::Instance();
    std::vector<float> jumps;
    int landings = 0;
    c.OnJump.subscribe([&](float h, bool sound) { jumps.push_back(sound ? -h : h); });
    c.OnLanding.subscribe([&](CharacterBase&) { ++landings; });
    const eng::Vec3 start{0, 2, 100}, end{0, 2, 200};
    eng::Routine hop = c.LaneSwitchJump(start, end, 10.0f, 1.0f);
    struct Step {
        float z, y;
        int landings;
        bool goesOn;
    };
    const Step steps[] = {{100, 2, 0, true},    {150, 12, 0, true}, {175, 9.5f, 0, true},
                          {190, 5.6f, 1, true}, {200, 2, 1, true},  {210, 2, 1, false}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.z);
        c.SetGamePosition({0, 0, s.z});
        const bool goesOn = hop.step();
        EXPECT_EQ(goesOn, s.goesOn);
        if (goesOn) {
            EXPECT_NEAR(c.GamePosition().y, s.y, 1e-3f);
        }
        EXPECT_EQ(landings, s.landings);
    }
    EXPECT_EQ(jumps, std::vector<float>{10.0f});
    eng::Routine flat = c.LaneSwitchJump(start, start, 10.0f, 0.0f);
    EXPECT_TRUE(flat.step());
    EXPECT_TRUE(std::isfinite(c.GamePosition().y));
    EXPECT_EQ(landings, 2);
    EXPECT_FALSE(flat.step());
}

// Each lane change reports the whole seconds spent in the lane and restarts that mission's progress.
TEST(Character, LaneChangeReportsTheWholeSecondsSpentInTheLane) {
    TrackWorld w;
    MissionsManager& m = MissionsManager::Instance();
    m.Clear();
    w.runner->sameLaneTimeStamp = PvpBehaviour::Time::time() - 2.9f;
    w.runner->ChangeTrackBy(-1, 0.2f);
    w.runner->ChangeTrackBy(-1, 0.2f);  // queued, still a lane request: 0 s since the first
    using R = MissionsManager::Report;
    EXPECT_EQ(m.Reports(),
              (std::vector<R>{{MissionTarget::StayInOneLane, 2}, {MissionTarget::StayInOneLane, 0}}));
    EXPECT_EQ(std::count(m.Removals().begin(), m.Removals().end(), MissionTarget::StayInOneLane), 2);
}

// An ended alternate route that was not destroyed lets the paused power-ups run on and the guard
// follow again.
TEST(Character, AlternateRouteEndWithoutDestructionResumesPowerUpsAndTheGuard) {
    TrackWorld w;
    CharacterModifierCollection& m = *w.game->Modifiers();
    m.Add(m.DoubleCoins());
    m.Pause();
    FollowingGuard& g = *FollowingGuard::Instance();
    g.setEnabled(false);
    std::vector<bool> done;
    w.runner->OnRouteDone.subscribe([&](bool d) { done.push_back(d); });
    w.runner->ResetAfterRoute(false);
    EXPECT_EQ(done, std::vector<bool>{false});
    EXPECT_TRUE(m.IsActive(m.DoubleCoins()));
    EXPECT_FALSE(m.DoubleCoins().Paused());
    EXPECT_TRUE(g.enabled());
}

// On an alternate route (a real-time race's route is one) lane-edge hits are safe; when the run's
// routes are destroyed for the menus the runner reports the route done and resets its power-ups.
TEST(Character, AlternateRouteMakesStumblesSafeAndItsEndResetsThePowerUps) {
    RunWorld w;
    w.bootGame();
    w.frame();
    ASSERT_TRUE(RouteManager::IsInstantiated());
    // The runner the controller set up follows the manager's routes from the first run on.
    Character& c = *Character::Instance();
    std::vector<bool> done;
    c.OnRouteDone.subscribe([&](bool destructing) { done.push_back(destructing); });
    EXPECT_EQ(c.CurrentStumbleState(), CharacterBase::StumbleState::Standard);
    c.IsVisibleShadow(true);
    RouteManager::Instance().ReStart(NORVAK::Velmor::Routes::RouteType::PVP);
    EXPECT_EQ(c.CurrentStumbleState(), CharacterBase::StumbleState::Safe);
    EXPECT_FALSE(c.IsVisibleShadow());  // no blob shadow inside the route
    EXPECT_TRUE(done.empty());
    UIScreenController::topScreenName = "FrontUI";
    RouteManager::Instance().Reset();
    w.frame();  // the race route is destroyed at the end of the frame
    EXPECT_EQ(done, std::vector<bool>{true});
    UIScreenController::topScreenName.clear();
}

// ---- real-time race ----------------------------------------------------------------------------

namespace {

// The fixture track raced alone in a room on a loopback room server: the local player takes the
// middle lane.
// The race's network component comes on with a log line that names its view and owner: at information,
// since every race start prints it and a normal race logs no warning.
TEST(Character, TheRaceNetworkComponentIsAnnouncedOnTheLog) {
    TrackWorld w(110.0f, 60.0f, false);
    testkit::LogCapture logs;
    w.game->GetCharacter()->InitPhotonModule(3, 1);
    bool announced = false;
    for (const auto& line : logs.lines())
        announced = announced ||
                    (line.level == eng::LogLevel::Info && line.text == "InitPhotonModule _viewId:3 _ownId1");
    EXPECT_TRUE(announced);
}

struct RaceTrackWorld : TrackWorld {
    RaceTrackWorld() : TrackWorld(110.0f, 60.0f, false) {
        NetDirector::ResetStatics();
        PVPModuleMgr::Reset();
        PlayerInfo::Instance().corvalaUserId("u1");
        net = &engine.world().create("NetDirector").add<NetDirector>();
        room = std::make_unique<testkit::RaceRoom>(*net);
        director->OnEnterPvp(NetDirectorTypes::tEnterReturnCode::kWaitForPlayers);
        runner = game->GetCharacter();
        runner->InitPhotonModule(3, 1);
        for (int i = 0; i < 200; ++i) step();  // the intro
        director->OnEnterPvp(NetDirectorTypes::tEnterReturnCode::kSynBattle);
        until([&] { return game->GetCharacterState() == game->Running(); }, 400);
    }
    ~RaceTrackWorld() {
        room.reset();
        engine.world().destroyAll();
        NetDirector::ResetStatics();
        PVPModuleMgr::Reset();
        PlayerInfo::Instance().corvalaUserId("");
    }
    NetDirector* net = nullptr;
    std::unique_ptr<testkit::RaceRoom> room;
    std::vector<LogicalOperationType> ops() const {
        std::vector<LogicalOperationType> v;
        for (const auto& e : PVPModuleMgr::SentOperations()) v.push_back(e.op);
        return v;
    }
};

}  // namespace

TEST(Character, RaceMovesGoToTheOtherRacersOnlyInARace) {
    {
        RaceTrackWorld w;
        ASSERT_EQ(w.game->GetCharacterState(), w.game->Running());
        ASSERT_NE(w.runner->NetPlayer(), nullptr);
        EXPECT_TRUE(w.runner->NetPlayer()->transformViewEnabled);
        w.runner->ChangeTrackBy(1, 0.2f);
        ASSERT_FALSE(PVPModuleMgr::SentOperations().empty());
        const PVPModuleMgr::RoomEvent first = PVPModuleMgr::SentOperations().front();
        EXPECT_EQ(first.cmd, 11000);
        EXPECT_EQ(first.op, LogicalOperationType::DodgeRight);
        EXPECT_EQ(first.param1, "1");
        EXPECT_EQ(first.param2, "1");
        w.until([&] { return w.runner->TrackMovement() == 0; }, 120);
        w.runner->Jump();
        w.until([&] { return w.runner->IsGrounded.Value(); }, 200);
        w.runner->Roll();
        w.runner->EndRoll();
        w.runner->ChangeTrackBy(-1, 0.2f);
        // In this order, with landings of the lane change in between.
        const std::vector<LogicalOperationType> expected = {
            LogicalOperationType::DodgeRight, LogicalOperationType::Jump,    LogicalOperationType::Landing,
            LogicalOperationType::Roll,       LogicalOperationType::EndRoll, LogicalOperationType::DodgeLeft};
        const std::vector<LogicalOperationType> sent = w.ops();
        auto at = sent.begin();
        for (LogicalOperationType op : expected) {
            at = std::find(at, sent.end(), op);
            ASSERT_NE(at, sent.end()) << static_cast<int>(op);
        }
        w.runner->FreePhotonModule();
        EXPECT_EQ(w.runner->NetPlayer(), nullptr);
    }
    PVPModuleMgr::Reset();
    TrackWorld normal;
    normal.runner->ChangeTrackBy(1, 0.2f);
    normal.runner->Jump();
    normal.runner->Roll();
    EXPECT_TRUE(PVPModuleMgr::SentOperations().empty());
    EXPECT_FALSE(normal.runner->isPVPFinished());
}

// The runner's view streams to the room while the race clock runs, whether or not the run controller
// has its transform view on (it switches it off at the race's end).
TEST(Character, TheRunnersViewStreamsWhileTheRaceClockRuns) {
    RaceTrackWorld w;
    ASSERT_NE(w.runner->NetPlayer(), nullptr);
    w.runner->NetPlayer()->transformViewEnabled = false;
    w.room->pump(100);  // what was sent with the view on has arrived
    const std::size_t before = w.room->calls("OnSerializeView", 0).size();
    // Ten reads a second of real time: half a second of frames sends more.
    for (int i = 0; i < 25; ++i) {
        w.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_GT(w.room->calls("OnSerializeView", before + 1).size(), before);
}

// In a race the runner is the room's local player and runs at its speed model's pace, whatever speed
// a movement state set; outside races it runs at the set speed.
TEST(Character, InARaceTheRunnerIsTheRoomsPlayerAndRunsAtItsSpeedModel) {
    {
        RaceTrackWorld w;
        ASSERT_EQ(w.game->GetCharacterState(), w.game->Running());
        w.step();  // the running state's first step starts the speed model
        EXPECT_EQ(w.runner->PlayerID(), NetDirector::PlayerID());
        HCharSpeedBase* model = w.runner->charSpeed();
        ASSERT_NE(model, nullptr);
        ASSERT_TRUE(model->isBegan());
        w.runner->SetCurrentSpeed(model->speedNormal() + 7.0f);
        EXPECT_FLOAT_EQ(w.runner->CurrentSpeed(), model->speedNormal());
    }
    PVPModuleMgr::Reset();
    TrackWorld normal;
    normal.runner->SetCurrentSpeed(33.0f);
    EXPECT_FLOAT_EQ(normal.runner->CurrentSpeed(), 33.0f);
}

TEST(Character, RaceHitsGoToTheObstaclesBumpProperty) {
    struct Case {
        int lane;
        bool withProperty;
        const char* expected;
        // The property on the obstacle's root while the collider hit is a part of it, as a ramp
        // train holds it.
        bool onRoot = false;
    };
    const std::vector<Case> cases = {
        {1, true, "a critical hit"},
        {0, true, "a stumble"},
        {1, false, "no bump property"},
        {1, true, "a critical hit on a part of the obstacle", true},
        {0, true, "a stumble on a part of the obstacle", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        RaceTrackWorld w;
        eng::Node* track = w.engine.world().findNode("Track");
        ASSERT_NE(track, nullptr);
        eng::Node* obstacle = track->findChild(c.lane == 1 ? "blocker_standard" : "blocker_jump");
        ASSERT_NE(obstacle, nullptr);
        HBumpProperty* bump = nullptr;
        if (c.withProperty) {
            eng::Node* holder = obstacle;
            if (c.onRoot) {
                holder = &w.engine.world().create("RampTrain", track);
                holder->xform().setPosition(obstacle->xform().position());
                obstacle->setParent(holder, true);
            }
            bump = &holder->add<HBumpProperty>();
            bump->_criticalHitSpeedLossPercentage = 60;
        }
        testkit::LogCapture logs;
        w.runner->InitialTrackIndex(c.lane);
        ASSERT_NE(w.runner->charSpeed(), nullptr);
        w.until(
            [&] {
                return w.runner->GamePosition().z > 330.0f ||
                       w.runner->charSpeed()->bumpSpeedLossPercentage() > 0.0f;
            },
            600);
        if (c.withProperty) {
            // The runner's speed model took the bump's loss (the bump itself lasts one logic frame); a
            // critical hit knocks the obstacle away, a stumble leaves it standing.
            EXPECT_FLOAT_EQ(w.runner->charSpeed()->bumpSpeedLossPercentage(), c.lane == 1 ? 60.0f : 40.0f);
            EXPECT_EQ(bump->knockedAway(), c.lane == 1);
        } else {
            w.until([&] { return logs.contains("Error: Why not exist HBumpProperty in [blocker_standard]"); },
                    60);
            EXPECT_TRUE(logs.contains("Error: Why not exist HBumpProperty in [blocker_standard]"));
        }
        EXPECT_FALSE(w.game->isDead) << "a race crash never kills through the death entry";
    }
}

// A fatal hit on the generated track spends a shield the racer wears, and the racer still drops, loses
// its speed and shows the vanishing effect.
TEST(Character, AShieldedRacerStillDropsOnAFatalHitOfTheGeneratedTrack) {
    RaceTrackWorld w;
    HPowerupManager& m = HPowerupManager::instance();
    const int me = NetDirector::PlayerID();
    Package_UseSkill shield;
    shield.m_senderId = me;
    shield.m_targetId = me;
    shield.m_skillId = static_cast<int32_t>(HPowerupPropType::Shield);
    shield.m_triggerFps = PvpBehaviour::Time::frameCount();
    shield.m_triggerFpsSender = shield.m_triggerFps;
    m.OnUsePowerupProp(shield);
    auto live = [&] {
        for (HPFXBase* fx : m.effects())
            if (auto* s = dynamic_cast<HPFXSheld*>(fx); s != nullptr && s->isActive()) return true;
        return false;
    };
    ASSERT_TRUE(live());
    w.runner->dropMovingFlag.clear();
    w.runner->CriticalHitGeneratedEnvironment();
    EXPECT_FALSE(live()) << "the shield is spent";
    EXPECT_EQ(w.runner->dropMovingFlag, std::vector<int>{0});
    ASSERT_NE(w.runner->charSpeed(), nullptr);
    EXPECT_EQ(w.runner->charSpeed()->state(), HCharSpeedState::Bump);
    eng::Node* fx = nullptr;
    for (const auto& child : w.runner->node().children())
        if (fx == nullptr && child->name().find("Disappear") != std::string::npos) fx = child.get();
    ASSERT_NE(fx, nullptr) << "the vanishing effect stands on the runner";
    EXPECT_NEAR(eng::Quat::angle(fx->xform().localRotation(), eng::Quat::identity()), 0.0f, 1e-3f);
    EXPECT_EQ(fx->xform().localScale(), eng::Vec3::one());
}

// A touch of a pickup collider pays once: the pickup (tried first) or the event pickup on the same side
// of the train roofs as the runner; only when neither is collected does a spawn point on the collider
// answer. A real-time race collects no pickup here, so its spawn point answers; another layer
// collects nothing.
TEST(Character, APickupTouchPaysOnceAndTheSpawnPointOnlyWhenNothingWasCollected) {
    using NORVAK::Velmor::Pickups::PickupSpawnPoint2;
    using NORVAK::Velmor::Pickups::SpawnPointState;
    struct Case {
        const char* name;
        bool pickup, event;
        float pickupY;  // the pickup's own height (the collider's and the event pickup's is the runner's)
        bool race, pickupLayer;
        int pickups, events;
        bool pointTriggered;
    };
    const std::vector<Case> cases = {
        {"a pickup", true, false, 0.0f, false, true, 1, 0, false},
        {"a pickup and an event pickup", true, true, 0.0f, false, true, 1, 0, false},
        {"a pickup on a roof, an event pickup below", true, true, 100.0f, false, true, 0, 1, false},
        {"a pickup on a roof", true, false, 100.0f, false, true, 0, 0, true},
        {"nothing but the spawn point", false, false, 0.0f, false, true, 0, 0, true},
        {"a pickup in a race", true, false, 0.0f, true, true, 0, 0, true},
        {"a pickup on another layer", true, false, 0.0f, false, false, 0, 0, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TrackWorld w;
        if (k.race) w.game->type_ = GameType::RealPVP;
        const eng::Vec3 at = w.runner->TransformPosition();
        eng::Node& n = w.engine.world().create("PickupCollider");
        n.setLayer(k.pickupLayer ? Layers::Instance().Pickup : Layers::Instance().Default);
        n.xform().setPosition(at + eng::Vec3{0.0f, 0.0f, 40.0f});
        auto& box = n.add<eng::BoxCollider>();
        box.isTrigger = true;
        auto& point = n.add<PickupSpawnPoint2>();
        point.SetSpawnPointState(SpawnPointState::Spawned);
        int pickups = 0, events = 0;
        if (k.pickup) {
            eng::Node& child = w.engine.world().create("Coin", &n);
            child.xform().setPosition({at.x, k.pickupY, at.z + 40.0f});
            child.add<Pickup>().OnPickup.subscribe([&](CharacterPickupParticles*) { ++pickups; });
        }
        if (k.event) n.add<PickupEvent>().OnPickup.subscribe([&](CharacterPickupParticles*) { ++events; });
        w.runner->OnCharacterTriggerEnter(box);
        EXPECT_EQ(pickups, k.pickups);
        EXPECT_EQ(events, k.events);
        // A triggered point is collected and lets its pickup go at once.
        EXPECT_EQ(point.GetSpawnPointState() != SpawnPointState::Spawned, k.pointTriggered);
    }
}

TEST(Character, RunningStateEndsTheRaceAtTheRouteEndOrTheRoomsEndGame) {
    {
        RaceTrackWorld w;
        ASSERT_TRUE(NetDirector::inPvpRoom);
        eng::Node& race = w.engine.world().create("Race");
        eng::Node& quit = w.engine.world().create("QuitButton", &race);
        race.add<HInGameScene>()._btnQuit = &quit;
        HInGameScene::EnableUIStatic();
        ASSERT_TRUE(quit.isActiveSelf());
        PVPModuleMgr::ROUTE_LEGNGTH = w.runner->GamePosition().z + 30.0f;
        w.until(
            [&] { return w.game->StateKind() == Game::GameStateCoroutineType::SwitchToDieStateWhenGrounded; },
            200);
        EXPECT_EQ(w.game->StateKind(), Game::GameStateCoroutineType::SwitchToDieStateWhenGrounded);
        EXPECT_TRUE(w.runner->isPVPFinished());
        EXPECT_EQ(w.room->ruleTypes(2), (std::vector<int>{1, 4}));  // kCurZ, kRankIdx
        EXPECT_EQ(w.room->calls("OnRoom_EndGame", 1).size(), 1u);
        EXPECT_EQ(w.runner->charSpeed()->state(), HCharSpeedState::Idle)
            << "the finish stops the speed model";
        EXPECT_FALSE(quit.isActiveSelf()) << "the finish hides the race HUD's controls";
        // Once grounded, the race's own death phase follows.
        w.until([&] { return w.game->StateKind() == Game::GameStateCoroutineType::RealPVPDieSequence; }, 400);
        EXPECT_EQ(w.game->StateKind(), Game::GameStateCoroutineType::RealPVPDieSequence);
    }
    RaceTrackWorld w;
    PVPModuleMgr::isEnterEndGameStage = true;
    PVPModuleMgr::enterEndGameTime = NetDirector::ServerTime() - 1.0;
    w.step();
    EXPECT_EQ(w.game->StateKind(), Game::GameStateCoroutineType::RealPVPJieShu);
    w.room->pump();
    EXPECT_TRUE(w.room->calls("OnRoom_EndGame", 0).empty());
}

// A shift of the origin in the middle of a lane change and a jump: the runner's cached positions follow
// at once, game z runs on without a step and the move in progress ends where it would have.
TEST(Character, OriginShiftMidLaneChangeAndJumpKeepsTheMoveGoing) {
    using NORVAK::Velmor::Level::GamePositionRoot;
    TrackWorld w(110.0f, 60.0f);
    Character& c = *w.runner;
    c.StopStumble();
    GamePositionRoot& root = GamePositionRoot::Get();
    // A floor far down the track, moved by shifts as a laid section would be.
    eng::Node& far = w.engine.world().create("FarFloor");
    far.setTag("Ground");
    far.xform().setPosition({0, -1, 50000});
    far.add<eng::BoxCollider>().size = {200, 2, 4000};
    root.AddOffsetTransform(far);
    for (int i = 0; i < 5; ++i) w.step();
    const float groundY = c.GamePosition().y;
    c.SetGamePosition({c.GamePosition().x, groundY, 49980.0f});
    w.step();
    float cachedAtShift = -1, worldAtShift = -2;
    int shifts = 0;
    auto shifted = root.SubscribeOriginShifted([&](int) {
        ++shifts;
        cachedAtShift = c.TransformPosition().z;
        worldAtShift = c.node().xform().position().z;
    });
    c.ChangeTrackBy(-1, 0.3f);
    c.Jump();
    float lastZ = c.GamePosition().z, top = groundY;
    bool steady = true;
    ASSERT_TRUE(w.until(
        [&] {
            const float z = c.GamePosition().z;
            if (z < lastZ || z - lastZ > 110.0f / 60.0f * 1.5f) {
                ADD_FAILURE() << "step " << lastZ << " -> " << z << " after " << shifts << " shifts";
                steady = false;
            }
            lastZ = z;
            top = std::max(top, c.GamePosition().y);
            return shifts > 0 && c.TrackMovement() == 0 && c.IsGrounded.Value() && !c.IsJumping();
        },
        240));
    EXPECT_EQ(shifts, 1);
    EXPECT_FLOAT_EQ(cachedAtShift, worldAtShift);
    EXPECT_LT(worldAtShift, 1002.0f);
    EXPECT_TRUE(steady);
    EXPECT_EQ(c.TrackIndexCurrent(), 0);
    EXPECT_FLOAT_EQ(c.GamePosition().x, -20.0f);
    EXPECT_NEAR(top - groundY, 20.0f, 1.0f);
    EXPECT_NEAR(c.GamePosition().y, groundY, 0.05f);
    EXPECT_NEAR(c.TransformPosition().z + root.CurrentGameOffsetZ(), c.GamePosition().z, 1e-2f);
    EXPECT_FLOAT_EQ(far.xform().position().z, 50000.0f - root.CurrentGameOffsetZ());
    root.RemoveOffsetTransform(far);
}

TEST(Character, ARevivePopsTheRunnerUpAndCountsOnlyInADuel) {
    for (const GameType type : {GameType::Normal, GameType::PVP, GameType::RealPVP}) {
        RunWorld w;
        w.bootGame();
        w.game->type_ = type;
        PlayerInfoRewards& rewards = PlayerInfo::Instance().Rewards();
        const int before = rewards.StatCount(Stat::PVPRevivedCount);
        Character& runner = *w.game->GetCharacter();
        runner.Revive();
        EXPECT_TRUE(runner.IsJumping());
        EXPECT_FLOAT_EQ(runner.verticalSpeed, runner.CalculateJumpVerticalSpeed(15.0f));
        EXPECT_EQ(rewards.StatCount(Stat::PVPRevivedCount) - before, type == GameType::PVP ? 1 : 0)
            << static_cast<int>(type);
    }
}

TEST(Character, ThePowerupEffectObjectsStartSwitchedOff) {
    RunWorld w;
    eng::Node* runner = w.gameNode->findChild("Character");
    ASSERT_NE(runner, nullptr);
    std::vector<eng::Node*> effects;
    for (const char* name : {"ShieldEffect", "Unmathedffect", "UnmathedExffect"})
        effects.push_back(&w.engine.world().create(name, runner));
    w.bootGame();
    for (const eng::Node* fx : effects) EXPECT_FALSE(fx->isActiveSelf()) << fx->name();
}

// The stage menu's reset brings the runner back as it stands in the menu: its blob shadow shown and its
// model upright, whatever the last run left (a route that hid the shadow, a crash that tilted it).
TEST(Character, TheRunResetShowsTheShadowAndStraightensTheModel) {
    TrackWorld w;
    Character& c = *w.runner;
    ASSERT_NE(c.Rendering(), nullptr);
    ASSERT_NE(c.Rendering()->GetCharacterModel(), nullptr);
    c.IsVisibleShadow(true);
    ASSERT_TRUE(c.IsVisibleShadow());  // the model carries a shadow to show
    c.IsVisibleShadow(false);
    c.SetCharacterModelLocalRotation(eng::Quat::euler(30.0f, 20.0f, 0.0f));
    c.Reset();
    EXPECT_TRUE(c.IsVisibleShadow());
    const eng::Quat r = c.GetCharacterModelLocalRotation();
    EXPECT_NEAR(eng::Quat::angle(r, eng::Quat::identity()), 0.0f, 1e-3f);
}

// After a lane-switch hop the long magnet lets go with the dust, also while the super sneakers run.
TEST(Character, TheLaneSwitchHopReleasesTheLongMagnetEvenWhileTheSneakersRun) {
    for (const bool sneakers : {false, true}) {
        TrackWorld w;
        Character& c = *w.runner;
        ::LongMagnet* magnet = c.LongMagnet();
        ASSERT_NE(magnet, nullptr);
        CharacterModifierCollection& m = *w.game->Modifiers();
        if (sneakers) {
            m.Add(m.SuperSneakes());
            w.step();
        }
        magnet->Activate();
        c.JumpAdvanced(5.0f, false, false);
        for (int i = 0; i < 2 * static_cast<int>(w.fps); ++i) w.step();  // past the hop's 0.5 s
        EXPECT_FALSE(magnet->IsOn()) << "sneakers " << sneakers;
    }
}

// A runner standing still outside races (speed 0) still finishes a lane change: it takes as long as at
// the least race speed instead of never ending.
TEST(Character, AStandingRunnerFinishesItsLaneChange) {
    TrackWorld w(0.0f);
    Character& c = *w.runner;
    ASSERT_EQ(c.TrackIndexCurrent(), 1);
    RunningState::Instance()->HandleSwipe(SwipeDir::Left);
    EXPECT_TRUE(w.until([&] { return c.TrackMovement() == 0 && c.TrackIndexCurrent() == 0; }, 240));
    EXPECT_FLOAT_EQ(c.GamePosition().x, -20.0f);
}

// The surface under a landing is the nearest collider straight below: a trigger with no surface tag
// there leaves the surface as it was.
TEST(Character, TheLandingSurfaceIsTheNearestColliderBelow) {
    using Pos = RunningState::RunPositions;
    for (const bool triggerBetween : {false, true}) {
        SCOPED_TRACE(triggerBetween ? "a coin's trigger between" : "the floor alone");
        TrackWorld w;
        RunningState& state = *RunningState::Instance();
        const eng::Vec3 feet = w.runner->node().xform().position();
        if (triggerBetween) {
            eng::Node& coin = w.engine.world().create("Coin");
            coin.setTag("Coin");
            coin.xform().setPosition(feet + eng::Vec3{0.0f, 0.2f, 0.0f});
            auto& box = coin.add<eng::BoxCollider>();
            box.size = {4, 0.1f, 4};
            box.isTrigger = true;
        }
        state.currentRunPosition = Pos::train;
        state.UpdateGroundTag(*w.runner);
        EXPECT_EQ(state.currentRunPosition, triggerBetween ? Pos::train : Pos::ground);
    }
}

// A checkpoint return in the middle of a lane change ends the change: the runner comes back on its
// first lane and stays there once it runs again.
TEST(Character, ACheckpointReturnEndsALaneChangeInProgress) {
    TrackWorld w(110.0f, 60.0f, false);
    PlayerInfo::Instance().Set<PlayerInfo::Key::TutorialCompleted>(false);
    w.game->StartNewRun(GameType::Normal);
    w.until([&] { return w.game->GetCharacterState() != nullptr; });
    Character& c = *Character::Instance();
    for (int i = 0; i < 60; ++i) w.step();
    c.ChangeTrackBy(1, 0.6f);
    for (int i = 0; i < 3; ++i) w.step();
    ASSERT_NE(c.TrackMovement(), 0);
    int started = 0;
    c.OnTutorialStartFromCheckPoint.subscribe([&] { ++started; });
    c.SetBackToCheckPoint(0.2f);
    ASSERT_TRUE(w.until([&] { return started > 0; }, 120));
    for (int i = 0; i < 60; ++i) w.step();
    EXPECT_EQ(c.TrackIndexCurrent(), 1);
    EXPECT_FLOAT_EQ(c.GamePosition().x, 0.0f);
}
