// The game-over screen's tournament list: the entries of each state (results and week rows, the
// offline row, bands with their players and the upgrade shortcut after the own row), where it scrolls to
// put the own row in the middle, and on the shipped game-over layout the top-run page showing it in
// place of the friends while the tournament is on, rebuilding at every showing and folding the
// changes of five seconds into one rebuild.
#include "online/leaderboards/TopRunOnlineGameOverScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "data/screen/HNotchSupport.h"
#include "data/settings/MyJsonData.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Sprite.h"
#include "framework/events/Layers.h"
#include "meta/profile/PlayerInfo.h"
#include "online/leaderboards/TopRunScreen.h"
#include "online/social/facebook/FacebookButtons.h"
#include "testkit/Lookups.h"
#include "testkit/ScrollTo.h"
#include "testkit/TempDir.h"
#include "testkit/VideoAds.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/GameOverScreen.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "velmor_source_dir.h"

namespace {

using T = TopRunCellType;
using List = TopRunOnlineGameOverScreen;

std::string WeekDoc(int week, bool withReward) {
    return R"({"week":)" + std::to_string(week) +
           R"(,"limitTime":0,"day":3,"list":{"scores":[500000,250000,100000,10000,0],"info":[)"
           R"({"userid":"a","score":400000,"nick":"A","topRank":1},{"userid":"me","score":300000,"nick":"M"},)"
           R"({"userid":"b","score":260000,"nick":"B"},{"userid":"c","score":5000,"nick":"C"}]})" +
           (withReward ? R"(,"oldlist":{"info":[{"userid":"me","score":300000,"topRank":2}]})"
                       : std::string()) +
           "}";
}

std::vector<T> Kinds(const std::vector<TopRunCell>& cells) {
    std::vector<T> out;
    for (const auto& c : cells) out.push_back(c.cellType);
    return out;
}

class TopRunGameOverListTest : public ::testing::Test {
  protected:
    testkit::ScopedDataPath data;
    eng::Engine engine;
    Tournament& t = Tournament::Instance();

    void SetUp() override {
        eng::Prefs::discard();
        PlayerInfo::Reset();
        PlayerInfo::Instance().corvalaUserId("me");
        OnlineSettings::SetForTests({});
        t = Tournament{};
        t.Init();
        eng::Application::resetForTests();
        eng::Application::setPlaying(true);
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        playloop::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        UIScreenController::ResetForTests();
    }
    void TearDown() override {
        UIScreenController::ResetForTests();
        OnlineSettings::SetForTests({});
        eng::Resources::setContentRoot("");
        eng::Application::resetForTests();
        t = Tournament{};
        PlayerInfo::Reset();
    }
    bool load(int week, bool reward) { return t.LoadData(*MyJsonData::Parse(WeekDoc(week, reward))); }
};

TEST_F(TopRunGameOverListTest, TheEntriesFollowTheStateAndTheBands) {
    // Band 1 empty, band 2 three players with the own row, bands 3 and 4 empty, band 5 one player.
    const std::vector<T> bands{T::HEADER, T::EMPTY_CELL, T::HEADER, T::PLAYER, T::PLAYER};
    const std::vector<T> rest{T::PLAYER,     T::HEADER, T::EMPTY_CELL, T::HEADER,
                              T::EMPTY_CELL, T::HEADER, T::PLAYER};
    // The places by the rows' fixed steps from y = 222 under a top of 265 (169 under 263 while a
    // reward waits): band 1 -15 -33, band 2 -15, a -34, the own row at 125 then -55 -24, b -49, bands
    // 3 and 4 -15 -33 each, band 5 -15, and the last player adds 20 to the height.
    struct Case {
        const char* name;
        int week;
        bool reward, facebook;
        std::vector<T> head;
        float top, myY, all;
    };
    const Case cases[] = {
        {"week", 43, false, true, {T::STATE_NORMAL}, 265, 125, 265 + 114 + 20},
        {"reward waiting", 43, true, true, {T::STATE_RESULTS, T::STATE_NORMAL}, 263, 72, 263 + 167 + 20},
        {"not logged in", 43, false, false, {T::STATE_NORMAL}, 265, 125, 265 + 114 + 20},
        // The default week: four empty bands, the lowest one not counted; the own row's place stays
        // the last build's.
        {"offline", 0, false, true, {T::STATE_OFFLINE}, 265, 125, 265 - 63 + 8.75f},
    };
    List::LayoutValues layout;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t = Tournament{};
        t.Init();
        if (c.week) {
            ASSERT_TRUE(load(c.week, c.reward));
        }
        const List::Rows rows = List::getListContent(t, "me", c.facebook, layout);
        std::vector<T> want = c.head;
        if (c.week) {
            want.insert(want.end(), bands.begin(), bands.end());
            if (!c.facebook) want.push_back(T::FACEBOOK_BUTTON);
            want.insert(want.end(), rest.begin(), rest.end());
        } else {
            want.insert(want.end(), {T::HEADER, T::EMPTY_CELL, T::HEADER, T::EMPTY_CELL, T::HEADER,
                                     T::EMPTY_CELL, T::HEADER, T::EMPTY_CELL});
        }
        EXPECT_EQ(Kinds(rows.cells), want);
        EXPECT_EQ(rows.isNormal, c.week != 0);
        EXPECT_FLOAT_EQ(layout.scrollViewTopY, c.top);
        EXPECT_FLOAT_EQ(layout.myYPosition, c.myY);
        EXPECT_FLOAT_EQ(layout.allScrollHeight, c.all);
        if (!c.week) continue;
        const auto own = std::find_if(rows.cells.begin(), rows.cells.end(), [](const TopRunCell& cell) {
            return cell.player && cell.player->publicKey == "me";
        });
        ASSERT_NE(own, rows.cells.end());
        EXPECT_FALSE(own->isLocalUser) << "the row finds itself by its key";
        EXPECT_FALSE(own->useDarkColour);
        EXPECT_EQ(own->rank, 2);
        // A header carries its band's own best score (the band of rank 2 is band 1).
        EXPECT_EQ(rows.cells[c.head.size() + 2].bestScore, t.GetBestScoreForRank(1));
        EXPECT_NE(t.GetBestScoreForRank(1), t.GetBestScoreForRank(2));
        EXPECT_EQ(rows.cells[c.head.size() + 2].rank, 2);
    }
    // The own row as the last player of the last band: -55, then 21 more for the height.
    t = Tournament{};
    t.Init();
    ASSERT_TRUE(t.LoadData(*MyJsonData::Parse(
        R"({"week":43,"limitTime":0,"day":3,"list":{"scores":[500000,0],"info":[{"userid":"me","score":5}]}})")));
    ASSERT_EQ(t.rankCount(), 2);
    List::getListContent(t, "me", true, layout);
    EXPECT_FLOAT_EQ(layout.myYPosition, 222 - 15 - 33 - 15);
    EXPECT_FLOAT_EQ(layout.allScrollHeight, 265 - (222 - 15 - 33 - 15 - 55) + 21);
}

TEST_F(TopRunGameOverListTest, CentringStaysWithinTheList) {
    struct Case {
        float myY, all, visible, want;
    };
    const Case cases[] = {
        {0, 1000, 300, 265 - 150},  // the own row's place less half the view, from the top
        {200, 1000, 300, 0},        // near the top: never above it
        {-800, 1000, 300, 700},     // near the end: never past it
        {0, 200, 300, 0},           // a list shorter than the view
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(List::CenterOffset({.myYPosition = c.myY, .allScrollHeight = c.all, .scrollViewTopY = 265},
                                           c.visible),
                        c.want)
            << c.myY;
}

TEST_F(TopRunGameOverListTest, TheTopRunPageShowsTheTournamentWhileItIsOn) {
    ASSERT_TRUE(load(43, false));
    const auto tpl = eng::Resources::loadTemplate("Prefabs/Screens/GameoverUI");
    ASSERT_NE(tpl, nullptr);
    auto* screen = engine.world().clone(*tpl).get<GameOverScreen>();
    ASSERT_NE(screen, nullptr);
    screen->Init();
    ASSERT_NE(screen->topRunList, nullptr);
    auto* list = screen->topRunList->get<TopRunOnlineGameOverScreen>();
    ASSERT_NE(list, nullptr);

    // Off: the friends as before.
    screen->TopRunTabTapped();
    EXPECT_FALSE(screen->topRunList->isActiveSelf());

    OnlineSettings::SetForTests({{"IsToprunOn", "true"}});
    screen->TopRunTabTapped();
    engine.runFrame(1.0 / 60);
    ASSERT_TRUE(screen->topRunList->isActiveInTree());
    for (eng::Node* n : screen->networkFriends) EXPECT_FALSE(n->isActiveSelf()) << n->name();
    EXPECT_FALSE(screen->fellowsPage->isActiveSelf());
    EXPECT_FLOAT_EQ(list->topOffset(), List::_offsetWithoutAd);

    // The list opened centred on the own row, made from the row templates.
    auto shown = [&] {
        int players = 0;
        bool week = false, own = false;
        for (const auto& c : list->_topRunListView->GetActiveContainers()) {
            if (auto* cell = c->model->get<TopRunPlayerCell>()) {
                ++players;
                own = own || cell->isOwnRow();
            }
            if (auto* normal = c->model->get<TopRunNormalStateHelper>()) {
                week = week ||
                       (normal->_weekLabel &&
                        normal->_weekLabel->text.find(std::to_string(t.weekSequenceId)) != std::string::npos);
                EXPECT_TRUE(week) << (normal->_weekLabel ? normal->_weekLabel->text : "no week label");
            }
        }
        return std::tuple{players, week, own};
    };
    ASSERT_EQ(std::count_if(list->contentList().begin(), list->contentList().end(),
                            [](const TopRunCell& c) { return c.cellType == T::PLAYER; }),
              4);
    EXPECT_TRUE(std::get<2>(shown()));
    // From the top: the week row with its week, then the bands' players.
    list->_topRunListView->SetSelection(0);
    const auto [players, week, own] = shown();
    EXPECT_GE(players, 3);
    EXPECT_TRUE(week);
    EXPECT_TRUE(own);
    // Last week's medal stands inside the narrow row, beside the avatar.
    bool medal = false;
    for (const auto& c : list->_topRunListView->GetActiveContainers())
        if (auto* cell = c->model->get<TopRunPlayerCell>(); cell && cell->_medal->node().isActiveSelf()) {
            medal = true;
            EXPECT_LT(std::abs(cell->_medal->node().xform().localPosition().x),
                      static_cast<float>(cell->_background->width) / 2);
        }
    EXPECT_TRUE(medal);
    // The row after the own row is the upgrade shortcut: its caption over its fill, its spacer sized
    // by the list's row, and a tap opens the permanent upgrades.
    FacebookLoginButtonOnline* shortcut = nullptr;
    for (const auto& c : list->_topRunListView->GetActiveContainers()) {
        eng::Node* button = c->model->findChild("Button");
        if (auto* found = button ? button->get<FacebookLoginButtonOnline>() : nullptr) {
            shortcut = found;
            ASSERT_NE(c->model->get<ResizeWidgetOnLoginFB_TopRun>(), nullptr);
            EXPECT_NE(c->model->get<ResizeWidgetOnLoginFB_TopRun>()->emptyWidget, nullptr);
        }
    }
    ASSERT_NE(shortcut, nullptr);
    ASSERT_NE(shortcut->_upgradeLabel, nullptr);
    ASSERT_NE(shortcut->_overlay, nullptr);
    EXPECT_EQ(shortcut->_upgradeLabel->text, Strings::Get(std::string_view("TOPRUN_UPGRADESLABEL")));
    EXPECT_GT(shortcut->_upgradeLabel->depth, shortcut->_overlay->depth) << "drawn under the fill";
    shortcut->onClick();
    EXPECT_TRUE(UIScreenController::IsPopupInQueue("UpgradesPermanentPopup"));

    // Changes within five seconds of a rebuild fold into one more; every showing rebuilds at once.
    const int start = list->rebuilds();
    ASSERT_TRUE(list->refreshRunning());
    for (int i = 0; i < 3; ++i) list->TournamentChanged();
    EXPECT_EQ(list->rebuilds(), start);
    for (int i = 0; i < 6 * 60; ++i) engine.runFrame(1.0 / 60);
    EXPECT_EQ(list->rebuilds(), start + 1);
    EXPECT_FALSE(list->refreshRunning());
    screen->topRunList->activate(false);
    screen->topRunList->activate(true);
    EXPECT_EQ(list->rebuilds(), start + 2);
    // A change folded in before the list hides is drawn five seconds after it shows again.
    list->TournamentChanged();
    screen->topRunList->activate(false);
    screen->topRunList->activate(true);
    EXPECT_EQ(list->rebuilds(), start + 3);
    for (int i = 0; i < 6 * 60; ++i) engine.runFrame(1.0 / 60);
    EXPECT_EQ(list->rebuilds(), start + 4);
    // The top edge moves once, however often the list shows.
    EXPECT_FLOAT_EQ(list->topOffset(), List::_offsetWithoutAd);

    // Offline, the list starts with the offline row set to try again.
    t.Init();
    list->RefreshAdapterIfDataChanged();
    ASSERT_FALSE(list->contentList().empty());
    EXPECT_EQ(list->contentList().front().cellType, T::STATE_OFFLINE);
}

TEST_F(TopRunGameOverListTest, ALongWeekOpensWithTheOwnRowInTheMiddle) {
    // Twenty players, the player the eleventh: rows enough above and below to centre it.
    std::string info;
    for (int i = 0; i < 20; ++i) {
        if (!info.empty()) info += ',';
        info += R"({"userid":")" + (i == 10 ? std::string("me") : "p" + std::to_string(i)) + R"(","score":)" +
                std::to_string(480000 - i * 20000) + "}";
    }
    ASSERT_TRUE(t.LoadData(*MyJsonData::Parse(
        R"({"week":43,"limitTime":0,"day":3,"list":{"scores":[500000,250000,100000,10000,0],"info":[)" +
        info + "]}}")));
    const auto tpl = eng::Resources::loadTemplate("Prefabs/Screens/GameoverUI");
    ASSERT_NE(tpl, nullptr);
    auto* screen = engine.world().clone(*tpl).get<GameOverScreen>();
    ASSERT_NE(screen, nullptr);
    screen->Init();
    OnlineSettings::SetForTests({{"IsToprunOn", "true"}});
    screen->TopRunTabTapped();
    engine.runFrame(1.0 / 60);
    auto* list = screen->topRunList->get<TopRunOnlineGameOverScreen>();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->_scrollPanel, nullptr);
    const float h = list->_scrollPanel->clipRegion.w;
    const float middle = h / 2;
    // The list moved up by the offset of its layout values and its clip the other way.
    const float offset = List::CenterOffset(list->layout, h);
    EXPECT_GT(offset, 0.0f);
    EXPECT_FLOAT_EQ(list->_topRunListView->node().xform().localPosition().y, offset);
    EXPECT_FLOAT_EQ(list->_scrollPanel->clipOffset().y, -offset);
    const Container* own = nullptr;
    for (const auto& c : list->_topRunListView->GetActiveContainers())
        if (auto* cell = c->model->get<TopRunPlayerCell>(); cell && cell->isOwnRow()) own = c.get();
    ASSERT_NE(own, nullptr);
    EXPECT_NEAR(own->top - offset + own->height / 2, middle, own->height) << "the own row's top at " << own->top;
}

// The list panel's anchors: its top edge 39 below the page top (78 while the game-over native advert
// shows), its bottom edge on the list's bottom (16 above it on a notched screen, once however often
// the list shows), and the window stays there while the list scrolls under it.
TEST_F(TopRunGameOverListTest, TheListWindowStandsOnItsAnchors) {
    struct Case {
        bool advert, notch;
        float top, bottom;
    };
    const Case cases[] = {{false, false, 39, 0}, {true, false, 78, 0}, {false, true, 39, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.advert << c.notch);
        HNotchSupport::SetForTests(c.notch);
        if (c.advert) testkit::OfferVideos({}).returns("GetNativeads", std::string("0|T|p.png|Maker|i.png"));
        ASSERT_TRUE(load(43, false));
        const auto tpl = eng::Resources::loadTemplate("Prefabs/Screens/GameoverUI");
        ASSERT_NE(tpl, nullptr);
        auto* screen = engine.world().clone(*tpl).get<GameOverScreen>();
        ASSERT_NE(screen, nullptr);
        screen->Init();
        OnlineSettings::SetForTests({{"IsToprunOn", "true"}});
        screen->TopRunTabTapped();
        engine.runFrame(1.0 / 60);
        auto* list = screen->topRunList->get<TopRunOnlineGameOverScreen>();
        ASSERT_NE(list, nullptr);
        ui::Panel& panel = *list->_scrollPanel;
        ASSERT_TRUE(panel.topAnchor.isSet());
        ASSERT_TRUE(panel.bottomAnchor.isSet());
        const float scale = panel.node().xform().lossyScale().y;
        auto edges = [&] {
            const eng::Rect r = panel.worldClipRect();
            return std::pair{(panel.topAnchor.target->xform().position().y - r.yMax()) / scale,
                             (r.yMin() - panel.bottomAnchor.target->xform().position().y) / scale};
        };
        for (int shown = 0; shown < 2; ++shown) {
            screen->topRunList->activate(false);
            screen->topRunList->activate(true);
            engine.runFrame(1.0 / 60);
            EXPECT_NEAR(edges().first, c.top, 0.01f) << shown;
            EXPECT_NEAR(edges().second, c.bottom, 0.01f) << shown;
        }
        auto* scroller = panel.node().get<ui::Scroller>();
        ASSERT_NE(scroller, nullptr);
        const float y0 = panel.node().xform().localPosition().y;
        testkit::ScrollListTo(*scroller, 1.0f);
        engine.runFrame(1.0 / 60);
        EXPECT_NE(panel.node().xform().localPosition().y, y0) << "the list scrolled";
        EXPECT_NEAR(edges().first, c.top, 0.01f);
        EXPECT_NEAR(edges().second, c.bottom, 0.01f);
        engine.world().destroyNow(screen->node());
        testkit::NoVideos();
        HNotchSupport::ResetForTests();
    }
}

}  // namespace
