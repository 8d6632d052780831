// The holiday missions screen over the real menus: its layout, a running sample calendar and the claim
// button.
#include "events/holiday/HolidayMissionsScreen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "data/screen/HNotchSupport.h"
#include "data/settings/SampleReplies.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Sprite.h"
#include "events/holiday/HolidayMissionManager.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "online/account/profile/MyInfoScreen.h"
#include "online/friends/SocialSystemManager.h"
#include "testkit/HolidaySample.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/widgets/TimerHelper.h"
#include "ui/front/FrontFixture.h"

namespace {

using fronttest::FrontTest;
using fronttest::Menus;

class HolidayScreenTest : public FrontTest {
  protected:
    void SetUp() override {
        FrontTest::SetUp();
        Strings::SetLanguage("chinese");
        SampleReplies::SetLanguage(SampleReplies::kChinese);  // the sample calendar's Chinese title
    }
    void TearDown() override {
        HNotchSupport::ResetForTests();
        eng::Screen::resetForTests();
        Strings::Unload();
        SampleReplies::SetLanguage("");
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
    // The countdown runs to the activity's end, seven days after a start an hour ago.
    ASSERT_NE(screen->_timeHelper, nullptr);
    EXPECT_TRUE(screen->_timeHelper->isRunning());
    const auto left = screen->_timeHelper->expireTime();
    EXPECT_NEAR(static_cast<double>(left.ticks) / Tovrik::TimeSpan::TicksPerHour, 7 * 24 - 1, 0.1);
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
    // The mission's reward (500 coins) is paid at once, without a tip; the first claim of a day that
    // asks for two earns no step, so nothing waits for the celebration.
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), coins + 500) << "paid once";
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 0);
    EXPECT_NE(UIScreenController::getTopPup(), "CelebrationPopup");
    EXPECT_FALSE(UIScreenController::IsPopupInQueue("CelebrationPopup"));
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

namespace {

// The activity's steps replaced by `n` steps of 100 coins each, step i costing i + 1 exchange items.
void UseSteps(int n) {
    std::string steps;
    for (int i = 0; i < n; ++i)
        steps += std::string(i ? "," : "") + R"({"awardCondition":2,"exchangeNum":)" + std::to_string(i + 1) +
                 R"(,"awardList":[{"award":"coin","type":"Currencys","num":100}]})";
    GenericNetworkManager::NetworkResult reply;
    reply.resultCode = 0;
    reply.contentCode = 0;
    reply.jsonData = MyJsonData::Parse(R"({"code":0,"data":{"list":{"missionConfig":[)" + steps + "]}}}");
    ASSERT_TRUE(HolidayMissionManager::Instance().MissionNetDate().OnReply(reply, {}));
}

HolidayMissionsScreen* OpenScreen(Menus& m) {
    UIScreenController::PushScreen("HolidayMissionScreen");
    m.frames(2);
    return dynamic_cast<HolidayMissionsScreen*>(
        UIScreenController::GetScreenFromCache("HolidayMissionScreen"));
}

}  // namespace

// The step row: every cell is there to scroll to; the row scrolls only with more than five, and then
// starts moved left by the cells before the current goal, at most as far as the last five.
TEST_F(HolidayScreenTest, TheStepRowScrollsPastFiveCellsWithTheCurrentGoalInView) {
    testkit::OpenHolidayCalendar(false);
    Menus m(stub);
    m.openFront();
    struct Case {
        int steps;
        std::vector<int> dayState;
        int cellsMovedOut;
    };
    const Case cases[] = {
        {5, {6, 6, 6, 2, 0}, 0},           // all fit: no scrolling
        {6, {6, 6, 6, 2, 0, 0}, 1},        // the fourth is the goal: min(3, 6 - 5) cells
        {8, {6, 6, 2, 0, 0, 0, 0, 0}, 2},  // the third: min(2, 3)
        {8, {2, 0, 0, 0, 0, 0, 0, 0}, 0},  // the first
    };
    std::optional<float> scrollStart;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        UseSteps(c.steps);
        HolidayMissionManager::Instance().MissionSaveData().dayState = c.dayState;
        UIScreenController::PushScreen("FrontUI");
        m.frames(1);
        HolidayMissionsScreen* screen = OpenScreen(m);
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->scrollViewDay, nullptr);
        EXPECT_EQ(screen->scrollViewDay->enabled(), c.steps > HolidayMissionsScreen::showDayNum);
        int shown = 0;
        for (const HolidayMissionDay* cell : screen->_days) shown += cell->node().isActiveSelf() ? 1 : 0;
        EXPECT_EQ(shown, c.steps) << "cells beyond five are scrolled to, not hidden";
        EXPECT_FLOAT_EQ(screen->_dayMParnt->xform().localPosition().x,
                        -screen->dayCellWidth * static_cast<float>(c.cellsMovedOut));
        // The scroll view starts each showing where the layout put it: the move is the row's alone.
        const float viewX = screen->scrollViewDay->node().xform().localPosition().x;
        if (!scrollStart) scrollStart = viewX;
        EXPECT_FLOAT_EQ(viewX, *scrollStart);
        // A granted step (mask 6: granted, and once the goal) shows the other look, the granted mark and
        // its reward faded; the current goal its own look.
        const HolidayMissionDay& granted = *screen->_days[0];
        if (c.dayState[0] == 6) {
            EXPECT_FALSE(granted._objCur->isActiveSelf());
            EXPECT_TRUE(granted.ObjOther->isActiveSelf());
            EXPECT_TRUE(granted._spriteHasGetAward->node().isActiveSelf());
            EXPECT_FLOAT_EQ(granted._spriteAwardIcon->alpha(), 0.3f);
        } else {
            EXPECT_TRUE(granted._objCur->isActiveSelf()) << "the first step is the goal";
            EXPECT_FALSE(granted._spriteHasGetAward->node().isActiveSelf());
            EXPECT_FLOAT_EQ(granted._spriteAwardIcon->alpha(), 1.0f);
        }
        // The cells stand one cell width apart, left to right.
        const float x0 = screen->_days[0]->node().xform().localPosition().x;
        EXPECT_FLOAT_EQ(screen->_days[1]->node().xform().localPosition().x, x0 + screen->dayCellWidth);
    }
}

// After a claim the row's sliding part follows the row's curve out by one screen width over a second
// of real time, then snaps back and the list is laid out again (the claimed row, shorter, last).
TEST_F(HolidayScreenTest, AClaimedRowSlidesOneScreenWidthAlongItsCurveAndSnapsBack) {
    tutorialDone();
    testkit::OpenHolidayCalendar(true);
    eng::Screen::setSize(1600, 900);
    Menus m(stub);
    m.openFront();
    HolidayMissionsScreen* screen = OpenScreen(m);
    ASSERT_NE(screen, nullptr);
    auto rows = ShownRows(*screen);
    HolidayMissionItem* claim = rows.front();
    ASSERT_EQ(claim->MissionState(), static_cast<int>(HolidayMissionState::Complete));
    claim->GetAward();
    ASSERT_GT(claim->_progressCellScaleEffect.evaluate(0.25f), 0.0f) << "the layout gives the row a curve";
    struct Step {
        double dt;
        float elapsed;
    };
    // The routine's first step ran in GetAward with the last frame's real time (1/60 s); each frame
    // then adds its own.
    float elapsed = 1.0f / 60;
    for (const Step s : {Step{0.2, 0.2f}, Step{0.15, 0.15f}}) {
        m.frames(1, s.dt);
        elapsed += s.elapsed;
        EXPECT_NEAR(claim->moveOffset->xform().localPosition().x,
                    claim->_progressCellScaleEffect.evaluate(elapsed) * 1600.0f, 1.0f)
            << "at " << elapsed << " s";
    }
    m.frames(8, 0.1);
    EXPECT_FLOAT_EQ(claim->moveOffset->xform().localPosition().x, 0.0f) << "back at the end";
    rows = ShownRows(*screen);
    EXPECT_EQ(rows.back(), claim);
    EXPECT_LT(claim->node().xform().localPosition().y,
              rows[rows.size() - 2]->node().xform().localPosition().y)
        << "laid out below the others";
}

// A notched screen: the mission list's clip loses the header's allowance at its top and the footer's
// at its bottom, once for the life of the screen.
TEST_F(HolidayScreenTest, OnANotchedScreenTheMissionListKeepsClearOfTheAllowancesOnce) {
    testkit::OpenHolidayCalendar(false);
    HNotchSupport::SetForTests(true);
    Menus m(stub);
    m.openFront();
    HolidayMissionsScreen* screen = OpenScreen(m);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->scrollViewMission, nullptr);
    const auto* panel = screen->scrollViewMission->node().get<ui::Panel>();
    ASSERT_NE(panel, nullptr);
    // The layout's region: centre y -170, height 350.
    const float top = panel->clipRegion.y + panel->clipRegion.w / 2 + panel->clipOffset().y;
    const float bottom = panel->clipRegion.y - panel->clipRegion.w / 2 + panel->clipOffset().y;
    EXPECT_FLOAT_EQ(panel->clipRegion.w, 350.0f - HNotchSupport::OFFSET_TOP - HNotchSupport::OFFSET_BOTTOM);
    EXPECT_FLOAT_EQ(top - bottom, 350.0f - 36.0f);
    EXPECT_FLOAT_EQ(panel->clipRegion.y,
                    -170.0f - (HNotchSupport::OFFSET_TOP - HNotchSupport::OFFSET_BOTTOM) / 2);
    UIScreenController::PushScreen("FrontUI");
    m.frames(1);
    OpenScreen(m);
    EXPECT_FLOAT_EQ(panel->clipRegion.w, 350.0f - 36.0f) << "not again on a second showing";
}

// A step cell's own claim grants its item with its tip, except the panda board the player already
// has, which becomes 10000 coins for the celebration.
TEST_F(HolidayScreenTest, AStepCellGrantsItsItemAndAnOwnedPandaBoardAsCoins) {
    testkit::OpenHolidayCalendar(false);
    GenericNetworkManager::NetworkResult reply;
    reply.resultCode = 0;
    reply.contentCode = 0;
    reply.jsonData = MyJsonData::Parse(
        R"({"code":0,"data":{"list":{"missionConfig":[{"awardCondition":2,"exchangeNum":1,"awardList":[)"
        R"({"award":"panda","type":"Rovurirediz","num":1}]}]}}})");
    ASSERT_TRUE(HolidayMissionManager::Instance().MissionNetDate().OnReply(reply, {}));
    Menus m(stub);
    m.openFront();
    HolidayMissionsScreen* screen = OpenScreen(m);
    ASSERT_NE(screen, nullptr);
    HolidayMissionDay& cell = *screen->_days.front();
    ASSERT_NE(cell.item, nullptr);
    auto& boards = PlayerInfo::Instance().Boards();
    ASSERT_FALSE(boards.isHoverboardUnlocked(Rovurirediz::BoardType::panda));
    cell.GetAward();
    EXPECT_TRUE(boards.isHoverboardUnlocked(Rovurirediz::BoardType::panda)) << "the board itself";
    RewardManager::GetAndClearRewardsToUnlock();
    cell.GetAward();
    const auto waiting = RewardManager::GetAndClearRewardsToUnlock();
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_EQ(waiting.front().rewardType, CelebrationRewardType::coins);
    EXPECT_EQ(waiting.front().amount, 10000);
}

// The go buttons' routes.
TEST_F(HolidayScreenTest, GoButtonsOpenThePageOrListTheyName) {
    testkit::OpenHolidayCalendar(false);
    PlayerInfo::Instance().corvalaUserId("u5");
    Menus m(stub);
    m.openFront();
    HolidayMissionManager& manager = HolidayMissionManager::Instance();
    struct Case {
        const char* track;
        int page;
    };
    for (const Case c : {Case{"MissionsPage", MyInfoScreen::MissionsPageIndex}, Case{"MyInfoPage", 0}}) {
        SCOPED_TRACE(c.track);
        MyInfoScreen::SetPageIndex(5);
        manager.GoToMissionScreen(c.track);
        EXPECT_EQ(MyInfoScreen::currentlySelectedPageIndex(), c.page);
        EXPECT_EQ(UIScreenController::GetTopScreenName(), "MyInfoScreen");
        UIScreenController::PushScreen("FrontUI");
        m.frames(1);
    }
    // The friends screen opens on a list asked of the server anew, also when the screen itself would
    // not ask (it asks only while it has no collect list).
    SocialSystemManager::Instance()._collectInfos.emplace_back();
    const std::size_t asked = stub.requestCount("/friend/friendList");
    manager.GoToMissionScreen("FriendsUI");
    EXPECT_EQ(UIScreenController::GetTopScreenName(), "FriendsUI");
    EXPECT_TRUE(m.pumpUntil([&] { return stub.requestCount("/friend/friendList") > asked; }));
    SocialSystemManager::ResetForTests();
}

// Today's claim dots: the bar stretches from its layout width by one dot distance per dot beyond the
// layout's two, its right end at its end, and showing the screen again does not widen it further.
TEST_F(HolidayScreenTest, TheClaimBarStretchesByOneDotDistancePerDotBeyondTheLayouts) {
    testkit::OpenHolidayCalendar(false);
    Menus m(stub);
    m.openFront();
    HolidayMissionsScreen* screen = OpenScreen(m);
    ASSERT_NE(screen, nullptr);
    HolidayMissionSetProgress& bar = *screen->_progress;
    ASSERT_EQ(bar.shownDots(), 2) << "two claims a day";
    const int start = bar.startWidth();
    const float step = bar.dotDistance();
    ASSERT_GT(step, 0.0f);
    struct Case {
        int dots, width;
    };
    for (const Case c : {Case{3, start + static_cast<int>(step)}, Case{3, start + static_cast<int>(step)},
                         Case{5, start + static_cast<int>(3 * step)}, Case{1, start - static_cast<int>(step)},
                         Case{2, start}}) {
        SCOPED_TRACE(c.dots);
        bar.SetNum(c.dots);
        EXPECT_EQ(bar.spriteBGLeft->width, c.width);
        EXPECT_FLOAT_EQ(bar.spriteBGRight->node().xform().localPosition().x, static_cast<float>(c.width));
        int shown = 0;
        for (const ui::Sprite* dot : bar._fillSprites) shown += dot->node().isActiveSelf() ? 1 : 0;
        EXPECT_EQ(shown, c.dots);
    }
    UIScreenController::PushScreen("FrontUI");
    m.frames(1);
    OpenScreen(m);
    EXPECT_EQ(bar.spriteBGLeft->width, start) << "a second showing starts from the same width";
}

namespace {

// An item whose icon is a picture twice as wide as it is tall (a button of the common atlas).
class WideIconItem : public AGeneralItem {
  public:
    WideIconItem() : AGeneralItem("wide", 3) {}
    std::string Desc() const override { return {}; }
    std::string Name() const override { return {}; }
    void SetIcon(ui::Sprite& sprite) const override { sprite.spriteName = "button_blue"; }
    void UseItem() override {}
};

}  // namespace

// A reward slot draws its icon at its own width, keeping the picture's shape.
TEST_F(HolidayScreenTest, ARewardSlotSizesItsIconToItsWidthByThePicturesShape) {
    testkit::OpenHolidayCalendar(false);
    Menus m(stub);
    m.openFront();
    HolidayMissionsScreen* screen = OpenScreen(m);
    ASSERT_NE(screen, nullptr);
    AwardItems& slot = *screen->_missionitems.front()->_awardItems.front();
    slot.iconWidth = 28;
    slot.SetData(WideIconItem());
    EXPECT_EQ(slot.spriteIcon->width, 28);
    EXPECT_EQ(slot.spriteIcon->height, 14);
    EXPECT_EQ(slot.labelNum->text, "x3");
}
