/*
 * Drives a booted run scene frame by frame and checks extras that hang on a run: a timed skill
 * trial, a score challenge, VIP perks, a character-day bonus and a starting tip. Each test builds
 * a HookWorld, sets up managers and static flags, starts a run, then advances simulated time and
 * reads the result back from shared state such as the UI controller's recorded messages. Much of
 * that state is process-wide, so the world's destructor resets it between tests and between the
 * cases of a table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RunFixture.h"
#include "engine/core/Time.h"
#include "events/festival/ScoreChallangeManager.h"
#include "events/festival/TGEventsManagerController.h"
#include "meta/catalogue/Characters.h"
#include "meta/models/TryEffectSkillFinishPopup.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "run/character/Character.h"
#include "run/character/modifiers/DoubleJump.h"
#include "testkit/ScheduledEvent.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {

// The UI records are cleared before the scene boots, and one frame is run so a test starts from a
// scene that has already ticked.
struct HookWorld : RunWorld {
    HookWorld() {
        UIScreenController::ResetForTests();
        bootGame();
        ignoreObstacles();  // runs of half a minute and more, about the clock, not dodging
        frame();
    }
    // Undoes the static state the tests change, since it outlives the scene. The time scale
    // matters most: the trial popup sets it to 0, and a test that stopped there would otherwise
    // hand a frozen clock to the next one.
    ~HookWorld() {
        UIScreenController::ResetForTests();
        Game::isTryEffectSkill = false;
        TryEffectSkillFinishPopup::isShowing = false;
        ScoreChallangeManager::Instance().ResetForTests();
        testkit::ClearEvent();
        testkit::SetEventValue("");
        DoubleJump::doubleJumpEnabled = false;
        eng::Time::setTimeScale(1.0f);
    }
    // The small slack absorbs float rounding in the summed steps, which could otherwise add a
    // frame. With 0.5 s and steps of 0.1 s, frames run at t = 0, 0.1, 0.2, 0.3 and 0.4, and the
    // loop ends near 0.5: five frames.
    void frames(float seconds, float dt = 0.1f) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) frame(dt);
    }
};

TEST(GameHooks, EffectSkillTrialEndsAfterThirtySecondsOfRunClockWithTheRunOnScreen) {
    HookWorld w;
    Game::isTryEffectSkill = true;
    UIScreenController::topScreenName = "IngameUI";
    w.game->StartNewRun(GameType::Normal);
    w.frames(15.0f);
    w.game->TriggerPause(true);
    // If paused time counted, the clock would read 15 + 30 = 45 s here and the trial would be
    // over. It has to stay at 15 s.
    w.frames(30.0f);
    EXPECT_FALSE(TryEffectSkillFinishPopup::isShowing) << "the paused run clock stands";
    w.game->TriggerPause(false);
    UIScreenController::topScreenName = "PauseUI";
    // The run clock now stands at about 15 + 16 = 31 s, past the limit, so only the screen on top
    // can be holding the popup back.
    w.frames(16.0f);
    EXPECT_FALSE(TryEffectSkillFinishPopup::isShowing) << "waits while another screen is on top";
    // A popup already in the queue lets the check below tell replacing the queue from appending to
    // it.
    UIScreenController::popupQueue = {"SomePopup"};
    UIScreenController::topScreenName = "IngameUI";
    w.frame(0.1f);
    EXPECT_TRUE(TryEffectSkillFinishPopup::isShowing);
    EXPECT_EQ(UIScreenController::popupQueue, std::vector<std::string>{"TryEffectSkillFinishPopup"})
        << "the popup on screen was closed";
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    EXPECT_FALSE(w.game->IsPaused()) << "stopped without the pause flag";
    // Frames keep coming while the time scale is 0; the ended trial must not queue its popup a
    // second time.
    w.frames(1.0f);
    EXPECT_EQ(testkit::QueuedPopups("TryEffectSkillFinishPopup"), 1);
    // Confirming resumes the run and ends it through the skipped revive and the game over.
    TryEffectSkillFinishPopup::Confirm();
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_EQ(w.game->StateKind(), Game::GameStateCoroutineType::SkipRevive);
    w.frames(0.5f);
    EXPECT_EQ(w.game->StateKind(), Game::GameStateCoroutineType::TopMenu);
}

TEST(GameHooks, ScoreChallengeAnnouncesOnceInNormalRunsOnly) {
    struct Case {
        const char* name;
        GameType type;
        int target;
        int score;
        bool announced;
    };
    // A target of 0 is a real challenge, met at once, while -1 means none. The 499 and 500 rows
    // pin the comparison as inclusive. Both race rows use target 0 with a score of 100, so only
    // the game type can keep them silent.
    const std::vector<Case> cases = {
        {"target 0 at the first tick", GameType::Normal, 0, 0, true},
        {"score below the target", GameType::Normal, 500, 499, false},
        {"score reaches the target", GameType::Normal, 500, 500, true},
        {"no challenge", GameType::Normal, -1, 9999, false},
        {"duel", GameType::PVP, 0, 100, false},
        {"real-time race", GameType::RealPVP, 0, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HookWorld w;
        w.game->StartNewRun(c.type);
        ScoreChallangeManager::Instance().TargetForTests(c.target);
        // Repeated calls with the score still at its value show that a reached target is announced
        // once, not on every tick.
        for (int i = 0; i < 3; ++i) {
            GameStats::Instance()->set_score(c.score);
            w.game->HandleScoreChallange();
        }
        const auto& texts = UIScreenController::detachedSlideInPayloads();
        EXPECT_EQ(texts.size(), c.announced ? 1u : 0u);
        EXPECT_EQ(ScoreChallangeManager::Instance().ReachScore, c.announced);
        if (c.announced) {
            EXPECT_EQ(texts.front(), Strings::Get("UI_SCORE_CHALLENGE_POINTS", {std::to_string(c.target)}) +
                                         "\n" + Strings::Get("UI_SCORE_CHALLENGE_DONE"));
            EXPECT_EQ(UIScreenController::detachedSlideInTypes().back(), SlideInType::TwoLineTip);
        }
    }
}

TEST(GameHooks, SuperVipPerksComeBackEachTickOutsideRaces) {
    HookWorld w;
    // Both VIP levels are opened before the run starts, because the perks are expected right after
    // StartNewRun, before any frame.
    PlayerInfo::Instance().DailyRecords().OpenSuperVIP(true);
    PlayerInfo::Instance().DailyRecords().OpenSuperVIP2(true);
    w.game->StartNewRun(GameType::Normal);
    Character* runner = w.game->GetCharacter();
    EXPECT_TRUE(DoubleJump::doubleJumpEnabled);
    EXPECT_TRUE(runner->IsJumpingHigher());
    // A picked-up double jump ends and another effect drops the high jump.
    DoubleJump::doubleJumpEnabled = false;
    runner->IsDoubleJumping(false);
    runner->IsJumpingHigher(false);
    w.frame();
    EXPECT_TRUE(DoubleJump::doubleJumpEnabled);
    EXPECT_TRUE(runner->IsDoubleJumping());
    EXPECT_TRUE(runner->IsJumpingHigher());

    // The same runner goes straight from a run with perks into a race, so the start itself must
    // take them away; the following second of frames shows the tick does not bring them back.
    w.game->StartNewRun(GameType::RealPVP);
    EXPECT_FALSE(DoubleJump::doubleJumpEnabled);
    EXPECT_FALSE(runner->IsJumpingHigher());
    w.frames(1.0f);
    EXPECT_FALSE(runner->IsJumpingHigher()) << "not restored in a race";
}

TEST(GameHooks, CharacterDayMarksItsBonusAtTheEndOfTheFrameForItsCharacterOnly) {
    struct Case {
        const char* name;
        bool sameCharacter, tutorialDone;
        bool activated;
    };
    for (const Case& c :
         {Case{"its character", true, true, true}, Case{"another character", false, true, false},
          Case{"on the tutorial", true, false, false}}) {
        SCOPED_TRACE(c.name);
        HookWorld w;
        // The event value is a character's model name. Using current + 1 names a different
        // character, whichever one the profile has selected.
        const int current = PlayerInfo::Instance().Get<PlayerInfo::Key::CurrentCharacter>();
        testkit::ScheduleEvent(TGEventType::CharacterDay);
        testkit::SetEventValue(Characters::ModelName(c.sameCharacter ? current : current + 1));
        PlayerInfo::Instance().Set<PlayerInfo::Key::TutorialCompleted>(c.tutorialDone);
        w.game->StartNewRun(GameType::Normal);
        // Starting the run must not set the mark yet; it appears only once a frame has run.
        EXPECT_FALSE(GameStats::Instance()->characterDayEventActivated());
        w.frame();
        EXPECT_EQ(GameStats::Instance()->characterDayEventActivated(), c.activated);
    }
}

TEST(GameHooks, FirstRunShowsTheStartingTipOnceAfterOneAndAHalfSeconds) {
    HookWorld w;
    // The loader ignores the name it is asked for and returns this one text. Unloading afterwards
    // drops strings already read, so the next lookup goes through the loader.
    Strings::SetLoader(
        [](const std::string&) { return std::optional<std::string>("[START_TIP]Swipe to dodge\n"); });
    Strings::Unload();
    // A new player past the tutorial, who has not seen the tips (the flag only ever goes on).
    PlayerInfo::Reset();
    PlayerInfo::Instance().Set<PlayerInfo::Key::TutorialCompleted>(true);
    ASSERT_FALSE(PlayerInfo::Instance().HasShowRunningTips());
    // Counts exact matches only: the section header and the trailing newline must be gone from the
    // text, and the duration must be 1 s.
    const auto tips = [] {
        return std::count(UIScreenController::detachedMessages.begin(), UIScreenController::detachedMessages.end(),
                          UIScreenController::DetachedMessage{"Swipe to dodge", 1.0f, false});
    };
    w.game->StartNewRun(GameType::Normal);
    // The flag is set when the run starts, before the tip is on screen.
    EXPECT_TRUE(PlayerInfo::Instance().HasShowRunningTips());
    // 1.4 s and then 1.6 s bracket the delay of 1.5 s.
    w.frames(1.4f);
    EXPECT_EQ(tips(), 0);
    w.frames(0.2f);
    EXPECT_EQ(tips(), 1);
    w.game->StartNewRun(GameType::Normal);
    // Twice the delay, so a second tip would have had time to show.
    w.frames(3.0f);
    EXPECT_EQ(tips(), 1);
    // HookWorld does not restore the string loader, so the test does it here.
    Strings::SetLoader(nullptr);
    Strings::Unload();
}

}  // namespace
