/*
 * Drives the run controller through its stages in a fixture world and checks what is left behind:
 * speed, camera, events, mission reports, modifiers and log lines. The usual path is bootGame, one
 * frame for the menu stage, StartNewRun, and then frames until GetCharacterState is set, which
 * marks the end of the intro. Stages and movement states run as routines, so a request may show
 * its effect a frame later. Static switches, settings and analytics hooks outlive a world, so
 * tests that change them put them back.
 */
#include "run/control/Game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "RunFixture.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scenes.h"
#include "engine/core/Template.h"
#include "events/festival/LuckyHolidayManager.h"
#include "framework/analytics/AnalyticsHooks.h"
#include "framework/analytics/CDebugLog.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "pvp/opponents/HPowerupManager.h"
#include "pvp/rooms/HRealPVPRoomManager.h"
#include "run/character/AdditionManager.h"
#include "run/character/Character.h"
#include "run/character/RovurirediZtate.h"
#include "run/character/modifiers/ChangeSpeed.h"
#include "run/character/modifiers/CharacterModifierCollection.h"
#include "run/character/modifiers/DoubleJump.h"
#include "run/character/states/JetpackState.h"
#include "run/character/states/PogoStickState.h"
#include "run/character/states/RunningState.h"
#include "run/control/CharacterCamera.h"
#include "run/control/RunScene.h"
#include "run/environment/animation/SafeAnimation.h"
#include "run/pickups/SpawnPointManager.h"
#include "run/rendering/CharacterEffectSkills.h"
#include "run/rendering/CharacterPickupParticles.h"
#include "run/rendering/CharacterRendering.h"
#include "run/routes/RouteManager.h"
#include "run/routes/level/GamePositionRoot.h"
#include "shop/vip/VIPManager.h"
#include "testkit/LogCapture.h"
#include "testkit/MenuScene.h"
#include "ui/framework/Strings.h"

namespace {

// A timed message of two seconds of game time waits in the detached navigation.
bool messaged(const std::string& text) {
    return std::count(UIScreenController::detachedMessages.begin(),
                      UIScreenController::detachedMessages.end(),
                      UIScreenController::DetachedMessage{text, 2.0f, false}) > 0;
}

TEST(Game, StartUpReachesTheMenuWithoutEndingARun) {
    RunWorld w;
    int ended = 0, topMenu = 0;
    auto c1 = Game::OnGameEnded().subscribeScoped([&] { ++ended; });
    w.game->OnTopMenu.subscribe([&] { ++topMenu; });
    w.bootGame();
    EXPECT_TRUE(w.game->awakeDone);
    EXPECT_FLOAT_EQ(w.game->CurrentLevelSpeed(), 110.0f);
    // The start-up step runs inside Start and installs the menu stage, which first runs at the next step.
    EXPECT_EQ(w.game->StateKind(), Game::GameStateCoroutineType::TopMenu);
    EXPECT_EQ(UIScreenController::GetTopScreenName(), "FrontUI");
    EXPECT_FALSE(w.game->IsInTopMenu.Value());
    // This step runs the menu stage: it raises the menu flag, fires OnTopMenu and reports the
    // distance run, here 0 because there was no run. OnGameEnded must stay silent for the same
    // reason.
    w.frame();
    EXPECT_TRUE(w.game->IsInTopMenu.Value());
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(topMenu, 1);
    ASSERT_FALSE(MissionsManager::Instance().Reports().empty());
    EXPECT_EQ(MissionsManager::Instance().Reports().front(),
              (MissionsManager::Report{MissionTarget::RunDistance, 0}));
}

// The scene sets the speed profiles, their field-of-view boosts, the boost tween, the meter and the
// pogo level of the run controller.
TEST(Game, TheSceneSetsTheSpeedTuning) {
    // The component types have to be registered before the template is read, since the JSON refers
    // to the controller by its type name.
    RunScene::RegisterTypes();
    // The profile numbers differ from the built-in 110, 220 and 200, so a field that was not read
    // from the scene cannot pass by chance. The node is inactive, so the fields are read as the
    // scene set them and not after a start-up.
    const nlohmann::json j = {{"name", "Game"},
                              {"active", false},
                              {"components",
                               {{{"type", "Game"},
                                 {"fields",
                                  {{"speed", {{"min", 100}, {"max", 210}, {"rampUpDuration", 150}}},
                                   {"highSpeedInfo", {{"min", 170}, {"max", 310}, {"rampUpDuration", 190}}},
                                   {"hotrodSpeedInfo", {{"min", 150}, {"max", 270}, {"rampUpDuration", 180}}},
                                   {"highSpeedFOV", 12},
                                   {"hotrodSpeedFOV", 6},
                                   {"speedFOV", 4},
                                   {"trasitionTime", 2},
                                   {"distancePerMeter", 9},
                                   {"pogoLevel", 4}}}}}}};
    eng::Engine engine;
    auto tpl = eng::Template::fromJson(j, "Game");
    ASSERT_TRUE(tpl);
    eng::Node& n = tpl->instantiate(engine.world(), nullptr, "Game", nullptr, nullptr);
    const Game& g = *n.get<Game>();
    EXPECT_EQ(g.speed.min, 100.0f);
    EXPECT_EQ(g.speed.max, 210.0f);
    EXPECT_EQ(g.speed.rampUpDuration, 150.0f);
    EXPECT_EQ(g.highSpeedInfo.max, 310.0f);
    EXPECT_EQ(g.hotrodSpeedInfo.min, 150.0f);
    EXPECT_EQ(g.HighSpeedFOV(), 12.0f);
    EXPECT_EQ(g.hotrodSpeedFOV, 6.0f);
    EXPECT_EQ(g.SpeedFOV(), 4.0f);
    EXPECT_EQ(g.trasitionTime, 2.0f);
    EXPECT_EQ(g.distancePerMeter, 9.0f);
    EXPECT_EQ(g.pogoLevel, 4);
    engine.world().destroyAll();
}

TEST(Game, StartNewRunSideEffectsByRunType) {
    // The flags are the side effects expected of the type: the mission report of a run, that of a
    // real race, the duel message, the engagement event and the two race log lines. The kind is
    // the intro stage that gets installed.
    struct Case {
        GameType type;
        bool runReport, realReport, duelMessage, gameStart, realLog;
        Game::GameStateCoroutineType kind;
    };
    const std::vector<Case> cases = {
        {GameType::Normal, true, false, false, true, false, Game::GameStateCoroutineType::Intro},
        {GameType::PVP, false, false, true, false, false, Game::GameStateCoroutineType::Intro},
        {GameType::RealPVP, false, true, false, false, true, Game::GameStateCoroutineType::IntroRealPVP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        RunWorld w;
        // A friend-room race: the room's own begin line is logged too.
        w.director->m_leagueType = NetDirectorTypes::tLeagueType::FriendRoom;
        w.bootGame();
        w.frame();
        // Messages and mission reports left by the boot and the menu stage have to go first,
        // because the checks below search the whole lists and cannot tell old entries from new
        // ones.
        testkit::ClearDetachedNavigation();
        MissionsManager::Instance().Clear();
        // Off the phone the SDK facade writes each analytics event to the debug log.
        CDebugLog::SetSwitch([] { return true; });
        testkit::LogCapture logs;
        std::vector<std::string> events;
        auto s1 = Game::OnGameStarted().subscribeScoped([&] { events.push_back("started"); });
        auto s2 = Game::OnRunStarted().subscribeScoped([&] { events.push_back("run"); });
        // Festival items of the run before are not this run's.
        LuckyHolidayManager::Instance().ResetForTests();
        // Counts that are not zero are planted before the start, as is the speed bonus below, so
        // that a zero afterwards proves that the start cleared them.
        LuckyHolidayManager::Instance().AddCollectNum(3);
        LuckyHolidayManager::Instance().GrandTotalUploadScore = 3;
        // A treasure bonus of the run before: the run's start counts the worn treasures again (none).
        AdditionManager::UpdateValue(AdditionFrom::Treasure, AdditionType::AddMaxSpeed, 5.0f);
        OnlineSettings::SetForTests({{"TapReason", "True"}});
        std::vector<std::string> customEvents;
        // The hook is kept so it can be put back before this pass of the loop ends. The
        // replacement captures the local event list by reference and would write to a dead object
        // if it stayed installed.
        const auto sdkCustomEvent = AnalyticsHooks::current().tapReasonCustomEvent;
        AnalyticsHooks::current().tapReasonCustomEvent = [&](const std::string& name, int result) {
            customEvents.push_back(name + " " + std::to_string(result));
        };
        w.game->StartNewRun(c.type);
        EXPECT_FLOAT_EQ(AdditionManager::GetValue(AdditionType::AddMaxSpeed), 0.0f);
        EXPECT_EQ(LuckyHolidayManager::Instance().GetCollectNum(), 0);
        EXPECT_EQ(LuckyHolidayManager::Instance().GrandTotalUploadScore, 0);
        const auto& reports = MissionsManager::Instance().Reports();
        auto reported = [&](MissionTarget t) {
            for (const auto& r : reports)
                if (r.target == t) return true;
            return false;
        };
        EXPECT_EQ(reported(MissionTarget::Run), c.runReport);
        // Race reports are dropped by the missions while the race is in game, so only the first can land.
        EXPECT_EQ(reported(MissionTarget::RealPvp), c.realReport);
        EXPECT_EQ(messaged(Strings::Get("UI_DUEL_START")), c.duelMessage);
        // A normal run's start tells the engagement service "GAME_START", neutral (3).
        EXPECT_EQ(customEvents,
                  c.gameStart ? std::vector<std::string>{"GAME_START 3"} : std::vector<std::string>{});
        AnalyticsHooks::current().tapReasonCustomEvent = sdkCustomEvent;
        OnlineSettings::SetForTests({});
        EXPECT_EQ(logs.contains("eventId:RealPVP  key:RealPVPBegin value:"), c.realLog);
        EXPECT_EQ(logs.contains("eventId:RealPVP  key:RealPVPRoom_RunBegin value:Master"), c.realLog);
        CDebugLog::SetSwitch(nullptr);
        EXPECT_EQ(w.game->StateKind(), c.kind);
        // The order is part of the contract: listeners of the game's start are told before those
        // of the run's start, and each is told once.
        EXPECT_EQ(events, (std::vector<std::string>{"started", "run"}));
        EXPECT_TRUE(w.game->IsInGame.Value());
        EXPECT_FALSE(w.game->IsInTopMenu.Value());
        EXPECT_EQ(w.game->type_, c.type);
        // The run's start told the room service the player is in a game, and only a normal run may
        // spawn mystery boxes.
        EXPECT_EQ(HRealPVPRoomManager::state, HMemberState::InGame);
        // Both sides are yes-or-no values: a normal run needs a probability above zero, the other
        // two types need one that is not.
        EXPECT_EQ(SpawnPointManager::Instance().mysteryBox.spawnProbability > 0, c.type == GameType::Normal);
    }
}

// The first tier gives the double jump, the second the higher jump. The start of a run has to
// write both values either way, since perks of an earlier run may still be on, and a real race
// turns both off even for a player who owns both tiers.
TEST(Game, SuperVipPerksFollowThePlayersTiersExceptInARealRace) {
    struct Case {
        GameType type;
        bool tier1, tier2, doubleJump, highJump;
    };
    for (const Case& c :
         {Case{GameType::Normal, true, false, true, false}, Case{GameType::PVP, false, true, false, true},
          Case{GameType::RealPVP, true, true, false, false}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        RunWorld w;
        w.bootGame();
        w.frame();
        // Left on by an earlier run.
        DoubleJump::doubleJumpEnabled = true;
        w.game->GetCharacter()->IsJumpingHigher(true);
        PlayerInfo::Instance().DailyRecords().OpenSuperVIP(c.tier1);
        PlayerInfo::Instance().DailyRecords().OpenSuperVIP2(c.tier2);
        w.game->StartNewRun(c.type);
        EXPECT_EQ(DoubleJump::doubleJumpEnabled, c.doubleJump);
        EXPECT_EQ(w.game->GetCharacter()->IsDoubleJumping(), c.doubleJump);
        EXPECT_EQ(w.game->GetCharacter()->IsJumpingHigher(), c.highJump);
        // The switch is static and would otherwise stay on for the next world.
        DoubleJump::doubleJumpEnabled = false;
    }
}

// A routine that never finishes by itself, so when it is no longer running, something must have
// stopped it.
eng::Routine Forever() {
    for (;;) co_yield eng::NextFrame{};
}

// Duel routines live on a child node of the controller. That lets a run's start stop them all at
// once without touching the routines that the controller started on itself.
TEST(Game, EveryRunStartStopsTheDuelRoutinesOnTheirOwnChildOnly) {
    RunWorld w;
    w.bootGame();
    w.frame();
    PVPCoroutine* host = w.game->DuelRoutineHost();
    ASSERT_NE(host, nullptr);
    eng::Node* child = w.gameNode->findChild("PVPCotoutine");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->get<PVPCoroutine>(), host);
    const eng::RoutineId duel = host->startRoutine(Forever());
    const eng::RoutineId own = w.game->startRoutine(Forever());
    w.frame();
    ASSERT_TRUE(host->isRunning(duel));
    w.game->StartNewRun(GameType::PVP);
    EXPECT_FALSE(host->isRunning(duel));
    EXPECT_TRUE(w.game->isRunning(own)) << "the controller's own routines are not the duel's";
    // The routine has no end of its own, so the test stops it.
    w.game->stopRoutine(own);
}

// The counterpart of the friend-room race above: the general begin line is logged for any real
// race, the room's own line is not logged in a league.
TEST(Game, RealRaceInALeagueLogsOnlyTheBegin) {
    RunWorld w;
    w.bootGame();
    w.director->m_leagueType = NetDirectorTypes::tLeagueType::League;
    CDebugLog::SetSwitch([] { return true; });
    testkit::LogCapture logs;
    w.game->StartNewRun(GameType::RealPVP);
    CDebugLog::SetSwitch(nullptr);
    EXPECT_TRUE(logs.contains("eventId:RealPVP  key:RealPVPBegin value:"));
    EXPECT_FALSE(logs.contains("key:RealPVPRoom_RunBegin"));
}

TEST(Game, IntroHandsOverToRunningAndReturnToMenuEndsTheRunOnce) {
    RunWorld w;
    w.bootGame();
    w.frame();
    w.game->StartNewRun(GameType::Normal);
    // The movement state stays null during the intro. The limit of 200 frames turns an intro that
    // never ends into a failed check instead of an endless loop.
    for (int i = 0; i < 200 && w.game->GetCharacterState() == nullptr; ++i) w.frame();
    EXPECT_EQ(w.game->GetCharacterState(), w.game->Running());
    // The kind stays Intro while the running state's routine has the slot.
    EXPECT_EQ(w.game->StateKind(), Game::GameStateCoroutineType::Intro);
    EXPECT_TRUE(w.game->isReadyForSlideinPowerups);
    // The state's field of view is divided by the camera's aspect ratio before it is applied, so
    // the expected value has to go through the same division.
    const float endFov = w.game->Running()->cameraFOV / w.game->Camera()->camera.aspect();
    EXPECT_FLOAT_EQ(w.game->Camera()->camera.fieldOfView, endFov);
    for (int i = 0; i < 60; ++i) w.frame();
    EXPECT_GT(w.game->GetCharacter()->GamePosition().z, 0.0f);

    std::vector<std::string> events;
    auto a = Game::OnGameEnded().subscribeScoped([&] { events.push_back("ended"); });
    auto b = Game::OnEndScreenShown().subscribeScoped([&] { events.push_back("end"); });
    auto c = Game::OnMenuScreenShown().subscribeScoped([&] { events.push_back("menu"); });
    w.game->OnTopMenu.subscribe([&] { events.push_back("top"); });
    // Leaving in the middle of a run ends it first: the end event, then the end screen, then the
    // menu screen, and the menu stage itself last. The second frame shows that nothing is fired
    // twice.
    w.game->StartTopMenu();
    w.frame();
    w.frame();
    EXPECT_EQ(events, (std::vector<std::string>{"ended", "end", "menu", "top"}));
    EXPECT_EQ(w.game->GetCharacterState(), nullptr);
}

TEST(Game, TheIntroPlaysTheRunnersIntroClipAndLastsItsLength) {
    RunWorld w;
    w.bootGame();
    w.frame();
    w.game->StartNewRun(GameType::Normal);
    w.frame();
    NORVAK::Common::SafeAnimation& anim = w.game->GetCharacter()->Rendering()->CharacterSafeAnimation();
    const auto clip = anim.GetAnimationClip("introRun");
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(anim.IsPlaying("introRun"));  // the run clip is queued after it
    // Starts at 1 because one frame has already run since the start of the run.
    int frames = 1;
    for (; frames < 400 && w.game->GetCharacterState() == nullptr; ++frames) w.frame();
    // A frame is 1/60 s, so a clip of 2 s should take about 120 frames. Two frames either way are
    // allowed for the steps at which the stages change over.
    EXPECT_NEAR(static_cast<float>(frames) / 60.0f, clip->length(), 2.0f / 60.0f);
}

TEST(Game, TheMenuStopsTheGuardsTrainSequenceBeforeItSlidesTheRunnerDown) {
    RunWorld w;
    w.bootGame();
    w.frame();
    w.game->StartNewRun(GameType::Normal);
    for (int i = 0; i < 200 && w.game->GetCharacterState() == nullptr; ++i) w.frame();
    for (int i = 0; i < 60; ++i) w.frame();
    Character* runner = w.game->GetCharacter();
    // The runner must be well away from the start, or finding it at z = 0 at the end would not
    // show that the menu moved it back.
    ASSERT_GT(runner->GamePosition().z, 20.0f);
    // Under a moving train the guard plays its train sequence, which slides the runner down through the
    // ground 0.6 s later; the player leaves for the menu before that.
    w.game->Enemies()->HitByTrainSequence();
    w.game->StartTopMenu();
    // The lowest height is followed over all the frames, since a dip through the ground could be
    // over again by the last one.
    float lowest = runner->GamePosition().y;
    // 150 frames are 2.5 s, well past the 0.6 s (36 frames) after which the guard's sequence would
    // slide the runner down if it were still running.
    for (int i = 0; i < 150; ++i) {
        w.frame();
        lowest = std::min(lowest, runner->GamePosition().y);
    }
    EXPECT_GT(lowest, -0.5f) << "the menu's runner was slid down through the ground";
    EXPECT_NEAR(runner->GamePosition().z, 0.0f, 1e-3f);
}

// The recorded kind is still Intro while the runner is running. Asking for Intro again with no
// movement state therefore clears the state but leaves the routine in the slot, so the two can
// disagree. Listeners hear of the one call twice.
TEST(Game, ChangeStateToTheRecordedKindKeepsTheSlotButNotifiesTwice) {
    RunWorld w;
    w.bootGame();
    w.frame();
    w.game->StartNewRun(GameType::Normal);
    for (int i = 0; i < 200 && w.game->GetCharacterState() == nullptr; ++i) w.frame();
    int notices = 0;
    w.game->OnCharacterStateChanged.subscribe(
        [&](const Game&, const CharacterStateChangedEventArgs&) { ++notices; });
    w.game->ChangeState(nullptr, Game::GameStateCoroutineType::Intro);
    EXPECT_EQ(notices, 2);
    EXPECT_TRUE(w.game->HasSlotRoutine());  // the running state's routine stays
    EXPECT_EQ(w.game->GetCharacterState(), nullptr);
}

TEST(Game, TutorialTrackHoldsTheRamp) {
    RunWorld w;
    // An unfinished tutorial and no games played have to be in the profile before the boot for the
    // run to start on the tutorial track.
    PlayerInfo::Instance().Set<PlayerInfo::Key::TutorialCompleted>(false);
    PlayerInfo::Instance().playGames(0);
    w.bootGame();
    w.frame();
    w.game->StartNewRun(GameType::Normal);
    for (int i = 0; i < 10; ++i) w.frame();
    // The run clock is read after ten frames and must stand still for the 120 that follow. Those
    // are 2 s, in which the speed would otherwise have left 110. The run is not counted as a game
    // played either.
    const float duration = w.game->GetDuration();
    for (int i = 0; i < 120; ++i) w.frame();
    EXPECT_FLOAT_EQ(w.game->CurrentLevelSpeed(), 110.0f);
    EXPECT_NEAR(w.game->GetDuration(), duration, 1e-4f);
    EXPECT_EQ(PlayerInfo::Instance().playGames(), 0);
}

TEST(Game, SpeedRampsAndBonusesApplyAfterTheRamp) {
    struct Case {
        float add, sub, t, expected;
    };
    // The ramp is linear from 110 to 220 over 200 s, so 100 s gives 165. Bonuses are percentages
    // and wait for the ramp's end: with +10 the speed is still 219.45 at 199 s, then 220 x 1.1 =
    // 242 at 200 s. Taking 60 % off would give 88, but the speed is held at the minimum of 110.
    const std::vector<Case> cases = {
        {0, 0, 0, 110},        {0, 0, 100, 165},  {0, 0, 200, 220},  {0, 0, 500, 220},
        {10, 0, 199, 219.45f}, {10, 0, 200, 242}, {0, 60, 250, 110},
    };
    RunWorld w;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        // The bonuses are kept in a singleton, so a value from the previous case has to be cleared
        // before the next is set.
        AdditionManager::Instance().ClearData();
        AdditionManager::UpdateValue(AdditionFrom::Treasure, AdditionType::AddMaxSpeed, c.add);
        AdditionManager::UpdateValue(AdditionFrom::Treasure, AdditionType::SubMaxSpeed, c.sub);
        EXPECT_NEAR(w.game->GetSpeedAtTime(c.t), c.expected, 1e-3f);
    }
    AdditionManager::Instance().ClearData();
}

TEST(Game, MetersRoundHalfToEvenAndStandingTravelTime) {
    RunWorld w;
    w.bootGame();
    // A metre is 8 units. 12 / 8 = 1.5 and 20 / 8 = 2.5 both round to 2, 28 / 8 = 3.5 rounds to 4
    // and 4 / 8 = 0.5 rounds to 0, where rounding halves up would give 2, 3, 4 and 1.
    const std::vector<std::pair<float, float>> cases = {{12, 2}, {20, 2}, {28, 4}, {4, 0}};
    for (auto [z, meters] : cases) {
        w.game->GetCharacter()->SetGamePosition({0, 0, z});
        w.game->UpdateMeters();
        EXPECT_EQ(GameStats::Instance()->meters, meters) << z;
    }
    EXPECT_FLOAT_EQ(Game::WorldToMeters(8), 1.0f);
    w.game->type_ = GameType::RealPVP;
    w.game->GetCharacter()->SetCurrentSpeed(0);
    // In a race a standing runner is still given a speed to reckon with: 100 units in 5 s is 20
    // units a second.
    EXPECT_FLOAT_EQ(w.game->EvaluatePlayerDistanceTravelTime(100), 5.0f);
    // Outside races only the current speed counts: a standing runner never gets there, and no way
    // left takes no time.
    w.game->type_ = GameType::Normal;
    EXPECT_EQ(w.game->EvaluatePlayerDistanceTravelTime(100), std::numeric_limits<float>::infinity());
    // No distance at no speed would be 0 / 0, which is not a number in floating point, so the
    // empty distance has to be answered before the division.
    EXPECT_EQ(w.game->EvaluatePlayerDistanceTravelTime(0), 0.0f);
    w.game->GetCharacter()->SetCurrentSpeed(10);
    EXPECT_FLOAT_EQ(w.game->EvaluatePlayerDistanceTravelTime(100), 10.0f);
}

// A handler that throws hands its exception to the caller; the next registrations still drop the
// handlers of owners gone (the handler's captures go with it).
TEST(Game, AThrowingSpeedChangeHandlerLeavesPruningOn) {
    RunWorld w;
    w.bootGame();
    bool thrown = false;
    w.game->RegisterSpeedChangeHandler([&](float) {
        // The exchange returns the old value and sets the flag, so the handler throws on its first
        // call and stays quiet on later ones.
        if (!std::exchange(thrown, true)) throw std::runtime_error("handler failed");
    });
    EXPECT_THROW(w.game->SetGameSpeed(30.0f), std::runtime_error);
    // The shared counter shows whether the handler still exists: 2 while its captured copy is
    // alive, 1 once the handler has been dropped.
    auto capture = std::make_shared<int>(0);
    eng::Node& gone = w.engine.world().create("GoneCurve");
    w.game->RegisterSpeedChangeHandler([capture](float) {}, &gone);
    w.engine.world().destroyNow(gone);
    // Destroying the owner does not drop its handler by itself. The handler stays stored until the
    // next registration, which is what the last two lines check.
    ASSERT_EQ(capture.use_count(), 2);
    w.game->RegisterSpeedChangeHandler([](float) {});
    EXPECT_EQ(capture.use_count(), 1);
}

// The menu stage reports the distance run in game z: a run past a shift of the floating origin counts
// all of it, not only the ground covered since the shift.
TEST(Game, TheMenuStageReportsTheRunDistanceAcrossAnOriginShift) {
    using NORVAK::Velmor::Level::GamePositionRoot;
    RunWorld w;
    w.bootGame();
    Character& runner = *w.game->GetCharacter();
    GamePositionRoot& root = GamePositionRoot::Get();
    runner.SetGamePosition({0, 0, 60000});
    // The shift moves the runner's node close to the world's origin and keeps the difference as an
    // offset, so its game position stays at 60000 while its node's z falls below 2000.
    root.CheckShift();
    ASSERT_GT(root.CurrentGameOffsetZ(), 0.0f);
    ASSERT_LT(runner.node().xform().position().z, 2000.0f);
    // The start-up installed the menu stage; it runs at the next step.
    MissionsManager::Instance().Clear();
    w.frame();
    ASSERT_FALSE(MissionsManager::Instance().Reports().empty());
    // The amount is in game units and not metres: 60000 units would be 7500 m at 8 units a metre.
    EXPECT_EQ(MissionsManager::Instance().Reports().front(),
              (MissionsManager::Report{MissionTarget::RunDistance, 60000}));
}

// A bare controller's boost profiles are new ones; the run scene gives the boards theirs.
TEST(Game, TheRunSceneGivesTheBoardBoostProfiles) {
    RunScene::RegisterTypes();
    {
        eng::Engine engine;
        eng::Node& n = engine.world().create("Game");
        // The node is switched off before the controller is added, so the profiles are read as
        // constructed.
        n.activate(false);
        const Game& bare = n.add<Game>();
        for (const Game::SpeedInfo& info : {bare.highSpeedInfo, bare.hotrodSpeedInfo}) {
            EXPECT_EQ(info.min, 110.0f);
            EXPECT_EQ(info.max, 220.0f);
            EXPECT_EQ(info.rampUpDuration, 200.0f);
        }
        engine.world().destroyAll();
    }
    eng::Engine engine;
    ASSERT_TRUE(engine.scenes().load("Merge"));
    const Game* g = engine.world().findFirst<Game>(true);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->highSpeedInfo.min, 160.0f);
    EXPECT_EQ(g->highSpeedInfo.max, 300.0f);
    EXPECT_EQ(g->highSpeedInfo.rampUpDuration, 200.0f);
    EXPECT_EQ(g->hotrodSpeedInfo.min, 140.0f);
    EXPECT_EQ(g->hotrodSpeedInfo.max, 260.0f);
    EXPECT_EQ(g->hotrodSpeedInfo.rampUpDuration, 200.0f);
    engine.world().destroyAll();
}

// Coin curves register with themselves as owner: a curve gone hears no more changes, and the
// handlers of those still here keep their order.
TEST(Game, SpeedChangeHandlersOfAGoneOwnerAreNotCalled) {
    RunWorld w;
    w.bootGame();
    std::vector<std::string> told;
    eng::Node& first = w.engine.world().create("FirstCurve");
    eng::Node& gone = w.engine.world().create("GoneCurve");
    w.game->RegisterSpeedChangeHandler([&](float) { told.push_back("first"); }, &first);
    w.game->RegisterSpeedChangeHandler([&](float) { told.push_back("gone"); }, &gone);
    w.game->RegisterSpeedChangeHandler([&](float) { told.push_back("unowned"); });
    // Handlers are called in the order they were registered, whether or not they have an owner.
    w.game->SetGameSpeed(30.0f);
    EXPECT_EQ(told, (std::vector<std::string>{"first", "gone", "unowned"}));
    w.engine.world().destroyNow(gone);
    told.clear();
    w.game->SetGameSpeed(31.0f);
    EXPECT_EQ(told, (std::vector<std::string>{"first", "unowned"}));
    // Registering after the owner is gone drops its handler and keeps the order of the rest.
    w.game->RegisterSpeedChangeHandler([&](float) { told.push_back("late"); }, &first);
    told.clear();
    w.game->SetGameSpeed(32.0f);
    EXPECT_EQ(told, (std::vector<std::string>{"first", "unowned", "late"}));
}

// Follows the boost's target through three requests: the change-speed switch overrides the board
// named in the call, a text that is not known falls back to the pick before it, and ending the
// boost without a movement state skips the tween.
TEST(Game, HighSpeedBoostTweensTowardThePicksProfile) {
    RunWorld w;
    w.bootGame();
    std::vector<float> told;
    w.game->RegisterSpeedChangeHandler([&](float s) { told.push_back(s); });
    ChangeSpeed::changeSpeedEnabled = true;
    w.game->ActivateHighSpeed("speedboard");
    // 70 frames are a little over a second, enough for the tween to reach its target. The handlers
    // hear the speeds on the way as well, hence more than two calls.
    for (int i = 0; i < 70; ++i) w.frame();
    ChangeSpeed::changeSpeedEnabled = false;
    // The change-speed profile has the same minimum and maximum, 60, so the speed is flat and no
    // longer grows with the run's time. The view widens by 5 before the division by the aspect
    // ratio.
    EXPECT_FLOAT_EQ(w.game->currentSpeedInfo.min, 60.0f);
    EXPECT_FLOAT_EQ(w.game->currentSpeedInfo.max, 60.0f);
    const float aspect = w.game->Camera()->camera.aspect();
    EXPECT_FLOAT_EQ(w.game->Camera()->camera.fieldOfView, (w.game->Running()->cameraFOV + 5.0f) / aspect);
    EXPECT_GT(told.size(), 2u);
    // Unknown text tweens toward the earlier pick.
    w.game->ActivateHighSpeed("nonsense");
    for (int i = 0; i < 70; ++i) w.frame();
    // The text "speedboard" was remembered although the change of speed took its place at the
    // time, so the fallback leads to the hotrod profile.
    EXPECT_FLOAT_EQ(w.game->currentSpeedInfo.max, w.game->hotrodSpeedInfo.max);
    // Ending the boost with no movement state snaps back to the base profile.
    told.clear();
    w.game->DeactivateHighSpeed();
    EXPECT_FLOAT_EQ(w.game->currentSpeedInfo.max, 220.0f);
    ASSERT_FALSE(told.empty());
    // The first value told is already the base minimum of 110. A tween would have started near the
    // boosted speed and worked its way there.
    EXPECT_FLOAT_EQ(told.front(), 110.0f);
}

// When the change of speed ends while a speed board is on, the board's own speed comes back.
TEST(Game, EndingTheSpeedChangeRestoresTheBoardSpeed) {
    struct Case {
        // The board's state: whether it is on, and which of the two speed-board flags it carries.
        // The high flag leads to the high-speed profile and the plain flag to the hotrod one.
        bool active, high, plain;
        float expectedMax;  // 0: the base profile
    };
    RunWorld probe;
    const float highMax = probe.game->highSpeedInfo.max, hotrodMax = probe.game->hotrodSpeedInfo.max;
    // The board's profile comes back only if the board is on and has one of the two flags. The
    // last two cases lack one half of that each: a board without a speed flag, and a flag without
    // a board.
    const std::vector<Case> cases = {
        {true, true, false, highMax},
        {true, false, true, hotrodMax},
        {true, false, false, 0},
        {false, true, false, 0},  // flags left from a board no longer on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expectedMax);
        RunWorld w;
        w.bootGame();
        w.game->StartNewRun(GameType::Normal);
        for (int i = 0; i < 300 && w.game->GetCharacterState() == nullptr; ++i) w.frame();
        ASSERT_EQ(w.game->GetCharacterState(), w.game->Running());
        // Read before the change of speed starts, as the value to return to when no board claims
        // the speed.
        const float baseMax = w.game->speed.max;
        RovurirediZtate* board = w.game->GetCharacter()->BoardState();
        ASSERT_NE(board, nullptr);
        board->isActive(c.active);
        board->IsHighSpeedBoard(c.high);
        board->IsSpeedBoard(c.plain);
        ChangeSpeed& change = *ChangeSpeed::Instance();
        change.StartChangeSpeed();
        for (int i = 0; i < 70; ++i) w.frame();
        // The change must have been in full effect first, or getting the right speed back
        // afterwards would prove nothing.
        EXPECT_FLOAT_EQ(w.game->currentSpeedInfo.max, w.game->changeSpeedInfo.max);
        change.StopChangeSpeed();
        for (int i = 0; i < 70; ++i) w.frame();
        EXPECT_FALSE(ChangeSpeed::changeSpeedEnabled);
        EXPECT_FLOAT_EQ(w.game->currentSpeedInfo.max, c.expectedMax > 0 ? c.expectedMax : baseMax);
        board->isActive(false);
    }
}

TEST(Game, MovementStatesAndPowerupStarts) {
    RunWorld w;
    w.bootGame();
    w.frame();
    w.game->StartNewRun(GameType::Normal);
    for (int i = 0; i < 200 && w.game->GetCharacterState() == nullptr; ++i) w.frame();
    // The wing effect skill, switched on, with one run object on the runner.
    OnlineSettings::SetForTests({{"IsFacebookCharacterOn", "true"}});
    Globals::hasSIM = true;
    // Puts the settings back in its destructor, so they are restored even when one of the ASSERT
    // checks below leaves the test early.
    struct ResetSettings {
        ~ResetSettings() {
            Globals::hasSIM = false;
            OnlineSettings::ResetForTests();
        }
    } resetSettings;
    NORVAK::Velmor::Characters::CharacterRendering* rendering = w.game->GetCharacter()->Rendering();
    ASSERT_NE(rendering, nullptr);
    CharacterEffectSkills& skills = *rendering->EffectSkills();
    skills = CharacterEffectSkills{};
    // The list is indexed by the skill's number, so it needs at least four entries before number 3
    // can be filled.
    skills.effectsSkillList.resize(5);
    skills.effectsSkillList[3].effectsList.push_back(
        eng::Template::fromJson({{"name", "wing"}, {"active", false}}, "wing"));
    skills.Initialize(*rendering->GetCharacterModel(), true);
    ASSERT_EQ(skills.RunObjects(3).size(), 1u);
    PlayerInfo::Instance().Collection().IsTurnOnEffectsSkills(3, true);
    eng::Node* wing = skills.RunObjects(3)[0].get();
    EXPECT_TRUE(wing->isActiveSelf());
    std::vector<int> levels;
    w.game->OnTurboHeadstartInput.subscribe([&](int l) { levels.push_back(l); });
    int rides = 0;
    w.game->GetJetpackState()->OnStart.subscribe([&](bool) { ++rides; });

    w.game->PickupJetpack();
    EXPECT_TRUE(w.game->IsInJetpackMode());
    EXPECT_FALSE(wing->isActiveSelf()) << "the wing does not show over the jetpack";
    EXPECT_EQ(GameStats::Instance()->jetpackPickups(), 1);
    w.frame();
    EXPECT_EQ(rides, 1);
    // The two entries differ during a flight: ActivateJetpack leaves the ride alone, while
    // PickupJetpack begins a new one and so raises OnStart again.
    w.game->ActivateJetpack();  // already flying: nothing
    w.frame();
    EXPECT_EQ(rides, 1);
    w.game->PickupJetpack();  // restarts the ride
    w.frame();
    EXPECT_EQ(rides, 2);
    // The ride lands back on the running state after its flight, showing the wing again.
    for (int i = 0; i < 1200 && w.game->IsInJetpackMode(); ++i) w.frame();
    EXPECT_EQ(w.game->GetCharacterState(), w.game->Running());
    EXPECT_TRUE(wing->isActiveSelf());

    // A flight past 90 % closes the turbo requests until the next stage menu (or revive).
    w.game->GetJetpackState()->ResetTurboHeadstart();
    // Repeated requests climb one level at a time and stop at the top: the first starts the plain
    // headstart at level 0, the next two raise it to turbo 1 and 2, and the fourth reports level 2
    // again.
    w.game->Megaheadstart();
    EXPECT_TRUE(w.game->GetJetpackState()->IsHeadStart);
    EXPECT_EQ(w.game->GetJetpackState()->powerupType, PowerupType::headstart);
    w.frame();  // the fly-ahead opens the turbo requests
    w.game->Megaheadstart();
    EXPECT_EQ(w.game->GetJetpackState()->powerupType, PowerupType::turboHeadstart1);
    w.game->Megaheadstart();
    EXPECT_EQ(w.game->GetJetpackState()->powerupType, PowerupType::turboHeadstart2);
    w.game->Megaheadstart();
    EXPECT_EQ(levels, (std::vector<int>{0, 1, 2, 2}));

    // The pickup works straight out of a flight and fills the jumps up to the stick's level. The
    // debug key tested further down is stricter and does nothing in the air.
    w.game->PickupPogostick();
    EXPECT_TRUE(w.game->IsInPogostickMode());
    EXPECT_EQ(w.game->pogoJumpsLeft, w.game->pogoLevel);
    EXPECT_EQ(GameStats::Instance()->powerJumperPickups(), 1);
}

// A dead runner must not be sent flying: the request is dropped before the input event is raised
// and before a movement state is entered.
TEST(Game, MegaheadstartWhileDeadDoesNothing) {
    RunWorld w;
    w.bootGame();
    int events = 0;
    w.game->OnTurboHeadstartInput.subscribe([&](int) { ++events; });
    w.game->isDead = true;
    w.game->Megaheadstart();
    EXPECT_EQ(events, 0);
    EXPECT_EQ(w.game->GetCharacterState(), nullptr);
}

// AddModifierSafe does more than switch a modifier on: it counts the pickup and plays its
// feedback. It has two ways to refuse: a modifier it has no branch for is logged as an error, one
// barred on the current route is turned away silently.
TEST(Game, GuardedModifierEntry) {
    RunWorld w;
    w.bootGame();
    testkit::LogCapture logs;
    CharacterModifierCollection& m = *w.game->Modifiers();
    CharacterPickupParticles& feedback = w.game->GetCharacter()->PickupParticles();
    // The sounds are compared with this starting count, so the test does not depend on what was
    // played during the boot.
    const int soundsBefore = feedback.PowerUpSoundsPlayed();
    w.game->AddModifierSafe(m.SuperSneakes());
    w.game->AddModifierSafe(m.DoubleCoins());
    EXPECT_EQ(GameStats::Instance()->superSneakerPickups(), 1);
    EXPECT_TRUE(m.IsActive(m.DoubleCoins()));
    // Each accepted pickup plays the power-up sound and flash on the runner; refusals below do not.
    EXPECT_EQ(feedback.PowerUpSoundsPlayed(), soundsBefore + 2);
    // The change-speed modifier is no pickup: the guarded add refuses it.
    w.game->AddModifierSafe(*ChangeSpeed::Instance());
    EXPECT_FALSE(m.IsActive(*ChangeSpeed::Instance()));
    EXPECT_TRUE(logs.has(eng::LogLevel::Error, "Add an 'if-else' for : ChangeSpeed (ChangeSpeed)"));
    // On the race route, an alternate route, a modifier not allowed there is refused.
    RouteManager::Instance().ReStart(NORVAK::Velmor::Routes::RouteType::PVP);
    // A modifier made for this test that asks to be paused on alternate routes, which is the
    // condition for the refusal.
    struct RouteShy : CharacterModifier {
        bool ShouldPauseInAlternateRoutes() const override { return true; }
    };
    RouteShy& shy = w.add<RouteShy>();
    // The error logged above has to go, so that the empty log at the end speaks for the second
    // refusal alone.
    logs.clear();
    w.game->AddModifierSafe(shy);
    EXPECT_FALSE(m.IsActive(shy));
    EXPECT_EQ(feedback.PowerUpSoundsPlayed(), soundsBefore + 2);
    EXPECT_EQ(GameStats::Instance()->coinMagnetsPickups(), 0);
    EXPECT_TRUE(logs.lines().empty());
}

TEST(Game, PauseFreezesTheRunClockAndResumeRestoresScaleOne) {
    RunWorld w;
    w.bootGame();
    std::vector<bool> told;
    w.game->OnPauseChange.subscribe([&](bool p) { told.push_back(p); });
    w.frame();
    const float before = PvpBehaviour::Time::time();
    // An odd scale is set first to show that resuming goes to 1 and does not bring back the scale
    // from before the pause.
    PvpBehaviour::Time::setTimeScale(2.5f);
    w.game->TriggerPause(true);
    // Pauses do not nest: the second one notifies the listeners again, but a single resume ends
    // both.
    w.game->TriggerPause(true);
    for (int i = 0; i < 10; ++i) w.frame();
    EXPECT_FLOAT_EQ(PvpBehaviour::Time::time(), before);
    EXPECT_FLOAT_EQ(PvpBehaviour::Time::deltaTime(), 0.0f);
    w.game->TriggerPause(false);
    EXPECT_FLOAT_EQ(PvpBehaviour::Time::timeScale(), 1.0f);
    EXPECT_FALSE(w.game->IsPaused());
    EXPECT_EQ(told, (std::vector<bool>{true, true, false}));
}

// In a real race the clock follows real time from the start of the run, since a player's pause
// cannot stop the others. The start at 1.0 and the update at 1.2 give 0.2 s although the game is
// paused throughout.
TEST(Game, RaceClockIgnoresThePause) {
    RunWorld w;
    w.bootGame();
    w.game->type_ = GameType::RealPVP;
    w.setRealtime(1.0);
    w.director->StartRun();
    w.game->TriggerPause(true);
    w.setRealtime(1.2);
    w.director->Update();
    EXPECT_NEAR(PvpBehaviour::Time::time(), 0.2f, 1e-5f);
}

}  // namespace

namespace {

// A world already in a normal run, with the runner on the ground in the running state. The debug
// keys need a movement state, and some of them need the ground as well.
struct DebugKeyWorld : RunWorld {
    DebugKeyWorld() {
        // A board in stock: a double tap starts it instead of pausing the run to sell one.
        PlayerInfo::Instance().Powerups().IncreaseUpgradeAmount(PowerupType::hoverboard, 1);
        bootGame();
        frame();
        game->StartNewRun(GameType::Normal);
        for (int i = 0; i < 200 && game->GetCharacterState() == nullptr; ++i) frame();
        for (int i = 0; i < 3; ++i) frame();  // the runner lands on the floor
    }
};

TEST(Game, DebugKeysActOnTheRunningState) {
    using Pick = std::function<CharacterModifier*(CharacterModifierCollection&)>;
    struct Case {
        eng::KeyCode key;
        // Picks the modifier out of the collection when the check is made, since the collection
        // belongs to a world that is built anew for each case.
        Pick modifier;  // expected active afterwards; empty: none
    };
    const std::vector<Case> cases = {
        {eng::KeyCode::D,
         [](CharacterModifierCollection& m) -> CharacterModifier* { return &m.DoubleJump(); }},
        {eng::KeyCode::E,
         [](CharacterModifierCollection& m) -> CharacterModifier* { return &m.DoubleScoreMultiplier(); }},
        {eng::KeyCode::F, [](CharacterModifierCollection& m) -> CharacterModifier* { return &m.Shield(); }},
        {eng::KeyCode::H,
         [](CharacterModifierCollection& m) -> CharacterModifier* { return &m.Hoverboard(); }},
        {eng::KeyCode::I,
         [](CharacterModifierCollection& m) -> CharacterModifier* { return &m.UnmatchedEx(); }},
        {eng::KeyCode::M,
         [](CharacterModifierCollection& m) -> CharacterModifier* { return &m.CoinMagnet(); }},
        {eng::KeyCode::S,
         [](CharacterModifierCollection& m) -> CharacterModifier* { return &m.SuperSneakes(); }},
        {eng::KeyCode::U,
         [](CharacterModifierCollection& m) -> CharacterModifier* { return &m.Unmatched(); }},
        {eng::KeyCode::K, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(eng::ToString(c.key));
        DebugKeyWorld w;
        CharacterModifierCollection& m = *w.game->Modifiers();
        w.game->HandleDebugInput(c.key);
        // The K case has no picker, which makes the function object false. Such a key has to leave
        // the collection without an active modifier.
        if (c.modifier)
            EXPECT_TRUE(m.IsActive(*c.modifier(m)));
        else
            EXPECT_EQ(m.ActiveCount(), 0);
    }
}

TEST(Game, DebugKeysStartRidesOnlyWhenAllowedAndNeedAMovementState) {
    DebugKeyWorld w;
    w.game->HandleDebugInput(eng::KeyCode::R);
    // The R key goes through the running state's double tap, the same path as the player's input,
    // and is counted there.
    EXPECT_EQ(w.game->Running()->doubleTaps, 1);
    int rides = 0;
    w.game->GetJetpackState()->OnStart.subscribe([&](bool) { ++rides; });
    w.game->HandleDebugInput(eng::KeyCode::J);
    EXPECT_TRUE(w.game->IsInJetpackMode());
    w.game->HandleDebugInput(eng::KeyCode::N);  // already flying: no headstart
    w.frame();
    EXPECT_FALSE(w.game->GetJetpackState()->IsHeadStart);
    EXPECT_EQ(rides, 1);
    w.game->HandleDebugInput(eng::KeyCode::Q);  // in the air: no pogo stick
    EXPECT_TRUE(w.game->IsInJetpackMode());
    // Both conditions are needed: the ride hands over to the running state, and the pogo key works
    // only once the runner is also on the ground.
    for (int i = 0; i < 1200 && !(w.game->GetCharacterState() == w.game->Running() &&
                                  w.game->GetCharacter()->IsGrounded.Value());
         ++i)
        w.frame();
    w.game->HandleDebugInput(eng::KeyCode::Q);
    EXPECT_TRUE(w.game->IsInPogostickMode());
    // The stick was just picked up and still has jumps, so the key is ignored and the pickup count
    // stays at 1.
    w.game->HandleDebugInput(eng::KeyCode::Q);  // jumps left: no second pickup
    EXPECT_EQ(GameStats::Instance()->powerJumperPickups(), 1);
    CharacterModifierCollection& m = *w.game->Modifiers();
    w.game->HandleDebugInput(eng::KeyCode::M);
    EXPECT_TRUE(m.IsActive(m.CoinMagnet()));
    w.frame();  // the magnet's first step, which clears any stop request made before it
    w.game->HandleDebugInput(eng::KeyCode::X);
    EXPECT_TRUE(m.IsActive(m.CoinMagnet()));  // a stop is a request the routine reads at its next step
    w.frame();
    EXPECT_FALSE(m.IsActive(m.CoinMagnet()));

    // Leaving for the menu ends the movement state, and without one the magnet key does nothing.
    w.game->StartTopMenu();
    w.game->HandleDebugInput(eng::KeyCode::M);
    EXPECT_FALSE(m.IsActive(m.CoinMagnet()));
}

// A number key gives the runner a race prop and uses it at once from slot 0, so by the end of the
// call the slot has already moved on. The test therefore records the slot at each update.
TEST(Game, NumberPadKeysDriveTheRaceProps) {
    struct Case {
        eng::KeyCode key;
        HPowerupPropType collected;  // Empty: the key collects nothing (a shield waits in slot 0)
    };
    const Case cases[] = {
        {eng::KeyCode::Keypad1, HPowerupPropType::Missile},
        {eng::KeyCode::Keypad2, HPowerupPropType::Fly},
        {eng::KeyCode::Keypad3, HPowerupPropType::Peel},
        {eng::KeyCode::Keypad4, HPowerupPropType::Shield},
        {eng::KeyCode::Keypad5, HPowerupPropType::Devil},
        {eng::KeyCode::Keypad6, HPowerupPropType::Bubble},
        {eng::KeyCode::Keypad7, HPowerupPropType::Octopus},
        {eng::KeyCode::Keypad8, HPowerupPropType::Lightning},
        {eng::KeyCode::Keypad9, HPowerupPropType::Empty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(eng::ToString(c.key));
        DebugKeyWorld w;
        HPowerupManager& props = HPowerupManager::instance();
        // Keypad 9 adds no prop of its own but uses what is waiting, so slot 0 has to be filled
        // beforehand.
        if (c.collected == HPowerupPropType::Empty) props.CollectPowerupProp(HPowerupPropType::Shield);
        std::vector<HPowerupPropType> collected;
        auto seen =
            props.onPropUpdate().subscribeScoped([&] { collected.push_back(props.GetPowerupPropType(0)); });
        w.game->HandleDebugInput(c.key);
        if (c.collected != HPowerupPropType::Empty) {
            ASSERT_FALSE(collected.empty());
            // The first update is the one that put the prop into the slot. Later ones may come
            // from its use and can show another content.
            EXPECT_EQ(collected.front(), c.collected);
        }
        // Slot 0 was used: its request waits for the room's answer, or the prop was lost for want of a
        // target.
        EXPECT_TRUE(props.isWaitingForResponse() || props.GetPowerupPropType(0) == HPowerupPropType::Empty);
    }
    DebugKeyWorld w;
    // Keypad 0 does not go through slot 0 in this check: it has to appear among the used counts
    // under "Energy".
    w.game->HandleDebugInput(eng::KeyCode::Keypad0);
    const auto& used = HPowerupManager::instance().usedCounts();
    EXPECT_TRUE(std::any_of(used.begin(), used.end(), [](const auto& u) { return u.first == "Energy"; }));
}

// Index 0 forces the camera's default record (not the menu's) at the menu's placement.
TEST(Game, DebugCameraDataCyclesBetweenTheDefaultRecordAndFollowing) {
    DebugKeyWorld w;
    CharacterCamera& cam = *w.game->Camera();
    // The index starts at 0, so the first call moves to 1, where the camera follows the running
    // state. The second wraps back to 0 and forces the fixed record.
    w.game->DebugSetNextCameraData();
    EXPECT_EQ(w.game->DebugCameraDataIndex(), 1);
    EXPECT_EQ(cam.followed, w.game->Running());
    w.game->DebugSetNextCameraData();
    EXPECT_EQ(w.game->DebugCameraDataIndex(), 0);
    ASSERT_NE(cam.CurrentCameraData(), nullptr);
    EXPECT_EQ(cam.CurrentCameraData()->_cameraDataMode,
              NORVAK::Velmor::Cameras::CameraDataMode::CameraUpdateEnabled_IgnoreMe);
    EXPECT_FLOAT_EQ(cam.camera.fieldOfView, NORVAK::Velmor::Cameras::CameraData::FIELD_OF_VIEW_DEFAULT);
    // The forced height is the runner's own height plus the running state's camera offset and 0.8
    // more.
    EXPECT_FLOAT_EQ(cam.camera.position.y,
                    w.game->GetCharacter()->TransformPosition().y + w.game->Running()->cameraOffset.y + 0.8f);
}

}  // namespace
