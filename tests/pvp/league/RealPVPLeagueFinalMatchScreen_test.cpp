// The final's lobby as a screen: the own slot at once, the round room's finalists in the slots after it
// (the own entry left out) with the room kind the race is entered with, the room chat bar (bubbles over
// the sender's slot only, its pickers and typed line), and a lost chat room that leaves for the hub.
#include "pvp/league/RealPVPLeagueFinalMatchScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextField.h"
#include "framework/events/Layers.h"
#include "meta/profile/PlayerInfo.h"
#include "online/account/clock/ServerTimeManager.h"
#include "pvp/chat/RoomChatBarComponent.h"
#include "pvp/core/RealPVPManager.h"
#include "pvp/home/RealPVPMatchPopUp.h"
#include "pvp/league/LeagueMatchNewsUI.h"
#include "pvp/league/LeagueMatchUI.h"
#include "pvp/rooms/HRealPVPRoomManager.h"
#include "pvp/rooms/LeagueMatchMgr.h"
#include "pvp/rooms/RealPVPChatManager.h"
#include "run/character/Character.h"
#include "testkit/Lookups.h"
#include "testkit/MenuScene.h"
#include "testkit/TempDir.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIButtonChangeScreen.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "velmor_source_dir.h"

namespace {

using Json = PvpReply::Json;
using NetDirectorTypes::tLeagueType;

// Every time in these tests derives from this one value: the pinned clock, the configured begin
// and end, and the time expected in the news popup.
constexpr int64_t kFinalStart = 1798599600;  // the final: 30 December 2026, 21:00 UTC+8, five rounds

// Most of what the lobby reads is process-wide, so the constructor resets it, pins the clock,
// loads a match config and only then pushes the screen, while the destructor undoes it for the
// next test. Each instance therefore starts with no room players. If the screen is not found in
// the cache, `screen` stays null, so a test asserts on it before going on.
struct LobbyScene {
    LobbyScene() {
        eng::Prefs::discard();
        PlayerInfo::Reset();
        PlayerInfo::Instance().corvalaUserId("me");
        LeagueMatchMgr::Instance().ResetForTests();
        RealPVPManager::Instance().ResetForTests();
        HRealPVPRoomManager::instance().ResetForTests();
        // Two minutes before the start, so the lobby opens while the final is still ahead.
        ServerTimeManager::pinnedForTests = kFinalStart - 120;
        eng::Application::resetForTests();
        eng::Application::setPlaying(true);
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        playloop::registerTypes();
        // Screens load from the content folder of the source tree, so the slots, bubbles and
        // pickers checked below come from the real content.
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        UIScreenController::ResetForTests();
        UIScreenController::detachedSlideIns.clear();
        controller = &testkit::MakeMenuScene(engine);
        GenericNetworkManager::NetworkResult config;
        config.resultCode = config.contentCode = 0;
        // The two empty entries push the final to index 2 of rankConfig, the index the news popup
        // test changes later. It ends 1800 seconds, half an hour, after its start.
        config.jsonData = Json::parse(R"({"data":{"matchConfig":{"id":1,"rankConfig":[{},{},{"beginTime":)" +
                                      std::to_string(kFinalStart) + R"(,"endTime":)" +
                                      std::to_string(kFinalStart + 1800) + R"(,"circleNum":5}]}}})");
        std::string error;
        EXPECT_TRUE(LeagueMatchMgr::Instance().ReadConfigReply(config, error)) << error;
        engine.runFrame();
        // The config has to be read before this push, as the screen is built and shown from here
        // on. The frames run next let the push finish before the cache is asked for the screen.
        UIScreenController::PushScreen(LeagueMatchMgr::FINAL_SCREEN, {std::any(31), std::any(1)});
        run(0.2);
        UIScreen* s = UIScreenController::GetScreenFromCache(LeagueMatchMgr::FINAL_SCREEN);
        screen = s ? s->node().get<RealPVPLeagueFinalMatchScreen>() : nullptr;
    }
    // The body runs before the members are destroyed, so the screens are reset while the engine
    // still exists.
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
    // Time moves only by whole frames, so the length is rounded up to a step: run(0.2) is two
    // frames of 0.1, and run(0.25) would be three.
    void run(double seconds, double step = 0.1) {
        for (double t = 0; t < seconds; t += step) engine.runFrame(step);
    }
    // An index past the end and an empty slot both read as "", so a missing opponent shows up as a
    // failed comparison and not a crash. The screen itself must not be null.
    std::string slotUser(std::size_t i) const {
        return i < screen->players.size() && screen->players[i] ? screen->players[i]->userID() : "";
    }
    // Declared before the engine, so it is constructed first and destroyed last, and covers both
    // the constructor body and the engine's teardown.
    testkit::ScopedDataPath data;
    eng::Engine engine;
    UIScreenController* controller = nullptr;
    RealPVPLeagueFinalMatchScreen* screen = nullptr;
};

// The own entry may stand anywhere in the room's list. With a, b, c, me the own one is dropped, a
// and b take slots 1 and 2 in list order, and c finds no slot. Robots, with their negative ids,
// are placed the same way as people.
TEST(LeagueFinalMatchScreen, TheRoundRoomFillsTheSlotsAfterTheOwn) {
    const struct {
        const char* name;
        const char* players;
        const char* slot1;
        const char* slot2;
    } cases[] = {
        {"three finalists", R"([{"uid":"a","nick":"A"},{"uid":"me","nick":"Me"},{"uid":"b","nick":"B"}])",
         "a", "b"},
        {"one finalist and robots",
         R"([{"uid":"me","nick":"Me"},{"uid":"-10000","nick":"R1","aiId":2},{"uid":"-20000","nick":"R2","aiId":3}])",
         "-10000", "-20000"},
        {"more players than slots",
         R"([{"uid":"a","nick":"A"},{"uid":"b","nick":"B"},{"uid":"c","nick":"C"},{"uid":"me","nick":"Me"}])",
         "a", "b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case, so players set by the last case cannot fill slots in this
        // one.
        LobbyScene scene;
        ASSERT_NE(scene.screen, nullptr);
        ASSERT_EQ(scene.screen->players.size(), 3u);
        EXPECT_EQ(scene.slotUser(0), "me") << "the own slot is filled at once";
        EXPECT_EQ(scene.slotUser(1), "");
        // No frame runs between this call and the checks on the room and the slots: the screen
        // must take the players within the call itself. Only the models are given frames to
        // appear.
        RealPVPManager::Instance().SetPvpMatchPlayersData(Json::parse(c.players), "final7", "a",
                                                          tLeagueType::League);
        EXPECT_EQ(scene.screen->lobby().roomID(), "final7");
        EXPECT_EQ(scene.slotUser(1), c.slot1);
        EXPECT_EQ(scene.slotUser(2), c.slot2);
        scene.run(0.3);
        EXPECT_NE(scene.screen->players[1]->model(), nullptr) << "the opponent's model stands in its slot";
    }
}

// Each finalist's model is shown with his switched-on effect skills: the own always, another's only
// when his list names any.
TEST(LeagueFinalMatchScreen, FinalistsStandWithTheirEffectSkills) {
    // The flag and the setting are put in place before the scene, because its constructor already
    // shows the screen. The old flag value is kept to be restored at the end.
    const bool hadSim = std::exchange(Globals::hasSIM, true);
    OnlineSettings::SetForTests({{"IsFacebookCharacterOn", "true"}});
    LobbyScene scene;
    ASSERT_NE(scene.screen, nullptr);
    // The runner is created after the scene has shown the screen once, so that first showing goes
    // unheard here. The screen is pushed again below to have the own model's event recorded.
    auto& runner = scene.engine.world().create("Runner").add<Character>();
    std::vector<std::vector<int>> shown;
    // The connection is declared after the vector it writes to, so it is released first and no
    // event can reach a destroyed vector.
    eng::ScopedConnection sub = runner.OnShowEffectSkillforUIEvent.subscribeScoped(
        [&](CharacterModel*, const std::vector<int>& effects) { shown.push_back(effects); });
    UIScreenController::PushScreen(LeagueMatchMgr::FINAL_SCREEN, {std::any(31), std::any(1)});
    scene.run(0.3);
    ASSERT_EQ(shown.size(), 1u) << "the own model";
    EXPECT_TRUE(shown[0].empty());
    RealPVPManager::Instance().SetPvpMatchPlayersData(
        Json::parse(
            R"([{"uid":"me","nick":"Me"},{"uid":"a","nick":"A","effect":"3,7"},{"uid":"b","nick":"B"}])"),
        "final9", "a", tLeagueType::League);
    scene.run(0.3);
    // Three finalists give only two events. The own empty list is the one from before, "3,7"
    // arrives as the numbers 3 and 7, and b, who has no effect entry, raises none.
    EXPECT_EQ(shown, (std::vector<std::vector<int>>{{}, {3, 7}}));
    OnlineSettings::ResetForTests();
    Globals::hasSIM = hadSim;
}

// The lobby's chat bar: one bubble per slot, a message over its sender's slot only (orange for the
// own, blue for the others), a frame sized to the printed text or the emoji, four seconds from the last
// message; a lost chat room leaves for the hub.
TEST(LeagueFinalMatchScreen, ChatShowsOverItsSendersSlotAndALostChatRoomLeavesForTheHub) {
    LobbyScene scene;
    ASSERT_NE(scene.screen, nullptr);
    RoomChatBarComponent* bar = scene.screen->chatBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->m_bubbleList.size(), 3u) << "every slot has its bubble anchor";
    RealPVPManager::Instance().SetPvpMatchPlayersData(
        Json::parse(R"([{"uid":"me","nick":"Me"},{"uid":"a","nick":"A"},{"uid":"b","nick":"B"}])"), "final8",
        "me", tLeagueType::League);
    const auto shown = [bar](std::size_t i) { return bar->m_bubbleList[i]->node().isActiveSelf(); };
    // With the own player in slot 0, a takes slot 1 and b slot 2, so messages from b belong to
    // this bubble.
    RealPVPRoomMemberChat& b2 = *bar->m_bubbleList[2];
    HChatData chat;
    chat.uid = "b";
    chat.chatType = RealPVPChatType::FreeWord;
    chat.content = "加油";
    HRealPVPRoomManager::instance().onRoomChat(chat);
    EXPECT_FALSE(shown(0));
    EXPECT_FALSE(shown(1));
    ASSERT_TRUE(shown(2));
    EXPECT_EQ(b2.m_contentLabel->text, "加油");
    EXPECT_EQ(eng::Color32(b2.m_frame->color).b, 187) << "another's message in blue";
    // The frame follows the printed width w: w + 15 within 60 to 90; a short text is moved right.
    for (const char* text : {"a", "加油", "一二三四五六七八九十"}) {
        chat.content = text;
        HRealPVPRoomManager::instance().onRoomChat(chat);
        // The expected width is worked out from the label's real printed size, so the check does
        // not depend on the font. For w = 20, 35 is raised to 60; for w = 60 the frame is 75; for
        // w = 100, 115 is cut to 90.
        const int w = static_cast<int>(b2.m_contentLabel->printedSize().x);
        const int frame = std::clamp(w + 15, 60, 90);
        EXPECT_EQ(b2.m_frame->width, frame) << text;
        // A label up to 18 high keeps the minimum of 48; one 24 high gives 54.
        EXPECT_EQ(b2.m_frame->height, std::max(b2.m_contentLabel->height + 30, 48)) << text;
        // The bubble moves by half of what the frame lacks to 90, in whole numbers: a frame of 60
        // gives 15, one of 75 gives 7, one of 90 gives 0.
        EXPECT_FLOAT_EQ(b2.node().xform().localPosition().x, static_cast<float>((90 - frame) / 2)) << text;
        // The shift is measured from the stored start position and not from where the last message
        // left the label, so repeated messages must not add up. For w = 20 it is 12.
        EXPECT_FLOAT_EQ(b2.m_contentLabel->node().xform().localPosition().x,
                        b2.m_contentPos.x + static_cast<float>(w < 45 ? (45 - w) / 2 : 0))
            << text;
    }
    chat.uid = "me";
    chat.chatType = RealPVPChatType::Emoji;
    chat.chatId = 106;
    // The chat still carries the last typed text, but its type decides: the picture comes from the
    // chat id and the text label is switched off. The frame takes its smallest size, 60 by 48, and
    // so moves by (90 - 60) / 2 = 15.
    HRealPVPRoomManager::instance().onRoomChat(chat);
    RealPVPRoomMemberChat& b0 = *bar->m_bubbleList[0];
    ASSERT_TRUE(shown(0));
    EXPECT_EQ(eng::Color32(b0.m_frame->color).r, 248) << "the own message in orange";
    EXPECT_EQ(b0.m_emoji->spriteName, "chat_thumb");
    EXPECT_FALSE(b0.m_contentLabel->node().isActiveSelf());
    EXPECT_EQ(b0.m_frame->width, 60);
    EXPECT_EQ(b0.m_frame->height, 48);
    EXPECT_FLOAT_EQ(b0.node().xform().localPosition().x, 15.0f);
    chat.uid = "stranger";
    HRealPVPRoomManager::instance().onRoomChat(chat);
    // Only slot 1 can show this, as the bubbles of slots 0 and 2 are still up from the earlier
    // messages.
    EXPECT_FALSE(shown(1)) << "no slot, no bubble";
    // A second message restarts the four seconds.
    scene.run(3.0);
    chat.uid = "b";
    chat.chatType = RealPVPChatType::FixedWord;
    chat.chatId = 201;
    HRealPVPRoomManager::instance().onRoomChat(chat);
    EXPECT_EQ(b2.m_contentLabel->text, RealPVPChatManager::instance().GetChatConfig(201)->Words())
        << "the fixed words of that chat id";
    // The own emoji is now 4.5 seconds old and gone. The first message from b is as old, but his
    // second is only 1.5 seconds old and holds the bubble until the next run takes it to 4.5.
    scene.run(1.5);
    EXPECT_FALSE(shown(0)) << "four seconds after the own emoji";
    EXPECT_TRUE(shown(2)) << "the later message keeps its bubble";
    scene.run(3.0);
    EXPECT_FALSE(shown(2));

    HRealPVPRoomManager::instance().onDisconnectFromRoom();
    scene.run(0.2);
    EXPECT_EQ(UIScreenController::GetTopScreenName(), LeagueMatchMgr::HUB_SCREEN);
}

// The pickers offer the room's rows in their order, built once; a tap sends its row and closes the
// picker; typed text of blanks only sends nothing, and the chat manager's interval holds for all.
TEST(LeagueFinalMatchScreen, TheChatBarsPickersAndTypedLineSendThroughTheChatRules) {
    LobbyScene scene;
    ASSERT_NE(scene.screen, nullptr);
    RoomChatBarComponent* bar = scene.screen->chatBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->m_emojiComponent, nullptr);
    ASSERT_NE(bar->m_wordComponent, nullptr);
    // The interval lives in the chat manager, which the scene does not reset, so a send in an
    // earlier test could otherwise block the first one here.
    RealPVPChatManager::instance().ResetCooldown();
    // Cells are named by their chat ids, the same strings OnClickCell takes.
    const auto names = [](const RealPVPRoomChatPicker& p) {
        std::vector<std::string> out;
        for (int i = 0; i < p.cellCount(); ++i) out.push_back(p.cell(i)->name());
        return out;
    };
    bar->OnClickWordBtn();
    EXPECT_TRUE(bar->m_wordComponent->node().isActiveSelf());
    EXPECT_EQ(names(*bar->m_wordComponent), (std::vector<std::string>{"201", "202"}))
        << "the room's words only, in their order";
    bar->m_wordComponent->Close();
    bar->OnClickWordBtn();
    EXPECT_EQ(bar->m_wordComponent->cellCount(), 2) << "a second showing adds no cells";
    bar->m_wordComponent->OnClickMask();
    EXPECT_FALSE(bar->m_wordComponent->node().isActiveSelf());
    bar->OnClickEmojiBtn();
    EXPECT_EQ(names(*bar->m_emojiComponent),
              (std::vector<std::string>{"101", "102", "103", "104", "105", "106"}));

    // What went out is seen by the chat manager's interval: a send takes it, nothing sent leaves it.
    RealPVPChatManager& chats = RealPVPChatManager::instance();
    // Asks for the interval itself: a refusal means a send already holds it. If nothing was sent,
    // this very question takes it, so it is reset either way and the next send starts free.
    const auto sent = [&chats] {
        const bool took = !chats.TakeCooldown(static_cast<float>(eng::Time::realtimeSinceStartup()));
        chats.ResetCooldown();
        return took;
    };
    bar->m_chatInput->setValue("   ");
    bar->OnClickBtnSend();
    EXPECT_EQ(bar->m_chatInput->value(), "");
    EXPECT_FALSE(sent()) << "a line of blanks sends nothing";
    bar->m_emojiComponent->OnClickCell("106");
    EXPECT_FALSE(bar->m_emojiComponent->node().isActiveSelf()) << "a tap closes the picker";
    EXPECT_TRUE(sent()) << "the tapped emoji went";
    bar->m_chatInput->setValue(" 你好 ");
    bar->OnClickBtnSend();
    EXPECT_EQ(bar->m_chatInput->value(), "") << "emptied whether or not the line goes";
    EXPECT_TRUE(sent()) << "the typed line went";
    RealPVPChatManager::instance().ResetCooldown();
}

// The news popup's context label holds its own format: the first showing fills the placeholder with
// the next stage's start, and a later showing of the cached popup leaves the label as it is.
TEST(LeagueMatchNewsPopup, TheStartDateFillsTheLabelAtTheFirstShowingOnly) {
    LobbyScene scene;
    // The type is static and read by the popup, so it is set before the push and put back to 0 at
    // the end for other tests.
    LeagueMatchNewsUI::nType = 1;
    UIScreenController::PushPopup("RealPVPLeagueMatchNewsUI");
    scene.run(0.2);
    UIScreen* popup = UIScreenController::GetScreenFromCache("RealPVPLeagueMatchNewsUI");
    auto* news = popup ? popup->node().get<LeagueMatchNewsUI>() : nullptr;
    ASSERT_NE(news, nullptr);
    ASSERT_GE(news->matchContext.size(), 2u);
    // This pointer is used again after the popup is closed, which holds only because the cached
    // popup keeps its labels.
    const ui::Label* context = news->matchContext[1];
    ASSERT_NE(context, nullptr);
    // Built from the same string key the label is expected to use, so the check does not depend on
    // the wording.
    const std::string date = Strings::Get(std::string_view("LEAGUE_MATCH_DATE_TIME"),
                                          {"12", "30", LeagueMatchUI::HHmm(kFinalStart)});
    EXPECT_NE(context->text.find(date), std::string::npos) << context->text;
    EXPECT_EQ(context->text.find("{0}"), std::string::npos);
    const std::string first = context->text;
    UIScreenController::ClosePopup();
    scene.run(0.2);
    // One day later, so a refilled label would name the 31st. An unchanged text therefore proves
    // it was not filled again.
    LeagueMatchMgr::Instance().leagueMatchConfig[2]->beginTime += 86400;
    UIScreenController::PushPopup("RealPVPLeagueMatchNewsUI");
    scene.run(0.2);
    EXPECT_EQ(UIScreenController::GetScreenFromCache("RealPVPLeagueMatchNewsUI"), popup) << "cached";
    EXPECT_EQ(context->text, first);
    LeagueMatchNewsUI::nType = 0;
}

}  // namespace
