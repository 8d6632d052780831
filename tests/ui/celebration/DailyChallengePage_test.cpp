// The daily challenge page: which day cell is today, past or to come, and the reward box's swing.
#include "ui/celebration/DailyChallengePage.h"

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "ui/celebration/DailyChallengeScreen.h"
#include "ui/celebration/UIDailyTimer.h"

#include "ShippedPageFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Messages.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "framework/events/Layers.h"
#include "framework/text/ProfileClock.h"
#include "meta/models/PrizePositionData.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "testkit/LogCapture.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/framework/widgets/TimerHelper.h"
#include "velmor_source_dir.h"

using namespace DailyChallengePageInternal;

namespace {
// Opens the shipped page before each test. The tabbed screen is a separate layout, which only the
// tests that need it create through OpenTabbedScreen.
class DailyPageTest : public ShippedPageTest<DailyChallengePage> {
  protected:
    void SetUp() override {
        ShippedPageTest::SetUp();
        OpenPage("Prefabs/UI/Challenges/DailyChallengePage");
    }
    // The stand-alone tabbed screen from its shipped layout, set up and shown.
    DailyChallengeScreen* OpenTabbedScreen() {
        const auto tpl = eng::Resources::loadTemplate("Prefabs/Popups/DailyChallengePopup");
        // Returns null when the template or its component is missing, so callers assert on the
        // result first. The clone stays in the world until the caller destroys its node.
        auto* screen = tpl ? engine.world().clone(*tpl).get<DailyChallengeScreen>() : nullptr;
        if (screen) {
            screen->Init();
            screen->Show();
        }
        return screen;
    }
};
}  // namespace

TEST_F(DailyPageTest, EachDayCellShowsWhetherItIsPastTodayOrToCome) {
    ASSERT_EQ(page->dayHelpers().size(), 5u);
    // The list counts from zero, so index 1 is day 2 and index 4 is day 5. The cast gives null if
    // a cell is of another kind, which the asserts below catch.
    auto* day = dynamic_cast<RegularDayHelper*>(page->dayHelpers()[1]);
    auto* last = dynamic_cast<FinalDayHelper*>(page->dayHelpers()[4]);
    ASSERT_NE(day, nullptr);
    ASSERT_NE(last, nullptr);
    auto shown = [](ui::Widget* w) { return w && w->node().isActiveSelf(); };
    struct Case {
        int active;
        bool done;
        // Day 2 (index 1): today's background, check mark, divider; the final day: check mark.
        bool today, check, divider, finalCheck;
    };
    // The first number is today's index. With 0, day 2 is still to come and shows only its
    // divider; with 1 it is today, without a divider, and checked only when done; with 3 it is
    // past, so it is checked although done is false. The final day is checked only in the row with
    // 4 and done. In the last row, 5 lies beyond the final cell, which stays unchecked.
    for (const Case& c :
         {Case{0, false, false, false, true, false}, Case{1, false, true, false, false, false},
          Case{1, true, true, true, false, false}, Case{3, false, false, true, true, false},
          Case{4, true, false, true, true, true}, Case{5, false, false, true, true, false}}) {
        // Packs the row into one number for the failure message: active 4 and done gives 41.
        SCOPED_TRACE(c.active * 10 + c.done);
        // The same two cells serve all rows, so each setup must also undo the previous look. Going
        // from active 1 to 3, for example, the background has to go off and the divider come back.
        day->SetupDay({c.done, c.active});
        last->SetupDay(c.done, c.active);
        EXPECT_EQ(shown(day->_backgroundActive), c.today);
        EXPECT_EQ(shown(day->_checkMark), c.check);
        EXPECT_EQ(shown(day->_divider), c.divider);
        EXPECT_EQ(shown(last->_checkMark), c.finalCheck);
        EXPECT_EQ(day->_dayLabel->effect, c.today ? ui::TextEffect::Shadow : ui::TextEffect::None);
        // Every index above 3 reads as today here, so 4 and 5 give the same text, while 3 still
        // gives the plain day 5 text.
        EXPECT_EQ(last->_dayLabel->text,
                  Strings::Get(c.active > 3 ? "DAILY_CHALLENGE_TODAY_2" : "DAILY_CHALLENGE_DAY_5"));
    }
    // The fourth day never shows its divider.
    EXPECT_FALSE(RegularDayHelper::ShouldActivateDivider(3, 0));
    // Coins days show their amount, box days the box text.
    EXPECT_EQ(dynamic_cast<RegularDayHelper*>(page->dayHelpers()[2])->_rewardLabel->text, "1050");
    EXPECT_EQ(day->_rewardLabel->text, Strings::Get("DAILY_CHALLENGE_MYSTERY_BOX"));
}

// After a return from the background finds today's word run out, the countdown under the page has the
// page start its own again, which also brings the hidden reward box back.
TEST_F(DailyPageTest, TheCountdownUnderThePageRestartsThePageAfterAResume) {
    auto* timer = page->node().findInTree<UIDailyTimer>();
    ASSERT_NE(timer, nullptr) << "the page carries the daily countdown";
    ASSERT_NE(page->superMysteryBox(), nullptr);
    // A fresh profile's word has no time left.
    ASSERT_LE(PlayerInfo::Instance().Missions().dailyWordTimeLeftSeconds(), 0);
    // Hidden by hand so that finding it active afterwards proves the page was started again.
    page->superMysteryBox()->activate(false);
    // Setting the flag directly stands in for the return from the background. The countdown clears
    // it once it has acted on it.
    timer->doARefresh = true;
    engine.runFrames(2);
    EXPECT_FALSE(timer->doARefresh);
    EXPECT_TRUE(page->superMysteryBox()->isActiveSelf());
    EXPECT_EQ(timer->_timerLabel->text, UIDailyTimer::Text(Strings::Get("PAUSE_UI_TIME"), 0));
}

// The last second of an open word still counts as running: the page refreshes after it has expired.
TEST_F(DailyPageTest, TheCountdownWaitsForTheWordToExpireBeforeRefreshingThePage) {
    auto* timer = page->node().findInTree<UIDailyTimer>();
    ASSERT_NE(timer, nullptr);
    // Half a second is zero when cut to whole seconds, so a check on whole seconds alone would
    // refresh too early. The expiry is set before the flag because a fresh profile's word has
    // already run out, and a frame run in that state would use up the request.
    PlayerInfo::Instance().Missions()._dailyWordExpireTime(
        ProfileClock::NowUtc() + Tovrik::TimeSpan{Tovrik::TimeSpan::TicksPerSecond / 2});
    timer->doARefresh = true;
    engine.runFrames(2);
    EXPECT_TRUE(timer->doARefresh) << "half a second left";
    // Moves the clock well past the half second that was left. The flag is not set again, so the
    // request made before the wait must still be pending and be served now.
    eng::WallClock::advanceMs(1600);
    engine.runFrames(2);
    EXPECT_FALSE(timer->doARefresh);
}

// The header countdown runs to the word's expiry itself, not to a whole second before it.
TEST_F(DailyPageTest, TheHeaderCountdownRestartsTowardsTheExactExpiry) {
    auto* daily = page->node().findInTree<UIDailyTimer>();
    auto* header = page->node().findInTree<UI::Generic::TimerHelper>();
    ASSERT_NE(daily, nullptr);
    ASSERT_NE(header, nullptr);
    // Ten and a half seconds: a countdown built from whole seconds would get 10 and finish half a
    // second early.
    const Tovrik::TimeSpan left{10 * Tovrik::TimeSpan::TicksPerSecond + Tovrik::TimeSpan::TicksPerSecond / 2};
    PlayerInfo::Instance().Missions()._dailyWordExpireTime(ProfileClock::NowUtc() + left);
    // The message travels up from the countdown's node to the page above it, which restarts the
    // header timer. No frame runs before the check, since the exact comparison needs the clock to
    // read the same as when the expiry was set.
    daily->node().post("RefreshDailyChallenge", {}, eng::MessageScope::Up);
    EXPECT_EQ(header->expireTime(), left);
}

TEST_F(DailyPageTest, TheRewardSwingsTenSecondsEachWayEasedAtBothEnds) {
    eng::Node& box = engine.world().create("Box");
    // Fixed angles and a zeroed timer make the expected values independent of the layout and of
    // any swing already begun.
    page->_rotationFrom = {0, -25, 0};
    page->_rotationTo = {0, 5, 0};
    page->_currentRewardRotationDuration = 0;
    page->_rewardRotationDirection = 1;
    auto yaw = [&] {
        float y = box.xform().rotation().eulerAngles().y;
        // Maps an angle from the 0 to 360 range to a signed one: 335 becomes -25, which can be
        // compared with the limits directly.
        return y > 180 ? y - 360 : y;
    };
    // The pose comes from the time elapsed before this call's step is added, so the first call
    // still shows the start angle, -25.
    page->RotateReward(box, 5);
    EXPECT_NEAR(yaw(), -25, 0.01f);
    page->RotateReward(box, 5);
    // Five of ten seconds have now passed. Easing that is the same at both ends is exactly halfway
    // at half time: (-25 + 5) / 2 = -10.
    EXPECT_NEAR(yaw(), -10, 0.01f);
    // A zero step shows the pose for the full ten seconds without adding time: the far limit, with
    // the direction turned round for the way back.
    page->RotateReward(box, 0);
    EXPECT_EQ(page->_rewardRotationDirection, -1);
    EXPECT_NEAR(yaw(), 5, 0.01f);
}

TEST_F(DailyPageTest, TheTabbedScreenShowsItsTabsOnlyWithDailyTasks) {
    struct Case {
        bool sim, tasksOn;
        bool tabs;
        float titleY;
    };
    // The tabs need both the SIM flag and the setting; either one alone leaves them hidden. The
    // title sits 10 units higher when they show.
    for (const Case& c :
         {Case{false, true, false, 175}, Case{true, false, false, 175}, Case{true, true, true, 185}}) {
        // Gives 175, 176 and 186, so each row has its own number in a failure message.
        SCOPED_TRACE(c.titleY + c.sim);
        // Both switches are set before the screen is created, as it is not refreshed afterwards.
        Globals::hasSIM = c.sim;
        OnlineSettings::SetForTests({{"IsDailyMissionOn", c.tasksOn ? "true" : "false"}});
        auto* screen = OpenTabbedScreen();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->Tabs->isActiveSelf(), c.tabs);
        EXPECT_FLOAT_EQ(screen->topTitleLabel->node().xform().localPosition().y, c.titleY);
        EXPECT_TRUE(screen->DailyChallenge->isActiveSelf());
        ASSERT_EQ(screen->dayHelpers.size(), 5u);
        // A fresh profile: day 1 is today.
        EXPECT_EQ(screen->dayHelpers[0]->dayLabel->text, Strings::Get("DAILY_CHALLENGE_TODAY_2"));
        // Today's word is open: its countdown runs, the completed one and its come-back texts wait.
        ASSERT_NE(screen->m_activeTimer, nullptr);
        ASSERT_NE(screen->m_completedTimer, nullptr);
        EXPECT_TRUE(screen->m_activeTimer->node().isActiveSelf());
        EXPECT_FALSE(screen->m_completedTimer->node().isActiveSelf());
        ASSERT_NE(screen->comeBackLabel, nullptr);
        // The check is on the label's parent, the group that gets hidden. The texts are expected
        // to be filled in even while it is.
        EXPECT_FALSE(screen->comeBackLabel->node().parent()->isActiveSelf());
        EXPECT_EQ(screen->comeBackLabel->text, Strings::Get("DAILY_CHALLENGE_COME_BACK"));
        ASSERT_NE(screen->comeBackForMoreLabel, nullptr);
        EXPECT_EQ(screen->comeBackForMoreLabel->text, Strings::Get("DAILY_CHALLENGE_COME_BACK_FOR_MORE"));
        ASSERT_NE(screen->mysteryBoxRewardLabel, nullptr);
        EXPECT_EQ(screen->mysteryBoxRewardLabel->text, Strings::Get("DAILY_CHALLENGE_SUPER_MYSTERY_BOX"));
        if (c.tabs) {
            // The selected tab's button is disabled, the other one can be clicked.
            ASSERT_NE(screen->ChallengeButton, nullptr);
            ASSERT_NE(screen->DailyTaskButton, nullptr);
            EXPECT_EQ(screen->ChallengeButton->state(), ui::ButtonState::Disabled);
            EXPECT_TRUE(screen->DailyTaskButton->isEnabled());
            // Calls the tab's handler directly instead of clicking. Content and button states must
            // swap together, so that the tab on show is always the one that cannot be clicked.
            screen->OnTaskTab();
            EXPECT_FALSE(screen->DailyChallenge->isActiveSelf());
            EXPECT_TRUE(screen->DailyTask->isActiveSelf());
            EXPECT_TRUE(screen->ChallengeButton->isEnabled());
            EXPECT_EQ(screen->DailyTaskButton->state(), ui::ButtonState::Disabled);
        }
        // Removes this row's screen so that the next row starts with only its own.
        engine.world().destroy(screen->node());
    }
    // These values are static and outlive the test, so they are put back for tests that run later
    // in the same process.
    Globals::hasSIM = false;
    OnlineSettings::SetForTests({});
}

TEST_F(DailyPageTest, ATabbedScreenDayCellWithNoTypeLogsEachRefreshAndKeepsItsLook) {
    auto* screen = OpenTabbedScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_FALSE(screen->dayHelpers.empty());
    ::DayHelper& cell = *screen->dayHelpers[0];
    cell.dayType = ::DayHelper::DayType::_notset;
    // A copy, so the later comparison is with the text as it was before the refreshes.
    const std::string shown = cell.dayLabel->text;
    // Capturing starts after the screen has opened, so messages logged during its setup do not
    // enter the count.
    testkit::LogCapture log;
    // Two refreshes must give two errors, which shows that the message is not limited to the first
    // time.
    cell.RefreshDay();
    cell.RefreshDay();
    EXPECT_EQ(log.count(eng::LogLevel::Error), 2);
    EXPECT_TRUE(log.has(eng::LogLevel::Error, "Day was not set properly."));
    EXPECT_EQ(cell.dayLabel->text, shown);
    engine.world().destroy(screen->node());
}
