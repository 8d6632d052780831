// The challenge ranking's screens on the shipped layouts against a loopback stand-in: the ranking
// screen's rows, centring, switch and paging, its offline layout and retry, collection over reward
// types and kinds, the prize-contact loop, and the game-over challenge list.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <thread>

#include "data/screen/HNotchSupport.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/net/Reach.h"
#include "engine/net/WebTransfer.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Anchor.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Widget.h"
#include "events/lottery/LotteryManager.h"
#include "framework/events/Layers.h"
#include "meta/profile/PlayerInfo.h"
#include "online/leaderboards/ChallengeManager.h"
#include "online/leaderboards/ChallengePopups.h"
#include "online/leaderboards/ChallengeRankHelper.h"
#include "online/leaderboards/GameOverChallengeHandler.h"
#include "online/leaderboards/RealRankBlocks.h"
#include "online/leaderboards/RealRankPopup.h"
#include "online/leaderboards/RealRankScreen.h"
#include "online/leaderboards/TopRunRewards.h"
#include "online/leaderboards/Tournament.h"
#include "online/social/SocialManager.h"
#include "shop/vip/VIPManager.h"
#include "testkit/HttpStub.h"
#include "testkit/Lookups.h"
#include "testkit/MenuScene.h"
#include "testkit/ScrollTo.h"
#include "testkit/TempDir.h"
#include "testkit/VideoAds.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIButtonChangeScreen.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/Buttons.h"
#include "ui/framework/widgets/GlobalColors.h"
#include "ui/ingame/GameOverScreen.h"
#include "ui/ingame/GameOverTabHelper.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "ui/wardrobe/UIModelController.h"
#include "velmor_source_dir.h"

namespace {

using testkit::HttpStub;
using Json = MyJsonData::Json;
using State = ChallengeManager::CHALLENGE_ACTIVITY_STATE;

// Ranks from..to; the player "me" holds `own`.
Json page(int from, int to, int own, bool around = false) {
    Json list = Json::array();
    for (int r = from; r <= to; ++r)
        list.push_back(Json{{"userid", r == own ? "me" : "p" + std::to_string(r)},
                            {"rank", r},
                            {"nick", "P" + std::to_string(r)},
                            {"score", 1000 - r}});
    Json data{{"ranktype", 1}, {"currank", own}, {"curscore", 10}};
    data[around ? "beforerank" : "ranklist"] = std::move(list);
    if (around) data["ranklist"] = Json::array();
    return data;
}

class ChallengeScreens : public ::testing::Test {
  protected:
    testkit::ScopedDataPath data;
    eng::Engine engine;
    HttpStub stub;
    UIScreenController* controller = nullptr;
    ChallengeManager& m = ChallengeManager::Instance();

    void SetUp() override {
        eng::Prefs::discard();
        PlayerInfo::Reset();
        m.ResetForTests();
        RewardManager::ResetForTests();
        LotteryManager::Instance().award.clear();
        Globals::BaseUrlOverride = stub.url();
        PlayerInfo::Instance().corvalaUserId("me");
        PlayerInfo::Instance().playerNickName("Runner");
        eng::Application::resetForTests();
        eng::Application::setPlaying(true);
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        playloop::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        UIScreenController::ResetForTests();
        controller = &testkit::MakeMenuScene(engine);
    }
    void TearDown() override {
        stub.release();
        settle();
        UIScreenController::ResetForTests();
        eng::Resources::setContentRoot("");
        eng::Application::resetForTests();
        net::ReachPolicy::set(net::Reach::LoopbackOnly);
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        m.ResetForTests();
        RewardManager::ResetForTests();
        LotteryManager::Instance().award.clear();
        PlayerInfo::Reset();
    }
    void settle() {
        for (int quiet = 0, i = 0; quiet < 5 && i < 6000; ++i) {
            quiet = net::WebTransfer::inFlight() > 0 ? 0 : quiet + 1;
            engine.runFrame(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }
    // A challenge month as the server's replies would have brought it.
    void month(int own, int topCount) {
        ChallengeManager::IsNetworkConnected = true;
        m.ActivityState = State::ChanllengeActivity;
        ASSERT_TRUE(m.challengeLeaderboard().LoadRealRankData(page(1, topCount, own), true));
        ASSERT_TRUE(
            m.challengeLeaderboard().LoadAroundMeRankData(page(std::max(1, own - 15), own + 14, own, true)));
        m.HasLoadRealRank = true;
    }
    // The game-over screen shown, its challenge list filled; none when the layout lacks one.
    GameOverChallengeHandler* openGameOverList() {
        UIScreenController::PushScreen("GameoverUI");
        engine.runFrame(1.0 / 60);
        UIScreen* over = UIScreenController::GetScreenFromCache("GameoverUI");
        auto* list = over ? over->node().findInTree<GameOverChallengeHandler>(true) : nullptr;
        if (list) list->InitializeLeaderboard();
        return list;
    }
    RealRankScreen* open() {
        UIScreenController::PushScreen("RealRankUI");
        engine.runFrame(1.0 / 60);
        return dynamic_cast<RealRankScreen*>(UIScreenController::GetScreenFromCache("RealRankUI"));
    }
    // A drag of the list that comes to rest with the clip region's middle at `share` of the way
    // through the content (0 its start, 1 its end), then the frames that tell the drag has finished.
    void dragTo(ui::Scroller& list, float share) {
        list.onPress(true);
        testkit::ScrollListTo(list, share);
        list.onPress(false);
        for (int i = 0; i < 30; ++i) engine.runFrame(1.0 / 60);
    }
    static std::vector<std::string> rowNames(const eng::Node& grid) {
        std::vector<std::string> names;
        for (int i = 0; i < grid.childCount(); ++i)
            if (grid.child(i)->isActiveSelf()) names.push_back(grid.child(i)->name());
        return names;
    }
    static std::string firstRowName(const eng::Node& grid) {
        for (int i = 0; i < grid.childCount(); ++i)
            if (auto* row = grid.child(i)->get<ChallengeRankHelper>(); row && grid.child(i)->isActiveSelf())
                return row->record() ? row->record()->Name() : "";
        return "";
    }
};

// On a notched screen the ranking keeps the list's bottom clear and moves its top block down, once
// per screen object however often it is shown.
TEST_F(ChallengeScreens, ANotchedScreenMovesTheListAndTheTopBlockOnce) {
    HNotchSupport::SetForTests(true);
    month(5, 30);
    RealRankScreen* s = open();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->_topAnchor && s->_scrollPanel);
    const float clipHeight = s->_scrollPanel->clipRegion.w;
    EXPECT_EQ(s->_topAnchor->topAnchor.absolute, -20);
    EXPECT_EQ(s->_topAnchor->bottomAnchor.absolute, -20);
    UIScreenController::PushScreen("FrontUI");
    engine.runFrame(1.0 / 60);
    s = open();
    EXPECT_EQ(s->_topAnchor->topAnchor.absolute, -20) << "applied once";
    EXPECT_FLOAT_EQ(s->_scrollPanel->clipRegion.w, clipHeight);
    // The list's bottom edge stands 16 above the list's bottom point.
    const ui::Panel& panel = *s->_scrollPanel;
    ASSERT_TRUE(panel.bottomAnchor.isSet());
    EXPECT_NEAR((panel.worldClipRect().yMin() - panel.bottomAnchor.target->xform().position().y) /
                    panel.node().xform().lossyScale().y,
                16.0f, 0.01f);
    HNotchSupport::ResetForTests();
}

// The list's top edge hangs 5 below the own-rank block's room, or below the offline block while
// offline, placed as the screen lays out (before the next frame). The room's edges hang on the normal
// block: 30 above its top, 40 below its bottom (none below while the player is in the first 30).
TEST_F(ChallengeScreens, TheRankingListHangsUnderTheBlockOfTheState) {
    month(45, 30);
    RealRankScreen* s = open();
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->_meWidget, nullptr);
    ASSERT_NE(s->_normalState->get<ui::Widget>(), nullptr);
    const ui::Panel& panel = *s->_scrollPanel;
    const float scale = panel.node().xform().lossyScale().y;
    auto edges = [&](const ui::Widget& w) {
        const auto c = w.worldCorners();
        return std::pair{c[0].y / scale, c[1].y / scale};  // bottom, top
    };
    struct Case {
        bool online;
        int rank;
        float below;
    };
    for (const Case& c : {Case{false, 45, 0}, Case{true, 45, 40}, Case{true, 12, 0}, Case{false, 12, 0}}) {
        SCOPED_TRACE(testing::Message() << c.online << " " << c.rank);
        month(c.rank, 30);
        ChallengeManager::IsNetworkConnected = c.online;
        s->SetPanelTargetsDependingOnTheState();
        if (!c.online) {
            EXPECT_EQ(panel.topAnchor.target, s->_offlineState);
            EXPECT_NEAR((s->_offlineState->xform().position().y - panel.worldClipRect().yMax()) / scale, 5.0f,
                        0.01f);
            continue;
        }
        EXPECT_EQ(panel.topAnchor.target, &s->_meWidget->node());
        const auto [roomBottom, roomTop] = edges(*s->_meWidget);
        const auto [normalBottom, normalTop] = edges(*s->_normalState->get<ui::Widget>());
        EXPECT_NEAR(roomTop, normalTop + 30, 0.01f);
        EXPECT_NEAR(roomBottom, normalBottom - c.below, 0.01f);
        EXPECT_NEAR(roomBottom - panel.worldClipRect().yMax() / scale, 5.0f, 0.01f);
    }
}

TEST_F(ChallengeScreens, TheRankingShowsTheTopListOrTheListAroundThePlayer) {
    struct Case {
        int own;
        int rows;
        const char* first;
        bool seeTop;
    };
    // An unranked player is listed first, with the nickname, above the top list.
    const Case cases[] = {{5, 30, "P1", false}, {0, 31, "Runner", false}, {45, 30, "P30", true}};
    for (const Case& c : cases) {
        m.ResetForTests();
        month(c.own, 30);
        RealRankScreen* s = open();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->rowCount(), c.rows)
            << c.own << " " << ::testing::PrintToString(rowNames(s->_grid->node()));
        EXPECT_EQ(firstRowName(s->_grid->node()), c.first) << c.own;
        EXPECT_EQ(s->goSeeTop30Button->isActiveSelf(), c.seeTop) << c.own;
        EXPECT_EQ(s->currentRankType, c.own > 30 ? 0 : 1);
        UIScreenController::PushScreen("FrontUI");
        engine.runFrame(1.0 / 60);
    }
    // The switch goes to the top list and back.
    RealRankScreen* s = open();
    s->OnClickSeeTop30Button();
    EXPECT_EQ(s->currentRankType, 1);
    EXPECT_EQ(firstRowName(s->_grid->node()), "P1");
    s->OnClickSeeTop30Button();
    EXPECT_EQ(s->currentRankType, 0);
}

// The top bar's ranking glance: the first places and the player's own over a loaded month, a word in
// their place otherwise, and the way to the whole ranking.
TEST_F(ChallengeScreens, TheRankingGlanceShowsTheFirstPlacesAndLeadsToTheWholeRanking) {
    using View = RealRankPopup::View;
    const struct {
        bool connected, loaded, activity;
        View view;
    } cases[] = {{true, true, true, View::Rows},        {false, true, true, View::Rows},
                 {true, false, true, View::Loading},    {false, false, true, View::Offline},
                 {true, true, false, View::NoActivity}, {false, false, false, View::Offline}};
    for (const auto& c : cases)
        EXPECT_EQ(RealRankPopup::ViewFor(c.connected, c.loaded, c.activity), c.view)
            << c.connected << c.loaded << c.activity;

    month(12, 3);
    UIScreenController::PushPopup(RealRankPopup::Name);
    engine.runFrame(1.0 / 60);
    auto* popup = dynamic_cast<RealRankPopup*>(UIScreenController::GetScreenFromCache(RealRankPopup::Name));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->view(), View::Rows);
    ASSERT_EQ(popup->rows.size(), 5u);
    EXPECT_EQ(popup->rows[0]->findChild("Name")->get<ui::Label>()->text, "P1");
    EXPECT_EQ(popup->rows[2]->findChild("Score")->get<ui::Label>()->text, "997");
    EXPECT_FALSE(popup->rows[3]->isActiveSelf()) << "a month of three places fills three rows";
    EXPECT_EQ(popup->meRankLabel->text, "12");
    popup->OnClickSeeAll();
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(UIScreenController::GetTopScreenName(), "RealRankUI");
    EXPECT_FALSE(UIScreenController::IsPopupInQueue(RealRankPopup::Name));
}

TEST_F(ChallengeScreens, ADragToTheEndLoadsFiveMoreRowsNamedFromZero) {
    month(0, 30);
    stub.route(ChallengeManager::RANK_URL, [](const HttpStub::Request& r) {
        const int from = std::stoi(r.field("offset")) + 1, to = std::stoi(r.field("limit")) + 1;
        return HttpStub::Reply{200, Json{{"code", 0}, {"data", page(from, to, 0)}}.dump(),
                               "application/json"};
    });
    RealRankScreen* s = open();
    ASSERT_EQ(s->rowCount(), 31) << "the unranked player's own row first";
    s->OnDragFinished();
    EXPECT_FALSE(s->loadingMore()) << "the list's end is not in view yet";
    s->_realRankListView->moveRelative({0.0f, 5000.0f, 0.0f});  // dragged past its end
    s->OnDragFinished();
    s->OnDragFinished();  // one page at a time
    EXPECT_TRUE(s->loadingMore());
    settle();
    EXPECT_FALSE(s->loadingMore());
    EXPECT_EQ(stub.requestCount(ChallengeManager::RANK_URL), 1u);
    const auto r = stub.requests().back();
    EXPECT_EQ(r.field("offset"), "31");
    EXPECT_EQ(r.field("limit"), "35");
    ASSERT_EQ(s->rowCount(), 36);
    const auto names = rowNames(s->_grid->node());
    EXPECT_EQ(names[30], "030");
    EXPECT_EQ(names.back(), "004") << "each page names its rows from 000";
    EXPECT_EQ(m.ChallengeLeaderboard().ChallengePlayers().size(), 36u);
    // A ranked player within the top 100 never pages.
    m.challengeLeaderboard().LoadAroundMeRankData(page(1, 3, 7, true));
    s->OnDragFinished();
    settle();
    EXPECT_EQ(stub.requestCount(ChallengeManager::RANK_URL), 1u);
}

// The ranking screen and the game-over list load more rows only when a drag brings the end of the top
// list into view: a drag that ends with rows still below the view asks for nothing.
TEST_F(ChallengeScreens, ADragLoadsMoreRowsOnlyWhenTheListsEndIsInView) {
    for (const bool gameOver : {false, true}) {
        SCOPED_TRACE(gameOver ? "GameoverUI" : "RealRankUI");
        month(0, 30);
        const std::size_t asked = stub.requestCount(ChallengeManager::RANK_URL);
        stub.route(ChallengeManager::RANK_URL, [](const HttpStub::Request& r) {
            const int from = std::stoi(r.field("offset")) + 1, to = std::stoi(r.field("limit")) + 1;
            return HttpStub::Reply{200, Json{{"code", 0}, {"data", page(from, to, 0)}}.dump(),
                                   "application/json"};
        });
        ui::Scroller* list = nullptr;
        RealRankScreen* screen = nullptr;
        if (gameOver) {
            UIScreenController::PushScreen("GameoverUI");
            engine.runFrame(1.0 / 60);
            auto* handler = UIScreenController::GetScreenFromCache("GameoverUI")
                                ->node()
                                .findInTree<GameOverChallengeHandler>(true);
            ASSERT_NE(handler, nullptr);
            handler->InitializeLeaderboard();
            handler->ChangeToRankTop30();
            list = handler->scrollView;
        } else {
            screen = open();
            ASSERT_EQ(screen->currentRankType, 1) << "the top list";
            list = screen->_realRankListView;
        }
        engine.runFrame(1.0 / 60);
        ASSERT_NE(list, nullptr);
        ASSERT_GT(list->contentBounds().size().y, list->node().get<ui::Panel>()->clipRegion.w)
            << "the list fills its view";
        for (const float share : {0.2f, 0.5f, 0.8f}) {
            dragTo(*list, share);
            EXPECT_FALSE(list->bottomEdgeInView()) << share;
        }
        settle();
        EXPECT_EQ(stub.requestCount(ChallengeManager::RANK_URL), asked) << "rows still below the view";
        // Both lists ask as the drag ends, where the release leaves the content.
        list->onPress(true);
        testkit::ScrollListTo(*list, 1.0f);
        list->onPress(false);
        if (gameOver) {
            auto* handler = list->node().parent()->findInTree<GameOverChallengeHandler>(true);
            ASSERT_NE(handler, nullptr);
            EXPECT_TRUE(handler->loadingMore()) << "asked at the release";
        } else {
            EXPECT_TRUE(screen->loadingMore()) << "asked at the release";
        }
        settle();
        EXPECT_EQ(stub.requestCount(ChallengeManager::RANK_URL), asked + 1) << "the end in view";
        if (gameOver) {
            // The appended rows follow the others in the grid, named from "001" again.
            const auto names = rowNames(list->node().findInTree<ui::Grid>()->node());
            ASSERT_GT(names.size(), 6u);
            const std::size_t before = names.size() - 6;  // the header, then the rows before the drag
            EXPECT_EQ(names[before], (before < 10 ? "00" : "0") + std::to_string(before));
            const std::vector<std::string> appended(names.end() - 5, names.end());
            EXPECT_EQ(appended, (std::vector<std::string>{"001", "002", "003", "004", "005"}));
            // Rows that come in after the switch to the list around the player stay out of that list.
            auto* handler = list->node().parent()->findInTree<GameOverChallengeHandler>(true);
            handler->ChangeToRankTop30();
            engine.runFrame(1.0 / 60);
            list->onPress(true);
            testkit::ScrollListTo(*list, 1.0f);
            list->onPress(false);
            ASSERT_TRUE(handler->loadingMore());
            handler->ChangeToRankAroundMe30();
            const int around = handler->rowCount();
            settle();
            EXPECT_FALSE(handler->loadingMore());
            EXPECT_EQ(handler->rowCount(), around);
        }
    }
}

TEST_F(ChallengeScreens, OfflineEachLayoutWaitsForTheHubsEventAndTheRetryBringsTheRanking) {
    month(5, 30);
    ChallengeManager::IsNetworkConnected = false;
    RealRankScreen* s = open();
    auto& connected = SocialManager::challengeConnectNetworkEventHandler();
    const int base = connected.count();
    s->SetPanelTargetsDependingOnTheState();
    s->SetPanelTargetsDependingOnTheState();
    EXPECT_EQ(connected.count(), base + 2) << "one more subscription for every offline layout";
    // Each call of the event takes one away and lays the screen out again (offline: one more).
    connected();
    EXPECT_EQ(connected.count(), base + 2);
    EXPECT_TRUE(s->_offlineState->isActiveSelf());
    EXPECT_EQ(s->rowCount(), 0);
    auto* retry = s->_offlineState->findInTree<RealRankOfflineStateHelper>(true);
    ASSERT_NE(retry, nullptr);
    // A failed retry leaves the screen offline, the block loading until its five seconds are over.
    stub.route(ChallengeManager::ANNOUNCEMENT_URL, HttpStub::Reply{500, "", "text/plain"});
    auto* look = retry->node().get<UIButtonOverlayOff>();
    ASSERT_NE(look, nullptr);
    EXPECT_TRUE(look->enabled());
    retry->OnClick();
    settle();
    EXPECT_TRUE(s->_offlineState->isActiveSelf());
    EXPECT_EQ(retry->state(), RealRankOfflineStateHelper::OfflineState::Loading);
    EXPECT_FALSE(look->enabled()) << "no press look while it waits";
    EXPECT_TRUE(retry->node().get<ui::Button>()->enabled());
    for (int i = 0; i < 5 * 60 + 10; ++i) engine.runFrame(1.0 / 60);
    EXPECT_EQ(retry->state(), RealRankOfflineStateHelper::OfflineState::TryAgain);
    EXPECT_TRUE(look->enabled());
    // The retry's answer brings the state held before (no state notice); its ranking lays the
    // screen out again.
    stub.route(ChallengeManager::ANNOUNCEMENT_URL,
               HttpStub::Reply{200, R"({"code":2000})", "application/json"});
    stub.route(
        ChallengeManager::RANK_URL,
        HttpStub::Reply{200, R"({"code":0,"data":)" + page(1, 30, 5).dump() + "}", "application/json"});
    m.ActivityState = State::HighScoreActivity;
    retry->OnClick();
    EXPECT_EQ(retry->state(), RealRankOfflineStateHelper::OfflineState::Loading);
    // The button's own sprite goes; the spinner under it shows, and the retry's routine runs on it.
    ASSERT_NE(retry->_spinner, nullptr);
    EXPECT_TRUE(retry->_spinner->node().isActiveInTree());
    EXPECT_FALSE(retry->_tryAgainBackground->enabled());
    settle();
    EXPECT_FALSE(s->_offlineState->isActiveSelf());
    EXPECT_EQ(s->rowCount(), 30);
}

// The title reads the server's announcement, however empty, in the title colour; a later change of
// the activity lays the screen out again without asking for the ranking once more; hiding the screen
// clears the models left under the portrait anchor.
TEST_F(ChallengeScreens, TheTitleFollowsTheAnnouncementAndAStateChangeOnlyLaysOut) {
    eng::Node& portraits = engine.world().create("Portraits");
    auto& models = engine.world().create("Models").add<UIModelController>();
    models.RT3DAnchor = &portraits;
    engine.world().create("LeftModel", &portraits);
    stub.route(ChallengeManager::RANK_URL, HttpStub::Reply{500, "", "application/json"});
    RealRankScreen* s = open();
    ASSERT_NE(s, nullptr);
    settle();
    EXPECT_EQ(stub.requestCount(ChallengeManager::RANK_URL), 1u);
    EXPECT_TRUE(s->_offlineState->isActiveSelf());
    EXPECT_EQ(s->_titleLabel->color, eng::Color(GlobalColors::TOPRUN_SCREEN_TITLE_COLOUR));
    EXPECT_EQ(s->_titleLabel->text, Strings::Get(std::string_view("HIGH_SCORE_SCREEN_TITLE")));
    m.LoadAnnouncementData(Json{{"title", ""}});
    ChallengeManager::IsNetworkConnected = true;
    m.ActivityState = State::ChanllengeActivity;
    settle();
    EXPECT_EQ(stub.requestCount(ChallengeManager::RANK_URL), 1u) << "no further request";
    EXPECT_FALSE(s->_offlineState->isActiveSelf());
    EXPECT_EQ(s->_titleLabel->text, "") << "the server's title as sent";
    UIScreenController::PushScreen("FrontUI");
    engine.runFrame(1.0 / 60);
    engine.runFrame(1.0 / 60);
    EXPECT_TRUE(portraits.children().empty());
}

// A list built anew after a drag starts at its top: the view scrolls back to the first row.
TEST_F(ChallengeScreens, ASwitchOfListsAfterADragShowsTheNewListFromItsTop) {
    month(45, 30);
    RealRankScreen* s = open();
    ASSERT_NE(s, nullptr);
    dragTo(*s->_realRankListView, 1.0f);
    s->OnClickSeeTop30Button();
    engine.runFrame(1.0 / 60);
    ASSERT_EQ(s->currentRankType, 1);
    const ui::Panel& panel = *s->_scrollPanel;
    const float clipTop = panel.clipRegion.y + panel.clipOffset().y + panel.clipRegion.w / 2;
    EXPECT_NEAR(s->_realRankListView->contentBounds().max().y, clipTop, 1.0f);
}

// The blocks above the list stand on their anchors: the own rank further in for one digit, the days
// left at the right of the normal block, the offline message left of the retry, centred while loading.
TEST_F(ChallengeScreens, TheBlocksMoveTheirLabelsOnTheirAnchors) {
    const struct {
        int own;
        float offset;
    } ranks[] = {{0, 21}, {8, 21}, {9, 5}, {12, 5}};
    for (const auto& c : ranks) {
        m.ResetForTests();
        month(c.own, 30);
        RealRankScreen* s = open();
        ASSERT_NE(s, nullptr);
        ASSERT_TRUE(s->_meRank && s->_meRank->_rank);
        s->_meRank->InitCell();
        auto* a = s->_meRank->_rank->node().get<ui::Anchor>();
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->pixelOffset, (eng::Vec2{c.offset, 0})) << c.own;
        UIScreenController::PushScreen("FrontUI");
        engine.runFrame(1.0 / 60);
    }

    RealRankScreen* s = open();
    auto* normal = s->_normalState->findInTree<RealRankNormalStateHelper>(true);
    ASSERT_TRUE(normal && normal->_statusLabel && normal->_background);
    normal->InitNormalState();
    auto* status = normal->_statusLabel->node().get<ui::Anchor>();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->container.get(), &normal->_background->node());
    EXPECT_EQ(status->side, ui::AnchorSide::Right);
    EXPECT_EQ(status->pixelOffset, (eng::Vec2{-7, -1.2f}));
    EXPECT_EQ(normal->_statusLabel->pivot, ui::Pivot::Right);
    // The high-score month's days left: the status label is enabled, whatever turned it off.
    m.ActivityState = State::HighScoreActivity;
    normal->_statusLabel->setEnabled(false);
    normal->InitNormalState();
    EXPECT_TRUE(normal->_statusLabel->enabled());

    auto* retry = s->_offlineState->findInTree<RealRankOfflineStateHelper>(true);
    ASSERT_TRUE(retry && retry->_connectionLabel);
    auto* text = retry->_connectionLabel->node().get<ui::Anchor>();
    ASSERT_NE(text, nullptr);
    retry->SetState(RealRankOfflineStateHelper::OfflineState::TryAgain);
    EXPECT_EQ(text->side, ui::AnchorSide::Left);
    EXPECT_EQ(text->pixelOffset, (eng::Vec2{55, 0}));
    EXPECT_EQ(retry->_connectionLabel->pivot, ui::Pivot::Left);
    retry->SetState(RealRankOfflineStateHelper::OfflineState::Loading);
    EXPECT_EQ(text->side, ui::AnchorSide::Center);
    EXPECT_EQ(text->pixelOffset, (eng::Vec2{-12, 0}));
    EXPECT_EQ(retry->_connectionLabel->pivot, ui::Pivot::Center);
}

TEST_F(ChallengeScreens, CollectingPaysEachVirtualRewardOnceAndKeepsOtherTypesCollectable) {
    struct Case {
        const char* what;
        const char* award;
        int rewards;       // rewards waiting for the celebration afterwards
        bool collectable;  // HasReward afterwards
        bool contact;      // the contact loop started
        int amount = -1;   // the first waiting reward's amount, when checked
    };
    const Case cases[] = {
        {"coins", R"({"isaward":1,"type":1,"awardtype":3,"awardnum":500})", 1, false, false, 500},
        {"coins beyond a million", R"({"isaward":1,"type":1,"awardtype":3,"awardnum":2500000})", 1, false,
         false, 2500000},
        {"keys beyond a million", R"({"isaward":1,"type":1,"awardtype":1,"awardnum":1000001})", 1, false,
         false, 1000001},
        {"negative coins", R"({"isaward":1,"type":1,"awardtype":3,"awardnum":-40})", 1, false, false, 0},
        {"hoverboards", R"({"isaward":1,"type":1,"awardtype":2,"awardnum":3})", 1, false, false},
        {"keys", R"({"isaward":1,"type":1,"awardtype":1,"awardnum":5})", 1, false, false},
        {"super boxes", R"({"isaward":1,"type":1,"awardtype":5,"awardnum":3})", 3, false, false},
        {"boxes", R"({"isaward":1,"type":1,"awardtype":4,"awardnum":2})", 2, false, false},
        {"a dozen boxes", R"({"isaward":1,"type":1,"awardtype":4,"awardnum":12})", 12, false, false},
        {"boxes bounded", R"({"isaward":1,"type":1,"awardtype":4,"awardnum":100000})",
         RealRankResultButton::kMaxBoxes, false, false},
        {"kind above 5", R"({"isaward":1,"type":1,"awardtype":9,"awardnum":2})", 2, false, false},
        {"kind 0", R"({"isaward":1,"type":1,"awardtype":0,"awardnum":2})", 0, false, false},
        {"no amount", R"({"isaward":1,"type":1,"awardtype":3,"awardnum":0})", 1, false, false},
        {"no boxes", R"({"isaward":1,"type":1,"awardtype":4,"awardnum":0})", 0, false, false},
        {"unknown type", R"({"isaward":1,"type":7})", 0, true, false},
        {"physical prize", R"({"isaward":1,"type":2})", 0, true, true},
    };
    // Without a screen controller the popups are only traced, so the rewards stay where the
    // celebration would take them from.
    engine.world().destroyNow(controller->node());
    UIScreenController::ResetForTests();
    auto* button = &engine.world().create("Collect").add<RealRankResultButton>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerInfo::Reset();  // no boxes pending from the case before
        RewardManager::ResetForTests();
        LotteryManager::Instance().award.clear();
        ChallengeManager::ResetCollectRewardValue();
        m.LoadRewardData(*MyJsonData::Parse(c.award));
        ASSERT_TRUE(ChallengeManager::HasReward());
        button->OnClick();
        button->OnClick();  // a second tap pays nothing more
        EXPECT_EQ(RewardManager::rewardsToUnlockCount(), c.rewards);
        EXPECT_EQ(ChallengeManager::HasReward(), c.collectable);
        EXPECT_EQ(LotteryManager::Instance().award.size(), c.contact ? 1u : 0u);
        if (c.amount >= 0 && !RewardManager::RewardsToUnlock().empty()) {
            EXPECT_EQ(RewardManager::RewardsToUnlock().front().amount, c.amount);
        }
    }
}

TEST_F(ChallengeScreens, TheCollectedMarkIsWrittenWithTheRewardSoAStopNeverPaysTwice) {
    // Without a screen controller the boxes stay where the celebration would take them from.
    engine.world().destroyNow(controller->node());
    UIScreenController::ResetForTests();
    auto* button = &engine.world().create("Collect").add<RealRankResultButton>();
    ChallengeManager::ResetCollectRewardValue();
    m.LoadRewardData(*MyJsonData::Parse(R"({"isaward":1,"type":1,"awardtype":4,"awardnum":2})"));
    ASSERT_TRUE(ChallengeManager::HasReward());
    button->OnClick();
    ASSERT_EQ(RewardManager::rewardsToUnlockCount(), 2);
    EXPECT_FALSE(PlayerInfo::Instance().dirty()) << "the mark and the boxes are on disk";

    // The stop: the profile's write reached the file, the preference's did not.
    eng::Prefs::setInt(ChallengeManager::CHALLENGE_REWARD_KEY, 0);
    ASSERT_TRUE(eng::Prefs::save());
    eng::Prefs::reload();
    PlayerInfo::Reset();
    PlayerInfo::Instance().Load();
    PlayerInfo::Instance().corvalaUserId("me");
    EXPECT_FALSE(ChallengeManager::HasReward()) << "the profile marks the reward collected";
    button->OnClick();
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 2);

    // A new running challenge clears both marks.
    ChallengeManager::ResetCollectRewardValue();
    EXPECT_TRUE(ChallengeManager::HasReward());
    EXPECT_FALSE(PlayerInfo::Instance().Get<PlayerInfo::Key::ChallengeRewardCollected>());
}

TEST_F(ChallengeScreens, TheContactLoopChecksTrimmedValuesAndHoldsTheAwardOnce) {
    struct Phone {
        const char* text;
        bool valid;
    };
    const Phone phones[] = {{"13800138000", true},
                            {" 13800138000\t", true},
                            {"1380013800", false},
                            {"138001380001", false},
                            {"1380013800a", false},
                            {"138 0013800", false},
                            {"+3800138000", false},
                            {"", false},
                            {"１3800138000", false},
                            {"\u30001380013800\u00a0", false},
                            {"\u300013800138000\u00a0", true}};
    for (const Phone& p : phones) EXPECT_EQ(PhoneNumberPopup::CheckPhoneNum(p.text), p.valid) << p.text;

    LotteryManager::Instance().award.push_back(3);
    UIScreenController::QueuePopup("PhoneNumberPopup");
    engine.runFrame(1.0 / 60);
    auto* entry = dynamic_cast<PhoneNumberPopup*>(UIScreenController::GetScreenFromCache("PhoneNumberPopup"));
    ASSERT_NE(entry, nullptr);
    entry->phoneNumber->setValue("12345");
    entry->name->setValue("张三");
    entry->address->setValue("北京");
    entry->OnClick();
    EXPECT_TRUE(entry->errorTipsPanel->isActiveSelf());
    EXPECT_TRUE(m.phoneNumForSubmit.empty()) << "nothing stored";
    // Each entry shows its hint in place of what it holds.
    const std::pair<ui::TextField*, const char*> hints[] = {
        {entry->phoneNumber, "CHALLENGE_INPUT_TIPS_PHONENUM"},
        {entry->name, "CHALLENGE_INPUT_TIPS_NAME"},
        {entry->address, "CHALLENGE_INPUT_TIPS_ADDRESS"}};
    for (const auto& [field, id] : hints)
        EXPECT_EQ(field->label->text, Strings::Get(std::string_view(id))) << id;
    // Spaces typed around the number, ideographic and no-break ones too, are left out.
    entry->phoneNumber->setValue("\u3000 13800138000 \u00a0");
    entry->name->setValue("   ");
    entry->address->setValue(" 北京市\u3000");
    entry->OnClick();
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(m.phoneNumForSubmit, "13800138000");
    EXPECT_EQ(m.nameForSubmit, "");
    EXPECT_EQ(m.addressForSubmit, "北京市");
    auto* check =
        dynamic_cast<ChallengeCheckPopup*>(UIScreenController::GetScreenFromCache("ChalleCheckPopup"));
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->awardType, 3);
    EXPECT_TRUE(LotteryManager::Instance().award.empty());
    // Back twice (the button, then the phone's key), then on again: the award kind is held once.
    check->OnCloseBtn();
    EXPECT_EQ(LotteryManager::Instance().award.size(), 1u);
    UIScreenController::RemoveAllPopup();
    UIScreenController::QueuePopup("ChalleCheckPopup");
    engine.runFrame(1.0 / 60);
    m.challengeCheckPopupBackBtn.invoke();
    EXPECT_EQ(LotteryManager::Instance().award.size(), 1u);
    EXPECT_EQ(m.challengeCheckPopupBackBtn.count(), 0) << "the back key's action is removed";
}

TEST_F(ChallengeScreens, TheGameOverListShowsItsHeaderAndRowsAndRebuildsOnChange) {
    month(45, 30);
    GameOverChallengeHandler* list = openGameOverList();
    ASSERT_NE(list, nullptr);
    eng::Node& grid = list->_leaderboardGrid->node();
    auto names = rowNames(grid);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "000") << "the header first";
    EXPECT_EQ(names.size(), 31u) << "rank 45: the list around the player";
    EXPECT_EQ(names.back(), "030");
    // A filled row's name stands at x -71 of its parent, right of the picture in the narrow row.
    const auto* row = grid.child(1)->get<ChallengeRankHelper>();
    ASSERT_NE(row, nullptr);
    EXPECT_FLOAT_EQ(row->friendName->node().xform().localPosition().x, ChallengeRankHelper::kNameLocalX);
    const eng::Vec3 name =
        row->node().xform().inverseTransformPoint(row->friendName->node().xform().position());
    const eng::Vec3 picture =
        row->node().xform().inverseTransformPoint(row->spriteProfile->node().xform().position());
    EXPECT_GT(name.x - row->friendName->width / 2.0f, picture.x + row->spriteProfile->width / 2.0f);
    // The header's switch shows the top list.
    ASSERT_NE(grid.child(0)->get<RealRankStates>(), nullptr);
    ASSERT_NE(grid.child(0)->get<RealRankStates>()->_1background, nullptr);
    EXPECT_EQ(grid.child(0)->get<RealRankStates>()->_1background->color,
              eng::Color(Globals::ME_ITEM_BACKGROUND_COLOR))
        << "the own line's background";
    grid.child(0)->get<RealRankStates>()->OnClickSeeTop30Button();
    EXPECT_EQ(list->currentRankType, 1);
    EXPECT_EQ(firstRowName(grid), "P1");
    // The screen lowered the list's top edge for the advert block as it showed, once however often
    // the offset is set.
    const float height = list->_scrollPanel->clipRegion.w;
    EXPECT_EQ(list->SetScrollPanelTopAnchor(-116), -31);
    EXPECT_EQ(list->SetScrollPanelTopAnchor(-116), -31);
    EXPECT_FLOAT_EQ(list->_scrollPanel->clipRegion.w, height);
    list->SetScrollPanelTopAnchor(-54);  // no offset
    EXPECT_FLOAT_EQ(list->_scrollPanel->clipRegion.w, height + 31);
    // While the game-over native advert has content the offset stays whole.
    native::Simulator& sdk = testkit::OfferVideos({});
    sdk.returns("GetNativeads", std::string("0|T|p.png|Maker|i.png"));
    EXPECT_EQ(list->SetScrollPanelTopAnchor(-116), -116);
    EXPECT_FLOAT_EQ(list->_scrollPanel->clipRegion.w, height + 31 - 116);
    testkit::NoVideos();
    // No activity: the list empties and says so.
    m.ActivityState = State::None;
    EXPECT_EQ(list->rowCount(), 0);
    EXPECT_TRUE(list->noChallengeLabel->node().isActiveSelf());
}

// A ranked player near the top: the list opens at its top, and the header with the player's own line
// (rank, name and score) stands wholly inside the list's clip region, not cut at its top edge.
TEST_F(ChallengeScreens, TheGameOverHeaderOfARankedPlayerIsNotCutAtTheTop) {
    for (const int own : {0, 1, 3}) {
        SCOPED_TRACE(own);
        month(own, 30);
        GameOverChallengeHandler* list = openGameOverList();
        ASSERT_NE(list, nullptr);
        engine.runFrame(1.0 / 60);
        eng::Node& grid = list->_leaderboardGrid->node();
        ASSERT_GT(grid.childCount(), 0);
        ASSERT_NE(grid.child(0)->get<RealRankStates>(), nullptr);
        const float clipTop = list->_scrollPanel->worldClipRect().yMax();
        std::vector<ui::Widget*> widgets;
        grid.child(0)->findAllInTree<ui::Widget>(widgets);
        ASSERT_FALSE(widgets.empty());
        for (const ui::Widget* w : widgets) {
            if (w->quads().empty()) continue;  // room that draws nothing
            for (const eng::Vec3& corner : w->worldCorners())
                EXPECT_LE(corner.y, clipTop + 0.01f) << w->node().name();
        }
        UIScreenController::BackToPrevious();
        engine.runFrame(1.0 / 60);
    }
}

// A fill that resets the list puts the grid at its start for the activity, scrolls the panel to the
// first row and the view back to its start; the clip window stays where the screen put it, however
// often the lists are switched.
TEST_F(ChallengeScreens, TheGameOverListResetKeepsItsClipWindowOverSwitches) {
    for (const State state : {State::ChanllengeActivity, State::HighScoreActivity}) {
        SCOPED_TRACE(static_cast<int>(state));
        month(40, 30);
        m.ActivityState = state;
        GameOverChallengeHandler* list = openGameOverList();
        ASSERT_NE(list, nullptr);
        EXPECT_FLOAT_EQ(list->_leaderboardGrid->node().xform().localPosition().y,
                        state == State::ChanllengeActivity ? -85.0f : -48.0f);
        const ui::Panel& panel = *list->_scrollPanel;
        const float h = panel.clipRegion.w;
        const int c = static_cast<int>(std::nearbyint(list->_leaderboardGrid->cellHeight));
        EXPECT_FLOAT_EQ(list->GetPositionOnGrid(0, h), h * 0.5f + 140.0f + static_cast<float>(c / 2));
        engine.runFrame(1.0 / 60);
        const eng::Rect window = panel.worldClipRect();
        for (int i = 0; i < 3; ++i) {
            list->ChangeToRankTop30();
            list->ChangeToRankAroundMe30();
            engine.runFrame(1.0 / 60);
        }
        EXPECT_NEAR(panel.worldClipRect().yMax(), window.yMax(), 0.01f);
        EXPECT_NEAR(panel.worldClipRect().yMin(), window.yMin(), 0.01f);
        // The window stands on the panel's anchors: its top 31 below the list's top point (the screen's
        // -116 without a game-over native advert), its bottom on the list's bottom point.
        ASSERT_TRUE(panel.topAnchor.isSet());
        ASSERT_TRUE(panel.bottomAnchor.isSet());
        const float scale = panel.node().xform().lossyScale().y;
        EXPECT_NEAR((panel.topAnchor.target->xform().position().y - window.yMax()) / scale, 31.0f, 0.01f);
        EXPECT_NEAR(window.yMin(), panel.bottomAnchor.target->xform().position().y, 0.01f);
        UIScreenController::BackToPrevious();
        engine.runFrame(1.0 / 60);
    }
}

// A list built anew after the player dragged it opens where it opened before the drag: the view goes
// back to its start with the grid.
TEST_F(ChallengeScreens, TheGameOverListRebuiltAfterADragOpensAtItsStart) {
    month(20, 30);
    GameOverChallengeHandler* list = openGameOverList();
    ASSERT_NE(list, nullptr);
    engine.runFrame(1.0 / 60);
    const eng::Node& header = list->_leaderboardGrid->node();
    const float opened = header.xform().position().y;
    dragTo(*list->scrollView, 0.0f);
    ASSERT_GT(std::abs(header.xform().position().y - opened), 1.0f) << "the drag moved the list";
    list->InitializeLeaderboard();
    engine.runFrame(1.0 / 60);
    EXPECT_NEAR(header.xform().position().y, opened, 0.01f);
}

// A picture name the avatar atlas lacks shows "slick", as an empty one or "0" does: the atlas would
// draw its whole page in the picture's place for a name it does not hold.
TEST_F(ChallengeScreens, APictureNameTheAtlasLacksShowsSlick) {
    Json top = page(1, 30, 5);
    top["ranklist"][1]["role"] = "no_such_avatar";  // P2
    top["ranklist"][2]["role"] = "0";               // P3
    ChallengeManager::IsNetworkConnected = true;
    m.ActivityState = State::ChanllengeActivity;
    ASSERT_TRUE(m.challengeLeaderboard().LoadRealRankData(top, true));
    m.HasLoadRealRank = true;
    RealRankScreen* s = open();
    ASSERT_NE(s, nullptr);
    int seen = 0;
    const eng::Node& grid = s->_grid->node();
    for (int i = 0; i < grid.childCount(); ++i)
        if (auto* row = grid.child(i)->get<ChallengeRankHelper>(); row && row->record()) {
            const std::string& name = row->record()->Name();
            if (name != "P2" && name != "P3") continue;
            ++seen;
            ASSERT_NE(row->spriteProfile->atlas, nullptr);
            EXPECT_EQ(row->spriteProfile->atlas->sprite("no_such_avatar"), nullptr);
            EXPECT_EQ(row->spriteProfile->spriteName, "slick") << name;
        }
    EXPECT_EQ(seen, 2);
}

eng::Routine CountRowSnapshotFrames(int& frames) {
    for (;;) {
        ++frames;
        co_yield eng::NextFrame{};
    }
}

// A row switched off stops its portrait snapshot routines.
TEST_F(ChallengeScreens, ARowSwitchedOffStopsItsSnapshotRoutines) {
    month(5, 30);
    RealRankScreen* s = open();
    ASSERT_NE(s, nullptr);
    ChallengeRankHelper* row = s->_grid->node().findInTree<ChallengeRankHelper>();
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->node().isActiveInTree());
    int character = 0, board = 0;
    row->startRoutine(CountRowSnapshotFrames(character), "SaveCameraViewToCharacter");
    row->startRoutine(CountRowSnapshotFrames(board), "SaveCameraViewToHoverboard");
    row->setEnabled(false);
    engine.runFrame(1.0 / 60);
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(character, 1);
    EXPECT_EQ(board, 1);
}

// The old rank frame is drawn only before its end date: a row filled after it leaves the frame's
// sprite as the layout made it.
TEST_F(ChallengeScreens, AFilledRowLeavesTheOldRankFrameAloneAfterItsEndDate) {
    month(5, 30);
    RealRankScreen* s = open();
    ASSERT_NE(s, nullptr);
    ChallengeRankHelper* row = s->_grid->node().findInTree<ChallengeRankHelper>();
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->_pictureRewardBackground, nullptr);
    ASSERT_FALSE(ChallengeRankHelper::CanShowOldRank());
    row->_pictureRewardBackground->spriteName = "Award_Frame_Bronze";
    row->_pictureRewardBackground->setEnabled(true);
    row->InitFriend(m.challengeLeaderboard().ChallengePlayers().front());
    EXPECT_EQ(row->_pictureRewardBackground->spriteName, "Award_Frame_Bronze");
    EXPECT_TRUE(row->_pictureRewardBackground->enabled());
}

// The contact entry and the prize notice close only through their own buttons (submit, the error
// panel's button, the way to the prize): neither carries a button that just closes it.
TEST_F(ChallengeScreens, TheContactAndPrizePopupsHaveNoButtonThatOnlyClosesThem) {
    for (const char* popup : {"PhoneNumberPopup", "ChallengePrize_popup"}) {
        SCOPED_TRACE(popup);
        UIScreenController::QueuePopup(popup);
        engine.runFrame(1.0 / 60);
        UIScreen* shown = UIScreenController::GetScreenFromCache(popup);
        ASSERT_NE(shown, nullptr);
        std::vector<UIButtonChangeScreen*> closers;
        shown->node().findAllInTree<UIButtonChangeScreen>(closers, true);
        EXPECT_TRUE(closers.empty());
        UIScreenController::ClosePopup();
        engine.runFrame(1.0 / 60);
    }
}

// A row's size is that of its own widgets: the character and board portraits, however far they
// reach once a picture came, are left out of it.
TEST_F(ChallengeScreens, APortraitDoesNotWidenItsRow) {
    month(5, 30);
    RealRankScreen* s = open();
    ASSERT_NE(s, nullptr);
    ChallengeRankHelper* row = s->_grid->node().findInTree<ChallengeRankHelper>();
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->characterTexture, nullptr);
    ASSERT_NE(row->hoverboardTexture, nullptr);
    const eng::Bounds alone = ui::calculateRelativeBounds(s->_grid->node(), row->node(), false);
    for (ui::Picture* portrait : {row->characterTexture, row->hoverboardTexture}) {
        portrait->node().activate(true);
        portrait->width = portrait->height = 4000;
    }
    const eng::Bounds shown = ui::calculateRelativeBounds(s->_grid->node(), row->node(), false);
    EXPECT_FLOAT_EQ(shown.size().x, alone.size().x);
    EXPECT_FLOAT_EQ(shown.size().y, alone.size().y);
}

// Offline, every build of the game-over list waits for the hub's challenge event with one more
// subscription; each call of the event takes one away and builds the list again.
TEST_F(ChallengeScreens, OfflineEveryGameOverBuildWaitsForTheHubsEventOnceMore) {
    month(5, 30);
    ChallengeManager::IsNetworkConnected = false;
    auto& connected = SocialManager::challengeConnectNetworkEventHandler();
    const int base = connected.count();
    GameOverChallengeHandler* list = openGameOverList();
    ASSERT_NE(list, nullptr);
    const int first = connected.count();
    EXPECT_GT(first, base);
    const std::uint64_t drawn = list->_scrollPanel->version();
    list->InitializeLeaderboard();
    list->InitializeLeaderboard();
    EXPECT_EQ(connected.count(), first + 2);
    EXPECT_EQ(list->_scrollPanel->version(), drawn + 2) << "the list's panel refreshed by each build";
    EXPECT_EQ(list->rowCount(), 0);
    ChallengeManager::IsNetworkConnected = true;
    connected.invoke();
    EXPECT_EQ(connected.count(), base) << "each subscription taken away";
    EXPECT_EQ(list->rowCount(), 30);
}

// An online build after an offline one that showed the log-in row opens where a fresh online build
// does: the log-in row's mark still counts a cell in the list's place, and the view's reset to its
// start takes that place back out.
TEST_F(ChallengeScreens, AnOnlineBuildAfterTheOfflineLogInRowOpensAsAFreshOne) {
    month(20, 30);
    GameOverChallengeHandler* list = openGameOverList();
    ASSERT_NE(list, nullptr);
    const eng::Node& panel = list->_scrollPanel->node();
    const float fresh = panel.xform().localPosition().y;
    ChallengeManager::IsNetworkConnected = false;
    list->InitializeLeaderboard();
    ASSERT_TRUE(list->hasShownFBButton()) << "the offline build shows the log-in row";
    ChallengeManager::IsNetworkConnected = true;
    list->InitializeLeaderboard();
    EXPECT_TRUE(list->hasShownFBButton()) << "only the log-in step sets or clears the mark";
    EXPECT_EQ(list->rowCount(), 30);
    EXPECT_FLOAT_EQ(panel.xform().localPosition().y, fresh);
}

// The list centres on the player a frame after its fill, once the grid has laid its rows out; two
// fills in one frame move it down the list once.
TEST_F(ChallengeScreens, TheGameOverListCentresOnThePlayerAFrameAfterItsFill) {
    month(20, 30);
    GameOverChallengeHandler* list = openGameOverList();
    ASSERT_NE(list, nullptr);
    engine.runFrame(1.0 / 60);
    eng::Node& grid = list->_leaderboardGrid->node();
    const float centred = grid.xform().localPosition().y;
    for (const int fills : {1, 2}) {
        SCOPED_TRACE(fills);
        for (int i = 0; i < fills; ++i) list->InitializeLeaderboard();
        const float top = grid.xform().localPosition().y;
        EXPECT_LT(top, centred) << "at its top place until the rows are laid out";
        const ui::Panel& clip = *list->_scrollPanel;
        const float c = list->_leaderboardGrid->cellHeight;
        const float d = std::clamp(c * 19 - clip.clipRegion.w / 2 + c / 2, 0.0f, 30 * c - clip.clipRegion.w);
        engine.runFrame(1.0 / 60);
        EXPECT_FLOAT_EQ(grid.xform().localPosition().y, top + d + GameOverChallengeHandler::kRankedLift);
        EXPECT_FLOAT_EQ(grid.xform().localPosition().y, centred);
        engine.runFrame(1.0 / 60);
        EXPECT_FLOAT_EQ(grid.xform().localPosition().y, centred);
    }
}

}  // namespace

// A super VIP's row shows the mark and the red name only while the super VIP may be shown.
TEST_F(ChallengeScreens, TheSuperVipMarkFollowsWhetherTheSuperVipMayBeShown) {
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown);
        OnlineSettings::SetForTests({{"ShowSuperVIP", shown ? "true" : "false"}});
        m.ResetForTests();
        Json top = page(1, 30, 5);
        top["ranklist"][1]["SuperVIP"] = 1;  // P2
        top["ranklist"][1]["topRank"] = 2;   // both with last week's gold medal
        top["ranklist"][2]["topRank"] = 2;
        ChallengeManager::IsNetworkConnected = true;
        m.ActivityState = State::ChanllengeActivity;
        ASSERT_TRUE(m.challengeLeaderboard().LoadRealRankData(top, true));
        ASSERT_TRUE(m.challengeLeaderboard().LoadAroundMeRankData(page(1, 19, 5, true)));
        m.HasLoadRealRank = true;
        RealRankScreen* s = open();
        ASSERT_NE(s, nullptr);
        const ChallengeRankHelper* vip = nullptr;
        const ChallengeRankHelper* plain = nullptr;
        const eng::Node& grid = s->_grid->node();
        for (int i = 0; i < grid.childCount(); ++i)
            if (auto* row = grid.child(i)->get<ChallengeRankHelper>(); row && row->record()) {
                if (row->record()->Name() == "P2") vip = row;
                if (row->record()->Name() == "P3") plain = row;
            }
        ASSERT_NE(vip, nullptr);
        ASSERT_NE(plain, nullptr);
        ASSERT_NE(vip->vipSprite, nullptr);
        EXPECT_EQ(vip->vipSprite->node().isActiveSelf(), shown);
        EXPECT_EQ(vip->friendName->color == eng::Color(VIPManager::SUPERVIP_RED_COLOUR), shown);
        EXPECT_FALSE(plain->vipSprite->node().isActiveSelf());
        // The medal's edges stand 24..42 from its spot while the crown shows beside it, else 5..23, and
        // -5..6 up; its size stays.
        for (const ChallengeRankHelper* row : {vip, plain}) {
            const ui::Sprite& medal = *row->topRankModel;
            ASSERT_TRUE(medal.node().isActiveSelf());
            const bool crown = row == vip && shown;
            EXPECT_EQ(medal.leftAnchor.absolute, crown ? 24 : 5);
            EXPECT_EQ(medal.rightAnchor.absolute, crown ? 42 : 23);
            EXPECT_EQ(medal.bottomAnchor.absolute, -5);
            EXPECT_EQ(medal.topAnchor.absolute, 6);
            EXPECT_EQ(medal.width, 26);
            EXPECT_EQ(medal.height, 26);
        }
        EXPECT_FLOAT_EQ(vip->topRankModel->node().xform().localPosition().x -
                            plain->topRankModel->node().xform().localPosition().x,
                        shown ? 19.0f : 0.0f);
        UIScreenController::PushScreen("FrontUI");
        engine.runFrame(1.0 / 60);
    }
    OnlineSettings::SetForTests({});
}

// Collected over the game-over screen, last week's top-run reward re-selects that screen's friends tab.
TEST_F(ChallengeScreens, TheTopRunResultsButtonReselectsTheGameOverFriendsTab) {
    Tournament& t = Tournament::Instance();
    t = Tournament{};
    t.Init();
    ASSERT_TRUE(t.LoadData(*MyJsonData::Parse(
        R"({"week":43,"list":{"scores":[0],"info":[]},"oldlist":{"info":[{"userid":"me","score":900,"topRank":2}]}})")));
    ASSERT_TRUE(t.HasReward());
    openGameOverList();
    auto* over = dynamic_cast<GameOverScreen*>(UIScreenController::GetScreenFromCache("GameoverUI"));
    ASSERT_NE(over, nullptr);
    ASSERT_EQ(UIScreenController::GetTopScreenName(), "GameoverUI");
    GameOverTabHelper* tabs = over->gameOverTabHelper;
    ASSERT_NE(tabs, nullptr);
    tabs->LeaderboardTapped();
    ASSERT_FALSE(tabs->_toprunTabActive->isActiveSelf());
    TopRunResultsButton button;
    button.OnClick();
    EXPECT_TRUE(tabs->_toprunTabActive->isActiveSelf());
    EXPECT_FALSE(tabs->_leaderboardTabActive->isActiveSelf());
    t = Tournament{};
}
