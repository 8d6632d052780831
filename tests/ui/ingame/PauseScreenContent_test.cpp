/*
 * Runs the pause screen as the game shows it, pushed through UIScreenController on the ReviveTest
 * fixture, and checks its content: missions, daily challenge and top run. The content takes over
 * profile and tournament state when the screen is shown, so a test that changes this state mostly
 * pushes IngameUI and then PauseUI again, with two frames after each push. The same content object
 * is used throughout, since the screen stays in the controller's cache. Animations are followed by
 * running frames for a given time and reading counters such as bounces and lit dots. One test
 * needs no screen and checks the formatting of the time left.
 */
#include "ui/ingame/PauseScreenContent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReviveFixture.h"
#include "engine/core/Ref.h"
#include "engine/platform/WallClock.h"
#include "engine/ui/Label.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/progression/DailyWord.h"
#include "online/leaderboards/Tournament.h"
#include "ui/celebration/MissionCell.h"
#include "ui/framework/Strings.h"
#include "ui/framework/widgets/ColorData.h"
#include "ui/framework/widgets/TimerHelper.h"

namespace {

class PauseContentTest : public ReviveTest {
  protected:
    // The tournament is cleared before the push, so the first showing does not see a week left by
    // another test. The content is looked up after two frames, when the pushed screen is in the
    // cache.
    void SetUp() override {
        ReviveTest::SetUp();
        Tournament::Instance() = Tournament{};
        UIScreenController::PushScreen("PauseUI");
        frames(2);
        UIScreen* pause = UIScreenController::GetScreenFromCache("PauseUI");
        ASSERT_NE(pause, nullptr);
        content = pause->node().get<PauseScreenContent>();
        ASSERT_NE(content, nullptr);
    }
    void TearDown() override {
        Tournament::Instance() = Tournament{};
        ReviveTest::TearDown();
    }
    // Turns seconds into frames at 60 a second, rounded to the nearest: 1.8 s gives 108 frames and
    // 0.05 s gives 3. Waits shorter than half a frame run none.
    void realSeconds(float s) {
        // The pause screen moves on real time; the engine's clock gives each frame its length.
        frames(static_cast<int>(s * 60.0f + 0.5f));
    }
    PauseScreenContent* content = nullptr;
};

}  // namespace

// The current set's three missions in cells of the challenges screen's kind, a third of their guide
// high (tall enough to offer the skip), the next set's slot empty.
TEST_F(PauseContentTest, ShowsTheCurrentSetInThreeCells) {
    const auto infos = MissionsManager::Instance().GetMissionInfo();
    // The content has two slots for mission sets, 0 and 1. One holds the current set, the other
    // stays empty until the next set slides in, and then their roles change.
    const std::vector<MissionCell*> cells = content->missionCells(content->GetCurrentSetIndex());
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(content->_missionCellHeight, 85);
    for (int i = 0; i < 3; ++i) {
        const MissionCell& c = *cells[static_cast<std::size_t>(i)];
        EXPECT_TRUE(c.node().isActiveInTree());
        EXPECT_EQ(c.payload().source, MissionCell::PayloadSource::PauseMenu);
        EXPECT_EQ(c.payload().missionIndex, i);
        EXPECT_EQ(c.payload().cellHeight, 85);
        EXPECT_EQ(c.payload().missionInfo.mission.goal, infos[static_cast<std::size_t>(i)].mission.goal);
        EXPECT_FALSE(c._missionText->text.empty());
        EXPECT_TRUE(c.skipEnabled());
    }
    EXPECT_TRUE(content->missionCells(content->GetOtherSetIndex()).empty());
    EXPECT_EQ(content->dotsLit(), 0);
}

TEST_F(PauseContentTest, CompletingTheSetOnThePauseScreenSlidesTheNextSetIn) {
    const int before = MissionsManager::Instance().currentMissionSet();
    // Plenty of keys and coins, so that the three skips bought below cannot fail for lack of
    // either.
    PlayerInfo::Instance().amountOfKeys(100000);
    PlayerInfo::Instance().amountOfCoins(10000000);
    const std::vector<MissionCell*> old = content->missionCells(0);
    ASSERT_EQ(old.size(), 3u);
    // The old cells are destroyed when the set changes, which would leave the raw pointers
    // dangling. A Ref turns false once its node is gone, and the end of the test relies on that.
    std::vector<eng::Ref<eng::Node>> out;
    for (MissionCell* c : old) out.emplace_back(&c->node());
    // A skipped mission's cell ends its own animation, then the next dot bounces.
    old[0]->OnBuyClicked();
    realSeconds(2.0f);
    EXPECT_EQ(content->dotBounces(), 1);
    EXPECT_EQ(content->currentSet(), 0);
    old[1]->OnBuyClicked();
    realSeconds(2.0f);
    EXPECT_EQ(content->dotBounces(), 2);
    old[2]->OnBuyClicked();
    // A little shorter than the waits before, because buying the last skip starts the whole chain
    // of bounces and slide. The checks further down have to meet the slide in its first moments,
    // not after its end.
    realSeconds(1.8f);
    EXPECT_EQ(MissionsManager::Instance().currentMissionSet(), before + 1);
    // The third dot's bounce, then the reward's, each as long as the set progress's bounce.
    ASSERT_NE(content->_missionSetProgress, nullptr);
    EXPECT_EQ(content->dotBounces(), 3);
    // One duration for the third dot and one for the reward, which bounce one after the other; the
    // extra 0.1 s takes the test past the end of the second.
    realSeconds(2 * content->_missionSetProgress->GetBounceDuration() + 0.1f);
    EXPECT_EQ(content->rewardBounces(), 1);
    // The new cells come in from the left, the old ones leave to the right, a tenth of a second apart.
    EXPECT_EQ(content->currentSet(), 1);
    realSeconds(0.05f);
    const std::vector<MissionCell*> in = content->missionCells(1);
    ASSERT_EQ(in.size(), 3u);
    EXPECT_LT(in[0]->node().xform().localPosition().x, 0.0f);
    // The third cell starts two tenths of a second after the first, so this early it still stands
    // exactly at the start position while the first is already on its way.
    EXPECT_FLOAT_EQ(in[2]->node().xform().localPosition().x, PauseScreenContent::kStartX);
    ASSERT_TRUE(out[0]);
    EXPECT_GT(out[0]->xform().localPosition().x, 0.0f);
    // After the full animation time the new cells rest at x = 0 and the old nodes are destroyed,
    // so from here on the pointers in old must not be used.
    realSeconds(content->GetTotalMissionCellAnimationTime() + 0.1f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(in[static_cast<std::size_t>(i)]->node().xform().localPosition().x, 0.0f);
        EXPECT_FALSE(out[static_cast<std::size_t>(i)]) << "the old set's cells are gone";
    }
    EXPECT_EQ(content->dotsLit(), 0);
}

TEST_F(PauseContentTest, TheTopShowsTheDailyChallengeUntilTheWordIsDone) {
    // The fixture's profile starts with an unfinished word, and the screen was pushed in that
    // state, so no new push is needed.
    EXPECT_FALSE(PlayerInfo::Instance().Missions().isDailyWordComplete());
    EXPECT_TRUE(content->_dailyChallenge->isActiveSelf());
    EXPECT_FALSE(content->topRunShown());
}

// FormatTopRunTimeLeft is static and works from the seconds alone, so this test runs without the
// fixture or a screen.
TEST(PauseTopRun, TimeLeft) {
    struct Case {
        int64_t seconds;
        std::string text;
    };
    std::string twoDays;
    ASSERT_TRUE(Strings::Format(Strings::Get("COLLECT_GREAT_WALL_ACTIVITY_REST_DAY_TEXT"), {"2"}, twoDays));
    // From a day upwards the time is given in days, rounded up: 97200 s are 1.125 days and read as
    // 2. Below a day it is a clock time, so 18189 s read as 05:03:09. Zero and negative values
    // give a plain 00:00:00 without the leading text.
    const std::vector<Case> times = {
        {86400 + 3 * 3600, Strings::Get("TOPRUN_PAUSETIME") + twoDays},
        {0, "00:00:00"},
        {-5, "00:00:00"},
        {5 * 3600 + 3 * 60 + 9, Strings::Get("TOPRUN_PAUSETIME") + "05:03:09"},
    };
    for (const Case& c : times)
        EXPECT_EQ(PauseScreenContent::FormatTopRunTimeLeft(c.seconds), c.text) << c.seconds;
}

TEST_F(PauseContentTest, TheTopRunStandsFourMedalsBesideTheGuideUntilTheScreenHides) {
    PlayerInfo& profile = PlayerInfo::Instance();
    profile.Set<PlayerInfo::Key::DailyWord>(std::string("RUN"));
    profile.Set<PlayerInfo::Key::DailyWordUnlockMask>(7);
    ASSERT_TRUE(profile.Missions().isDailyWordComplete());
    // The screen was first shown before the word was complete. Leaving it for IngameUI and coming
    // back makes the content read the profile again and change to the top run.
    UIScreenController::PushScreen("IngameUI");
    frames(2);
    EXPECT_EQ(content->medal(0), nullptr) << "hiding the pause screen destroys the medals";
    UIScreenController::PushScreen("PauseUI");
    frames(2);
    ASSERT_TRUE(content->topRunShown());
    const eng::Vec3 positions[] = {PauseScreenContent::DIAMOND_POSITION, PauseScreenContent::GOLD_POSITION,
                                   PauseScreenContent::SILVER_POSITION, PauseScreenContent::BRONZE_POSITION};
    const eng::Node* diamond = content->medal(0);
    ASSERT_NE(diamond, nullptr);
    for (int i = 0; i < 4; ++i) {
        const eng::Node* m = content->medal(i);
        ASSERT_NE(m, nullptr) << i;
        EXPECT_TRUE(m->isActiveInTree()) << i;
        // Each medal keeps its own offset from the guide: the differences are the offsets' differences.
        const eng::Vec3 d = m->xform().localPosition() - diamond->xform().localPosition();
        EXPECT_NEAR(d.x, positions[i].x - positions[0].x, 1e-3f) << i;
        EXPECT_NEAR(d.y, positions[i].y - positions[0].y, 1e-3f) << i;
    }
    // Bigger to smaller, diamond to bronze.
    EXPECT_GT(content->medal(0)->xform().localScale().x, content->medal(3)->xform().localScale().x);

    // The daily word of a new day brings the daily challenge back, and the medals go.
    profile.Set<PlayerInfo::Key::DailyWordUnlockMask>(1);
    UIScreenController::PushScreen("IngameUI");
    frames(2);
    UIScreenController::PushScreen("PauseUI");
    frames(2);
    EXPECT_FALSE(content->topRunShown());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(content->medal(i), nullptr) << i;
}

TEST_F(PauseContentTest, FromTheThirtiethSetTheRewardIsAMysteryBox) {
    EXPECT_FALSE(content->showsMysteryBox());
    ASSERT_NE(content->_missionSetProgress, nullptr);
    EXPECT_EQ(content->_missionSetProgress->node().parent(), &content->_slotForMissionItemLoad->node());
    ASSERT_NE(content->_missionSetProgress->_starIcon, nullptr);
    EXPECT_TRUE(content->_missionSetProgress->_starIcon->isActiveSelf());
    // This changes just the profile. The shown screen takes the new set number over at its next
    // showing, hence the two pushes that follow.
    PlayerInfo::Instance().currentMissionSet(30);
    UIScreenController::PushScreen("IngameUI");
    frames(2);
    UIScreenController::PushScreen("PauseUI");
    frames(2);
    EXPECT_TRUE(content->showsMysteryBox());
    EXPECT_FALSE(content->_missionSetProgress->_starIcon->isActiveSelf());
    EXPECT_EQ(content->mysteryBoxBounces(), 0) << "shown at once, without its bounce";
}

// The reward belongs to the day counted from 0: the streak itself while today's word is open, and
// one less once it is paid. A streak of 3 thus gives day 2 with three bags when paid, and day 3
// with six bags when still open.
TEST_F(PauseContentTest, TheDailyChallengeShowsTheRewardOfTheStreaksDay) {
    PlayerInfo& profile = PlayerInfo::Instance();
    const int today = profile.Get<PlayerInfo::Key::DailyWordExpireTime>().DayOfYear();
    auto* reward = content->_dailyChallengeRewardHelper;
    ASSERT_NE(reward, nullptr);
    const struct {
        int inRow;       // days of the streak, today's included
        bool paidToday;  // today's word is done
        // A pointer to member lets a row name its picture before there is a helper to look it up
        // in; the loop below applies it to the real one.
        eng::Node* DailyChallengeRewardHelper::*picture;
        bool coins;
    } cases[] = {
        {0, false, &DailyChallengeRewardHelper::_mysteryBoxReward, false},
        {3, true, &DailyChallengeRewardHelper::_3BagsReward, true},
        {3, false, &DailyChallengeRewardHelper::_6BagsReward, true},
        {5, true, &DailyChallengeRewardHelper::_superMysteryBoxReward, false},
    };
    for (const auto& c : cases) {
        // Packs both inputs into one number for the failure message: 31 is a streak of 3 with
        // today paid, 30 the same streak with today open.
        SCOPED_TRACE(c.inRow * 10 + c.paidToday);
        profile.Set<PlayerInfo::Key::DailyWordInRow>(c.inRow);
        profile.Set<PlayerInfo::Key::DailyWordLastPayoutDayOfYear>(c.paidToday ? today : today - 1);
        // Refresh reads the profile directly, so these cases need no new push of the screen.
        reward->Refresh();
        for (eng::Node* DailyChallengeRewardHelper::*p :
             {&DailyChallengeRewardHelper::_mysteryBoxReward, &DailyChallengeRewardHelper::_3BagsReward,
              &DailyChallengeRewardHelper::_6BagsReward,
              &DailyChallengeRewardHelper::_superMysteryBoxReward}) {
            ASSERT_NE(reward->*p, nullptr);
            // Goes through the four pictures and expects just the one named by the row to be
            // active, so a picture left on from the case before is caught too.
            EXPECT_EQ((reward->*p)->isActiveSelf(), p == c.picture);
        }
        EXPECT_EQ(reward->_checkmark->isActiveSelf(), c.paidToday);
        EXPECT_EQ(reward->_coinIcon->isActiveSelf(), c.coins);
        const DailyWord::DailyWordReward r = DailyWord::GetRewardForDay(c.inRow - (c.paidToday ? 1 : 0));
        // The label is compared for coin rewards alone; in the other rows the coin icon is off and
        // the label's text is left unchecked.
        if (c.coins) {
            EXPECT_EQ(reward->_rewardLabel->text, std::to_string(r.coins));
        }
    }
}

// The daily challenge counts down to the end of the daily word, in white on lime at the right of its
// slot, and counts again from the profile after a return from the background.
TEST_F(PauseContentTest, TheDailyChallengeCountsDownToTheEndOfTheDailyWord) {
    UI::Generic::TimerHelper* timer = content->_timer;
    ASSERT_NE(timer, nullptr);
    ASSERT_NE(content->_slotForDailyChallengeItemLoad, nullptr);
    EXPECT_EQ(timer->node().parent(), &content->_slotForDailyChallengeItemLoad->node());
    EXPECT_TRUE(timer->isRunning());
    // A function rather than a value, because the time left is needed twice: now, and again after
    // the expiry time has been moved.
    const auto left = [] { return PlayerInfo::Instance().Missions().dailyWordTimeLeft().TotalSeconds(); };
    EXPECT_NEAR(timer->expireTime().TotalSeconds(), left(), 2.0);
    ASSERT_NE(timer->_timerTime, nullptr);
    EXPECT_FALSE(timer->_timerTime->text.empty());
    EXPECT_EQ(eng::Color32(timer->_timerTime->color), eng::Color32(eng::Color::white()));
    ASSERT_NE(timer->_background, nullptr);
    const auto lime = UI::ColorData::Get(&UI::ColorData::lime);
    // Get returns an optional, so it is checked before the comparison dereferences it.
    ASSERT_TRUE(lime.has_value());
    EXPECT_EQ(eng::Color32(timer->_background->color), eng::Color32(*lime));

    // Five hours are far more than the two seconds allowed below, so a countdown still running to
    // the old end would fail the check.
    PlayerInfo::Instance().Set<PlayerInfo::Key::DailyWordExpireTime>(
        PlayerInfo::Instance().Get<PlayerInfo::Key::DailyWordExpireTime>() + Tovrik::TimeSpan::FromHours(5));
    // Going to the background and returning are both reported, in this order; after the return the
    // countdown must have taken the new end from the profile.
    content->onApplicationPause(true);
    content->onApplicationPause(false);
    EXPECT_NEAR(timer->expireTime().TotalSeconds(), left(), 2.0);
}

// The top run's week label: the points missing to the next band at a smaller scale, or the week's title
// when there is no band above; the days-left label from the week's end.
TEST_F(PauseContentTest, TheTopRunTellsThePointsToTheNextBandAndTheTimeLeft) {
    // Uses EXPECT because gtest's ASSERT macros return without a value and so do not compile in a
    // lambda that returns a string.
    const auto formatted = [](const char* id, const std::string& arg) {
        std::string out;
        EXPECT_TRUE(Strings::Format(Strings::Get(id), {arg}, out)) << id;
        return out;
    };
    // Bands from highest to lowest. The next one is the lowest band above the score: 120000 lacks
    // 130000 to 250000, and 0 lacks 10000. A score equal to a band has reached it, so 500000 has
    // none above and shows the title, as does an empty list.
    const std::vector<std::int32_t> bands{500000, 250000, 100000, 10000, 0};
    const struct {
        std::vector<std::int32_t> bestScores;
        std::int32_t score;
        std::string text;
        float scale;
        int spacing;
    } cases[] = {
        {bands, 120000, formatted("TOPRUN_PAUSE_CONTENT01", "130000"), 0.6f, 4},
        {bands, 0, formatted("TOPRUN_PAUSE_CONTENT01", "10000"), 0.6f, 4},
        {bands, 500000, Strings::Get("TOPRUN_PAUSE_TITLE"), 0.8f, 0},
        {{}, 5, Strings::Get("TOPRUN_PAUSE_TITLE"), 0.8f, 0},
    };
    PlayerInfo& profile = PlayerInfo::Instance();
    profile.Set<PlayerInfo::Key::DailyWord>(std::string("RUN"));
    profile.Set<PlayerInfo::Key::DailyWordUnlockMask>(7);
    Tournament& week = Tournament::Instance();
    week.weekSequenceId = 43;
    // A day and three hours left: the partly used day counts whole.
    week.endTime = eng::WallClock::nowUtcMs() + (86400 + 3 * 3600) * 1000LL;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        week.bestScores = c.bestScores;
        week.me.score = c.score;
        UIScreenController::PushScreen("IngameUI");
        frames(2);
        UIScreenController::PushScreen("PauseUI");
        frames(2);
        ASSERT_TRUE(content->topRunShown());
        ASSERT_NE(content->_topRunWeekLabel, nullptr);
        EXPECT_EQ(content->_topRunWeekLabel->text, c.text);
        // The title cases come after the points cases, so scale and spacing have to be set again
        // on a new showing; a label keeping 0.6 and 4 from before would fail.
        EXPECT_FLOAT_EQ(content->_topRunWeekLabel->node().xform().localScale().x, c.scale);
        EXPECT_EQ(content->_topRunWeekLabel->spacingY, c.spacing);
        ASSERT_NE(content->_topRunDaysLeftLabel, nullptr);
        EXPECT_EQ(
            content->_topRunDaysLeftLabel->text,
            Strings::Get("TOPRUN_PAUSETIME") + formatted("COLLECT_GREAT_WALL_ACTIVITY_REST_DAY_TEXT", "2"));
    }
}
