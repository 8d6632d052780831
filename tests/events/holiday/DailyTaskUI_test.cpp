// The daily tasks' tab of the shipped daily challenge popup: its rows from the tool-made table, and the
// test button the debug panel shows through the game-wide hub.
#include "events/holiday/DailyTaskUI.h"

#include <gtest/gtest.h>

#include "data/settings/OnlineSettings.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "events/holiday/ConfigData.h"
#include "events/holiday/DailyTaskLogic.h"
#include "framework/events/EventDispatcher.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "ui/celebration/DailyChallengeScreen.h"
#include "ui/celebration/ShippedPageFixture.h"

namespace {

// The three saved tasks are one finished, one part done and one at zero, so a single opening of
// the tab shows every look the first test compares. The settings, the task logic and the profile
// are reached through static calls rather than held by the fixture, which is why TearDown resets
// the first two before the base class takes its own things down.
class DailyTaskUITest : public ShippedPageTest<DailyChallengeScreen> {
  protected:
    void SetUp() override {
        ShippedPageTest::SetUp();
        // The date here is the same one stored below as the last reset, so the restored tasks
        // count as today's and the tab opens on them rather than on a fresh draw.
        OnlineSettings::SetForTests({{"IsDailyMissionOn", "true"}, {"share_systime", "05/05/2024"}});
        ConfigData::Instance().Init();
        DailyTaskLogic::ResetForTests();
        // A key task done, a coin task at 500 of 2000, a board task untouched.
        DailyTaskLogic::GetInstance().RestoreDailyTaskWithString("d101,100|d201,500|d106,0");
        PlayerInfo::Instance().Missions().DailyMissionLastResetTime("05/05/2024");
    }
    void TearDown() override {
        DailyTaskLogic::ResetForTests();
        OnlineSettings::SetForTests({});
        ShippedPageTest::TearDown();
    }
    // Returns null when the template can't be loaded or its clone has no DailyChallengeScreen, so
    // a caller has to check the result first. The frame at the end runs after the tab is selected,
    // which lets the row positions settle before a test reads them.
    DailyChallengeScreen* Open() {
        const auto tpl = eng::Resources::loadTemplate("Prefabs/Popups/DailyChallengePopup");
        auto* screen = tpl ? engine.world().clone(*tpl).get<DailyChallengeScreen>() : nullptr;
        if (!screen) return nullptr;
        screen->Init();
        screen->Show();
        screen->OnTaskTab();
        engine.runFrame(1.0 / 60);
        return screen;
    }
    // Hidden children and children without a DailyTaskItem are left out, so the count is of rows a
    // player would see, in the grid's child order.
    static std::vector<DailyTaskItem*> Rows(const DailyTaskUI& list) {
        std::vector<DailyTaskItem*> rows;
        for (int i = 0; i < list.Grid->childCount(); ++i)
            if (list.Grid->child(i)->isActiveSelf())
                if (auto* row = list.Grid->child(i)->get<DailyTaskItem>()) rows.push_back(row);
        return rows;
    }
};

TEST_F(DailyTaskUITest, RowsShowNumberTextRewardAndDoneMark) {
    DailyChallengeScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    auto* list = screen->DailyTask->get<DailyTaskUI>();
    ASSERT_NE(list, nullptr);
    const auto rows = Rows(*list);
    ASSERT_EQ(rows.size(), 3u);
    struct Expect {
        bool done;
        const char* index;
        const char* icon;
        const char* amount;
        float alpha;
    };
    // The amounts are rewards, not progress: the outer rows were saved at 100 and 0 and both show
    // 1. That the middle row shows 500 and was also saved at 500 is a coincidence.
    const Expect expect[] = {{true, "1", "icon_key", "1", 0.5f},
                             {false, "2", "coin2d", "500", 1.0f},
                             {false, "3", "icon_hoverboard", "1", 1.0f}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i]->_completeSprite->node().isActiveSelf(), expect[i].done);
        // The number and the done mark exclude each other. The number's text is still filled in on
        // the finished row, so it is compared there too although its label is hidden.
        EXPECT_EQ(rows[i]->_indexLabel->node().isActiveSelf(), !expect[i].done);
        EXPECT_EQ(rows[i]->_indexLabel->text, expect[i].index);
        EXPECT_EQ(rows[i]->_giftIconSprite->spriteName, expect[i].icon);
        EXPECT_EQ(rows[i]->_giftNumLabel->text, expect[i].amount);
        EXPECT_FLOAT_EQ(rows[i]->_descriptionLabel->alpha(), expect[i].alpha);
        EXPECT_FALSE(rows[i]->_descriptionLabel->text.empty());
    }
    EXPECT_NE(rows[1]->_descriptionLabel->text.find("2000"), std::string::npos)
        << rows[1]->_descriptionLabel->text;
    // Only a difference in height is asked for, enough to show that the rows don't lie on top of
    // each other; spacing and direction are free to change.
    EXPECT_NE(rows[0]->node().xform().localPosition().y, rows[1]->node().xform().localPosition().y);
}

TEST_F(DailyTaskUITest, TheTestButtonFollowsTheHubAndDrawsANewDay) {
    DailyChallengeScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    auto* list = screen->DailyTask->get<DailyTaskUI>();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->TestRefresh->isActiveSelf()) << "hidden at start";
    // An empty argument list has to be told apart from a false one, and the handler must not read
    // a first argument that isn't there.
    EventDispatcher::GameWorld().DispatchEvent(DailyTaskUI::kRefreshButtonEvent, {});
    EXPECT_FALSE(list->TestRefresh->isActiveSelf()) << "no argument, no change";
    EventDispatcher::GameWorld().DispatchEvent(DailyTaskUI::kRefreshButtonEvent, {true});
    EXPECT_TRUE(list->TestRefresh->isActiveSelf());
    list->OnTestButtonClick();
    EXPECT_EQ(DailyTaskLogic::GetInstance().TodayDailyMissionList.size(), 6u) << "a new draw";
    // No frame runs between the click and this count, so the click itself has to rebuild the rows:
    // the three restored ones give way to six.
    EXPECT_EQ(Rows(*list).size(), 6u);
    EventDispatcher::GameWorld().DispatchEvent(DailyTaskUI::kRefreshButtonEvent, {false});
    EXPECT_FALSE(list->TestRefresh->isActiveSelf());

    OnlineSettings::SetForTests({});
    // Clearing the settings doesn't touch rows already built; the list reads the switch again in
    // UpdateScreen, which must also take away the six rows of the last draw.
    list->UpdateScreen();
    EXPECT_TRUE(Rows(*list).empty()) << "with the switch off the list stays empty";
    engine.world().destroy(screen->node());
}

}  // namespace
