// The my-info screen on its shipped layout: the footer and the page index, the own page filled from the
// saved profile after a restart once the server's record arrives, the 3D models taken down under a
// popup and stood up again, and the avatar's red dot kept in the preference store.
#include "online/account/profile/MyInfoScreen.h"

#include <gtest/gtest.h>

#include "../../../ui/front/FrontFixture.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "events/festival/LimitedBoardPopup.h"
#include "events/festival/LimitedCharacterPopup.h"
#include "events/lottery/TreasureMgr.h"
#include "framework/analytics/AnalyticsHooks.h"
#include "framework/analytics/EventLogType.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "online/account/AvatarFrameManager.h"
#include "online/account/profile/MyAvatarManager.h"
#include "online/account/profile/PlayerInfoManager.h"
#include "online/account/profile/ProfileWidgets.h"
#include "testkit/EventReports.h"
#include "ui/wardrobe/UIModelController.h"

using fronttest::FrontTest;
using fronttest::Menus;

namespace {

class MyInfoScreenTest : public FrontTest {
  protected:
    void SetUp() override {
        FrontTest::SetUp();
        PlayerInfoManager::ResetForTests();
        MyAvatarManager::ResetForTests();
        AvatarFrameManager::ResetForTests();
        MyInfoScreen::SetPageIndex(0);
    }
    void TearDown() override {
        PlayerInfoManager::ResetForTests();
        MyAvatarManager::ResetForTests();
        AvatarFrameManager::ResetForTests();
        MyInfoScreen::SetPageIndex(0);
        FrontTest::TearDown();
    }
    static MyInfoScreen* screen() {
        return dynamic_cast<MyInfoScreen*>(UIScreenController::GetScreenFromCache("MyInfoScreen"));
    }
    static MyInfoPage* page() {
        MyInfoScreen* s = screen();
        return s ? dynamic_cast<MyInfoPage*>(s->page(0)) : nullptr;
    }
    static std::string text(const char* path) {
        eng::Node* n = page() ? page()->node().findChild(path) : nullptr;
        ui::Label* l = n ? n->get<ui::Label>() : nullptr;
        return l ? l->text : "<missing " + std::string(path) + ">";
    }
    static eng::Node* part(const char* path) { return page() ? page()->node().findChild(path) : nullptr; }
    // The front screen, then the my-info screen with the server's record of the player id in.
    static void openOwnPage(Menus& m, const char* id) {
        m.openFront();
        PlayerInfo::Instance().corvalaUserId(id);
        UIScreenController::PushScreen("MyInfoScreen");
        m.frames(2);
        if (page()) PlayerInfoManager::Instance().Store(id, PlayerInfoData{});
        m.frames(4);
    }
};

TEST_F(MyInfoScreenTest, TheSavedProfileShowsAfterARestartOnceTheServersRecordArrives) {
    {
        PlayerInfo& p = PlayerInfo::Instance();
        p.playerNickName("跑酷小王");
        p.corvalaUserId("me7");
        p.Boards().OwnedAvatarFrame(0b0100);
        p.Boards().UsingAvatarFrame(3);
        MyAvatarManager::Instance().CurrentAvatar("kestrel");
        p.Save();
    }
    PlayerInfo::Reset();
    PlayerInfo::Instance().Load();
    MyAvatarManager::ResetForTests();

    testkit::HttpStub::Reply held{200, R"({"code":0,"data":{"grade":"8"}})"};
    held.hold = true;
    stub.route("/game/getUserInfo", held);
    Menus m(stub);
    m.openFront();
    UIScreenController::PushScreen("MyInfoScreen");
    m.frames(2);
    ASSERT_NE(page(), nullptr);
    EXPECT_FALSE(page()->mainViewShown()) << "the wait view until the record arrives";
    ASSERT_TRUE(stub.waitForRequests(2));
    EXPECT_EQ(stub.requestCount("/game/getUserInfo"), 1u);
    EXPECT_EQ(stub.requests().back().field("playerId"), "me7");
    stub.release();
    ASSERT_TRUE(m.pumpUntil([&] { return page()->mainViewShown(); }));

    EXPECT_EQ(text("MainView/UserInfo/NameLabel"), "跑酷小王");
    EXPECT_EQ(text("MainView/UserInfo/IdLabel"), "me7");
    eng::Node* avatar = part("MainView/UserInfo/Avatar/Avatar");
    ASSERT_NE(avatar, nullptr);
    EXPECT_EQ(avatar->get<ui::Sprite>()->spriteName, "kestrel");
    eng::Node* frame = part("MainView/UserInfo/Avatar/Frame");
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isActiveSelf());
    EXPECT_EQ(frame->get<ui::Sprite>()->spriteName, "AvatarFrame_3");

    // Back from the missions page: the same page, no second fetch (only a showing of the screen asks).
    screen()->ChangePage(MyInfoScreen::MissionsPageIndex);
    m.frames(2);
    EXPECT_FALSE(page()->node().isActiveSelf());
    screen()->ChangePage(0);
    m.frames(2);
    EXPECT_TRUE(page()->mainViewShown());
    EXPECT_EQ(stub.requestCount("/game/getUserInfo"), 1u);
}

TEST_F(MyInfoScreenTest, AStoredIndexOutsideThePagesOpensTheFirstAndTheFooterHasOneButtonEach) {
    stub.route("/game/getUserInfo", testkit::HttpStub::Reply{200, R"({"code":0,"data":{}})"});
    Menus m(stub);
    m.openFront();
    for (const int stored : {7, -1, 1}) {
        SCOPED_TRACE(stored);
        MyInfoScreen::SetPageIndex(stored);
        UIScreenController::PushScreen("MyInfoScreen");
        m.frames(2);
        ASSERT_NE(screen(), nullptr);
        const int expected = stored == 1 ? 1 : 0;
        EXPECT_EQ(MyInfoScreen::currentlySelectedPageIndex(), expected);
        ASSERT_NE(screen()->page(expected), nullptr);
        EXPECT_TRUE(screen()->page(expected)->node().isActiveSelf());
        ASSERT_NE(screen()->footerButton(1), nullptr);
        EXPECT_EQ(screen()->footerButton(2), nullptr) << "two pages, two page buttons";
        UIScreenController::PushScreen("FrontUI");
        m.frames(2);
    }
}

TEST_F(MyInfoScreenTest, APopupTakesTheModelsDownAndTheLastToCloseStandsThemUp) {
    Menus m(stub);
    m.engine.world().create("Models").add<UIModelController>();  // the menu scene's model maker
    openOwnPage(m, "me8");
    ASSERT_TRUE(page() && page()->mainViewShown());
    ASSERT_NE(page()->characterModel(), nullptr);
    const int models = page()->modelCount();
    EXPECT_GE(models, 1);

    EXPECT_TRUE(page()->avatarRedDot()->isActiveSelf()) << "never tapped";
    page()->OnClickAvatar();
    m.frames(3);
    EXPECT_EQ(UIScreenController::getTopPup(), "MyAvatarPopup");
    EXPECT_EQ(page()->characterModel(), nullptr) << "no model in front of a popup";
    EXPECT_EQ(page()->modelCount(), 0);
    EXPECT_FALSE(page()->avatarRedDot()->isActiveSelf());
    EXPECT_TRUE(MyInfoPage::HasClickAvatar());

    UIScreenController::ClosePopup();
    m.frames(4);
    ASSERT_NE(page()->characterModel(), nullptr);
    EXPECT_EQ(page()->modelCount(), models);

    // Leaving and coming back rebuilds them, and the red dot stays off.
    UIScreenController::PushScreen("FrontUI");
    m.frames(2);
    EXPECT_EQ(page()->modelCount(), 0);
    UIScreenController::PushScreen("MyInfoScreen");
    m.frames(2);
    PlayerInfoManager::Instance().Store("me8", PlayerInfoData{});
    m.frames(4);
    EXPECT_EQ(page()->modelCount(), models);
    EXPECT_FALSE(page()->avatarRedDot()->isActiveSelf());
}

// The rank row's marks each stand beside the label that names them: a player reads which trophy is this
// week's and which the best, which tier is this season's and which the best, not "None None".
TEST_F(MyInfoScreenTest, EachTrophyAndTierOfTheRankRowHasItsName) {
    Menus m(stub);
    openOwnPage(m, "me9");
    ASSERT_TRUE(page() && page()->mainViewShown());
    const struct {
        const char* label;
        const char* textId;
    } names[] = {{"WeekTrophyLabel", "UI_LAYOUT_PROFILE_THIS_WEEK"},
                 {"MaxTrophyLabel", "UI_LAYOUT_PROFILE_BEST"},
                 {"PvpSeasonLabel", "UI_LAYOUT_PROFILE_THIS_SEASON"},
                 {"PvpMaxLabel", "UI_LAYOUT_PROFILE_BEST"}};
    for (const auto& n : names) {
        SCOPED_TRACE(n.label);
        eng::Node* node = part((std::string("MainView/Rank/") + n.label).c_str());
        ui::Label* l = node ? node->get<ui::Label>() : nullptr;
        ASSERT_NE(l, nullptr);
        EXPECT_TRUE(node->isActiveInTree());
        EXPECT_EQ(l->textId, n.textId);
    }
}

// A tall screen (the 2D camera's width to height below 0.53) lifts the card and spreads its three
// containers; at 0.53 and wider every container keeps its layout place.
TEST_F(MyInfoScreenTest, ATallScreenMovesTheCardsContainers) {
    Menus m(stub);
    m.openFront();
    UIScreenController* c = UIScreenController::Instance();
    ASSERT_NE(c, nullptr);
    auto tpl = eng::Resources::loadTemplate("Prefabs/UI/MyInfo/MyInfoPage");
    ASSERT_TRUE(tpl);
    const int width = eng::Screen::width(), height = eng::Screen::height();
    // (screen width, height): 0.5, exactly 0.53, the landscape default
    const struct {
        int width, height;
        bool tall;
    } cases[] = {{540, 1080, true}, {530, 1000, false}, {1280, 720, false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.width);
        eng::Screen::setSize(k.width, k.height);
        eng::Node& made = m.engine.world().clone(*tpl, &c->node());
        m.frames(1);
        auto* p = made.get<MyInfoPage>();
        ASSERT_NE(p, nullptr);
        ASSERT_NE(p->userInfoContainer(), nullptr);
        ASSERT_NE(p->rankContainer(), nullptr);
        ASSERT_NE(p->usingContainer(), nullptr);
        const eng::Node* main = made.findChild("MainView");
        EXPECT_FLOAT_EQ(main->xform().localPosition().y, k.tall ? MyInfoPage::TallMainViewY : 0.0f);
        EXPECT_FLOAT_EQ(p->userInfoContainer()->xform().localPosition().y,
                        k.tall ? MyInfoPage::TallUserInfoY : 0.0f);
        EXPECT_FLOAT_EQ(p->rankContainer()->xform().localPosition().y, k.tall ? MyInfoPage::TallRankY : 0.0f);
        EXPECT_FLOAT_EQ(p->usingContainer()->xform().localPosition().y,
                        k.tall ? MyInfoPage::TallUsingY : 0.0f);
        EXPECT_FLOAT_EQ(main->xform().localScale().x, 0.88f) << "only heights move";
        m.engine.world().destroyNow(made);
    }
    eng::Screen::setSize(width, height);
}

// The own super-VIP marking follows the card's switch: a member's name turns red beside the badge, a
// player who is none gets the "not yet" badge picture, and with the switch off neither shows.
TEST_F(MyInfoScreenTest, TheSuperVipMarkingFollowsTheSwitch) {
    Menus m(stub);
    m.openFront();
    PlayerInfo::Instance().corvalaUserId("me10");
    const struct {
        int superVip;
        bool switchOn;
        bool badge;
        const char* sprite;  // empty: not checked
        bool red;
    } cases[] = {
        {1, true, true, "cjhy_003", true},
        {1, false, false, "", false},
        // the "not yet" picture, the badge left as it was (hidden by the case before)
        {0, true, false, "cjhy_003_001", false},
        {0, false, false, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.superVip) + (c.switchOn ? " on" : " off"));
        OnlineSettings::SetForTests({{"ShowSuperVIP", c.switchOn ? "true" : "false"}});
        PlayerInfo::Instance().DailyRecords().SuperVIP(c.superVip);
        UIScreenController::PushScreen("MyInfoScreen");
        m.frames(2);
        ASSERT_NE(page(), nullptr);
        PlayerInfoManager::Instance().Store("me10", PlayerInfoData{});
        m.frames(3);
        ASSERT_TRUE(page()->mainViewShown());
        eng::Node* badge = part("MainView/UserInfo/Vip");
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->isActiveSelf(), c.badge);
        if (*c.sprite) {
            EXPECT_EQ(badge->get<ui::Sprite>()->spriteName, c.sprite);
        }
        const eng::Color name = part("MainView/UserInfo/NameLabel")->get<ui::Label>()->color;
        EXPECT_EQ(name.r == profileui::SuperVipRed.r && name.g == profileui::SuperVipRed.g, c.red);
        UIScreenController::PushScreen("FrontUI");
        m.frames(2);
    }
    OnlineSettings::ResetForTests();
}

// The page's taps reach what the player has: the character and board popups show the player's current
// ones even when they were last opened for a limited offer, a worn treasure's cell shows its icon
// without its name and opens its information, an empty cell does nothing, and each tap is reported once.
TEST_F(MyInfoScreenTest, TheCharacterBoardAndWornTreasureTapsShowThePlayersOwn) {
    std::vector<std::string> reports;
    auto saved = AnalyticsHooks::current().simpleStr;
    AnalyticsHooks::current().simpleStr = [&](const std::string& type, const std::string& key,
                                              const std::string& value, const std::string&) {
        if (type == ToString(EventLogType::PlayerInfo)) reports.push_back(key + "=" + value);
    };
    Menus m(stub);
    m.openFront();
    PlayerInfo& p = PlayerInfo::Instance();
    p.corvalaUserId("me9");
    p.Collection().currentCharacter(Characters::CharacterType::fresh);
    p.Boards().currentHoverboard(Rovurirediz::BoardType::lowrider);
    const int cell = p.Treasures().CollectTreasure(1, 2);
    ASSERT_GE(cell, 0);
    p.Treasures().Weartreasure(cell, 0);
    LimitedCharacterPopup::CurrentShowType(LimitedCharacterPopup::ShowType::LimitCharacter);
    LimitedBoardPopup::CurrentShowType(LimitedBoardPopup::ShowType::LimitBoard);
    UIScreenController::PushScreen("MyInfoScreen");
    m.frames(2);
    ASSERT_NE(page(), nullptr);
    PlayerInfoManager::Instance().Store("me9", PlayerInfoData{});
    m.frames(4);
    ASSERT_TRUE(page()->mainViewShown());

    EXPECT_FALSE(part("MainView/Using/Treasures/Slot0/Name")->isActiveSelf()) << "the cell shows no label";
    eng::Node* icon = part("MainView/Using/Treasures/Slot0/Icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->isActiveSelf());
    EXPECT_EQ(icon->get<ui::Sprite>()->spriteName,
              TreasureMgr::Instance().GetTreasureConfigByKey(10002)->icon);
    EXPECT_FALSE(part("MainView/Using/Treasures/Slot1/Icon")->isActiveSelf());
    EXPECT_EQ(text("MainView/Using/TreasureCount"),
              Strings::Get("PLAYER_INFO_TREASURES_OWNED",
                           {"1", std::to_string(TreasureMgr::Instance().ChestProbs().size())}));

    const auto press = [&](const char* path) {
        eng::Node* n = part(path);
        ASSERT_NE(n, nullptr) << path;
        n->get<ui::Button>()->onClick();
        m.frames(3);
    };
    press("MainView/Using/Treasures/Slot1");
    EXPECT_EQ(UIScreenController::getTopPup(), "") << "an empty cell";
    press("MainView/Using/Treasures/Slot0");
    EXPECT_EQ(UIScreenController::getTopPup(), "TreasureInfoPopup");
    UIScreenController::ClosePopup();
    m.frames(3);

    press("MainView/Using/CharacterAnchor");
    ASSERT_EQ(UIScreenController::getTopPup(), "LimitedCharacterPopup");
    auto* character =
        dynamic_cast<LimitedCharacterPopup*>(UIScreenController::GetScreenFromCache("LimitedCharacterPopup"));
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->currentCharacter(), Characters::CharacterType::fresh);
    UIScreenController::ClosePopup();
    m.frames(3);
    press("MainView/Using/BoardAnchor");
    ASSERT_EQ(UIScreenController::getTopPup(), "LimitedBoardPopup");
    auto* board =
        dynamic_cast<LimitedBoardPopup*>(UIScreenController::GetScreenFromCache("LimitedBoardPopup"));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->currentBoard(), Rovurirediz::BoardType::lowrider);
    UIScreenController::ClosePopup();
    m.frames(3);
    AnalyticsHooks::current().simpleStr = saved;
    EXPECT_EQ(reports,
              (std::vector<std::string>{"ClickPlayerInfoTreasure=10002", "ClickPlayerInfoCharacter=fresh",
                                        "ClickPlayerInfoBoard=lowrider"}));
}

// The id is copied at most once per three seconds, each copy reported.
TEST_F(MyInfoScreenTest, CopyingTheIdIsReportedAndLockedForThreeSeconds) {
    testkit::EventReports reports(EventLogType::MyInfo);
    Menus m(stub);
    openOwnPage(m, "me4");
    ASSERT_NE(page(), nullptr);
    page()->CopyMyId();
    page()->CopyMyId();
    m.frames(60 * 3 + 10);
    page()->CopyMyId();
    EXPECT_EQ(reports.reports(), (std::vector<std::string>{"CopyButton=", "CopyButton="}));
}

}  // namespace
