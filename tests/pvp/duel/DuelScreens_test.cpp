// The duel's screens on the shipped layouts against a loopback stand-in: the entry screen's rows,
// paging on drag and its one-at-a-time offline retry, the replay of unsettled duels, its debug-log mark,
// the history popup's rows and its single subscription, and the hint and rule popups' texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "../../ui/framework/ShippedStrings.h"
#include "data/screen/HNotchSupport.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/net/Reach.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Sprite.h"
#include "framework/analytics/CDebugLog.h"
#include "framework/events/Layers.h"
#include "framework/text/ProfileClock.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPvp.h"
#include "pvp/duel/PVPEntryScreen.h"
#include "pvp/duel/PVPHintPopups.h"
#include "pvp/duel/PVPHistoryPopup.h"
#include "pvp/duel/PVPManager.h"
#include "pvp/duel/PVPRankItemHelper.h"
#include "pvp/duel/PVPResultScreen.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/offers/CustomizeTimeLabel.h"
#include "testkit/HttpStub.h"
#include "testkit/LogCapture.h"
#include "testkit/Lookups.h"
#include "testkit/ScrollTo.h"
#include "testkit/TempDir.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIButtonChangeScreen.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/Buttons.h"
#include "ui/framework/widgets/ScrollUtilities.h"
#include "ui/front/PackageGiftButtonHelper.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "velmor_source_dir.h"

namespace {

using testkit::HttpStub;

// Builds one ranking reply from consecutive indexes: rankingPage(30, 4) lists p30 to p33 with
// ranks 31 to 34 and trophies 170 down to 167. The signed-in user "me" stands outside the list
// with 12 trophies, so a screen shows one row more than count. A count of 0 gives an empty list
// that is still valid JSON.
std::string rankingPage(int from, int count) {
    std::string list;
    for (int i = from; i < from + count; ++i) {
        if (!list.empty()) list += ',';
        list += R"({"userid":"p)" + std::to_string(i) + R"(","rank":)" + std::to_string(i + 1) +
                R"(,"trophy":)" + std::to_string(200 - i) + R"(,"nick":"P)" + std::to_string(i) +
                R"(","role":"slick"})";
    }
    return R"({"code":0,"data":{"curMonth":6,"lastDay":9,"user":{"userId":"me","trophy":12},"list":[)" +
           list + "]}}";
}

// Gives each test a menu built by hand, with a stub server whose replies can be held back. The
// screens live in process-wide singletons, so SetUp and TearDown both reset them; a test that
// changes another static setting puts it back itself.
class DuelScreens : public ::testing::Test {
  protected:
    // The history and rule tests compare labels with Chinese words, so the language is fixed for
    // the whole fixture.
    const ShippedStringsIn texts{"chinese"};
    void SetUp() override {
        eng::Prefs::discard();
        PlayerInfo::Reset();
        PVPManager::ResetForTests();
        // The address is set before a screen can open, because opening the entry sends requests at
        // once.
        Globals::BaseUrlOverride = stub.url();
        PlayerInfo::Instance().corvalaUserId("me");
        eng::Application::resetForTests();
        eng::Application::setPlaying(true);  // the replay runs on the shared routine runner
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        playloop::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        UIScreenController::ResetForTests();
        eng::Node& menu = engine.world().create("MenuUI");
        menu.add<MessageCenter>();
        controller = &menu.add<UIScreenController>();
        controller->screenAnchor = &engine.world().create("ScreenAnchor", &menu);
        controller->popupAnchor = &engine.world().create("PopupAnchor", &menu);
        controller->backgroundAnchor = &engine.world().create("BackgroundAnchor", &menu);
        // An empty history is the default, so opening the entry finds no ended duel to replay.
        // Tests that need duels route this path again before they open a screen.
        stub.route("/pvp/pvpList", HttpStub::Reply{200, R"({"code":0,"data":[]})", "application/json"});
        engine.runFrame();
    }
    void TearDown() override {
        // Held replies are let go first and then given frames to arrive. Resetting the controller
        // before that would leave requests open while the objects waiting for them are taken down.
        stub.release();
        settle();
        UIScreenController::ResetForTests();
        eng::Resources::setContentRoot("");
        eng::Application::resetForTests();
        // The offline test sets the policy to Nowhere and may stop at a failed assertion, so the
        // policy is restored here and not only in that test.
        net::ReachPolicy::set(net::Reach::LoopbackOnly);
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        PVPEntryScreen::hasShow = false;
        PlayerInfo::Instance().corvalaUserId("");
        PVPManager::ResetForTests();
        PlayerInfo::Reset();
    }
    // Runs frames until the condition holds, checking before each one, so a condition already met
    // costs no frame. The limit is 6000 frames, which is 100 seconds of game time but at least 3
    // seconds of sleeping. The sleep matters because replies come over a real socket and need wall
    // time, not just frames. The last check covers what the final frame brought.
    bool pumpUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 6000; ++i) {
            if (done()) return true;
            engine.runFrame(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return done();
    }
    // Half a second of game time and at least 15 ms of real time. Tests use it before checking
    // that something did not happen, such as a second request, where there is no condition to wait
    // for.
    void settle() {
        for (int i = 0; i < 30; ++i) {
            engine.runFrame(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }
    // Opens the entry and gives it one frame. The pointer comes from the controller's cache, which
    // keeps the screen, so it must not be used after UIScreenController::ResetForTests. It is null
    // when the cached screen has another type.
    PVPEntryScreen* openEntry() {
        UIScreenController::PushScreen("PVPEntry");
        engine.runFrame(1.0 / 60);
        return dynamic_cast<PVPEntryScreen*>(UIScreenController::GetScreenFromCache("PVPEntry"));
    }
    // How far the top of a list's content lies below the top of its clip region (0 at the start).
    static float belowClipTop(const ui::Scroller& view) {
        const ui::Panel* p = ui::Panel::of(view.node());
        // The clip region holds its centre in y and its height in w, so its top is the centre plus
        // half the height. With centre 0 and height 400 the top is at 200; content reaching 150
        // gives 50, and content scrolled up past the top gives a negative number.
        return p->clipRegion.y + p->clipOffset().y + p->clipRegion.w / 2 - view.contentBounds().max().y;
    }
    static std::vector<std::string> rowNames(const PVPEntryScreen& s) {
        std::vector<std::string> names;
        const eng::Node& grid = s._grid->node();
        // Hidden children are skipped, so the names are those of the rows on show, in the grid's
        // order.
        for (int i = 0; i < grid.childCount(); ++i)
            if (grid.child(i)->isActiveSelf()) names.push_back(grid.child(i)->name());
        return names;
    }

    // Declared before the engine and the stub, so the data path is in place before either is built
    // and stays until both are gone.
    testkit::ScopedDataPath data;
    eng::Engine engine;
    HttpStub stub;
    UIScreenController* controller = nullptr;
};

TEST_F(DuelScreens, TheEntryShowsTheOwnRowFirstAndPagesUnlessPulledPastTheTopOneAtATime) {
    // Thirty players come back, which is enough for the screen to ask for another page later; with
    // 29 it does not. The own row is added in front, so 31 rows are named 000 to 030.
    stub.route("/pvp/rankList", HttpStub::Reply{200, rankingPage(0, 30), "application/json"});
    PVPEntryScreen* s = openEntry();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return s->rowCount() == 31; }));
    const std::vector<std::string> names = rowNames(*s);
    EXPECT_EQ(names.front(), "000");
    EXPECT_EQ(names.back(), "030");
    // The list is moved to its middle first, so that the check on its position after AddPVPData
    // can tell a return to the start from a list that never moved.
    testkit::ScrollListTo(*s->RankListView, 0.5f);
    s->AddPVPData();
    EXPECT_EQ(rowNames(*s), names) << "rebuilt from the manager's data";
    const ui::Panel& clip = *s->_scrollPanel;
    EXPECT_NEAR(s->RankListView->contentBounds().max().y,
                clip.clipRegion.y + clip.clipOffset().y + clip.clipRegion.w / 2, 0.01f)
        << "back at the list's start";
    const auto* own = s->_grid->node().child(0)->get<PVPRankItemHelper>();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->RankLabel->text, "    ") << "the own row shows no number";
    ASSERT_TRUE(own->characterUITexture && own->hoverboardUITexture);
    EXPECT_TRUE(own->characterUITexture->excludeFromBounds) << "the portraits are not measured";
    EXPECT_TRUE(own->hoverboardUITexture->excludeFromBounds);
    // The season number is the reply's curMonth.
    EXPECT_EQ(PVPManager::Instance().SeasonId, 6);
    EXPECT_TRUE(s->Info_SeasonLabel->node().isActiveInTree());
    // Still one request: AddPVPData rebuilt the rows without asking the server again.
    ASSERT_EQ(stub.requestCount("/pvp/rankList"), 1u);
    for (const auto& r : stub.requests()) {
        if (r.path == "/pvp/rankList") {
            EXPECT_EQ(r.field("limit"), "29");
        }
    }

    // The next page: offset 30, limit 34; a second drag meanwhile asks nothing.
    HttpStub::Reply page{200, rankingPage(30, 4), "application/json"};
    // Holding the reply keeps the page request open, so the second drag below really falls while
    // the first page load is running.
    page.hold = true;
    stub.route("/pvp/rankList", page);
    s->RankListView->moveRelative({0, -200, 0});  // pulled down past its top
    // Makes sure the list is out of its bounds before the drag ends; otherwise the next check
    // would test an ordinary drag.
    ASSERT_GE(s->RankListView->constrainOffset().y, 0.1f);
    s->OnDragFinished();
    settle();
    EXPECT_EQ(stub.requestCount("/pvp/rankList"), 1u) << "a drag that ends pulled past the top";
    testkit::ScrollListTo(*s->RankListView, 0.5f);  // rows above and below the view
    // The bottom of the list is out of view here, so paging is shown not to depend on reaching the
    // end of the list.
    ASSERT_FALSE(s->RankListView->bottomEdgeInView());
    s->OnDragFinished();
    s->OnDragFinished();
    // The ranking accounts for two of these three requests; the wait also counts other paths, such
    // as the history's. The settle after it gives a wrong third ranking request time to show up.
    ASSERT_TRUE(stub.waitForRequests(3));
    settle();
    EXPECT_EQ(stub.requestCount("/pvp/rankList"), 2u);
    EXPECT_TRUE(s->loadingMore());
    HttpStub::Request next;
    // Each match overwrites the last one, so the loop ends with the newest ranking request, the
    // one for the second page.
    for (const auto& r : stub.requests())
        if (r.path == "/pvp/rankList") next = r;
    EXPECT_EQ(next.field("offset"), "30");
    EXPECT_EQ(next.field("limit"), "34");
    stub.release();
    ASSERT_TRUE(pumpUntil([&] { return !s->loadingMore(); }));
    // The 31 rows stay and the four new ones are added behind them. Row names repeat from here on,
    // so a row cannot be found by its name alone.
    EXPECT_EQ(s->rowCount(), 35);
    const std::vector<std::string> after = rowNames(*s);
    EXPECT_EQ(after.back(), "003") << "a page's rows are named from 000 again";
}

// The season's collect button, in the award panel the screen keeps hidden, asks for the final prize.
TEST_F(DuelScreens, TheCollectButtonAsksForTheFinalPrize) {
    // Three players and the own row make the four rows waited for below. The prize request must
    // not change that number.
    stub.route("/pvp/rankList", HttpStub::Reply{200, rankingPage(0, 3), "application/json"});
    stub.route("/pvp/updateTrophy", HttpStub::Reply{200, R"({"code":0})", "application/json"});
    PVPEntryScreen* s = openEntry();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return s->rowCount() == 4; }));
    ASSERT_NE(s->AwardObj, nullptr);
    EXPECT_FALSE(s->AwardObj->isActiveSelf());
    eng::Node* collect = s->AwardObj->findChild("Collect");
    ASSERT_NE(collect, nullptr);
    ASSERT_NE(collect->get<ui::Button>(), nullptr);
    // Declared before the subscription that writes to it, so the subscription ends first when the
    // test leaves.
    std::vector<int> told;
    auto heard = PVPManager::Instance().eventCollectFinalPrizeCallback.subscribeScoped(
        [&](int code) { told.push_back(code); });
    // The handler is called directly, because the panel around the button is hidden and a real tap
    // could not reach it.
    collect->get<ui::Button>()->onClick();
    ASSERT_TRUE(pumpUntil([&] { return !told.empty(); }));
    EXPECT_EQ(stub.requestCount("/pvp/updateTrophy"), 1u);
    // The callback is told the code of the reply, here 0, and is told it once.
    EXPECT_EQ(told, std::vector<int>{0});
    EXPECT_EQ(s->rowCount(), 4) << "the refresh keeps the ranking";
    EXPECT_FALSE(s->AwardObj->isActiveSelf());
}

TEST_F(DuelScreens, ASuperVipRowIsMarkedOnlyWhereSuperVipIsShown) {
    const struct {
        const char* name;
        bool shownHere;  // the super VIP switch
        int superVip;    // the ranked player's state
        bool marked;
    } cases[] = {
        {"a super VIP where it is shown", true, 1, true},
        {"a super VIP where it is not shown", false, 1, false},
        {"a player without it", true, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OnlineSettings::SetForTests({{"ShowSuperVIP", c.shownHere ? "true" : "false"}});
        eng::Node& row = engine.world().create("Row");
        auto& helper = row.add<PVPRankItemHelper>();
        // The row is made without a layout, with just these two widgets attached.
        helper.vipSprite = &engine.world().create("Vip", &row).add<ui::Sprite>();
        helper.NickNameLabel = &engine.world().create("Nick", &row).add<ui::Label>();
        PVPPlayerData ranked;
        ranked.Rank = 3;
        ranked.Nick = "V";
        ranked.SuperVIP = c.superVip;
        helper.Init(ranked, false, eng::Color::white(), false);
        EXPECT_EQ(helper.vipSprite->node().isActiveSelf(), c.marked);
        engine.world().destroy(row);
    }
    // The switch is a static setting that TearDown does not touch, so it is cleared here.
    OnlineSettings::SetForTests({});
}

// A row's frame is the avatar frame of its id: the own row's from its level, another's its frame class;
// an id without a frame hides the picture.
TEST_F(DuelScreens, ARowShowsTheAvatarFrameOfItsFrameId) {
    const struct {
        const char* name;
        bool own;
        int cups, trophyRank;
        const char* frame;  // empty: hidden
    } cases[] = {
        {"another row of frame class 2", false, 0, 2, "AvatarFrame_2"},
        {"another row of a class without a frame", false, 0, 6, ""},
        {"the own row at master level", true, 50, 0, "AvatarFrame_4"},
        {"the own row at rookie level", true, 1, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Node& row = engine.world().create("Row");
        auto& helper = row.add<PVPRankItemHelper>();
        helper.rewardTex = &engine.world().create("Frame", &row).add<ui::Sprite>();
        PVPPlayerData other;
        // Both branches are objects of the same type, so this binds to the manager's own record
        // and not to a copy. Init gets the same flags for either kind of row, so the data passed
        // is what tells the own row from another. The own cases write into that record, which
        // TearDown resets.
        PVPPlayerData& ranked = c.own ? PVPManager::Instance().MyPlayerData : other;
        ranked.Rank = 0;
        ranked.AmountOfCups = c.cups;
        ranked.TrophyRank = c.trophyRank;
        helper.Init(ranked, false, eng::Color::white(), false);
        // An empty frame name starts with the terminating zero, so this expects the picture to be
        // hidden in those cases.
        EXPECT_EQ(helper.rewardTex->node().isActiveSelf(), *c.frame != 0);
        if (*c.frame) {
            EXPECT_EQ(helper.rewardTex->spriteName, c.frame);
        }
        engine.world().destroy(row);
    }
}

TEST_F(DuelScreens, AShortRankingNeverPagesAndAnEmptyOneShowsNoRow) {
    // One player fewer than in the paging test: 29 players give 30 rows, and the end of a drag
    // then asks for nothing more.
    stub.route("/pvp/rankList", HttpStub::Reply{200, rankingPage(0, 29), "application/json"});
    PVPEntryScreen* s = openEntry();
    ASSERT_TRUE(pumpUntil([&] { return s->rowCount() == 30; }));
    s->OnDragFinished();
    settle();
    EXPECT_EQ(stub.requestCount("/pvp/rankList"), 1u);
    // The rows are built from the manager's list, so emptying it and refreshing shows what the
    // screen does without ranking data.
    PVPManager::Instance().ListPlayerData.clear();
    s->RefreshUI(false);
    EXPECT_EQ(s->rowCount(), 0) << "not even the own row";
}

TEST_F(DuelScreens, ANotchRaisesTheListsBottomOnceAndLiftsTheFooter) {
    constexpr float kLayoutListHeight = 400;  // the clip height of the shipped layout's ranking
    // Set before the screen opens, because the screen moves its parts while it initialises.
    HNotchSupport::SetForTests(true);
    PVPEntryScreen* s = openEntry();
    ASSERT_NE(s, nullptr);
    s->Init();  // a second initialisation moves nothing more
    // Taking the offset off a second time would leave 400 minus twice the offset. The footer is
    // likewise expected at the offset itself, not at a sum.
    EXPECT_FLOAT_EQ(s->_scrollPanel->clipRegion.w, kLayoutListHeight - HNotchSupport::OFFSET_BOTTOM);
    EXPECT_FLOAT_EQ(s->Footer_Home->xform().localPosition().y, HNotchSupport::OFFSET_BOTTOM);
    HNotchSupport::ResetForTests();
}

TEST_F(DuelScreens, TheGiftButtonTakesTurnsWithThisScreensPackagesLightestFirst) {
    const auto package = [](const char* name, int weight, int screen) {
        CustomizationDataStruct d;
        d.name = name;
        d.packageType = 0;
        d.version_num = 1;
        d.price = 8;
        d.weight = weight;
        // The offer runs from an hour ago to an hour from now, so it is open during the test and
        // can be closed by moving its end into the past.
        d.activityStartTime = ProfileClock::NowLocal() - Tovrik::TimeSpan::FromHours(1);
        d.activityEndTime = ProfileClock::NowLocal() + Tovrik::TimeSpan::FromHours(1);
        d.popScreen = std::make_shared<std::vector<int>>(std::vector<int>{screen});
        return d;
    };
    CustomizationDataManager::ResetForTests();
    // The heavy package stands first, so showing the light one needs sorting. The one for another
    // screen has the lowest weight of all, so it would come first if the screen did not filter by
    // popScreen.
    CustomizationDataManager::mData = {package("heavy", 2, PVPEntryScreen::kGiftButtonScreen),
                                       package("light", 1, PVPEntryScreen::kGiftButtonScreen),
                                       package("elsewhere", 0, 4)};
    PVPEntryScreen* s = openEntry();
    ASSERT_NE(s, nullptr);
    const auto shown = [&] { return s->m_pvpGiftButton->GetData().name; };
    EXPECT_EQ(shown(), "light");
    ASSERT_NE(s->m_pvpGiftButton->TimeDecLabel, nullptr);
    EXPECT_FALSE(s->m_pvpGiftButton->TimeDecLabel->data()) << "the duel entry's button runs no countdown";
    EXPECT_TRUE(s->m_rightButton_gift->isActiveSelf());
    EXPECT_FALSE(s->m_rightButton_normal->isActiveSelf());
    s->Show();
    EXPECT_EQ(shown(), "heavy") << "each showing offers the next package";

    // A package that may no longer be offered leaves the turns; a new one does not join them.
    s->giftPackagesForTests().front().activityEndTime =
        ProfileClock::NowLocal() - Tovrik::TimeSpan::FromHours(1);
    // With weight 0 this package would sort first if Show read the shared data again. It does not
    // appear, so the list taken when the screen opened is the one in use.
    CustomizationDataManager::mData.push_back(package("late", 0, PVPEntryScreen::kGiftButtonScreen));
    s->Show();
    EXPECT_EQ(shown(), "heavy");
    // "light" has been dropped, so the front is now "heavy", the last package. Expiring it leaves
    // the list empty.
    s->giftPackagesForTests().front().activityEndTime =
        ProfileClock::NowLocal() - Tovrik::TimeSpan::FromHours(1);
    s->Show();
    EXPECT_TRUE(s->m_rightButton_normal->isActiveSelf()) << "no package left: the gift offers' button";
    EXPECT_FALSE(s->m_rightButton_gift->isActiveSelf());
    CustomizationDataManager::ResetForTests();
}

// The cup slots of a lower tier: the level's cups from the normal atlas, the ones won inside the level
// from the menu atlas.
TEST_F(DuelScreens, TheCupSlotsSwitchToTheMenuAtlasForTheCupsWon) {
    PVPEntryScreen* s = openEntry();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->NormalAtlas && s->MenuAtlas);
    PVPPlayerData& me = PVPManager::Instance().MyPlayerData;
    int won = 0, cups = 0;
    // Looks for a cup total below the top tier with some but not all of the level's cups won. In a
    // level of three cups, one or two won will do, while none or three would leave just one kind
    // of slot to look at. The limit ends the search if the level table has no such total, and the
    // assertion after it reports that.
    for (; cups < 500; ++cups) {
        const PvpLevelConfig& level = PVPManager::GetPvpLevelFromCup(cups, me.Rank);
        won = PVPManager::GetCupForThisLevel(cups, me.Rank);
        if (level.Rank < PvpLevelConfig::Rank_WangZhe && won > 0 && won < level.Cup) break;
    }
    ASSERT_LT(cups, 500);
    me.AmountOfCups = cups;
    const auto menu = ui::Atlas::load("UI/Atlases/Profile");
    ASSERT_TRUE(menu);
    // The screen is given an atlas the test holds itself, so the slot's atlas can be compared by
    // pointer.
    s->MenuAtlas = menu;
    s->RefreshUI(false);
    const ui::Sprite* first = s->LevelCupSpriteArray.at(0);
    // Slots count from 0, so the won cups fill slots 0 to won - 1 and this is the first slot not
    // won. With one cup won, slot 0 is from the menu atlas and slot 1 from the normal one. The
    // search made sure that won is below level.Cup, so the slot belongs to the level.
    const ui::Sprite* last = s->LevelCupSpriteArray.at(static_cast<std::size_t>(won));
    EXPECT_EQ(first->atlas, menu);
    EXPECT_EQ(first->spriteName, "cup");
    EXPECT_EQ(last->atlas, s->NormalAtlas);
    EXPECT_EQ(last->spriteName, "Icon_TrophyCup_272");
    EXPECT_TRUE(last->node().isActiveSelf());
}

TEST_F(DuelScreens, OfflineTheScreenRetriesOnceAtATime) {
    // Set before the screen opens, so that its first load already fails and it shows the offline
    // state.
    net::ReachPolicy::set(net::Reach::Nowhere);
    PVPEntryScreen* s = openEntry();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->NoNetWorkObj->isActiveSelf());
    EXPECT_FALSE(s->Footer_Fight->isActiveSelf());
    // The footer lays its buttons by their outlines' widths: 160 and 200 wide, 5 apart.
    EXPECT_FLOAT_EQ(s->Footer_Item->xform().localPosition().x, 80 + 5 + 100);
    // The control shows the try-again look; its tap shows the spinner and retries.
    auto* control = s->NoNetWorkObj->findInTree<PvpEntryOfflineStateHelper>(true);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->state(), PvpEntryOfflineStateHelper::OfflineState::TryAgain);
    ASSERT_NE(control->_offlineOverlay, nullptr);
    EXPECT_TRUE(control->_offlineOverlay->node().isActiveSelf());
    EXPECT_EQ(control->_offlineOverlay->width, 278);
    EXPECT_FALSE(control->_spinner->node().isActiveSelf());
    // The network is back before the tap, so the retry can reach the stub. The ranking reply is
    // held to keep the control in its loading state for the second tap.
    net::ReachPolicy::set(net::Reach::LoopbackOnly);
    HttpStub::Reply held{200, rankingPage(0, 3), "application/json"};
    held.hold = true;
    stub.route("/pvp/rankList", held);
    const std::size_t before = stub.requestCount("/pvp/rankList");
    // The retry downloads the activity list (the season comes with it), then asks for the ranking.
    auto* button = control->node().get<ui::Button>();
    auto* look = control->node().get<UIButtonOverlayOff>();
    ASSERT_TRUE(button && look);
    EXPECT_TRUE(look->enabled()) << "the press look is on while it waits for a tap";
    // A tap reaches the button as the event system delivers it: to an active, enabled script.
    auto tap = [&] {
        if (button->isActiveAndEnabled()) button->onClick();
    };
    testkit::LogCapture log;
    tap();
    EXPECT_EQ(control->state(), PvpEntryOfflineStateHelper::OfflineState::Loading);
    EXPECT_TRUE(control->_spinner->node().isActiveSelf());
    EXPECT_FALSE(control->_offlineOverlay->node().isActiveSelf());
    EXPECT_FALSE(look->enabled()) << "no press look while it loads";
    // A second tap while loading is heard and ignored by the screen.
    tap();
    // Two lines show that the second tap did reach the screen's handler. Without this, the single
    // request counted below could just mean that the tap was lost.
    EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                            [](const testkit::LogCapture::Line& l) { return l.text == "OnOfflineClick"; }),
              2);
    // The ranking is asked for after the activity list has come, so at this point the retry has
    // passed its first step. The frames that follow give a second retry time to show.
    ASSERT_TRUE(pumpUntil([&] { return stub.requestCount("/pvp/rankList") == before + 1; }));
    settle();
    EXPECT_EQ(stub.requestCount("/game/getnewactivity"), 1u) << "one retry at a time";
    EXPECT_EQ(stub.requestCount("/pvp/rankList"), before + 1);
    stub.release();
    ASSERT_TRUE(pumpUntil([&] { return s->rowCount() == 4; }));
    EXPECT_FALSE(s->NoNetWorkObj->isActiveSelf());
}

// The entry screen asks for the history and the ranking together; whichever reply comes last finds the
// ended duel and replays it, once.
TEST_F(DuelScreens, EndedUnsettledDuelsAreReplayedOnceAndLeaveTheProfile) {
    // Each pass holds one of the two replies, so both orders of arrival are tested on purpose and
    // not left to chance.
    for (const bool historyLast : {false, true}) {
        SCOPED_TRACE(historyLast ? "the history comes last" : "the ranking comes last");
        PlayerInfoPvp& pvp = PlayerInfo::Instance().Pvp();
        pvp.AddToPvpNotPayList("d1", 10, 5, 10, 5);
        pvp.AddToPvpNotPayList("d2", 10, 5, 10, 5);
        // In d1 both sides have ended, 50 against 40, so it can be shown. In d2 the opponent has
        // not ended, so it must stay in the profile.
        HttpStub::Reply history{
            200,
            R"({"code":0,"data":[)"
            R"({"pvpId":"d1","fromId":"me","fromScore":50,"fromEnd":1,"toId":"op","toNick":"R",)"
            R"("toScore":40,"toEnd":1},)"
            R"({"pvpId":"d2","fromId":"me","fromScore":5,"fromEnd":1,"toId":"op","toEnd":0}]})",
            "application/json"};
        HttpStub::Reply ranking{200, rankingPage(0, 2), "application/json"};
        (historyLast ? history : ranking).hold = true;
        stub.route("/pvp/pvpList", history);
        stub.route("/pvp/rankList", ranking);
        PVPEntryScreen* s = openEntry();
        EXPECT_EQ(PVPManager::Instance().eventGetRecordListCallback.count(), 0)
            << "the screen drops the history's handlers and adds none";
        // Waits for the reply that was not held: the rows when the history is late, the two
        // records when the ranking is late.
        ASSERT_TRUE(pumpUntil([&] {
            return historyLast ? s->rowCount() > 0 : PVPManager::Instance().ListRecordData.size() == 2;
        }));
        settle();
        EXPECT_NE(UIScreenController::GetTopScreenName(), "PVPResultScreen2") << "not before both came";
        EXPECT_EQ(pvp.pvpNotPayList().size(), 2u);
        stub.release();
        if (historyLast) {
            // The showing does not wait for the history: the duels wait for the next look at them.
            ASSERT_TRUE(pumpUntil([] { return PVPManager::Instance().ListRecordData.size() == 2; }));
            settle();
            EXPECT_NE(UIScreenController::GetTopScreenName(), "PVPResultScreen2");
            EXPECT_EQ(pvp.pvpNotPayList().size(), 2u) << "kept in the profile";
            // Pressing the fight button makes the screen look at the unsettled duels again, and
            // this time the history is there.
            s->OnButtonFight();
        }
        ASSERT_TRUE(pumpUntil([] { return UIScreenController::GetTopScreenName() == "PVPResultScreen2"; }));
        // The result screen's values are static and come from d1. The user is its "from" side, so
        // the own score is fromScore and the name is toNick.
        EXPECT_EQ(PVPResultScreen2::competitorName, "R");
        EXPECT_EQ(PVPResultScreen2::myScore, 50);
        ASSERT_EQ(pvp.pvpNotPayList().size(), 1u) << "a duel the opponent has not ended stays unsettled";
        EXPECT_EQ(pvp.pvpNotPayList()[0].id, "d2");
        // Nothing is left to show: d1 has left the profile's list and d2 is not ended.
        EXPECT_TRUE(s->CheckNeedShowResult(true).empty()) << "never shown twice";
        // The next order starts from a fresh screen stack and history.
        stub.rearm();
        UIScreenController::ResetForTests();
        PVPManager::ResetForTests();
        // d2 is still in the profile, which the manager's reset does not clear. Left there, it
        // would upset the next pass, which expects exactly two unsettled duels.
        pvp.RemovePvpNotPayList(pvp.pvpNotPayList()[0]);
        settle();
    }
}

TEST_F(DuelScreens, TheEntryMarksTheDebugLogOnlyWhenItMayOfferPopups) {
    CDebugLog::SetSwitch([] { return true; });
    stub.route("/pvp/rankList", HttpStub::Reply{200, rankingPage(0, 2), "application/json"});
    PlayerInfoPvp& pvp = PlayerInfo::Instance().Pvp();
    // The pass without a duel comes first, because the duel added in the second stays in the
    // profile until the end of the test.
    for (const bool unsettled : {false, true}) {
        SCOPED_TRACE(unsettled ? "an unsettled duel" : "no unsettled duel");
        // The flag is static and outlives the screen, so each pass sets it afresh instead of
        // relying on what the last opening left.
        PVPEntryScreen::showPopup = true;
        if (unsettled) pvp.AddToPvpNotPayList("d7", 10, 5, 10, 5);
        // Made anew in each pass, so a mark written in the first cannot be counted in the second.
        testkit::LogCapture log;
        ASSERT_NE(openEntry(), nullptr);
        EXPECT_EQ(log.has(eng::LogLevel::Info, std::string(CDebugLog::DEFAULT_MSG) + "-------------"),
                  !unsettled);
        EXPECT_EQ(log.count(eng::LogLevel::Error), 0);
        // Drops the cached screen, so the next pass opens a new one.
        UIScreenController::ResetForTests();
        settle();
    }
    pvp.RemovePvpNotPayList(pvp.pvpNotPayList()[0]);
    PVPEntryScreen::showPopup = true;
    CDebugLog::SetSwitch(nullptr);
}

TEST_F(DuelScreens, TheHistoryShowsEachDuelAndHoldsOneSubscription) {
    // Replaces the fixture's empty history with one draw, 50 against 50, and two duels the
    // opponent has not ended.
    stub.route(
        "/pvp/pvpList",
        HttpStub::Reply{200,
                        R"({"code":0,"data":[)"
                        R"({"pvpId":"d1","fromId":"me","fromScore":50,"fromEnd":1,"toId":"op","toNick":"R",)"
                        R"("toScore":50,"toEnd":1},)"
                        R"({"pvpId":"d2","fromId":"me","fromScore":5,"fromEnd":1,"toId":"op","toEnd":0},)"
                        R"({"pvpId":"d3","fromId":"me","fromScore":9,"fromEnd":1,"toId":"op","toEnd":0}]})",
                        "application/json"});
    UIScreenController::PushPopup("PVPHistoryPopup");
    engine.runFrame(1.0 / 60);
    auto* h = dynamic_cast<PVPHistoryPopup*>(UIScreenController::GetScreenFromCache("PVPHistoryPopup"));
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(h->subscribed());
    EXPECT_EQ(PVPManager::Instance().eventGetRecordListCallback.count(), 1);
    // Read before the list is scrolled, since scrolling changes the clip offset that the grid's
    // position is compared with.
    const float clipY = h->_scrollPanel->clipRegion.y + h->_scrollPanel->clipOffset().y;
    ASSERT_TRUE(pumpUntil([&] { return ActiveListRows(h->_grid->node()) == 3; }));
    // Whole-number division gives 1 for three rows, so the grid sits 32 above the clip's centre
    // and not 48.
    EXPECT_FLOAT_EQ(h->_grid->node().xform().localPosition().y, clipY + 32)
        << "three rows: 3 div 2 rows of 32";
    // A list scrolled away on one visit starts at its top on the next.
    h->RankListView->moveRelative({0, 90, 0});
    UIScreenController::CloseTopPopup();
    UIScreenController::PushPopup("PVPHistoryPopup");
    settle();
    EXPECT_NEAR(belowClipTop(*h->RankListView), 0, 0.01);
    // The rows follow the order of the reply: child 0 is the draw d1 and child 1 the open duel d2,
    // which is also the row without a background.
    const auto* draw = h->_grid->node().child(0)->get<PVPHistoryItemHelper>();
    const auto* open = h->_grid->node().child(1)->get<PVPHistoryItemHelper>();
    ASSERT_TRUE(draw && open);
    EXPECT_EQ(draw->MyResultLabel->text, "平局");
    EXPECT_EQ(draw->MyResultLabel->effect, ui::TextEffect::Outline);
    // An open duel has no result yet, so its result label is hidden and the opponent's score gives
    // way to a text saying it is being settled.
    EXPECT_FALSE(open->MyResultLabel->node().isActiveSelf());
    EXPECT_EQ(open->OtherScoreLabel->text, "结算中");
    EXPECT_EQ(open->OtherRoleSprite->spriteName, "slick") << "no avatar address shows the default";
    EXPECT_FLOAT_EQ(open->BGSprite->color.a, 0.0f) << "every second row has no background";
    UIScreenController::CloseTopPopup();
    engine.runFrame(1.0 / 60);
    // The closed popup stays in the controller's cache, so the pointer still works. Its handler
    // has to go all the same, or the manager would keep calling a popup that is not on show.
    EXPECT_FALSE(h->subscribed());
    EXPECT_EQ(PVPManager::Instance().eventGetRecordListCallback.count(), 0);
}

TEST_F(DuelScreens, HintsAndRulesShowTheirTexts) {
    UIScreenController::PushPopup("TryPvpTipPopup");
    engine.runFrame(1.0 / 60);
    auto* tip = dynamic_cast<TryPvpTipPopup*>(UIScreenController::GetScreenFromCache("TryPvpTipPopup"));
    ASSERT_NE(tip, nullptr);
    // The number depends on the profile, so the test looks for it inside the text instead of
    // comparing the whole sentence.
    EXPECT_NE(tip->labelContent->text.find(std::to_string(TryPvpTipPopup::MissingRuns())), std::string::npos);
    UIScreenController::CloseTopPopup();
    UIScreenController::PushPopup("PVPRulePopup3");
    for (int i = 0; i < 3; ++i) engine.runFrame(1.0 / 60);
    // The popup pushed under this name is an object of the class PVPRulePopup2.
    auto* rules = dynamic_cast<PVPRulePopup2*>(UIScreenController::GetScreenFromCache("PVPRulePopup3"));
    ASSERT_NE(rules, nullptr);
    ASSERT_EQ(rules->m_names.size(), 7u);
    EXPECT_EQ(rules->m_names[0]->text, "新手");
    EXPECT_EQ(rules->m_names[5]->text, "王者");
    EXPECT_EQ(rules->m_names[6]->text, "疾行王者");
    rules->OnClickSure();
    // The confirmation is stored in the profile, not in the popup, so it lasts after the popup has
    // closed.
    EXPECT_TRUE(PlayerInfo::Instance().Pvp().ShowPvpRulePopup());
    UIScreenController::PushPopup("PVPEnterHintPopup");
    engine.runFrame(1.0 / 60);
    auto* hint =
        dynamic_cast<PVPEnterHintPopup*>(UIScreenController::GetScreenFromCache("PVPEnterHintPopup"));
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->labelDescription->text, Strings::Get(std::string_view("PVP_HINT_1")));
    // Guards the check above, which would also pass if both texts were empty.
    EXPECT_FALSE(hint->labelDescription->text.empty());
    UIScreenController::CloseTopPopup();

    // The rule text is the season's as the server sent it, and the text starts at its top each time.
    PVPManager::Instance().RuleText = "";
    UIScreenController::PushPopup("PVPRulePopup");
    engine.runFrame(1.0 / 60);
    auto* rule = dynamic_cast<PVPRulePopup*>(UIScreenController::GetScreenFromCache("PVPRulePopup"));
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->RuleLabel->text, "");
    UIScreenController::CloseTopPopup();
    PVPManager::Instance().RuleText = std::string(400, 'x');
    UIScreenController::PushPopup("PVPRulePopup");
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(rule->RuleLabel->text, std::string(400, 'x'));
    // Moves the text away from its top, so that the reopened popup has a position to put right.
    rule->scrollView_->moveRelative({0, 120, 0});
    UIScreenController::CloseTopPopup();
    UIScreenController::PushPopup("PVPRulePopup");
    settle();
    EXPECT_NEAR(belowClipTop(*rule->scrollView_), 0, 0.01);
    UIScreenController::CloseTopPopup();

    // The arrow's flag: once shown, never again.
    EXPECT_FALSE(PVPButtonHelper::hasShowArrow());
    PVPButtonHelper::hasShowArrow(true);
    // Reading the preferences back shows that the flag was stored and not just kept in memory.
    // SetUp discards them, which is why the flag is false at first.
    eng::Prefs::reload();
    EXPECT_TRUE(PVPButtonHelper::hasShowArrow());
}

}  // namespace
