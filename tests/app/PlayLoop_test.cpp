// The whole play loop in one process on the deterministic clock, driven only by taps and the run's
// own crashes: logo, loading, front screen, a run with the HUD, pause, the resume countdown, a crash
// with the revive offer (revive with keys, then let the clock run out), the game-over count-up, the
// saved profile and play again; the home path through the confirm popup; a revive bought for keys on
// the desktop, where the order fails at once on the error banner; and, offline, the screens that need
// the server saying so.
#include "velmor_source_dir.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameTypes.h"
#include "app/TapDriver.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/present/DesktopInput.h"
#include "engine/ui/Label.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "online/transport/LoadLevelCtrl.h"
#include "run/character/Character.h"
#include "run/character/states/RunningState.h"
#include "run/control/Game.h"
#include "run/control/GameStats.h"
#include "run/routes/Route.h"
#include "run/routes/RouteManager.h"
#include "shop/iap/InAppManager.h"
#include "shop/iap/ThirdPaymentManager.h"
#include "testkit/TempDir.h"
#include "ui/framework/Strings.h"
#include "ui/framework/TopBar.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/slidein/UISlideIn.h"
#include "ui/front/FrontHighscoreLabel.h"
#include "ui/front/FrontScreen.h"
#include "ui/front/NewerGuideLogHelper.h"
#include "ui/front/TutorialEvent.h"
#include "ui/ingame/GameOverScreen.h"
#include "ui/ingame/IngameScreen.h"
#include "ui/ingame/SaveMeManager.h"
#include "ui/ingame/SaveMePopup.h"

namespace {

class PlayLoop : public ::testing::Test {
  protected:
    PlayLoop() {
        eng::Application::setContentPath(VELMOR_SOURCE_DIR "/content");
        eng::Application::setPersistentDataPath(data.path());
        PlayerInfo::Reset();
        UIScreenController::ResetForTests();
        NewerGuideLogHelper::ResetForTests();
        eng::Input::reset();
        engine = std::make_unique<eng::Engine>(std::make_unique<eng::VirtualClock>());
        velmor_app::RegisterGameTypes();
    }
    ~PlayLoop() override {
        engine.reset();
        UIScreenController::ResetForTests();
        PlayerInfo::Reset();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->runFrame();
    }
    // Runs frames until the condition holds; false after the limit.
    bool until(const std::function<bool()>& done, float seconds = 30.0f) {
        const double end = eng::Time::realtimeSinceStartup() + seconds;
        while (!done()) {
            if (eng::Time::realtimeSinceStartup() > end) return false;
            engine->runFrame();
        }
        return true;
    }
    // Taps the node at the path under the screen on top and lets the input queue deliver it.
    void tap(const std::string& screen, const std::string& path) {
        UIScreen* s = UIScreenController::GetScreenFromCache(screen);
        ASSERT_NE(s, nullptr) << screen;
        eng::Node* n = s->node().findChild(path);
        ASSERT_NE(n, nullptr) << screen << "/" << path;
        ASSERT_TRUE(velmor_app::TapNode(*n)) << path;
        frames(4);
    }
    // Closes the popups the run's end left over the game-over screen (its celebrations), as a player
    // taps them away before a button of the screen below takes his finger.
    void closeTheEndsPopups() {
        for (int i = 0; i < 8 && !UIScreenController::GetCurrentPopupName().empty(); ++i) {
            UIScreenController::ClosePopup(nullptr);
            frames(30);
        }
        ASSERT_EQ(UIScreenController::GetCurrentPopupName(), "");
    }
    std::string label(const std::string& screen, const std::string& path) {
        UIScreen* s = UIScreenController::GetScreenFromCache(screen);
        eng::Node* n = s ? s->node().findChild(path) : nullptr;
        ui::Label* l = n ? n->get<ui::Label>() : nullptr;
        return l ? l->text : "<no label>";
    }
    // Whether the node at the path under the screen is on screen; false when there is no such node.
    static bool shown(const std::string& screen, const std::string& path) {
        UIScreen* s = UIScreenController::GetScreenFromCache(screen);
        eng::Node* n = s ? s->node().findChild(path) : nullptr;
        return n && n->isActiveInTree();
    }
    static std::string top() { return UIScreenController::GetTopScreenName(); }
    static std::string popup() { return UIScreenController::GetCurrentPopupName(); }
    static Game& game() { return *Game::Instance(); }

    // Boots to the front screen with its start area released.
    void bootToFront() {
        ASSERT_TRUE(engine->scenes().load("Boot"));
        frames(30);
        EXPECT_FALSE(engine->scenes().isLoaded("LoadScene")) << "the logo shows for a second";
        ASSERT_TRUE(until([&] { return engine->scenes().isLoaded("LoadScene"); }, 3.0f));
        ASSERT_TRUE(until([&] { return FrontScreen::front_ != nullptr && top() == "FrontUI"; }));
        ASSERT_TRUE(until([&] { return FrontScreen::front_->startAreaEnabled(); }, 3.0f));
        ASSERT_TRUE(until([&] { return game().IsInTopMenu.Value(); }));
        // The loading screen has handed over: the menus released, the default route preloading, and
        // the loading screen closes the frame after the menus show.
        ASSERT_TRUE(until([&] { return !engine->world().findFirst<LoadLevelCtrl>(true); }, 1.0f));
        EXPECT_EQ(LoadLevelCtrl::continueTime, 0.0);
        EXPECT_FALSE(NORVAK::Velmor::Routes::RouteManager::Instance().isInLoadingLevel());
        EXPECT_TRUE(NORVAK::Velmor::Routes::RouteManager::Instance().DefaultRoute()->HadLoadAsyn());
    }
    // A player past the tutorial. The front screen laid the track for the fresh profile the boot
    // made; it is laid again for this one.
    void tutorialDone() {
        PlayerInfo::Instance().Set<PlayerInfo::Key::TutorialCompleted>(true);
        NORVAK::Velmor::Routes::RouteManager::Instance().Reset();
        frames(2);
    }
    void startRun() {
        tap("FrontUI", "Center/PlayButton");
        ASSERT_TRUE(until([&] { return game().IsInGame.Value(); }, 5.0f));
        EXPECT_EQ(top(), "IngameUI");
    }

    testkit::TempDir data;
    std::unique_ptr<eng::Engine> engine;
};

TEST_F(PlayLoop, FrontRunPauseResumeCrashReviveGameOverAndPlayAgain) {
    bootToFront();
    tutorialDone();
    PlayerInfo& profile = PlayerInfo::Instance();
    profile.playGames(6);  // an experienced player: the revive offer shows
    profile.amountOfKeys(5);
    startRun();

    // The HUD: six digits, growing while it shows.
    ASSERT_TRUE(until([&] { return GameStats::Instance()->score() > 0; }, 10.0f));
    frames(30);
    const std::string score = label("IngameUI", "Normal/TopRight/Score/ScoreLabel");
    ASSERT_EQ(score.size(), 6u) << score;
    EXPECT_GT(std::stoi(score), 0);
    EXPECT_EQ(label("IngameUI", "Normal/TopRight/Score/Multiplier/MultiplierLabel").substr(0, 1), "x");

    // Pause freezes the run; resume counts 3-2-1 and the run goes on about 1.71 s later.
    tap("IngameUI", "Normal/Right/PauseButton");
    EXPECT_EQ(top(), "PauseUI");
    ASSERT_TRUE(game().isPaused());
    const int frozen = GameStats::Instance()->score();
    frames(60);
    EXPECT_EQ(GameStats::Instance()->score(), frozen);
    tap("PauseUI", "ResumeButton");
    EXPECT_EQ(top(), "IngameUI");
    EXPECT_EQ(label("IngameUI", "Normal/Center/CountdownLabel"), "3");
    EXPECT_TRUE(game().isPaused());
    const double resumeAt = eng::Time::realtimeSinceStartup();
    ASSERT_TRUE(until([&] { return !game().isPaused(); }, 3.0f));
    EXPECT_NEAR(eng::Time::realtimeSinceStartup() - resumeAt, 1.71, 0.12);

    // Nobody dodges: the crash opens the revive offer.
    ASSERT_TRUE(until([&] { return popup() == "SaveMePopup"; }, 60.0f));
    EXPECT_TRUE(game().isDead);
    EXPECT_EQ(label("SaveMePopup", "Content/ButtonRow/SaveMeButton/Content/Price"), "1");
    tap("SaveMePopup", "Content/CancelButton");
    EXPECT_EQ(popup(), "SaveMePopup") << "cancel waits until less than 3 s are left";
    tap("SaveMePopup", "Content/ButtonRow/SaveMeButton");
    EXPECT_EQ(profile.amountOfKeys(), 4);
    EXPECT_EQ(popup(), "");
    // The runner comes back once the revive particles have played.
    EXPECT_TRUE(game().isDead);
    ASSERT_TRUE(until([&] { return !game().isDead; }, 0.5f));

    // The next crash costs two keys; the clock runs out at 4.2 s and game over follows.
    ASSERT_TRUE(until([&] { return popup() == "SaveMePopup"; }, 60.0f));
    EXPECT_EQ(label("SaveMePopup", "Content/ButtonRow/SaveMeButton/Content/Price"), "2");
    const double offeredAt = eng::Time::realtimeSinceStartup();
    ASSERT_TRUE(until([&] { return popup() != "SaveMePopup"; }, 6.0f));
    EXPECT_NEAR(eng::Time::realtimeSinceStartup() - offeredAt, 4.2, 0.15);
    ASSERT_TRUE(until([&] { return top() == "GameoverUI"; }, 10.0f));

    // The count-up ends on the run's figures; the profile holds the new best and the coins, on disk too.
    const GameStats& stats = *GameStats::Instance();
    const int total = stats.score() + stats.CoinToScoreConversion(stats.coins());
    EXPECT_EQ(label("GameoverUI", "Center/CoinsLabel"), "0") << "the coins count up from 0";
    GameOverScreen* over = GameOverScreen::gameOver_();
    ASSERT_NE(over, nullptr);
    // The first run's new best is celebrated first: its coins count up once the celebration closes.
    EXPECT_TRUE(over->setupAfterPending());
    UIScreenController::ClosePopup(nullptr);
    EXPECT_TRUE(over->countingUpCoins());
    frames(60 * 4);
    EXPECT_FALSE(over->countingUpCoins());
    EXPECT_EQ(label("GameoverUI", "Center/ScoreLabel"), std::to_string(total));
    EXPECT_EQ(label("GameoverUI", "Center/CoinsLabel"), std::to_string(stats.coins()));
    EXPECT_EQ(profile.highestScore(), total);
    const int coins = profile.amountOfCoins();
    EXPECT_EQ(coins, stats.coins());
    EXPECT_FALSE(profile.dirty()) << "saved at game over";

    // Play again starts the next run with the HUD.
    closeTheEndsPopups();
    tap("GameoverUI", "Center/PlayAgainButton");
    ASSERT_TRUE(until([&] { return game().IsInGame.Value(); }, 5.0f));
    EXPECT_EQ(top(), "IngameUI");
    EXPECT_EQ(SaveMeManager::GetNumberOfKeysToSaveMe(), 1) << "a new run pays one key again";
}

TEST_F(PlayLoop, HomeFromPauseConfirmsThenGameOverThenFrontShowsTheNewBest) {
    bootToFront();
    tutorialDone();
    startRun();
    ASSERT_TRUE(until([&] { return GameStats::Instance()->score() > 0; }, 10.0f));
    tap("IngameUI", "Normal/Right/PauseButton");
    tap("PauseUI", "HomeButton");
    EXPECT_EQ(popup(), "ReturnTopMenuFromGame");
    tap("ReturnTopMenuFromGame", "CancelButton");
    EXPECT_EQ(popup(), "");
    EXPECT_EQ(top(), "PauseUI");
    tap("PauseUI", "HomeButton");
    tap("ReturnTopMenuFromGame", "ConfirmButton");
    ASSERT_TRUE(until([&] { return top() == "GameoverUI"; }, 10.0f));
    frames(60 * 4);
    const int best = PlayerInfo::Instance().highestScore();
    EXPECT_GT(best, 0);
    const int coins = PlayerInfo::Instance().amountOfCoins();
    const std::string bestText = FrontHighscoreLabel::Format(best);
    closeTheEndsPopups();
    tap("GameoverUI", "Center/HomeButton");
    EXPECT_EQ(top(), "FrontUI");
    EXPECT_EQ(label("FrontUI", "BottomRight/Fly/BestScoreValue"), bestText);

    // A restart reads the saved profile: the front screen shows the new best and the coins.
    engine.reset();
    UIScreenController::ResetForTests();
    PlayerInfo::Reset();
    engine = std::make_unique<eng::Engine>(std::make_unique<eng::VirtualClock>());
    bootToFront();
    // The score shows with the menu's intro.
    ASSERT_TRUE(until([] { return FrontScreen::front_ && FrontScreen::front_->buttonsHaveTweened; }, 5.0f));
    EXPECT_EQ(label("FrontUI", "BottomRight/Fly/BestScoreValue"), bestText);
    // The coins show on the top bar, over the front screen once the tutorial is done.
    TopBar* bar = UIScreenController::Instance() ? UIScreenController::Instance()->topBar() : nullptr;
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->_coinsLabel, nullptr);
    EXPECT_EQ(bar->_coinsLabel->text, std::to_string(coins));
}

// The pause screen's direct game-over button ends the run without the confirmation popup.
TEST_F(PlayLoop, TheDirectGameOverButtonEndsThePausedRunWithoutAsking) {
    bootToFront();
    tutorialDone();
    startRun();
    ASSERT_TRUE(until([&] { return GameStats::Instance()->score() > 0; }, 10.0f));
    tap("IngameUI", "Normal/Right/PauseButton");
    ASSERT_EQ(top(), "PauseUI");
    tap("PauseUI", "EndRunButton");
    EXPECT_NE(popup(), "ReturnTopMenuFromGame") << "no confirmation";
    EXPECT_NE(eng::Time::timeScale(), 0.0f) << "the run is no longer paused";
    ASSERT_TRUE(until([&] { return top() == "GameoverUI"; }, 10.0f));
    EXPECT_NE(popup(), "SaveMePopup") << "no revive offer";
}

TEST_F(PlayLoop, AFreshProfilePlaysTheTutorialTrackToItsEnd) {
    bootToFront();
    startRun();
    ASSERT_TRUE(game().IsRunningOnTutorialTrack);
    eng::DesktopInput keys;
    int waits = 0;
    const TutorialEvent* answered = nullptr;  // one swipe per wait
    // Each slow-down waits, at a stop, for its swipe; the player answers it and the run goes on. The
    // tutorial never ends in a crash, so the run reaches the end volume.
    const bool done = until(
        [&] {
            for (TutorialEvent* e : engine->world().findAll<TutorialEvent>()) {
                if (!e->waiting() && e == answered) answered = nullptr;
                if (!e->waiting() || e == answered || eng::Time::timeScale() > 0.0f) continue;
                answered = e;
                ++waits;
                EXPECT_FALSE(game().isPaused());
                const eng::KeyCode key = e->_waitInputType == TutorialEvent::InputType::SwipeUp
                                             ? eng::KeyCode::UpArrow
                                             : eng::KeyCode::DownArrow;
                keys.key(key, true);
                keys.key(key, false);
            }
            EXPECT_FALSE(game().isDead) << "the tutorial runner goes back to a checkpoint instead";
            return PlayerInfo::Instance().Get<PlayerInfo::Key::TutorialCompleted>();
        },
        120.0f);
    ASSERT_TRUE(done) << "the end volume completes the tutorial; waits " << waits << ", volumes "
                      << engine->world().findAll<TutorialEvent>().size() << ", metres "
                      << GameStats::Instance()->meters << ", on the tutorial track "
                      << game().IsRunningOnTutorialTrack;
    EXPECT_EQ(waits, 2) << "the jump and the roll each waited for their swipe";
    EXPECT_FALSE(game().IsRunningOnTutorialTrack);
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
}

// The first slow-down is answered while the clock still falls: it touches 0 for a frame and rises.
// The second is answered first with the wrong swipe, which leaves the run frozen without its pause
// button, then with the right one.
TEST_F(PlayLoop, TheTutorialsSlowDownsWaitOnlyForTheirOwnSwipe) {
    bootToFront();
    startRun();
    ASSERT_TRUE(game().IsRunningOnTutorialTrack);
    auto* hud = dynamic_cast<IngameScreen*>(UIScreenController::GetScreenFromCache("IngameUI"));
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hud->PauseButtonObj, nullptr);
    eng::DesktopInput keys;
    const auto press = [&](eng::KeyCode key) {
        keys.key(key, true);
        keys.key(key, false);
    };
    const auto keyOf = [](const TutorialEvent& e) {
        return e._waitInputType == TutorialEvent::InputType::SwipeUp ? eng::KeyCode::UpArrow
                                                                     : eng::KeyCode::DownArrow;
    };
    const auto waitingVolume = [&]() -> TutorialEvent* {
        for (TutorialEvent* e : engine->world().findAll<TutorialEvent>())
            if (e->waiting()) return e;
        return nullptr;
    };

    TutorialEvent* first = nullptr;
    ASSERT_TRUE(until([&] { return (first = waitingVolume()) && eng::Time::timeScale() < 0.9f; }, 60.0f));
    ASSERT_GT(eng::Time::timeScale(), 0.0f) << "still falling";
    EXPECT_FALSE(hud->PauseButtonObj->isActiveSelf());
    press(keyOf(*first));
    int framesAtZero = 0;
    ASSERT_TRUE(until(
        [&] {
            framesAtZero += eng::Time::timeScale() == 0.0f;
            return eng::Time::timeScale() == 1.0f;
        },
        5.0f));
    EXPECT_FALSE(first->waiting());
    // A frame or two may land on the stop when the machine is slow (the fall runs on the real clock);
    // a wait for the swipe there would hold it for as long as no swipe came.
    EXPECT_LE(framesAtZero, 3) << "the answer came during the fall: no wait at the stop";
    frames(1);
    EXPECT_TRUE(hud->PauseButtonObj->isActiveSelf());

    TutorialEvent* second = nullptr;
    ASSERT_TRUE(
        until([&] { return (second = waitingVolume()) && second != first && eng::Time::timeScale() == 0.0f; },
              60.0f));
    press(eng::KeyCode::LeftArrow);
    const double frozenSince = eng::Time::realtimeSinceStartup();
    ASSERT_FALSE(until([&] { return !second->waiting(); }, 2.0f))
        << "a sideways swipe is not the awaited one";
    EXPECT_GE(eng::Time::realtimeSinceStartup() - frozenSince, 2.0);
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    EXPECT_FALSE(hud->PauseButtonObj->isActiveSelf());
    press(keyOf(*second));
    ASSERT_TRUE(until([&] { return eng::Time::timeScale() == 1.0f; }, 5.0f));
    frames(1);
    EXPECT_TRUE(hud->PauseButtonObj->isActiveSelf());
    EXPECT_FALSE(game().isDead);
}

TEST_F(PlayLoop, ACrashOnTheTutorialTrackGoesBackToTheLastCheckpointAndRunsOn) {
    bootToFront();
    startRun();
    ASSERT_TRUE(game().IsRunningOnTutorialTrack);
    auto& runner = *game().GetCharacter();
    // The first tutorial chunk's checkpoint volume tells the runner where it stands.
    ASSERT_TRUE(until([&] { return runner.LastCheckpointGamePositionZ() > 0.0f; }, 20.0f))
        << "metres " << GameStats::Instance()->meters;
    const float checkpoint = runner.LastCheckpointGamePositionZ();
    ASSERT_TRUE(until([&] { return runner.GamePosition().z > checkpoint + 5.0f; }, 5.0f));
    game().Die();
    EXPECT_FALSE(game().isDead) << "the tutorial runner never dies";
    EXPECT_TRUE(game().GoingBackToCheckpoint());
    ASSERT_TRUE(until([&] { return !game().GoingBackToCheckpoint(); }, 5.0f));
    EXPECT_NEAR(runner.GamePosition().z, checkpoint, 3.0f);
    EXPECT_EQ(runner.TrackIndexCurrent(), 1) << "back on the starting lane";
    // Placed back on the track, it runs on from there.
    ASSERT_TRUE(until([&] { return runner.GamePosition().z > checkpoint + 20.0f; }, 2.0f))
        << "the runner stands at " << runner.GamePosition().z;
    EXPECT_FALSE(runner.StopColliding);
    EXPECT_EQ(game().GetCharacterState(),
              static_cast<NORVAK::Velmor::Characters::States::CharacterState*>(game().Running()));
}

TEST_F(PlayLoop, OnTheDesktopAReviveBoughtForKeysFailsAtOnceOnTheErrorBannerAndTheRunEnds) {
    bootToFront();
    tutorialDone();
    PlayerInfo& profile = PlayerInfo::Instance();
    profile.playGames(6);
    profile.amountOfKeys(0);
    // Without the payment configuration's not-enough-keys popup, the shortfall is bought at once.
    ThirdPaymentStruct* pay = ThirdPaymentManager::thirdPayment();
    ASSERT_NE(pay, nullptr);
    pay->revive = 0;
    startRun();
    ASSERT_TRUE(until([&] { return popup() == "SaveMePopup"; }, 60.0f));
    frames(4);  // the offer shows its button once the popup has come in
    tap("SaveMePopup", "Content/ButtonRow/SaveMeButton");
    // The shortfall of one key was an order of the ledger, and there is no payment here.
    const std::vector<PurchaseOrder>& orders = InAppManager::Instance().Ledger().orders();
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].productId, InAppManager::Instance().inAppPurchaseKey);
    EXPECT_EQ(orders[0].state, PurchaseOrder::State::Failed);
    UIScreenController* screens = UIScreenController::Instance();
    ASSERT_NE(screens, nullptr);
    ASSERT_NE(screens->errorSlideIn, nullptr);
    EXPECT_TRUE(screens->errorSlideIn->node().isActiveInTree());
    EXPECT_EQ(screens->errorSlideIn->messageLabel->text, Strings::Get("PAY_NOT_AVAILABLE"));
    ASSERT_TRUE(until([&] { return top() == "GameoverUI"; }, 10.0f)) << "the revive was cancelled";
    EXPECT_EQ(profile.amountOfKeys(), 0);
}

TEST(PlayLoopHud, TheScoreReadsSixDigitsWithLeadingZeros) {
    EXPECT_EQ(IngameScreen::ScoreText(0), "000000");
    EXPECT_EQ(IngameScreen::ScoreText(42), "000042");
    EXPECT_EQ(IngameScreen::ScoreText(1234567), "1234567");
    EXPECT_EQ(GameOverScreen::SmoothCount(0, 100, 0.5f), 50);
    EXPECT_EQ(GameOverScreen::SmoothCount(0, 100, 2.0f), 100);
    EXPECT_EQ(GameOverScreen::SmoothCount(10, 10, 0.3f), 10);
}

}  // namespace

// Offline (the default, nothing sent), the screens that live on the server say so instead of showing
// an empty list, and the race entry, which cannot match anybody, is not offered.
TEST_F(PlayLoop, OfflineTheFriendsScreenSaysItCannotReachTheServerAndTheRaceIsNotOffered) {
    bootToFront();
    tutorialDone();
    // The front screen lays its menu out for a player past the tutorial when it shows again.
    UIScreenController::PushScreen("CharacterScreen");
    frames(30);
    UIScreenController::BackToPrevious();
    ASSERT_TRUE(until([&] { return top() == "FrontUI"; }, 3.0f));
    frames(30);
    EXPECT_FALSE(shown("FrontUI", "PvpCorner/PvpButton"));

    tap("FrontUI", "Center/Fly/FriendsButton");
    ASSERT_TRUE(until([&] { return top() == "FriendsUI"; }, 3.0f));
    frames(30);
    EXPECT_TRUE(shown("FriendsUI", "Connect/Offline"));
    EXPECT_EQ(label("FriendsUI", "Connect/Offline/Text"), "Can't reach the server");
    tap("FriendsUI", "Footer/Home");
    EXPECT_TRUE(until([&] { return top() == "FrontUI"; }, 3.0f));
}
