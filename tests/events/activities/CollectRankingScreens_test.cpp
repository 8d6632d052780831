// The collect ranking's list on the shipped popup: seven rows show a ranking of any length, refilled
// from the manager's list as they scroll, and a new ranking starts again at the top; a short ranking
// shows its players only. The tab header swaps the ranking and the friends.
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
#include "engine/ui/Scroller.h"
#include "engine/ui/Sprite.h"
#include "events/activities/ActivityTabHelper.h"
#include "events/activities/CollectGreatWallManager.h"
#include "framework/events/Layers.h"
#include "online/leaderboards/ChallengeRankHelper.h"
#include "testkit/TempDir.h"
#include "ui/framework/ScreenFrameworkTypes.h"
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
    ASSERT_TRUE(tabs->_leaderboardList && tabs->_freeGiftList && tabs->redDot && tabs->_leaderboardTabActive &&
                tabs->_secondTabActive && tabs->_leaderboardTabLabel && tabs->_secondTabLabel);
    const auto chosen = [&](bool second) {
        EXPECT_EQ(tabs->isFreeTab, second);
        EXPECT_EQ(tabs->_leaderboardList->isActiveSelf(), !second);
        EXPECT_EQ(tabs->_freeGiftList->isActiveSelf(), second);
        EXPECT_EQ(tabs->_leaderboardTabActive->depth, second ? 3 : 4);
        EXPECT_EQ(tabs->_secondTabActive->depth, second ? 4 : 3);
        EXPECT_EQ(tabs->_leaderboardTabLabel->color, second ? eng::Color::white() : ActivityTabHelper::kTabBrown);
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
