// The final's lobby as a screen: the own slot at once, the round room's finalists in the slots after it
// (the own entry left out) with the room kind the race is entered with, chat bubbles over the sender's
// slot only, and a lost chat room that leaves for the hub.
#include "pvp/league/RealPVPLeagueFinalMatchScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Label.h"
#include "framework/events/Layers.h"
#include "meta/profile/PlayerInfo.h"
#include "online/account/clock/ServerTimeManager.h"
#include "pvp/core/RealPVPManager.h"
#include "pvp/home/RealPVPMatchPopUp.h"
#include "pvp/rooms/HRealPVPRoomManager.h"
#include "pvp/rooms/LeagueMatchMgr.h"
#include "testkit/Lookups.h"
#include "testkit/MenuScene.h"
#include "testkit/TempDir.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/UIButtonChangeScreen.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "velmor_source_dir.h"

namespace {

using Json = PvpReply::Json;
using NetDirectorTypes::tLeagueType;
using NetDirectorTypes::tRoomType;

constexpr int64_t kFinalStart = 1798599600;  // the final: 30 December 2026, 21:00 UTC+8, five rounds

struct LobbyScene {
    LobbyScene() {
        eng::Prefs::discard();
        PlayerInfo::Reset();
        PlayerInfo::Instance().corvalaUserId("me");
        LeagueMatchMgr::Instance().ResetForTests();
        RealPVPManager::Instance().ResetForTests();
        HRealPVPRoomManager::instance().ResetForTests();
        ServerTimeManager::pinnedForTests = kFinalStart - 120;
        eng::Application::resetForTests();
        eng::Application::setPlaying(true);
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        playloop::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        UIScreenController::ResetForTests();
        UIScreenController::detachedSlideIns.clear();
        controller = &testkit::MakeMenuScene(engine);
        GenericNetworkManager::NetworkResult config;
        config.resultCode = config.contentCode = 0;
        config.jsonData = Json::parse(R"({"data":{"matchConfig":{"id":1,"rankConfig":[{},{},{"beginTime":)" +
                                      std::to_string(kFinalStart) + R"(,"endTime":)" +
                                      std::to_string(kFinalStart + 1800) + R"(,"circleNum":5}]}}})");
        std::string error;
        EXPECT_TRUE(LeagueMatchMgr::Instance().ReadConfigReply(config, error)) << error;
        engine.runFrame();
        UIScreenController::PushScreen(LeagueMatchMgr::FINAL_SCREEN, {std::any(31), std::any(1)});
        run(0.2);
        UIScreen* s = UIScreenController::GetScreenFromCache(LeagueMatchMgr::FINAL_SCREEN);
        screen = s ? s->node().get<RealPVPLeagueFinalMatchScreen>() : nullptr;
    }
    ~LobbyScene() {
        UIScreenController::ResetForTests();
        UIScreenController::detachedSlideIns.clear();
        eng::Resources::setContentRoot("");
        eng::Application::resetForTests();
        ServerTimeManager::pinnedForTests.reset();
        HRealPVPRoomManager::instance().ResetForTests();
        RealPVPManager::Instance().ResetForTests();
        LeagueMatchMgr::Instance().ResetForTests();
        PlayerInfo::Reset();
    }
    void run(double seconds, double step = 0.1) {
        for (double t = 0; t < seconds; t += step) engine.runFrame(step);
    }
    std::string slotUser(std::size_t i) const {
        return i < screen->players.size() && screen->players[i] ? screen->players[i]->userID() : "";
    }
    testkit::ScopedDataPath data;
    eng::Engine engine;
    UIScreenController* controller = nullptr;
    RealPVPLeagueFinalMatchScreen* screen = nullptr;
};

TEST(LeagueFinalMatchScreen, TheRoundRoomFillsTheSlotsAndNamesTheRaceKind) {
    const struct {
        const char* name;
        const char* players;
        const char* slot1;
        const char* slot2;
        tRoomType kind;
    } cases[] = {
        {"three finalists", R"([{"uid":"a","nick":"A"},{"uid":"me","nick":"Me"},{"uid":"b","nick":"B"}])",
         "a", "b", tRoomType::KP3},
        {"one finalist and robots",
         R"([{"uid":"me","nick":"Me"},{"uid":"-10000","nick":"R1","aiId":2},{"uid":"-20000","nick":"R2","aiId":3}])",
         "-10000", "-20000", tRoomType::KP1},
        {"more players than slots",
         R"([{"uid":"a","nick":"A"},{"uid":"b","nick":"B"},{"uid":"c","nick":"C"},{"uid":"me","nick":"Me"}])",
         "a", "b", tRoomType::KP3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LobbyScene scene;
        ASSERT_NE(scene.screen, nullptr);
        ASSERT_EQ(scene.screen->players.size(), 3u);
        EXPECT_EQ(scene.slotUser(0), "me") << "the own slot is filled at once";
        EXPECT_EQ(scene.slotUser(1), "");
        RealPVPManager::Instance().SetPvpMatchPlayersData(Json::parse(c.players), "final7", "a",
                                                          tLeagueType::League);
        EXPECT_EQ(scene.screen->lobby().roomID(), "final7");
        EXPECT_EQ(scene.slotUser(1), c.slot1);
        EXPECT_EQ(scene.slotUser(2), c.slot2);
        EXPECT_EQ(scene.screen->raceRoomType(), c.kind);
        scene.run(0.3);
        EXPECT_NE(scene.screen->players[1]->model(), nullptr) << "the opponent's model stands in its slot";
    }
}

TEST(LeagueFinalMatchScreen, ChatShowsOverItsSendersSlotAndALostChatRoomLeavesForTheHub) {
    LobbyScene scene;
    ASSERT_NE(scene.screen, nullptr);
    ASSERT_EQ(scene.screen->chatBubbles.size(), 3u);
    RealPVPManager::Instance().SetPvpMatchPlayersData(
        Json::parse(R"([{"uid":"me","nick":"Me"},{"uid":"a","nick":"A"},{"uid":"b","nick":"B"}])"), "final8",
        "me", tLeagueType::League);
    HChatData chat;
    chat.uid = "b";
    chat.chatType = RealPVPChatType::FreeWord;
    chat.content = "加油";
    HRealPVPRoomManager::instance().onRoomChat(chat);
    EXPECT_FALSE(scene.screen->chatBubbles[1]->isActiveSelf());
    EXPECT_TRUE(scene.screen->chatBubbles[2]->isActiveSelf());
    EXPECT_EQ(scene.screen->chatTexts[2]->text, "加油");
    chat.uid = "stranger";
    HRealPVPRoomManager::instance().onRoomChat(chat);
    EXPECT_FALSE(scene.screen->chatBubbles[0]->isActiveSelf()) << "no slot, no bubble";
    scene.run(3.5);
    EXPECT_FALSE(scene.screen->chatBubbles[2]->isActiveSelf()) << "a bubble stays three seconds";

    HRealPVPRoomManager::instance().onDisconnectFromRoom();
    scene.run(0.2);
    EXPECT_EQ(UIScreenController::GetTopScreenName(), LeagueMatchMgr::HUB_SCREEN);
}

}  // namespace
