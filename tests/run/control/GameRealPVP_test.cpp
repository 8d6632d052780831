#include <gtest/gtest.h>
#include "velmor_source_dir.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "../../ui/framework/ShippedStrings.h"
#include "RunFixture.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "meta/models/CharacterModel.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/progression/MissionsManager.h"
#include "online/platform/Corvala.h"
#include "pvp/core/RealPVPManager.h"
#include "pvp/net/IngameScreen_RealPVP.h"
#include "pvp/net/PVPModuleMgr.h"
#include "pvp/net/race/NetDirector.h"
#include "pvp/opponents/DummyMgr.h"
#include "pvp/opponents/HInGameScene.h"
#include "pvp/rooms/HRealPVPRoomManager.h"
#include "pvp/rooms/LeagueMatchMgr.h"
#include "run/character/Character.h"
#include "run/character/RovurirediZtate.h"
#include "run/character/modifiers/CharacterModifierCollection.h"
#include "run/character/states/RunningState.h"
#include "run/control/CharacterCamera.h"
#include "run/environment/audio/AudioStateLoop.h"
#include "run/environment/audio/So.h"
#include "run/rendering/CharacterRendering.h"
#include "testkit/ClipRecorder.h"
#include "testkit/LogCapture.h"
#include "testkit/RaceRoom.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/SmallWidgets.h"

namespace {

// The dummies (the other racers' stand-ins on this phone) all in this state.
bool allDummies(DummyStateType state) {
    for (const auto& [id, d] : DummyMgr::allDummy())
        if (d->characterState() != state) return false;
    return true;
}

using NetDirectorTypes::tEnterReturnCode;

// A booted run scene in the menus with its network director, optionally inside a race room on a
// loopback room server (the local player after `othersBefore` players), and race ticks of 50 ms of
// real time each.
struct RaceWorld : RunWorld {
    explicit RaceWorld(int othersBefore = 0, bool inRoom = true) {
        NetDirector::ResetStatics();
        PVPModuleMgr::Reset();
        UIScreenController::ResetForTests();
        PlayerInfo::Instance().corvalaUserId("u1");
        net = &engine.world().create("NetDirector").add<NetDirector>();
        if (inRoom) room = std::make_unique<testkit::RaceRoom>(*net, othersBefore);
        bootGame();
        frame();
    }
    ~RaceWorld() {
        room.reset();
        engine.world().destroyAll();
        NetDirector::ResetStatics();
        PVPModuleMgr::Reset();
        UIScreenController::ResetForTests();
        PlayerInfo::Instance().corvalaUserId("");
    }
    // The enter sequence's steps as the race director takes them.
    void waitForPlayers() { director->OnEnterPvp(tEnterReturnCode::kWaitForPlayers); }
    void synBattle() { director->OnEnterPvp(tEnterReturnCode::kSynBattle); }
    NetDirector* net = nullptr;
    std::unique_ptr<testkit::RaceRoom> room;
    eng::ClipPlayer& runnerClips() { return *game->GetCharacter()->Rendering()->CharacterAnimation(); }
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) frame(0.05f);
    }
    // Ticks until the event fires; answers the ticks taken, or -1 after the limit.
    int ticksUntil(eng::Event<>& e, int limit) {
        int fired = 0;
        auto c = e.subscribeScoped([&] { ++fired; });
        for (int i = 1; i <= limit; ++i) {
            tick();
            if (fired > 0) return i;
        }
        return -1;
    }
    // The room service goes away: the client reports it at its next service.
    void dropRoom() {
        room->dropAll();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (net->Client().state() != rt::ClientState::Disconnected &&
               std::chrono::steady_clock::now() < until)
            net->Client().service();
    }
    // Room steps up to a running race: players awaited, the intro, battle synchronised, the countdown.
    void startRace() {
        waitForPlayers();
        tick(70);
        synBattle();
        ASSERT_GT(ticksUntil(Game::OnRealPvpReady(), 100), 0);
    }
};

TEST(GameRealPVP, RoomPlaceDecidesLaneAndCameraClips) {
    struct Case {
        int othersBefore;  // -1: not in a room
        int lane;
        const char* intro;
        const char* ready;
    };
    const std::vector<Case> cases = {
        {0, 1, "camera_startscenes_z_1", "camera_startscenes_z_2"},
        {1, 2, "camera_startscenes_r_1", "camera_startscenes_r_2"},
        {2, 0, "camera_startscenes_l_1", "camera_startscenes_l_2"},
        {-1, 0, "camera_startscenes_l_1", "camera_startscenes_l_2"},  // not listed: index -1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lane);
        RaceWorld w(std::max(c.othersBefore, 0), c.othersBefore >= 0);
        if (w.room) {
            ASSERT_TRUE(w.room->joined());
        }
        EXPECT_EQ(Game::RealPVPLaneIndex(), c.lane);
        w.waitForPlayers();
        EXPECT_EQ(w.game->StateKind(), Game::GameStateCoroutineType::IntroRealPVP);
        w.tick();
        EXPECT_EQ(w.game->Camera()->lastCrossFade, c.intro);
        EXPECT_EQ(w.game->GetCharacter()->TrackIndexCurrent(), c.lane);
        EXPECT_EQ(UIScreenController::GetTopScreenName(), "IngameUI");
        w.tick(70);
        w.synBattle();
        w.tick();
        EXPECT_EQ(w.game->Camera()->lastCrossFade, c.ready);
    }
}

TEST(GameRealPVP, IntroWidensTheViewThenReadyCountsThreeSecondsOfRaceClock) {
    RaceWorld w;
    eng::Camera& cam = w.game->Camera()->camera;
    w.waitForPlayers();
    w.tick();
    const float target = w.game->Running()->cameraFOV / cam.aspect();
    w.tick(12);  // 0.6 s: the blend (1 / 1.75 s) is complete
    EXPECT_FLOAT_EQ(cam.fieldOfView, target);
    w.tick(60);
    EXPECT_EQ(w.game->GetCharacterState(), nullptr) << "the intro never starts the run by itself";

    w.synBattle();
    EXPECT_EQ(w.game->StateKind(), Game::GameStateCoroutineType::ReadyRealPVP);
    // The race HUD's controls: hidden through the countdown, shown at its end.
    eng::Node& race = w.engine.world().create("Race");
    eng::Node& quit = w.engine.world().create("QuitButton", &race);
    HInGameScene& hud = race.add<HInGameScene>();
    hud._btnQuit = &quit;
    hud.Show();
    EXPECT_FALSE(quit.isActiveSelf());
    testkit::ClipRecorder clips(w.runnerClips());
    const int ticks = w.ticksUntil(Game::OnRealPvpReady(), 100);
    EXPECT_TRUE(quit.isActiveSelf());
    // Three drops of more than one second each, then the start on the following tick.
    EXPECT_GE(ticks, 61);
    EXPECT_LE(ticks, 64);
    EXPECT_EQ(w.game->GetCharacterState(), w.game->Running());
    EXPECT_TRUE(w.game->isReadyForSlideinPowerups);
    // The opening clip at the first drop, the run clip at the start.
    const auto fades = clips.of(eng::ClipCommand::Kind::CrossFade);
    ASSERT_EQ(fades.size(), 2u) << clips.text();
    EXPECT_EQ(fades[0].name, "Kaichang");
    EXPECT_FLOAT_EQ(fades[0].fade, 0.2f);
    EXPECT_EQ(fades[1].name.substr(0, 3), "run") << clips.text();
    EXPECT_FLOAT_EQ(fades[1].fade, 0.1f);
    EXPECT_TRUE(allDummies(DummyStateType::DummyRunning)) << "the others' dummies start with the runner";
}

// The intro turns the music to its in-game loop and the countdown opens with the "Ready" call.
TEST(GameRealPVP, IntroSwitchesToTheIngameMusicAndTheCountdownSaysReady) {
    eng::Resources::setContentRoot(std::string(VELMOR_SOURCE_DIR) + "/content");
    uiwidgets::registerSmallWidgetTypes();  // the race sound table names its type
    HUIResourcer::ResetForTests();
    RaceWorld w;
    AudioStateLoop& music = w.add<AudioStateLoop>();
    music.menuMusicVolume = 0.2f;
    music.ingameMusicVolume = 0.6f;
    So& so = w.add<So>();
    w.startPending();
    music.ChangeLoop(AudioState::Menu);
    EXPECT_FALSE(music.hasPlayedIntro);
    w.waitForPlayers();
    w.tick();
    EXPECT_TRUE(music.hasPlayedIntro);
    EXPECT_FLOAT_EQ(music.musicVolume, 0.6f);
    w.tick(70);
    auto playing = [&](const std::string& name) {
        for (const auto& s : so.Pool())
            if (s->name() == name && !s->IsAvailable()) return true;
        return false;
    };
    EXPECT_FALSE(playing("Ready"));
    w.synBattle();
    bool said = false;
    for (int i = 0; i < 3 && !said; ++i) {
        w.tick();
        said = playing("Ready");
    }
    EXPECT_TRUE(said);
    HUIResourcer::ResetForTests();
    eng::Resources::setContentRoot("");
}

// The countdown adds the engine's frame time once per race tick: while the race clock catches up ten
// ticks a frame, three frames of engine time count the three seconds.
TEST(GameRealPVP, CountdownAddsTheFrameTimeOncePerRaceTick) {
    RaceWorld w;
    w.waitForPlayers();
    w.tick(70);
    w.synBattle();
    int fired = 0;
    auto c = Game::OnRealPvpReady().subscribeScoped([&] { ++fired; });
    // Each frame is 0.1 s of engine time but brings 0.5 s of real time, worked off as ten ticks.
    for (int frame = 0; frame < 2; ++frame) {
        w.setRealtime(w.realtime() + 0.4);
        w.frame(0.1f);
    }
    EXPECT_EQ(fired, 0);
    for (int frame = 0; frame < 2; ++frame) {
        w.setRealtime(w.realtime() + 0.4);
        w.frame(0.1f);
    }
    EXPECT_EQ(fired, 1) << "1 s of race clock";
    EXPECT_LT(PvpBehaviour::Time::time(), 2.1f);
}

TEST(GameRealPVP, FinishSubmitsToTheRoomAndLeavesToTheRaceMenus) {
    RaceWorld w;
    w.startRace();
    w.tick(20);
    ASSERT_TRUE(NetDirector::inPvpRoom);
    // A race is not a run of the missions: nothing of it is tracked, before or after its end.
    EXPECT_FALSE(MissionsManager::Instance().inRun());
    testkit::ClearDetachedNavigation();
    testkit::ClipRecorder clips(w.runnerClips());
    int ended = 0;
    auto c = Game::OnRealPvpGameEnded().subscribeScoped([&] { ++ended; });
    w.game->ChangeState(nullptr, Game::GameStateCoroutineType::RealPVPJieShu);
    const float begin = PvpBehaviour::Time::time();
    while (ended == 0 && PvpBehaviour::Time::time() - begin < 10.0f) w.tick();
    // The runner stands on the ground: 0.5 s celebration, 2.133 s finish clip, then the submission.
    EXPECT_NEAR(PvpBehaviour::Time::time() - begin, 2.633f + 0.05f, 0.06f);  // ticks of 50 ms
    // The celebration on the ground, then the finish clip, each faded in 0.2 s.
    const auto fades = clips.of(eng::ClipCommand::Kind::CrossFade);
    ASSERT_GE(fades.size(), 2u) << clips.text();
    EXPECT_EQ(fades[0].name, "Qingzhu_zd");
    EXPECT_EQ(fades[1].name, "jieshu");
    EXPECT_FLOAT_EQ(fades[1].fade, 0.2f);
    EXPECT_FALSE(w.game->IsInGame.Value());
    // On the wire: the position as a float at key 2 and the rank-list request, then the finish call
    // to everyone, closing 10 s after its post time.
    const auto rules = w.room->rules(2);
    ASSERT_EQ(rules.size(), 2u);
    EXPECT_EQ(*rules[0].params.get<std::uint8_t>(rt::key(0)), 1);  // kCurZ
    EXPECT_EQ(*rules[0].params.get<std::string>(rt::key(1)), "u1");
    ASSERT_NE(rules[0].params.get<float>(rt::key(2)), nullptr);
    EXPECT_FLOAT_EQ(*rules[0].params.get<float>(rt::key(2)), w.game->GetCharacter()->GamePosition().z);
    EXPECT_TRUE(rules[0].encrypt);
    EXPECT_EQ(*rules[1].params.get<std::uint8_t>(rt::key(0)), 2);  // kRankList
    const auto calls = w.room->calls("OnRoom_EndGame", 1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].target, static_cast<std::uint8_t>(rt::RpcTarget::AllBufferedViaServer));
    ASSERT_EQ(calls[0].args.items.size(), 4u);
    EXPECT_EQ(*calls[0].args.items[0].as<std::int32_t>(), NetDirector::PlayerID());
    EXPECT_DOUBLE_EQ(*calls[0].args.items[1].as<double>() - *calls[0].args.items[2].as<double>(), 10.0);
    EXPECT_EQ(*calls[0].args.items[3].as<std::string>(), "u1");

    // No web API answers the race's settlement here: its ten sends, 2 s apart from the rank list's
    // answer (which the room server sends in its own time), may run out first and the network message
    // take the player back; else the battle's own leave 25 s after the end's 0.5 s mark.
    while (ended == 1 && w.director->m_isPlaying && PvpBehaviour::Time::time() - begin < 40.0f) w.tick();
    const float left = PvpBehaviour::Time::time() - begin;
    if (ended == 1)
        EXPECT_GE(left, 2.633f + 20.0f) << "the settlement's ten sends ran out";
    else
        EXPECT_NEAR(left, 27.633f + 0.05f, 0.06f);
    EXPECT_LE(left, 27.633f + 0.11f);
    // A ranked race (the director's default race kind) returns to the ranked prop race screen.
    EXPECT_EQ(UIScreenController::GetTopScreenName(), "RealPVPSinglePropScreen");
    // The player is online again on the room service once the battle is left.
    EXPECT_EQ(HRealPVPRoomManager::state, HMemberState::Online);
    EXPECT_FALSE(w.director->m_isPlaying);
    EXPECT_FALSE(NetDirector::inPvpRoom);
    EXPECT_FALSE(w.net->Client().inRoom()) << "leaving the battle leaves the room";
    w.tick(3);  // the menu stage starts 0.1 s later
    EXPECT_TRUE(w.game->IsInTopMenu.Value());
    EXPECT_EQ(w.game->StateKind(), Game::GameStateCoroutineType::TopMenu);
    EXPECT_FALSE(PVPModuleMgr::isEnterEndGameStage) << "the normal intro is back";
    EXPECT_FALSE(MissionsManager::Instance().inRun()) << "the menus after a race are outside any run";
}

TEST(GameRealPVP, TheRoomsEndInMidJumpCelebratesOnceTheRunnerLands) {
    RaceWorld w;
    w.startRace();
    w.tick(20);
    testkit::LogCapture log;
    Character* runner = w.game->GetCharacter();
    ASSERT_NE(runner, nullptr);
    runner->Jump();
    w.tick(2);
    ASSERT_FALSE(runner->IsGroundedNow()) << "in the air";
    int ended = 0;
    auto c = Game::OnRealPvpGameEnded().subscribeScoped([&] { ++ended; });
    w.game->ChangeState(nullptr, Game::GameStateCoroutineType::RealPVPJieShu);
    const float begin = PvpBehaviour::Time::time();
    while (ended == 0 && PvpBehaviour::Time::time() - begin < 10.0f) w.tick();
    EXPECT_EQ(ended, 1);
    // The fall, then 0.5 s of celebration and the 2.133 s finish clip: far below the 5 s bound.
    EXPECT_LT(PvpBehaviour::Time::time() - begin, 4.0f);
    EXPECT_EQ(log.count(eng::LogLevel::Error), 0) << "a runner that lands is no fault";
}

// The race screen's board button puts a board straight on the runner (no ride of the board modifier,
// which would time it and absorb crashes) and a second tap takes it off again.
TEST(GameRealPVP, BoardButtonPutsTheBoardStraightOnTheRunnerAndTakesItOff) {
    RaceWorld w;
    w.startRace();
    w.tick(5);
    eng::Node& screen = w.engine.world().create("RaceScreen");
    IngameScreen_RealPVP& race = screen.add<IngameScreen_RealPVP>();
    RovurirediZtate& board = *w.game->GetCharacter()->BoardState();
    CharacterModifierCollection& modifiers = *w.game->Modifiers();
    Hoverboard::RovurirediZelection sel;
    sel.boardType = Hoverboard::GetCurrentActiveHoverboard();
    sel.hoverboardPrefab = eng::Template::fromJson(
        nlohmann::json{{"name", "Board"},
                       {"components", nlohmann::json::array({{{"type", "MeshRenderer"}}})}},
        "Board");
    modifiers.Hoverboard().rovurirediZelector = {sel};
    modifiers.Hoverboard().intialize();
    race.OnHoverboard();
    EXPECT_TRUE(board.isActive());
    ASSERT_NE(board.Board(), nullptr) << "the board object is on the runner's model";
    EXPECT_FALSE(modifiers.IsActive(modifiers.Hoverboard())) << "no timed ride from the stock";
    w.tick(3);
    race.OnHoverboard();
    EXPECT_FALSE(board.isActive());
    EXPECT_EQ(board.Board(), nullptr);
    EXPECT_FALSE(modifiers.IsActive(modifiers.Hoverboard()));
}

TEST(GameRealPVP, DeathWaitsForTheOthersOrTheRoomsEndThenLeavesAfterTwentyFiveAndAHalfSeconds) {
    struct Case {
        const char* name;
        float allFinishAt;  // seconds after the phase began, -1 never
        float endGameAt;    // room time passing the end-game time, -1 never
        bool pastRouteEnd;
        float gameOverAt;
    };
    const std::vector<Case> cases = {
        {"others finish early: at least 2 s after 0.5 s", 0.1f, -1.0f, false, 2.55f},
        {"others finish late", 4.0f, -1.0f, false, 4.0f},
        {"room's end-game time passes", -1.0f, 1.5f, false, 1.5f},
        {"runner past the route's end", 0.1f, -1.0f, true, 2.55f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaceWorld w;
        w.startRace();
        w.tick(10);
        ASSERT_TRUE(NetDirector::inPvpRoom);
        if (c.pastRouteEnd) PVPModuleMgr::ROUTE_LEGNGTH = 0.0f;
        DummyMgr::CreateDummy(2, 0, 0, 0, "u2", false, "u2", "");
        int ended = 0;
        auto conn = Game::OnRealPvpGameEnded().subscribeScoped([&] { ++ended; });
        testkit::ClipRecorder clips(w.runnerClips());
        w.game->ChangeState(nullptr, Game::GameStateCoroutineType::RealPVPDieSequence);
        const float begin = PvpBehaviour::Time::time();
        float gameOver = -1.0f;
        while (PvpBehaviour::Time::time() - begin < 30.0f && ended < 2 &&
               (ended == 0 || w.director->m_isPlaying)) {
            const float t = PvpBehaviour::Time::time() - begin;
            if (c.allFinishAt >= 0 && t >= c.allFinishAt && !PVPModuleMgr::ExistRankItem(2)) {
                // Every racer's end has arrived: the other racer's and the local one's.
                auto ranks = PVPModuleMgr::Ranks();
                for (const auto& [id, user] : {std::pair{2, "u2"}, std::pair{NetDirector::PlayerID(), "u1"}})
                    if (!PVPModuleMgr::ExistRankItem(id))
                        ranks.push_back({id, t, 0, user, true, static_cast<int>(ranks.size()) + 1});
                PVPModuleMgr::UpdateRanks(std::move(ranks));
            }
            if (c.endGameAt >= 0 && t >= c.endGameAt) {
                PVPModuleMgr::isEnterEndGameStage = true;
                PVPModuleMgr::enterEndGameTime = NetDirector::ServerTime() - 0.5;
            }
            w.tick();
            if (ended == 1 && gameOver < 0) gameOver = PvpBehaviour::Time::time() - begin;
        }
        EXPECT_EQ(w.game->GetCharacterState(), nullptr);
        EXPECT_EQ(w.game->Camera()->lastCrossFade, "endPan");
        EXPECT_NEAR(gameOver, c.gameOverAt, 0.11f);
        // 25 s after the 0.5 s mark of the phase's first tick, whenever the submission came; or, as no web
        // API answers the settlement here, earlier once its ten sends (2 s apart from the rank list's
        // answer, which the room server sends in its own time) ran out and took the player back.
        const float left = PvpBehaviour::Time::time() - begin;
        if (ended == 1)
            EXPECT_GE(left, gameOver + 20.0f) << "the settlement's ten sends ran out";
        else
            EXPECT_NEAR(left, 25.55f, 0.06f);
        EXPECT_LE(left, 25.61f);
        const auto rules = w.room->ruleTypes(c.pastRouteEnd ? 1u : 2u);
        EXPECT_EQ(rules, c.pastRouteEnd ? std::vector<int>{2} : (std::vector<int>{1, 2}));
        w.room->pump();
        EXPECT_EQ(w.room->calls("OnRoom_EndGame", 0).empty(), c.pastRouteEnd);
        // The character has no race idle: the complete clip of its animation set plays instead.
        const auto fades = clips.of(eng::ClipCommand::Kind::CrossFade);
        ASSERT_GE(fades.size(), 2u) << clips.text();
        EXPECT_EQ(fades[0].name, "Qingzhu_zd");
        EXPECT_EQ(fades[1].name, "Qingzhu_lj");
        DummyMgr::ClearDummy();
    }
}

TEST(GameRealPVP, LostConnectionShowsThePopupAndLeavesByTheKindOfRace) {
    const ShippedStringsIn chinese("chinese");
    using NetDirectorTypes::tLeagueType;
    struct Case {
        tLeagueType league;
        const char* next;
    };
    for (const Case& c :
         {Case{tLeagueType::FriendRoom, "PvpSelection"}, Case{tLeagueType::League, "RealPVPLeagueMatch"},
          Case{tLeagueType::None, "RealPVPSinglePropScreen"}}) {
        SCOPED_TRACE(static_cast<int>(c.league));
        // A league with its stages read: the hub opens at once.
        LeagueMatchMgr::Instance().ResetForTests();
        GenericNetworkManager::NetworkResult config;
        config.resultCode = config.contentCode = 0;
        config.jsonData =
            MyJsonData::Json::parse(R"({"data":{"matchConfig":{"id":1,"rankConfig":[{},{},{}]}}})");
        std::string error;
        ASSERT_TRUE(LeagueMatchMgr::Instance().ReadConfigReply(config, error)) << error;
        RaceWorld w;
        w.director->m_leagueType = c.league;
        w.startRace();
        w.tick(5);
        testkit::ClearDetachedNavigation();
        w.dropRoom();
        EXPECT_EQ(w.game->StateKind(), Game::GameStateCoroutineType::RealPVPDisconnected);
        ASSERT_FALSE(UIScreenController::detachedSlideInPayloads().empty());
        EXPECT_EQ(UIScreenController::detachedSlideInPayloads().back(), "网络异常，\n请检查网络！");
        w.tick();
        EXPECT_EQ(testkit::QueuedPopups("RealPVPDisconnectPopup"), 1);
        w.tick(78);  // 3.95 s
        EXPECT_NE(UIScreenController::GetTopScreenName(), c.next);
        w.tick(2);
        EXPECT_EQ(UIScreenController::GetTopScreenName(), c.next);
    }
}

// A drop after the run ended, while the race waits for its ranking, takes the same disconnect path.
TEST(GameRealPVP, LostConnectionAfterTheRunEndedShowsThePopupToo) {
    RaceWorld w;
    w.startRace();
    w.tick(5);
    w.game->RealPVPGameOver();
    ASSERT_FALSE(w.game->IsInGame.Value());
    w.dropRoom();
    EXPECT_EQ(w.game->StateKind(), Game::GameStateCoroutineType::RealPVPDisconnected);
    EXPECT_TRUE(NetDirector::inPvpRoom) << "until the battle is left";
}

TEST(GameRealPVP, ASecondLeaveBeforeTheMenuStageIsIgnored) {
    RaceWorld w;
    w.startRace();
    int ended = 0;
    auto c = Game::OnRealPvpGameEnded().subscribeScoped([&] { ++ended; });
    w.game->RealPVPDisconnectedEnd();  // the HUD's quit button
    w.game->RealPVPDisconnectedEnd();  // the popup's close button, in the same frame
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(w.director->m_isPlaying) << "the battle is left";
    EXPECT_FALSE(NetDirector::inPvpRoom);
    w.tick(3);
    EXPECT_TRUE(w.game->IsInTopMenu.Value());
}

TEST(GameRealPVP, TheRaceTornDownOffersNoRevive) {
    RaceWorld w;
    w.startRace();
    w.game->canRevive = true;
    RealPVPManager::Instance().EndPhotoGame();
    EXPECT_FALSE(w.game->canRevive);
    EXPECT_FALSE(w.director->m_isPlaying) << "the battle is left";
    w.tick(3);
    EXPECT_TRUE(w.game->IsInTopMenu.Value());
}

TEST(GameRealPVP, LostConnectionOutsideARaceDoesNothing) {
    RaceWorld w;
    w.game->StartNewRun(GameType::Normal);
    w.dropRoom();
    EXPECT_NE(w.game->StateKind(), Game::GameStateCoroutineType::RealPVPDisconnected);
    EXPECT_TRUE(UIScreenController::detachedSlideInPayloads().empty());
}

}  // namespace
