#include "pvp/opponents/DummyMgr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "meta/catalogue/Characters.h"
#include "meta/models/CharacterModel.h"
#include "pvp/net/PVPModuleMgr.h"
#include "pvp/net/race/NetDirector.h"
#include "pvp/opponents/HCharSpeed.h"
#include "run/rendering/CharacterRendering.h"
#include "run/routes/Route.h"
#include "testkit/LogCapture.h"

namespace {

constexpr int kNick = 22;  // Characters::CharacterType::nick

// A race whose speed model runs (real-time race) on logic frames the test steps.
struct Race {
    static inline int frame = 0;
    Race() {
        frame = 0;
        HCharSpeedBase::isRealPvpRun = [] { return true; };
        HCharSpeedBase::currentFrame = [] { return frame; };
        PVPModuleMgr::Reset();
        DummyMgr::ClearDummy();
    }
    ~Race() {
        DummyMgr::ClearDummy();
        PVPModuleMgr::Reset();
        HCharSpeedBase::isRealPvpRun = nullptr;
        HCharSpeedBase::currentFrame = nullptr;
    }
    static Dummy& remote(int id, int lane = 1) {
        Dummy& d = DummyMgr::CreateDummy(id, kNick, 0, 0, "r" + std::to_string(id), false,
                                         "u" + std::to_string(id), "");
        d.InitialTrackIndex(lane);
        return d;
    }
    static void tick(int n = 1) {
        for (int i = 0; i < n; ++i) DummyMgr::StepDummies(++frame);
    }
    // Displayed frames of 1/60 s.
    static void render(float seconds, double& now) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 1.0f / 60.0f) {
            now += 1.0 / 60.0;
            DummyMgr::RenderDummies(1.0f / 60.0f, now);
        }
    }
};

TEST(DummyMgr, ADummyIsMadeOncePerIdAndTakesTheSecondCallsValues) {
    Race race;
    DummyMgr::ClearDummy();  // an empty table: nothing happens
    Dummy& a = DummyMgr::CreateDummy(3, kNick, 1, 2, "first", false, "u3", "");
    Dummy& b = DummyMgr::CreateDummy(3, 0, 4, 5, "second", true, "u3b", "");
    EXPECT_EQ(&a, &b);
    ASSERT_EQ(DummyMgr::allDummy().size(), 1u);
    EXPECT_EQ(b.nickName(), "second");
    EXPECT_EQ(b.hoverboardID(), 4);
    EXPECT_TRUE(b.isAIMode());
    EXPECT_EQ(DummyMgr::GetDummyByUID("u3b"), &b);
    EXPECT_EQ(DummyMgr::GetDummyByUID("u3"), nullptr);
    EXPECT_EQ(DummyMgr::GetDummyByID(4), nullptr);
}

// The test content has no character parts: the model's ask for the second character's part shows
// that the reused dummy's model is made again for it.
TEST(DummyMgr, AReusedDummyShowsTheSecondCallsCharacter) {
    Race race;
    eng::Engine engine;
    NORVAK::Velmor::Characters::CharacterRendering::registerType();
    Dummy& d = Race::remote(3);
    d.AttachModel(engine.world().create("Racers"));
    ASSERT_NE(d.body(), nullptr);
    const auto slick = Characters::Find(Characters::CharacterType::slick);
    ASSERT_TRUE(slick.has_value());
    testkit::LogCapture log;
    DummyMgr::CreateDummy(3, static_cast<int>(Characters::CharacterType::slick), 0, 0, "again", false, "u3",
                          "");
    EXPECT_TRUE(log.contains("by the name:- " + slick->modelName));
}

TEST(DummyMgr, StartingLanesFollowTheRoomKind) {
    struct Case {
        bool onePlayer;
        int tableIndex, listIndex, lane;
    };
    const std::vector<Case> cases = {
        {true, 0, 0, 2},   {true, 1, 0, 0},  {true, 2, 0, 1},   // AI racers of a one-player room
        {false, 0, 0, 1},  {false, 0, 1, 2}, {false, 0, 2, 0},  // list indices 0, 1, 2
        {false, 0, -1, 0},                                      // an id missing from the list
    };
    for (const Case& c : cases)
        EXPECT_EQ(DummyMgr::StartingLane(c.onePlayer, c.tableIndex, c.listIndex), c.lane)
            << c.onePlayer << " " << c.tableIndex << " " << c.listIndex;
}

// The movement states as a table of transitions: from a state, an event, to a state.
TEST(DummyMgr, MovementStatesChangeAsTheTableSays) {
    enum class From { None, Running, End };
    enum class Event { Ready, NoneType, Start, PastRouteEnd, InFinishList, LeftRoom, EndAgain };
    struct Case {
        const char* name;
        From from;
        Event event;
        DummyStateType to;
    };
    const std::vector<Case> cases = {
        {"PVPReady selects no state", From::None, Event::Ready, DummyStateType::None},
        {"None selects no state", From::None, Event::NoneType, DummyStateType::None},
        {"the countdown's end starts it", From::None, Event::Start, DummyStateType::DummyRunning},
        {"past the route's end", From::Running, Event::PastRouteEnd, DummyStateType::PVPEnd},
        {"in the finish list while behind", From::Running, Event::InFinishList, DummyStateType::PVPEnd},
        {"a racer leaving before it ran", From::None, Event::LeftRoom, DummyStateType::PVPEnd},
        {"a racer leaving while running", From::Running, Event::LeftRoom, DummyStateType::PVPEnd},
        {"entered again", From::End, Event::EndAgain, DummyStateType::PVPEnd},
        {"running on short of the end", From::Running, Event::Ready, DummyStateType::DummyRunning},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Race race;
        Dummy& d = Race::remote(2);
        d.charSpeedDummy().UpdateState(HCharSpeedState::Normal, 0, 1000.0f);
        if (c.from != From::None) DummyMgr::StartRunning();
        if (c.from == From::End) d.ChangeCharacterState(DummyStateType::PVPEnd);
        Race::tick(2);
        switch (c.event) {
            case Event::Ready:
                d.ChangeCharacterState(DummyStateType::PVPReady);
                break;
            case Event::NoneType:
                d.ChangeCharacterState(DummyStateType::None);
                break;
            case Event::Start:
                DummyMgr::StartRunning();
                break;
            case Event::PastRouteEnd:
                PVPModuleMgr::ROUTE_LEGNGTH = d.gamePosition.z + 1.0f;
                break;
            case Event::InFinishList:
                PVPModuleMgr::OnGameEndCallBack(2, 10.0, 5.0, "u2");
                break;
            case Event::LeftRoom:
                d.ChangeCharacterState(DummyStateType::PVPEnd);
                break;
            case Event::EndAgain:
                d.ChangeCharacterState(DummyStateType::PVPEnd);
                break;
        }
        Race::tick(2);
        EXPECT_EQ(d.characterState(), c.to);
    }
}

TEST(DummyMgr, TheFinishEndsTheRunInThatTickAndTheSpeedShowsIdle) {
    Race race;
    Dummy& d = Race::remote(2);
    DummyMgr::StartRunning();
    Race::tick();  // the first step starts the speed model at its starting speed
    d.charSpeedDummy().UpdateState(HCharSpeedState::Normal, 0, 1000.0f);  // 100 units a second
    const float z0 = d.gamePosition.z;
    PVPModuleMgr::ROUTE_LEGNGTH = z0 + 22.0f;
    int ticks = 0;
    while (d.characterState() == DummyStateType::DummyRunning && ticks < 100) {
        Race::tick();
        ++ticks;
    }
    ASSERT_EQ(d.characterState(), DummyStateType::PVPEnd);
    // 5 units a tick: the fifth tick passes the end; the end state has not moved it yet.
    EXPECT_EQ(ticks, 5);
    EXPECT_NEAR(d.gamePosition.z, z0 + 25.0f, 1e-3f);
    EXPECT_EQ(d.charSpeedDummy().state(), HCharSpeedState::Idle);
    EXPECT_FLOAT_EQ(d.CurrentSpeed(), 0.0f);

    // The run-out: 0.1 to 0.35 s at 120 units a second, then the dummy stays.
    auto* end = static_cast<DummyPVPEndState*>(d.CheckCharacterState(DummyStateType::PVPEnd));
    EXPECT_GE(end->runOutSeconds(), 0.1f);
    EXPECT_LE(end->runOutSeconds(), 0.35f);
    Race::tick(80);
    EXPECT_EQ(end->phase(), DummyPVPEndState::Phase::Done);
    EXPECT_EQ(d.characterRotation, 180.0f) << "facing back along the track";
    EXPECT_EQ(d.animation, "PVPComplete" + std::to_string(PVPModuleMgr::GetsexualAnim(d.characterID())))
        << "without end idles to play, the character's finish clip";
    const float stop = d.gamePosition.z;
    EXPECT_GT(stop, z0 + 25.0f);
    EXPECT_LE(stop, z0 + 25.0f + 120.0f * 0.4f);
    Race::tick(10);
    EXPECT_FLOAT_EQ(d.gamePosition.z, stop);
}

// The dummy's current routine: the end state's runs to its end and then stands (its steps do
// nothing), entering the state again restarts it from the run-out, a type without a state leaves it
// running, and a dummy made again for its id has none.
TEST(DummyMgr, EnteringAStateAgainRestartsItsRoutineAndARemadeDummyHasNone) {
    Race race;
    Dummy& d = Race::remote(2);
    d.ChangeCharacterState(DummyStateType::PVPEnd);  // sent to the end before it ever ran
    auto* end = static_cast<DummyPVPEndState*>(d.CheckCharacterState(DummyStateType::PVPEnd));
    Race::tick(80);
    EXPECT_TRUE(d.currentRoutineDone());
    EXPECT_EQ(end->phase(), DummyPVPEndState::Phase::Done);
    const float stop = d.gamePosition.z;
    EXPECT_GT(stop, 0.0f) << "it played the end from where it stood";
    Race::tick(3);
    EXPECT_FLOAT_EQ(d.gamePosition.z, stop);

    d.ChangeCharacterState(DummyStateType::PVPEnd);
    EXPECT_FALSE(d.currentRoutineDone());
    EXPECT_EQ(end->phase(), DummyPVPEndState::Phase::RunOut);
    Race::tick();
    EXPECT_GT(d.gamePosition.z, stop) << "the run-out again";
    d.ChangeCharacterState(DummyStateType::PVPReady);
    EXPECT_EQ(d.characterState(), DummyStateType::PVPEnd);
    EXPECT_FALSE(d.currentRoutineDone());

    DummyMgr::CreateDummy(2, kNick, 0, 0, "again", false, "u2", "");
    EXPECT_EQ(d.characterState(), DummyStateType::None);
    EXPECT_TRUE(d.currentRoutineDone());
    const float z = d.gamePosition.z;
    Race::tick(5);
    EXPECT_FLOAT_EQ(d.gamePosition.z, z);
}

TEST(DummyMgr, AnAIDummyReportsItsFinishOnce) {
    Race race;
    Dummy& ai = DummyMgr::CreateDummy(-1, kNick, 0, 0, "bot", true, "-10000", "");
    DummyMgr::StartRunning();
    PVPModuleMgr::ROUTE_LEGNGTH = 8.0f;
    Race::tick(5);
    ASSERT_EQ(ai.characterState(), DummyStateType::PVPEnd);
    EXPECT_TRUE(ai.aiFinishPosted);
    ai.ChangeCharacterState(DummyStateType::DummyRunning);  // a second crossing reports nothing more
    ai.aiFinishPosted = true;
    Race::tick(5);
    EXPECT_EQ(ai.characterState(), DummyStateType::PVPEnd);
}

TEST(DummyMgr, AHeldDummyKeepsItsPlaceAndADroppingOneOnlyFalls) {
    Race race;
    Dummy& d = Race::remote(2);
    d.charSpeedDummy().UpdateState(HCharSpeedState::Normal, 0, 1000.0f);
    DummyMgr::StartRunning();
    Race::tick();
    d.stopRunningProps.push_back(static_cast<int>(16));
    const eng::Vec3 held = d.gamePosition;
    Race::tick(4);
    EXPECT_FLOAT_EQ(d.gamePosition.z, held.z);
    d.stopRunningProps.clear();
    d.gamePosition.y = 30.0f;
    d.dropMovingProps.push_back(0);
    Race::tick();
    EXPECT_FLOAT_EQ(d.gamePosition.z, held.z);
    EXPECT_LT(d.gamePosition.y, 30.0f);
}

// Dodges take 20 / max(s, 20) seconds a lane; out-of-range steps only wait for the other way.
TEST(DummyMgr, DodgesMoveByTheTimeRuleAndStayInsideTheLanes) {
    struct Case {
        float modelSpeed;  // x 0.1 = forward speed
        float perLane;
    };
    for (const Case& c : std::vector<Case>{{100.0f, 1.0f}, {200.0f, 1.0f}, {400.0f, 0.5f}}) {
        SCOPED_TRACE(c.modelSpeed);
        Race race;
        Dummy& d = Race::remote(2, 1);
        d.charSpeedDummy().UpdateState(HCharSpeedState::Normal, 0, c.modelSpeed);
        double now = 0.0;
        d.ChangeAniState(LogicalOperationType::DodgeRight);
        Race::render(c.perLane - 0.05f, now);
        EXPECT_TRUE(d.laneChanging());
        Race::render(0.1f, now);
        EXPECT_FALSE(d.laneChanging());
        EXPECT_EQ(d.currentLane, 2);
        EXPECT_FLOAT_EQ(d.x, static_cast<float>(NORVAK::Velmor::Routes::Route::GetTrackX(2)));
    }

    Race race;
    Dummy& d = Race::remote(2, 0);
    d.charSpeedDummy().UpdateState(HCharSpeedState::Normal, 0, 100.0f);  // a second a lane
    double now = 0.0;
    d.ChangeAniState(LogicalOperationType::DodgeLeft);  // lane 0: nothing moves
    EXPECT_FALSE(d.laneChanging());
    d.ChangeAniState(LogicalOperationType::DodgeLeft);  // only queued
    Race::render(1.5f, now);
    EXPECT_EQ(d.currentLane, 0);
    d.ChangeAniState(LogicalOperationType::DodgeRight);
    Race::render(1.5f, now);
    EXPECT_EQ(d.currentLane, 1);

    // The same way twice: the second runs right after the first; the other way cuts in.
    d.ChangeAniState(LogicalOperationType::DodgeRight);
    Race::render(0.5f, now);
    d.ChangeAniState(LogicalOperationType::DodgeLeft);
    EXPECT_NEAR(d.trackIndexPosition, 1.5f, 0.05f);
    Race::render(1.0f, now);
    EXPECT_EQ(d.currentLane, 1);
    EXPECT_NEAR(d.trackIndexPosition, 1.0f, 1e-4f);
    d.ChangeAniState(LogicalOperationType::DodgeLeft);
    d.ChangeAniState(LogicalOperationType::DodgeLeft);
    Race::render(2.1f, now);
    EXPECT_EQ(d.currentLane, 0) << "the queued step followed the first";
}

// A racer stands in its lane where the local runner would: game x -20, 0 and 20 for lanes 0, 1 and 2
// (the route's position of the lane), on its start, while it runs and after a dodge. At the lane's own
// x (0, 20, 40) every other racer showed a lane to the right, running through that lane's obstacles.
TEST(DummyMgr, ARacerStandsInItsLaneWhereTheLocalRunnerWould) {
    using NORVAK::Velmor::Routes::Route;
    auto where = [](int lane) {
        return Route::GetPosition(static_cast<float>(Route::GetTrackX(lane)), 0.0f).x;
    };
    EXPECT_FLOAT_EQ(where(1), 0.0f) << "the middle lane is the track's middle";
    for (int lane = 0; lane < 3; ++lane) {
        SCOPED_TRACE(lane);
        Race race;
        Dummy& d = Race::remote(2, lane);
        EXPECT_FLOAT_EQ(d.gamePosition.x, where(lane));
        d.ChangeCharacterState(DummyStateType::DummyRunning);
        d.charSpeedDummy().UpdateState(HCharSpeedState::Normal, 0, 100.0f);
        Race::tick(3);
        EXPECT_FLOAT_EQ(d.gamePosition.x, where(lane)) << "running";
    }
    Race race;
    Dummy& d = Race::remote(2, 2);
    d.ChangeCharacterState(DummyStateType::DummyRunning);
    d.charSpeedDummy().UpdateState(HCharSpeedState::Normal, 0, 100.0f);
    double now = 0.0;
    d.ChangeAniState(LogicalOperationType::DodgeLeft);
    Race::render(1.5f, now);
    Race::tick(1);
    EXPECT_EQ(d.currentLane, 1);
    EXPECT_FLOAT_EQ(d.gamePosition.x, where(1)) << "after the dodge";
}

TEST(DummyMgr, OperationsReplayJumpsRollsStumblesAndLeaveTheRestAlone) {
    Race race;
    Dummy& d = Race::remote(2);
    d.charSpeedDummy().UpdateState(HCharSpeedState::Normal, 0, 1000.0f);
    DummyMgr::StartRunning();
    Race::tick();
    for (LogicalOperationType op :
         {LogicalOperationType::None, LogicalOperationType::Run, LogicalOperationType::OnHoverboard,
          LogicalOperationType::DisHoverboard}) {
        const eng::Vec3 before = d.gamePosition;
        d.ChangeAniState(op);
        EXPECT_EQ(d.gamePosition, before);
        EXPECT_EQ(d.currentLane, 1);
    }
    d.ChangeAniState(LogicalOperationType::Jump);
    Race::tick(3);
    EXPECT_GT(d.gamePosition.y, 0.0f);
    Race::tick(40);
    EXPECT_FLOAT_EQ(d.gamePosition.y, 0.0f) << "landed";
    d.ChangeAniState(LogicalOperationType::StumbleLeftSide);
    EXPECT_EQ(d.animation, "StumbleLeftSide");
    d.ChangeAniState(LogicalOperationType::Roll);
    EXPECT_TRUE(d.isRolling);
    d.ChangeAniState(LogicalOperationType::EndRoll);
    EXPECT_FALSE(d.isRolling);
}

// Another racer's model plays the run's clips for the moves its racer's phone replays, the clips the
// racer's own runner plays for them: without them the model ran through the barriers its racer jumped,
// rolled under or stumbled at in one standing pose. The moves the AI names (its stumbles) go the same way.
TEST(DummyMgr, AModelPlaysTheRunnersClipForEveryReplayedMove) {
    Race race;
    eng::Engine engine;
    NORVAK::Velmor::Characters::CharacterRendering::registerType();  // the racer's model
    Dummy& d = Race::remote(2);
    d.AttachModel(engine.world().create("Racers"));
    ASSERT_NE(d.body(), nullptr);
    eng::ClipPlayer* clips = d.body()->CharacterAnimation();
    ASSERT_NE(clips, nullptr);
    const struct {
        LogicalOperationType op;
        const char* clip;
    } cases[] = {{LogicalOperationType::Jump, "jump"},
                 {LogicalOperationType::Roll, "roll"},
                 {LogicalOperationType::DodgeLeft, "dodgeLeft"},
                 {LogicalOperationType::DodgeRight, "dodgeRight"},
                 {LogicalOperationType::Stumble, "stumble_low"},
                 {LogicalOperationType::StumbleMix, "stumble"},
                 {LogicalOperationType::StumbleLeftSide, "stumbleLeftSide"},
                 {LogicalOperationType::StumbleRightSide, "stumbleRightSide"},
                 {LogicalOperationType::StumbleLeftCorner, "stumbleCornerLeft"},
                 {LogicalOperationType::StumbleRightCorner, "stumbleCornerRight"},
                 {LogicalOperationType::HitMid, "hitMid"},
                 {LogicalOperationType::HitUpper, "hitUpper"},
                 {LogicalOperationType::Landing, "run"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(LogicalOperationName(c.op));
        d.isJumping = d.isRolling = false;
        d.animation = "KaiChang";  // the start's clip, so every move changes what the model shows
        d.PlaceModel();
        EXPECT_TRUE(clips->isPlaying("Kaichang"));
        d.ChangeAniState(c.op);
        d.PlaceModel();
        EXPECT_TRUE(clips->isPlaying(c.clip)) << "the model plays " << c.clip;
    }
    // A name no list or clip has leaves the clip playing (the race idles of the start).
    d.animation = "StartIdle";
    d.PlaceModel();
    EXPECT_TRUE(clips->isPlaying("run"));
    EXPECT_EQ(d.ClipOf("StartIdle"), "");
}

// A racer's figure that would stand inside the local runner (the same lane, level with him) is not
// drawn, so the camera behind the runner never shows the two bodies through each other; it shows again
// as soon as one leaves the other's lane or falls back or pulls ahead, and the racer itself runs on.
TEST(DummyMgr, AFigureInsideTheLocalRunnerIsNotDrawnTillTheyPart) {
    const struct {
        eng::Vec3 racer, runner;
        bool inside;
    } cases[] = {{{0, 0, 100}, {0, 0, 100}, true},   {{0, 0, 100}, {0, 0, 104}, true},
                 {{3, 8, 100}, {0, 0, 97}, true},    {{0, 0, 100}, {0, 0, 107}, false},
                 {{0, 0, 100}, {0, 0, 93}, false},   {{-20, 0, 100}, {0, 0, 100}, false},
                 {{10, 0, 100}, {0, 0, 100}, false}, {{0, 0, -2}, {-20, 0, -2}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(Dummy::StandsInRunner(c.racer, c.runner), c.inside)
            << c.racer.x << "," << c.racer.z << " by " << c.runner.x << "," << c.runner.z;

    Race race;
    eng::Engine engine;
    NORVAK::Velmor::Characters::CharacterRendering::registerType();  // the racer's model
    Dummy& d = Race::remote(2, 1);
    d.AttachModel(engine.world().create("Racers"));
    ASSERT_NE(d.body(), nullptr);
    d.gamePosition.z = 500.0f;
    d.PlaceModel(eng::Vec3{0.0f, 0.0f, 501.0f});
    EXPECT_FALSE(d.bodyShown()) << "level with the runner in his lane";
    d.PlaceModel(eng::Vec3{0.0f, 0.0f, 480.0f});
    EXPECT_TRUE(d.bodyShown()) << "ahead of him";
    d.PlaceModel(eng::Vec3{d.gamePosition.x + 20.0f, 0.0f, 500.0f});
    EXPECT_TRUE(d.bodyShown()) << "a lane over";
    d.PlaceModel(eng::Vec3{d.gamePosition.x, 0.0f, 500.0f});
    EXPECT_FALSE(d.bodyShown());
    d.PlaceModel(std::nullopt);
    EXPECT_TRUE(d.bodyShown()) << "no local runner";
}

TEST(DummyMgr, FrontLookUpsBreakTiesByTableOrder) {
    struct Case {
        const char* name;
        std::vector<float> zs;
        float local;
        int nearest;  // index in the table, -1 none
        int frontest;
    };
    const std::vector<Case> cases = {
        {"ahead and behind", {50, 10, 30}, 20, 2, 0},
        {"a tie for nearest and leader", {40, 40, 5}, 20, 0, 0},
        {"all level or behind", {20, 10}, 20, -1, -1},
        {"the leader at z 0 or below", {0, -5}, -10, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Race race;
        std::vector<Dummy*> ds;
        for (std::size_t i = 0; i < c.zs.size(); ++i) {
            Dummy& d = Race::remote(static_cast<int>(i) + 2);
            d.gamePosition.z = c.zs[i];
            ds.push_back(&d);
        }
        Dummy* n = DummyMgr::GetNearestFrontDummy(c.local);
        Dummy* f = DummyMgr::GetFrontestDummy(c.local);
        EXPECT_EQ(n, c.nearest < 0 ? nullptr : ds[static_cast<std::size_t>(c.nearest)]);
        EXPECT_EQ(f, c.frontest < 0 ? nullptr : ds[static_cast<std::size_t>(c.frontest)]);
    }
}

// ---------------------------------------------------------------------------- streamed positions

TEST(DummyMgr, StreamedPositionsDropLateReadsAndTeleportOnlyFarAway) {
    Race race;
    Dummy& d = Race::remote(2);
    d.gamePosition = {20.0f, 0.0f, 100.0f};
    // Close by: taken as a target, not a jump.
    EXPECT_TRUE(d.TakeStreamedPosition({20.0f, 0.0f, 105.0f}, 1.0, 0.0f, 1.0));
    EXPECT_FLOAT_EQ(d.gamePosition.z, 100.0f);
    // Out of order, repeated and late reads change nothing.
    EXPECT_FALSE(d.TakeStreamedPosition({20.0f, 0.0f, 500.0f}, 0.9, 0.0f, 1.0));
    EXPECT_FALSE(d.TakeStreamedPosition({20.0f, 0.0f, 500.0f}, 1.0, 0.0f, 1.0));
    EXPECT_FALSE(d.TakeStreamedPosition({20.0f, NAN, 500.0f}, 2.0, 0.0f, 1.0));
    EXPECT_FLOAT_EQ(d.gamePosition.z, 100.0f);
    // More than 10 units away: there at once.
    EXPECT_TRUE(d.TakeStreamedPosition({20.0f, 0.0f, 130.0f}, 1.1, 0.0f, 1.1));
    EXPECT_FLOAT_EQ(d.gamePosition.z, 130.0f);
    // Missing reads: carried forward by the racer's speed, for half a second at most since the send,
    // and over the round trip.
    EXPECT_TRUE(d.TakeStreamedPosition({20.0f, 0.0f, 130.0f}, 1.2, 100.0f, 1.2, 0.05));
    EXPECT_FLOAT_EQ(d.StreamedPositionAt(1.3)->z, 145.0f);
    EXPECT_FLOAT_EQ(d.StreamedPositionAt(5.0)->z, 185.0f);
    // More than 10 units sideways alone: there at once, on the racer's lane (the middle one).
    EXPECT_TRUE(d.TakeStreamedPosition({0.0f, 0.0f, 140.0f}, 1.3, 0.0f, 1.3));
    EXPECT_FLOAT_EQ(d.gamePosition.x, 0.0f);
    EXPECT_EQ(d.currentLane, 1);
    EXPECT_FLOAT_EQ(d.gamePosition.z, 140.0f);
    // The service clock wraps to 0: the reads after the wrap are the newer ones.
    Dummy& late = Race::remote(3);
    late.gamePosition = {0.0f, 0.0f, 140.0f};
    const double wrap = NetDirector::kServerTimeWrap;
    EXPECT_TRUE(late.TakeStreamedPosition({0.0f, 0.0f, 141.0f}, wrap - 0.05, 0.0f, wrap - 0.05));
    EXPECT_TRUE(late.TakeStreamedPosition({0.0f, 0.0f, 142.0f}, 0.05, 100.0f, 0.05));
    EXPECT_FALSE(late.TakeStreamedPosition({0.0f, 0.0f, 500.0f}, wrap - 0.01, 0.0f, 0.06));
    EXPECT_FLOAT_EQ(late.StreamedPositionAt(0.15)->z, 152.0f);
}

// Between reads the dummy moves towards the streamed path at the speed the last two reads show.
TEST(DummyMgr, ADummyMovesTowardsItsStreamAtTheSpeedTheReadsShow) {
    Race race;
    Dummy& d = Race::remote(2);
    d.ChangeCharacterState(DummyStateType::DummyRunning);
    d.gamePosition = {0.0f, 0.0f, 100.0f};
    ASSERT_TRUE(d.TakeStreamedPosition({0.0f, 0.0f, 104.0f}, 1.0, 0.0f, 1.0));
    d.RenderUpdate(0.05f, 1.0);
    EXPECT_FLOAT_EQ(d.gamePosition.z, 100.0f) << "one read shows no speed yet";
    // Five units a read, ten reads a second: 50 units a second.
    ASSERT_TRUE(d.TakeStreamedPosition({0.0f, 0.0f, 109.0f}, 1.1, 0.0f, 1.1));
    d.RenderUpdate(0.05f, 1.1);
    EXPECT_FLOAT_EQ(d.gamePosition.z, 102.5f);
    for (int i = 0; i < 10; ++i) d.RenderUpdate(0.05f, 1.1);
    EXPECT_FLOAT_EQ(d.gamePosition.z, 109.0f) << "and stays on it";
}

TEST(DummyMgr, StreamedReadsBeyondAnyTrackOrPaceAreRefused) {
    Race race;
    Dummy& d = Race::remote(2);
    d.gamePosition = {20.0f, 0.0f, 100.0f};
    struct Case {
        eng::Vec3 at;
        float speed;
        bool taken;
    };
    const Case cases[] = {
        {{20.0f, 0.0f, 3.0e38f}, 0.0f, false},    // along the track
        {{-2.0e6f, 0.0f, 130.0f}, 0.0f, false},   // sideways
        {{20.0f, 5.0e6f, 130.0f}, 0.0f, false},   // above
        {{20.0f, 0.0f, 130.0f}, 3.0e38f, false},  // a pace that carries it off in a frame
        {{20.0f, 0.0f, 130.0f}, -2.0e4f, false},
        {{20.0f, 0.0f, 17640.0f}, 200.0f, true},  // the finish, running
    };
    double sentAt = 1.0;
    for (const Case& c : cases) {
        sentAt += 0.1;
        EXPECT_EQ(d.TakeStreamedPosition(c.at, sentAt, c.speed, sentAt), c.taken) << c.at.z << " " << c.speed;
    }
    EXPECT_FLOAT_EQ(d.gamePosition.z, 17640.0f);
}

// One racer running at 100 units a second, streaming ten times a second, seen by two phones with
// different delays, one of which loses and reorders reads: both draw the same path, without jumps.
TEST(DummyMgr, TwoPhonesWithDifferentDelaysConvergeOnTheSamePath) {
    Race race;
    Dummy& near = Race::remote(2);
    Dummy& far = Race::remote(3);
    for (Dummy* d : {&near, &far}) {
        d->charSpeedDummy().UpdateState(HCharSpeedState::Normal, 0, 1000.0f);
        d->ChangeCharacterState(DummyStateType::DummyRunning);
    }
    auto truth = [](double t) { return static_cast<float>(100.0 * t); };
    struct Pending {
        double arrives, sentAt;
        Dummy* to;
    };
    std::vector<Pending> inFlight;
    float largestStep = 0.0f;
    float lastNear = 0.0f;
    double now = 0.0;
    int sends = 0;
    for (int frame = 0; frame < 600; ++frame) {  // 10 s at 60 frames a second
        now += 1.0 / 60.0;
        if (now >= 0.1 * (sends + 1)) {
            ++sends;
            const double sentAt = 0.1 * sends;
            inFlight.push_back({sentAt + 0.03, sentAt, &near});
            if (sends % 7 != 0) {  // one read in seven lost; every fifth overtaken by the next
                const double delay = sends % 5 == 0 ? 0.35 : 0.2;
                inFlight.push_back({sentAt + delay, sentAt, &far});
            }
        }
        for (std::size_t i = 0; i < inFlight.size();) {
            if (inFlight[i].arrives <= now) {
                const double at = inFlight[i].sentAt;
                inFlight[i].to->TakeStreamedPosition({20.0f, 0.0f, truth(at)}, at, 100.0f, now);
                inFlight.erase(inFlight.begin() + static_cast<long>(i));
            } else {
                ++i;
            }
        }
        if (frame % 3 == 0) Race::tick();  // the logic clock: 20 ticks a second
        DummyMgr::RenderDummies(1.0f / 60.0f, now);
        if (frame > 60) largestStep = std::max(largestStep, std::fabs(near.gamePosition.z - lastNear));
        lastNear = near.gamePosition.z;
    }
    EXPECT_NEAR(near.gamePosition.z, truth(now), 3.0f);
    EXPECT_NEAR(far.gamePosition.z, truth(now), 3.0f);
    EXPECT_NEAR(near.gamePosition.z, far.gamePosition.z, 3.0f);
    // A logic tick advances the dummy 5.5 units at once; a jump to a streamed position would be 10 or more.
    EXPECT_LT(largestStep, 8.0f) << "no jumps";
}

}  // namespace

TEST(DummyMgr, ADummyMadeToDropLandsAndRunsOn) {
    Race race;
    Dummy& d = Race::remote(2);
    d.charSpeedDummy().UpdateState(HCharSpeedState::Normal, 0, 1000.0f);
    DummyMgr::StartRunning();
    Race::tick(2);
    d.gamePosition.y = 20.0f;
    d.dropMovingProps.push_back(1);  // a missile's drop
    const float z = d.gamePosition.z;
    Race::tick(10);
    EXPECT_FALSE(d.isDropMoving());
    EXPECT_FLOAT_EQ(d.gamePosition.y, 0.0f);
    Race::tick(5);
    EXPECT_GT(d.gamePosition.z, z) << "it runs on once down";
}
