/*
 * Drives the classic pause layout, cloned straight from its template into a test world, through
 * Show and Hide and checks what its widgets hold afterwards. The tests write the state the screen
 * depends on into shared singletons, the profile and the tournament, and then call Show, which
 * carries that state over to the widgets. The screen is not pushed through UIScreenController, so
 * Init, Show, Hide and frames are called by hand. A complete daily word switches the top from the
 * daily challenge with its countdown to the top run with its medals. The tap tests find a button
 * in the layout, call its handler and read the effect from the captured log.
 */
#include "ui/ingame/PauseScreen2.h"

#include <gtest/gtest.h>

#include "../../meta/profile/ProfileFixture.h"
#include "data/settings/OnlineSettings.h"
#include "framework/analytics/CDebugLog.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/WallClock.h"
#include "engine/ui/Button.h"
#include "framework/events/Layers.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "online/leaderboards/TopRunCountdown.h"
#include "online/leaderboards/Tournament.h"
#include "run/control/GameStats.h"
#include "testkit/AdReports.h"
#include "testkit/LogCapture.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/TimerHelper.h"
#include "ui/ingame/PauseScreenContent.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "velmor_source_dir.h"

namespace {

// The classic pause layout as shipped beside the default one.
class ClassicPauseTest : public ProfileTest {
  protected:
    // Static state is reset before the screen exists, so that nothing from an earlier test shows
    // up in its widgets. The component types are registered and the content root is set before the
    // template is loaded, because the clone has to carry a PauseScreen2 for the lookup that
    // follows. A failed ASSERT here makes gtest skip the test body, so the tests use the screen
    // without checking it for null.
    void SetUp() override {
        ProfileTest::SetUp();
        eng::Prefs::discard();
        OnlineSettings::SetForTests({});
        GameStats::Instance()->Reset();
        UIScreenController::ResetForTests();
        MissionsManager::Instance();
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        playloop::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        const auto tpl = eng::Resources::loadTemplate("Prefabs/Screens/PauseUI_classic");
        ASSERT_NE(tpl, nullptr);
        screen = engine.world().clone(*tpl).get<PauseScreen2>();
        ASSERT_NE(screen, nullptr);
        // Init is called by hand because the screen was cloned directly and did not come through a
        // push on UIScreenController.
        screen->Init();
    }
    // Takes back the static state that SetUp changed before the base fixture ends. The engine is a
    // member and outlives this call, so the screen's node still exists here.
    void TearDown() override {
        GameStats::Instance()->Reset();
        eng::Resources::setContentRoot("");
        ProfileTest::TearDown();
    }
    eng::Engine engine;
    // Points into the engine's world and is not owned by the fixture; valid as long as the engine
    // member and the cloned node live.
    PauseScreen2* screen = nullptr;
};

}  // namespace

TEST_F(ClassicPauseTest, StreakGoalAndRules) {
    // Pairs of streak and expected index. The index follows the streak from 0 to 4 and is held at
    // both ends: 7 and 5 give 4, and -3 gives 0.
    const std::pair<int, int> days[] = {{7, 4}, {5, 4}, {4, 4}, {2, 2}, {1, 1}, {0, 0}, {-3, 0}};
    for (auto [streak, index] : days) EXPECT_EQ(PauseScreen2::DayIndex(streak), index) << streak;
    // The goal is the multiplier after the present one, so 29 gives x30 and 1 gives x2. At 30
    // there is no further step and the text is empty.
    EXPECT_EQ(PauseScreen2::GoalText(29), "x30");
    EXPECT_EQ(PauseScreen2::GoalText(30), "");
    EXPECT_EQ(PauseScreen2::GoalText(1), "x2");
}

TEST_F(ClassicPauseTest, AShowLaysOutTheDayTheMissionsAndTheGoal) {
    PlayerInfo::Instance().Prompts().IsTutorialCompleted(true);  // the interstitials' rule asks for it
    // Has to exist before Show, because the count checked further down is of the interstitial that
    // Show asks for.
    testkit::AdReports ads;
    screen->Show();
    EXPECT_EQ(PauseScreen2::SharedInstance(), screen);
    // A new player: the daily challenge of day 0, no coin amount, the first icon lit.
    EXPECT_TRUE(screen->challengeActiveWidgets->isActiveSelf());
    EXPECT_FALSE(screen->topRunTimerObject->isActiveSelf());
    EXPECT_TRUE(screen->rewardIcons[0]->isActiveSelf());
    EXPECT_FALSE(screen->rewardIcons[1]->isActiveSelf());
    EXPECT_FALSE(screen->coinRewardSprite->isActiveSelf());
    // Three mission lines numbered 1 to 3, none done, the goal is the next multiplier.
    const ui::Toggle* boxes[] = {screen->MissionCheckBox1, screen->MissionCheckBox2,
                                 screen->MissionCheckBox3};
    const ui::Label* labels[] = {screen->MissionLabel1, screen->MissionLabel2, screen->MissionLabel3};
    const ui::Label* numbers[] = {screen->MissionNumber1, screen->MissionNumber2, screen->MissionNumber3};
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(boxes[i], nullptr);
        EXPECT_EQ(numbers[i]->text, std::to_string(i + 1));
        EXPECT_FALSE(labels[i]->text.empty());
        EXPECT_FALSE(boxes[i]->value());
    }
    EXPECT_FLOAT_EQ(screen->missionProgressSlider->fillAmount, 0.0f);
    // The expected text goes through GoalText with the profile's own multiplier, so this check
    // holds whatever multiplier the test profile starts with.
    EXPECT_EQ(screen->missionGoalLabel->text,
              PauseScreen2::GoalText(PlayerInfo::Instance().Powerups().rawMultiplier()));
    EXPECT_TRUE(screen->pauseObject->isActiveSelf());
    // No promotion in this build: the picture stays hidden; the pause's interstitial is asked for.
    EXPECT_FALSE(screen->pauseAdTexture->isActiveSelf());
    EXPECT_EQ(ads.Count(Corvala::imageAd_02), 1);
    EXPECT_FALSE(screen->IsWaiting());
    screen->CoinBtnClicked();
    // Comparing the whole queue also shows that neither Show nor anything before it queued a
    // popup; the tap adds exactly one entry.
    EXPECT_EQ(UIScreenController::popupQueue, std::vector<std::string>{"CoinsUI_quick"});
}

TEST_F(ClassicPauseTest, TheTopRunStandsFourMedalsAFrameLaterAndTheHideDestroysThem) {
    PlayerInfo& profile = PlayerInfo::Instance();
    profile.Set<PlayerInfo::Key::DailyWord>(std::string("RUN"));
    // The mask has one bit for each letter: 7 is binary 111, so the three letters of RUN are
    // unlocked and the word counts as complete.
    profile.Set<PlayerInfo::Key::DailyWordUnlockMask>(7);
    ASSERT_TRUE(profile.Missions().isDailyWordComplete());
    screen->Show();
    EXPECT_TRUE(screen->topRunTimerObject->isActiveSelf());
    for (int i = 0; i < 4; ++i) ASSERT_NE(screen->medal(i), nullptr) << i;
    // Show has already made the medals but not yet placed them. This position is kept so that the
    // check after one frame can tell that the placing took place.
    const eng::Vec3 unplaced = screen->medal(0)->xform().localPosition();
    engine.runFrame(1.0 / 60);
    const eng::Vec3 positions[] = {PauseScreen2::DIAMOND_POSITION, PauseScreen2::GOLD_POSITION,
                                   PauseScreen2::SILVER_POSITION, PauseScreen2::BRONZE_POSITION};
    // The other pause screen's offsets, which carry its 0.75 factor.
    const eng::Vec3 scaled[] = {PauseScreenContent::DIAMOND_POSITION, PauseScreenContent::GOLD_POSITION,
                                PauseScreenContent::SILVER_POSITION, PauseScreenContent::BRONZE_POSITION};
    const eng::Node* diamond = screen->medal(0);
    EXPECT_NE(diamond->xform().localPosition(), unplaced) << "placed at the frame's end";
    for (int i = 0; i < 4; ++i) {
        const eng::Node* m = screen->medal(i);
        EXPECT_TRUE(m->isActiveSelf()) << i;
        // Measured from the diamond, so the common point the medals are placed around cancels out
        // and just the differences between the offsets remain.
        const eng::Vec3 d = m->xform().localPosition() - diamond->xform().localPosition();
        EXPECT_NEAR(d.x, positions[i].x - positions[0].x, 1e-3f) << i;
        // The same distances multiplied by MODEL_SCALE must match the other pause screen's
        // constants, which ties the two sets of offsets together: changing one set alone fails
        // here.
        EXPECT_NEAR(d.x * PauseScreenContent::MODEL_SCALE, scaled[i].x - scaled[0].x, 1e-3f) << i;
    }
    screen->Hide();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(screen->medal(i), nullptr) << i;
}

// The classic screen's texts, its two daily countdowns (the open day's while today is open, the done
// day's once it is done, each made under its holder) and the tournament's countdown labels.
TEST_F(ClassicPauseTest, TheDailyCountdownsFollowTodayAndTheTopRunItsCountdown) {
    const struct {
        ui::Label* label;
        const char* id;
    } texts[] = {{screen->collectLettersLabel, "PAUSE_UI_COLLECT_LETTERS"},
                 {screen->settingsButtonLabel, "COIN_SCREEN_STORE"},
                 {screen->nextChallengeLable, "PAUSE_UI_NEXT_CHALLENGE"},
                 {screen->comeBackLabel, "PAUSE_UI_COME_BACK"}};
    for (const auto& t : texts) {
        ASSERT_NE(t.label, nullptr) << t.id;
        EXPECT_EQ(t.label->text, Strings::Get(t.id));
    }
    ASSERT_NE(screen->m_activeTimer, nullptr);
    ASSERT_NE(screen->m_completedTimer, nullptr);
    EXPECT_EQ(screen->m_activeTimer->node().parent(), screen->m_activeTimerAuthor);
    EXPECT_EQ(screen->m_completedTimer->node().parent(), screen->m_completedTimerAuthor);
    ASSERT_NE(screen->m_activeTimer->_background, nullptr);
    EXPECT_EQ(eng::Color32(screen->m_activeTimer->_background->color), (eng::Color32{133, 201, 0, 255}));

    PlayerInfo& profile = PlayerInfo::Instance();
    // The day comes from the word's expiry time in the profile and is compared with the last
    // payout day: equal means today's word is done.
    const int today = profile.Get<PlayerInfo::Key::DailyWordExpireTime>().DayOfYear();
    // The open day runs first and the done day second, with no Hide between. The second Show must
    // therefore itself stop and hide the countdown that the first one started.
    for (const bool done : {false, true}) {
        SCOPED_TRACE(done);
        profile.Set<PlayerInfo::Key::DailyWordInRow>(done ? 1 : 0);
        profile.Set<PlayerInfo::Key::DailyWordLastPayoutDayOfYear>(done ? today : today - 1);
        screen->Show();
        UI::Generic::TimerHelper* shown = done ? screen->m_completedTimer : screen->m_activeTimer;
        UI::Generic::TimerHelper* other = done ? screen->m_activeTimer : screen->m_completedTimer;
        EXPECT_TRUE(shown->node().isActiveSelf());
        EXPECT_TRUE(shown->isRunning());
        // The time left is read again after Show, so two seconds are allowed for the clock moving
        // between the two readings.
        EXPECT_NEAR(shown->expireTime().TotalSeconds(), profile.Missions().dailyWordTimeLeft().TotalSeconds(),
                    2.0);
        EXPECT_FALSE(other->node().isActiveSelf());
        EXPECT_FALSE(other->isRunning());
    }

    // The word complete: the top run with the tournament's labels, and no daily countdown running.
    Tournament& week = Tournament::Instance();
    week = Tournament{};
    week.weekSequenceId = 43;
    // The end time is in milliseconds: two days and three hours are 183600 seconds, or 183600000
    // ms from now.
    week.endTime = eng::WallClock::nowUtcMs() + (2 * 86400 + 3 * 3600) * 1000LL;
    week.me.score = 120000;
    profile.Set<PlayerInfo::Key::DailyWord>(std::string("RUN"));
    profile.Set<PlayerInfo::Key::DailyWordUnlockMask>(7);
    screen->Show();
    ASSERT_NE(screen->topRunTimer, nullptr);
    std::string points;
    // 130000 are the points from 120000 up to the next band at 250000. The bands are those a
    // default Tournament brings, as this test sets none.
    ASSERT_TRUE(Strings::Format(Strings::Get("TOPRUN_PAUSE_CONTENT01"), {"130000"}, points));
    EXPECT_EQ(screen->topRunTimer->_currentTopRunWeek->text, points);
    EXPECT_FALSE(screen->topRunTimer->_timerLabel->text.empty());
    EXPECT_FALSE(screen->m_activeTimer->isRunning());
    // This countdown was left running by the last pass of the loop, so the Show with the complete
    // word has to stop it.
    EXPECT_FALSE(screen->m_completedTimer->isRunning());
    screen->Hide();
    // The tournament is a singleton that the fixture does not reset, so the test clears its own
    // week.
    week = Tournament{};
}

// The promotion picture of the layout reports a tap through the screen.
TEST_F(ClassicPauseTest, TheAdPictureReportsATap) {
    eng::Node* picture = screen->node().findChild("AdPicture");
    ASSERT_NE(picture, nullptr);
    auto* button = picture->get<ui::Button>();
    ASSERT_NE(button, nullptr);
    testkit::LogCapture log;
    button->onClick();
    EXPECT_TRUE(log.has(eng::LogLevel::Info, "OnAdClicked"));
}

// A tap on the tournament's texts fetches the tournament again.
TEST_F(ClassicPauseTest, ATapOnTheTopRunTextsFetchesTheTournament) {
    eng::Node* area = screen->node().findChild("Top/TopRun/FetchArea");
    ASSERT_NE(area, nullptr);
    auto* button = area->get<ui::Button>();
    ASSERT_NE(button, nullptr);
    // The switch turns the debug log on for the tap. It is removed again before the check, so a
    // failed expectation cannot leave it set for later tests.
    CDebugLog::SetSwitch([] { return true; });
    testkit::LogCapture log;
    button->onClick();
    CDebugLog::SetSwitch(nullptr);
    EXPECT_TRUE(log.contains("GetTopRunRankFromServer"));
}
