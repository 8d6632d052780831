// The collect ranking's list on the shipped popup: seven rows show a ranking of any length, refilled
// from the manager's list as they scroll, and a new ranking starts again at the top; a short ranking
// shows its players only. The tab header swaps the ranking and the friends; the friends' rows and the
// received gifts.
#include "events/activities/CollectRankingScreens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "../../meta/profile/ProfileFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "events/activities/ActivityDataManager.h"
#include "events/activities/ActivityFriendCell.h"
#include "events/activities/ActivityTabHelper.h"
#include "events/activities/CollectGreatWallManager.h"
#include "events/activities/GotFreeGiftPopupHelper.h"
#include "events/activities/SpecificActivity.h"
#include "framework/events/Layers.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoEvents.h"
#include "online/friends/SocialSystemManager.h"
#include "online/leaderboards/ChallengeRankHelper.h"
#include "online/leaderboards/TopRunScreen.h"
#include "testkit/TempDir.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/LoopScrollView.h"
#include "ui/framework/widgets/TimerHelper.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "velmor_source_dir.h"

namespace {

nlohmann::ordered_json CollectRankingOf(int players) {
    std::string list;
    for (int i = 1; i <= players; ++i) {
        if (!list.empty()) list += ',';
        list += R"({"nick":"P)" + std::to_string(i) + R"(","rank":)" + std::to_string(i) + R"(,"num":)" +
                std::to_string(90000 - i) + R"(,"userid":"p)" + std::to_string(i) +
                R"(","role":"slick","trophyRank":5,"UsingFrame":0})";
    }
    return nlohmann::ordered_json::parse(R"({"list":{"currank":99,"curnum":10,"ranklist":[)" + list + "]}}");
}

class CollectRankingList : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        CollectGreatWallManager::ResetForTests();
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        playloop::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        const auto tpl = eng::Resources::loadTemplate("Prefabs/Popups/CollectGreatWallActivityPopup");
        ASSERT_TRUE(tpl);
        popup = engine.world().clone(*tpl).get<CollectGreatWallActivityPopup>();
        ASSERT_TRUE(popup);
        popup->Init();
        ASSERT_TRUE(popup->view.grid && popup->view.loopList && popup->view.scroller);
        engine.runFrame(1.0 / 60);
    }
    void TearDown() override {
        CollectGreatWallManager::ResetForTests();
        eng::Resources::setContentRoot("");
        ProfileTest::TearDown();
    }
    void load(int players) {
        CollectGreatWallManager::Instance().LoadRankData(CollectRankingOf(players));
        popup->view.AddListOfRealRank(engine.world());
        engine.runFrame(1.0 / 60);
    }
    // The nicknames the active rows show, top to bottom on screen.
    std::vector<std::string> shown() const {
        std::vector<std::pair<float, std::string>> rows;
        const eng::Node& g = popup->view.grid->node();
        for (int i = 0; i < g.childCount(); ++i)
            if (g.child(i)->isActiveSelf())
                if (auto* row = g.child(i)->get<ChallengeRankHelper>(); row && row->friendName)
                    rows.emplace_back(-g.child(i)->xform().localPosition().y, row->friendName->text);
        std::sort(rows.begin(), rows.end());
        std::vector<std::string> out;
        for (auto& r : rows) out.push_back(r.second);
        return out;
    }
    void scroll(float units, int frames) {
        for (int f = 0; f < frames; ++f) {
            popup->view.scroller->moveRelative({0, units, 0});
            engine.runFrame(1.0 / 60);
        }
    }

    testkit::ScopedDataPath data;
    eng::Engine engine;
    CollectGreatWallActivityPopup* popup = nullptr;
};

}  // namespace

TEST_F(CollectRankingList, SevenRowsScrollThroughTheWholeRankingAndANewOneStartsAtTheTop) {
    load(30);
    EXPECT_EQ(popup->view.rowCount(), 7);
    EXPECT_EQ(shown(), (std::vector<std::string>{"P1", "P2", "P3", "P4", "P5", "P6", "P7"}));

    scroll(16, 40);  // ten rows down, a quarter row a frame
    const auto middle = shown();
    ASSERT_EQ(middle.size(), 7u);
    // Ten rows have left the top and come back below, refilled in the ranking's order.
    for (std::size_t i = 0; i < middle.size(); ++i) EXPECT_EQ(middle[i], "P" + std::to_string(11 + i));

    scroll(16, 200);  // far past the end
    EXPECT_EQ(shown().back(), "P30") << "the last player is reached and nothing beyond";
    EXPECT_TRUE(popup->view.scroller->restrictWithinPanel) << "the list springs back at its end";

    load(12);  // a ranking arriving while the list is scrolled
    EXPECT_EQ(shown(), (std::vector<std::string>{"P1", "P2", "P3", "P4", "P5", "P6", "P7"}));
    scroll(16, 40);
    EXPECT_EQ(shown().back(), "P12");
}

TEST_F(CollectRankingList, AShortRankingShowsItsPlayersOnlyAndDoesNotLoop) {
    load(20);
    scroll(16, 20);
    load(3);
    EXPECT_EQ(popup->view.rowCount(), 3);
    scroll(16, 20);
    EXPECT_EQ(shown(), (std::vector<std::string>{"P1", "P2", "P3"}));
    load(0);
    EXPECT_EQ(popup->view.rowCount(), 0);
}

// The tab header: the ranking tab opens first with its list, the friends tab swaps the lists and hides
// the red dot, which comes back when the header is enabled again on the ranking while friends wait.
TEST_F(CollectRankingList, TheTabsSwapTheListsAndTheRedDotShowsWhileFriendsWaitOnTheRanking) {
    ActivityTabHelper* tabs = popup->view.tabs;
    ASSERT_NE(tabs, nullptr);
    ASSERT_TRUE(tabs->_leaderboardList && tabs->_freeGiftList && tabs->redDot &&
                tabs->_leaderboardTabActive && tabs->_secondTabActive && tabs->_leaderboardTabLabel &&
                tabs->_secondTabLabel);
    const auto chosen = [&](bool second) {
        EXPECT_EQ(tabs->isFreeTab, second);
        EXPECT_EQ(tabs->_leaderboardList->isActiveSelf(), !second);
        EXPECT_EQ(tabs->_freeGiftList->isActiveSelf(), second);
        EXPECT_EQ(tabs->_leaderboardTabActive->depth, second ? 3 : 4);
        EXPECT_EQ(tabs->_secondTabActive->depth, second ? 4 : 3);
        EXPECT_EQ(tabs->_leaderboardTabLabel->color,
                  second ? eng::Color::white() : ActivityTabHelper::kTabBrown);
        EXPECT_EQ(tabs->_secondTabActive->color, second ? eng::Color::white() : ActivityTabHelper::kTabBrown);
    };
    chosen(false);
    EXPECT_FALSE(tabs->redDot->isActiveSelf()) << "nobody waits";
    EXPECT_TRUE(tabs->_leaderboard->isActiveSelf());

    CollectGreatWallManager::Instance().beAskedList.push_back(GActivity{});
    tabs->node().activate(false);
    tabs->node().activate(true);
    EXPECT_TRUE(tabs->redDot->isActiveSelf());

    tabs->SecondTapped();
    chosen(true);
    EXPECT_FALSE(tabs->redDot->isActiveSelf());
    tabs->node().activate(false);
    tabs->node().activate(true);
    EXPECT_FALSE(tabs->redDot->isActiveSelf()) << "the friends are the tab shown";

    tabs->LeaderboardTapped();
    chosen(false);
    tabs->node().activate(false);
    tabs->node().activate(true);
    EXPECT_TRUE(tabs->redDot->isActiveSelf());
    popup->view.tabs->SecondTapped();
    popup->Show();
    chosen(false);
}

// The activity friends' rows: a friend who waits shows the answer buttons and the "asks you" words, a
// friend not asked yet the live ask button, an asked one the grey one; rows alternate their
// backgrounds. A tap's handler runs on the first raise of its reply event and then leaves it, so a
// decline's row is not touched by a later send on another row.
TEST_F(CollectRankingList, FriendRowsShowTheirStateAndEachAnswerChangesItsOwnRowOnce) {
    SocialSystemManager::ResetForTests();
    ActivityDataManager::ResetForTests();
    auto person = [](const char* id, const char* name, int ask, int handle) {
        GActivity a;
        a.userid = id, a.name = name, a.askState = ask, a.handleState = handle;
        return a;
    };
    CollectGreatWallManager& wall = CollectGreatWallManager::Instance();
    wall.beAskedList = {person("a", "Ann", 1, 1), person("d", "Dee", 0, 1)};
    SocialSystemManager::Instance().activtyList = {person("b", "Bob", 0, 0), person("c", "Cy", 1, 0)};
    popup->view.loadFriendToList(engine.world());
    engine.runFrame(1.0 / 60);
    std::vector<ActivityFriendCell*> rows;
    const eng::Node& g = popup->view.friendGrid->node();
    for (int i = 0; i < g.childCount(); ++i)
        if (g.child(i)->isActiveSelf()) rows.push_back(g.child(i)->get<ActivityFriendCell>());
    ASSERT_EQ(rows.size(), 4u);
    ActivityFriendCell &ann = *rows[0], &dee = *rows[1], &bob = *rows[2], &cy = *rows[3];
    ASSERT_TRUE(ann.bg && ann.name && ann.handleBtns && ann.askBtn && ann.askSprite && ann.askOverlay &&
                ann.labelAskButton);
    const std::string asks = Strings::Get(std::string_view("COLLECT_GREATWALL_ASK_FOR_GIFT_0"));
    const auto collider = [](const ActivityFriendCell& c) { return c.askBtn->get<ui::Widget>()->collider; };
    // (row, answer buttons, ask button, live ask, background)
    const struct {
        ActivityFriendCell* row;
        bool handle, ask, live;
        eng::Color back;
    } states[] = {{&ann, true, false, false, ann.pItemColor},
                  {&dee, true, false, false, ann.wItemColor},
                  {&bob, false, true, true, ann.pItemColor},
                  {&cy, false, true, false, ann.wItemColor}};
    for (const auto& s : states) {
        SCOPED_TRACE(s.row->act.userid);
        EXPECT_EQ(s.row->handleBtns->isActiveSelf(), s.handle);
        EXPECT_EQ(s.row->askBtn->isActiveSelf(), s.ask);
        if (s.ask) {
            EXPECT_EQ(collider(*s.row), s.live);
            EXPECT_EQ(s.row->askSprite->color, s.live ? ann.lightColor : ann.greyColor);
            EXPECT_EQ(s.row->askOverlay->node().isActiveSelf(), s.live);
        }
        EXPECT_EQ(s.row->bg->color, s.back);
        EXPECT_EQ(s.row->name->text.find(asks) != std::string::npos, s.handle);
    }
    EXPECT_EQ(bob.labelAskButton->text, Strings::Get(std::string_view("COLLECT_GREATWALL_ASK_BUTTON")));

    // Ask: grey at the tap, the touch area stays until the answer.
    bob.OnAskBtn();
    ASSERT_TRUE(wall.currentGA);
    EXPECT_EQ(wall.currentGA->userid, "b");
    EXPECT_EQ(bob.askSprite->color, ann.greyColor);
    EXPECT_TRUE(collider(bob));
    ActivityDataManager::hasAskedEventHandle().invoke();
    EXPECT_FALSE(collider(bob));
    EXPECT_FALSE(bob.waitsForAsk());

    // Decline: the row stays with its words and an ask it cannot use.
    ann.OnCancelBtn();
    ActivityDataManager::hasHandleRequestEvent().invoke();
    EXPECT_FALSE(ann.handleBtns->isActiveSelf());
    EXPECT_TRUE(ann.askBtn->isActiveSelf());
    EXPECT_FALSE(collider(ann));
    EXPECT_NE(ann.name->text.find(asks), std::string::npos);
    ann.GoToNormalState();  // a marker: a second run of the decline's handler would grey it again

    // Send on another row: that row goes back to its ask button, the declined row is left alone.
    dee.OnSendBtn();
    ASSERT_TRUE(wall.currentGA);
    EXPECT_EQ(wall.currentGA->userid, "d");
    ActivityDataManager::hasHandleRequestEvent().invoke();
    EXPECT_EQ(dee.name->text, "Dee");
    EXPECT_FALSE(dee.handleBtns->isActiveSelf());
    EXPECT_TRUE(collider(dee)) << "Dee was never asked";
    EXPECT_TRUE(collider(ann));
    EXPECT_FALSE(ann.waitsForAnswer());
    SocialSystemManager::ResetForTests();
    ActivityDataManager::ResetForTests();
}

// The received gifts: a row per gift, the pink rows with white names and the white rows with green
// ones, the table raised half a row for each two gifts past the first two; the close takes them all.
TEST_F(CollectRankingList, TheReceivedGiftsListEveryGiftAndTheCloseTakesThemAll) {
    ActivityDataManager::ResetForTests();
    GotFreeGiftPopupHelper* panel = popup->view.giftPanel;
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->_table && panel->_scrollPanel && panel->_scrollview && panel->_gotFreeGiftInfoCell);
    CollectGreatWallManager& wall = CollectGreatWallManager::Instance();
    const float c = panel->_scrollPanel->clipRegion.y;
    for (const auto& [gifts, rise] : {std::pair{1, 0.0f}, {2, 0.0f}, {3, 31.0f}, {4, 31.0f}, {5, 62.0f}}) {
        SCOPED_TRACE(gifts);
        wall.gotGiftList.clear();
        for (int i = 0; i < gifts; ++i) {
            GActivity a;
            a.userid = "u" + std::to_string(i), a.name = "N" + std::to_string(i), a.profile = "kestrel";
            wall.gotGiftList.push_back(a);
        }
        popup->view.ShowGifts();
        engine.runFrame(1.0 / 60);
        EXPECT_TRUE(panel->node().isActiveSelf());
        EXPECT_EQ(GotFreeGiftPopupHelper::freeCount, gifts);
        EXPECT_EQ(panel->list, &wall.gotGiftList) << "the manager's list itself";
        EXPECT_FLOAT_EQ(panel->_table->node().xform().localPosition().y, c + rise);
        EXPECT_FLOAT_EQ(panel->_table->node().xform().localPosition().x, GotFreeGiftPopupHelper::kTableX);
        std::vector<FreeGiftInfoCell*> rows;
        for (const auto& n : panel->_table->node().children())
            if (n->isActiveSelf()) rows.push_back(n->get<FreeGiftInfoCell>());
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(gifts)) << "the rows of the last load are gone";
        EXPECT_EQ(rows[0]->bg->color, rows[0]->pItemColor);
        EXPECT_EQ(rows[0]->name->color, eng::Color::white());
        EXPECT_EQ(rows[0]->head->spriteName, "kestrel");
        EXPECT_EQ(rows[0]->name->text.rfind("N0", 0), 0u);
        if (gifts > 1) {
            EXPECT_EQ(rows[1]->bg->color, rows[1]->wItemColor);
            EXPECT_EQ(rows[1]->name->color, FreeGiftInfoCell::kOddNameColor);
        }
    }
    panel->ClosePopup();
    EXPECT_EQ(wall.gotGiftAmountNow, 5);
    EXPECT_FALSE(panel->node().isActiveSelf()) << "hidden without waiting for the answer";
    ActivityDataManager::ResetForTests();
}

TEST_F(CollectRankingList, WithNoRankingAndNoConnectionTheOfflineViewOffersARetryOfTheRanking) {
    CollectGreatWallManager& wall = CollectGreatWallManager::Instance();
    eng::Node* offline = popup->view.offlineState;
    ASSERT_NE(offline, nullptr);
    eng::Node* retry = offline->findChild("TryAgain");
    ASSERT_NE(retry, nullptr);
    auto* helper = retry->get<TopRunOfflineStateHelper>();
    ASSERT_NE(helper, nullptr);
    struct Case {
        const char* name;
        int players;
        bool connected;
        bool offlineShown;
    };
    const Case cases[] = {{"never connected, nobody listed", 0, false, true},
                          {"connected, nobody listed", 0, true, false},
                          {"listed while offline", 3, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.players > 0) wall.LoadRankData(CollectRankingOf(c.players));
        wall.IsNetworkConnected = c.connected;
        // Shown once and left loading, with a retry meant for another ranking: the next refresh of
        // the still shown view offers the great-wall retry again.
        popup->view.SetPanelTargetsDependingOnTheState(engine.world());
        helper->SetState(RealRankOfflineStateHelper::OfflineState::Loading);
        helper->fromGreatWall(false);
        popup->view.SetPanelTargetsDependingOnTheState(engine.world());
        EXPECT_EQ(offline->isActiveSelf(), c.offlineShown);
        if (!c.offlineShown) continue;
        // The retry asks for the great-wall ranking, and a fresh show offers it again.
        EXPECT_TRUE(helper->fromGreatWall());
        EXPECT_EQ(helper->state(), RealRankOfflineStateHelper::OfflineState::TryAgain);
        EXPECT_EQ(popup->view.rowCount(), 0);
    }
}

TEST_F(CollectRankingList, ThePageShowsElevenRowsAndLoopsOnlyAboveThem) {
    const auto tpl = eng::Resources::loadTemplate("Prefabs/DynamicLoad/Pages/CollectGreatWallPage");
    ASSERT_TRUE(tpl);
    auto* page = engine.world().clone(*tpl).get<CollectGreatWallPage>();
    ASSERT_NE(page, nullptr);
    page->Init(nullptr);
    ASSERT_TRUE(page->view.grid && page->view.loopList);
    // Its bare score names what it counts: items of a collect ranking, points of a score ranking.
    ASSERT_TRUE(page->view.m_collectSuffix && page->view.m_scoreSuffix);
    for (const int activityId : {2, 6}) {
        SpecificActivitySystem entry;
        entry.sortId = 5;
        entry.activityId = activityId;
        SpecificActivity::listActivitySystem = {entry};
        page->view.Show(engine.world());
        EXPECT_EQ(page->view.m_scoreSuffix->isActiveSelf(), activityId == 6);
        EXPECT_EQ(page->view.m_collectSuffix->isActiveSelf(), activityId != 6);
    }
    SpecificActivity::ResetForTests();
    struct Case {
        int players;
        int rows;
        bool loops;
    };
    for (const Case c : {Case{10, 10, false}, Case{11, 11, true}, Case{30, 11, true}, Case{3, 3, false}}) {
        SCOPED_TRACE(c.players);
        CollectGreatWallManager::Instance().LoadRankData(CollectRankingOf(c.players));
        page->view.AddListOfRealRank(engine.world());
        engine.runFrame(1.0 / 60);
        EXPECT_EQ(page->view.rowCount(), c.rows);
        EXPECT_EQ(page->view.grid->node().childCount(), 11);
        EXPECT_EQ(page->view.loopList->ItemCount(), c.loops ? c.players : c.rows);
    }
    // The popup keeps its seven.
    load(7);
    EXPECT_EQ(popup->view.rowCount(), 7);
    EXPECT_EQ(popup->view.grid->node().childCount(), 7);
}

TEST_F(CollectRankingList, TheCountdownRunsToTheEndOfTheLastDayThenSaysTheActivityEnded) {
    UI::Generic::TimerHelper* timer = popup->view.timerHelper;
    ASSERT_NE(timer, nullptr);
    ASSERT_NE(popup->view.collectTimeTitle, nullptr);
    const Tovrik::DateTime now = SpecificActivity::ConvertSecondsToDateTime(1767225600);
    SpecificActivity::Instance().serverTime = now;
    struct Case {
        const char* name;
        int endDaysFromNow;  // the activity's end time, in days from the server's now
        bool running;
    };
    const Case cases[] = {
        {"ends tomorrow", 1, true}, {"ends today", 0, true}, {"ended two days ago", -2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpecificActivitySystem entry;
        entry.sortId = 5;
        entry.activityStartTime = now - Tovrik::TimeSpan::FromDays(5);
        entry.activityEndTime = now + Tovrik::TimeSpan::FromDays(c.endDaysFromNow);
        SpecificActivity::listActivitySystem = {entry};
        popup->view.collectTimeTitle->node().activate(true);
        popup->view.updateTimerSticker();
        EXPECT_TRUE(timer->node().isActiveSelf());
        EXPECT_EQ(timer->isRunning(), c.running);
        EXPECT_EQ(popup->view.collectTimeTitle->node().isActiveSelf(), !c.running) << "the dates give way";
        if (c.running)
            // To the end day's close (end + 1 day) from now.
            EXPECT_NEAR(timer->expireTime().TotalSeconds(), (c.endDaysFromNow + 1) * 86400.0, 60.0);
        else
            EXPECT_EQ(timer->_timerTime->text, Strings::Get(std::string_view("COLLECT_ACTIVITY_ENDED")));
    }
    SpecificActivity::ResetForTests();
}

TEST_F(CollectRankingList, TheOnceADayOpeningQueuesThePopupOnceAndEachScreenKeepsItsOwnFlags) {
    const auto queued = [] {
        const std::vector<std::string> names = UIScreenController::popupQueueNames();
        return std::count(names.begin(), names.end(), CollectGreatWallActivityPopup::kScreenName);
    };
    const auto before = queued();
    SpecificActivity::Instance().IsActivityFinished = false;
    CollectRankingOpening popupGate, pageGate;
    popupGate.ShowIfNeeded();
    popupGate.ShowIfNeeded();
    EXPECT_EQ(queued(), before + 1);
    EXPECT_TRUE(PlayerInfo::Instance().Events().HasShownACPopupToday());
    EXPECT_TRUE(popupGate._hasShownThisSession);
    // Another screen of the family finds today's mark and queues nothing more.
    pageGate.ShowIfNeeded();
    EXPECT_EQ(queued(), before + 1);
    EXPECT_FALSE(pageGate._hasShownThisSession);
    // Nor does a finished activity on a new day; a running one does.
    PlayerInfo::Instance().Set<PlayerInfo::Key::LastShownACPopupDate>(std::string());
    ASSERT_FALSE(PlayerInfo::Instance().Events().HasShownACPopupToday());
    SpecificActivity::Instance().IsActivityFinished = true;
    pageGate.ShowIfNeeded();
    EXPECT_EQ(queued(), before + 1);
    UIScreenController::ResetForTests();  // the first opening went by
    SpecificActivity::Instance().IsActivityFinished = false;
    pageGate.ShowIfNeeded();
    EXPECT_EQ(queued(), 1);
    UIScreenController::ResetForTests();
    SpecificActivity::ResetForTests();
}
