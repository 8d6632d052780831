// The holiday missions screen over the real menus: its layout, a running sample calendar and the claim
// button.
#include "events/holiday/HolidayMissionsScreen.h"

#include <gtest/gtest.h>

#include "engine/ui/Label.h"
#include "events/holiday/HolidayMissionManager.h"
#include "testkit/HolidaySample.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"
#include "ui/front/FrontFixture.h"

namespace {

using fronttest::FrontTest;
using fronttest::Menus;

class HolidayScreenTest : public FrontTest {
  protected:
    void SetUp() override {
        FrontTest::SetUp();
        Strings::SetLanguage("chinese");
    }
    void TearDown() override {
        Strings::Unload();
        HolidayMissionManager::Instance().ResetForTests();
        RewardManager::GetAndClearRewardsToUnlock();
        FrontTest::TearDown();
    }
    static std::vector<HolidayMissionItem*> ShownRows(HolidayMissionsScreen& s) {
        std::vector<HolidayMissionItem*> rows;
        for (int i = 0; i < s._missionMParnt->childCount(); ++i)
            if (auto* row = s._missionMParnt->child(i)->get<HolidayMissionItem>();
                row && s._missionMParnt->child(i)->isActiveSelf())
                rows.push_back(row);
        return rows;
    }
    static bool PartShown(const HolidayMissionItem& row, int part) {
        return row._objFunctions[part]->isActiveSelf();
    }
};

TEST_F(HolidayScreenTest, ShowsTodaysRowsByStateAndAClaimPaysOnceThroughTheCelebration) {
    tutorialDone();
    testkit::OpenHolidayCalendar(true);  // the first of today's four missions waits to be claimed
    Menus m(stub);
    m.openFront();
    UIScreenController::PushScreen("HolidayMissionScreen");
    m.frames(2);
    auto* screen =
        dynamic_cast<HolidayMissionsScreen*>(UIScreenController::GetScreenFromCache("HolidayMissionScreen"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->_labelTitle->text, "新春节日任务");
    EXPECT_NE(screen->_labelTime->text.find("天"), std::string::npos) << screen->_labelTime->text;
    EXPECT_EQ(screen->_progress->shownDots(), 2) << "two claims a day";

    auto rows = ShownRows(*screen);
    ASSERT_EQ(rows.size(), 4u);
    HolidayMissionItem* claim = rows.front();
    ASSERT_EQ(claim->MissionState(), static_cast<int>(HolidayMissionState::Complete))
        << "a complete row first";
    EXPECT_TRUE(PartShown(*claim, 2));
    EXPECT_FALSE(PartShown(*claim, 4));
    // A guide points at the claim button of a complete row and at the note of a running one.
    EXPECT_EQ(claim->TranGuide(), claim->_objFunctions[2]);
    EXPECT_EQ(rows[1]->TranGuide(), rows[1]->_objFunctions[1]);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(PartShown(*rows[i], 0));
        EXPECT_EQ(PartShown(*rows[i], 4), !rows[i]->mission()->MissionTrack().empty())
            << "go button with a target";
        EXPECT_EQ(PartShown(*rows[i], 1), rows[i]->mission()->MissionTrack().empty());
    }

    const int coins = PlayerInfo::Instance().amountOfCoins();
    claim->GetAward();
    claim->GetAward();  // a second tap
    EXPECT_TRUE(PartShown(*claim, 3));
    EXPECT_EQ(claim->Height(), HolidayMissionItem::kClaimedHeight);
    EXPECT_EQ(claim->TranGuide(), &claim->node()) << "a claimed row points at itself";
    EXPECT_EQ(&claim->node(), screen->_missionMParnt->child(screen->_missionMParnt->childCount() - 1))
        << "a claimed row goes last";
    m.frames(3);
    // The reward goes through the keeper: the celebration shows it, once.
    const std::string top = UIScreenController::getTopPup();
    EXPECT_TRUE(top == "CelebrationPopup" || UIScreenController::IsPopupInQueue("CelebrationPopup")) << top;
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), coins) << "nothing paid around the keeper";
    EXPECT_EQ(HolidayMissionManager::Instance().MissionSaveData().CurrentDayMissionProgress(), 1);
}

}  // namespace

// The missions are rebuilt while the rows stand (a new day, another activity): a row then reaches the
// new mission of its id, never the one freed.
TEST_F(HolidayScreenTest, RowsStandingThroughARebuildOfTheMissionsReachTheNewOnes) {
    tutorialDone();
    testkit::OpenHolidayCalendar(true);
    Menus m(stub);
    m.openFront();
    UIScreenController::PushScreen("HolidayMissionScreen");
    m.frames(2);
    auto* screen =
        dynamic_cast<HolidayMissionsScreen*>(UIScreenController::GetScreenFromCache("HolidayMissionScreen"));
    ASSERT_NE(screen, nullptr);
    auto rows = ShownRows(*screen);
    ASSERT_FALSE(rows.empty());
    HolidayMissionItem* row = rows.front();
    ASSERT_NE(row->mission(), nullptr);
    const std::string id = row->mission()->ID();
    HolidayMissionSaveData& data = HolidayMissionManager::Instance().MissionSaveData();
    data.Init();  // a fresh state: every mission made again
    const HolidayMission* rebuilt = nullptr;
    for (const auto& mission : data.Missions())
        if (mission->ID() == id) rebuilt = mission.get();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(row->mission(), rebuilt);
    EXPECT_EQ(row->MissionState(), static_cast<int>(rebuilt->MissionState()));
    row->UpdateUI();
    row->GetAward();
    row->GoToMissionScreen();
}
