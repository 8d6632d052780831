#include "app/HeadlessRun.h"

#include "app/TapDriver.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "meta/profile/PlayerInfo.h"
#include "run/control/Game.h"
#include "run/control/GameStats.h"
#include "run/control/RunSettlement.h"
#include "run/routes/RouteManager.h"
#include "ui/framework/UIScreen.h"
#include "ui/framework/UIScreenController.h"
#include "ui/front/FrontScreen.h"

namespace velmor_app {

namespace {

// The crash is followed by the die sequence, perhaps the revive offer's 4 s, then game over.
constexpr float kGameOverWaitSeconds = 15.0f;
// The popups over the game-over screen (a celebration of the run's rewards, an offer) are answered one
// tap or back key at a time; one that will not go within this long is tapped past.
constexpr float kPopupTapGap = 0.5f;
constexpr float kPopupWaitSeconds = 30.0f;

}  // namespace

void HeadlessRun::update() {
    Game* game = Game::Instance();
    if (game == nullptr) return;
    if (!started_) {
        const bool menus = UIScreenController::Instance() != nullptr;
        if (game->IsInGame.Value() && (tapped_ || !menus || !autopilot || race)) {
            started_ = true;
            gameOver_ = game->OnGameOver.subscribeScoped([this](const GameStats&) {
                if (crashed_) return;
                GameStats::Instance()->CalculateScore();
                atCrash_ = result();
                crashRun_ = GameStats::Instance()->runNumber();
                crashed_ = true;
                crashTime_ = eng::Time::unscaledTime();
            });
            return;
        }
        // The controller's start-up step hands over to the menu stage first; the front screen's start
        // area then takes a tap once its intro has begun. In the window without --autoplay the player
        // taps.
        if (!game->IsInTopMenu.Value() || !autopilot || race) return;
        // The tutorial run never ends in a crash (it goes back to a checkpoint): the stand-in player
        // has been through it. The menu laid the tutorial track for a fresh profile; it is laid again.
        if (SkipTutorial()) return;
        if (!menus) {
            if (!tapped_) game->StartNewRun(GameType::Normal);
            tapped_ = true;
            return;
        }
        const FrontScreen* front = FrontScreen::front_;
        if (!front || !front->startAreaEnabled() || UIScreenController::GetTopScreenName() != "FrontUI")
            return;
        // One tap, and another only if the first did not take.
        const float now = eng::Time::unscaledTime();
        if (tapped_ && now - tapTime_ < 1.0f) return;
        if (front->startButtonCollider && TapNode(front->startButtonCollider->node())) {
            tapped_ = true;
            tapTime_ = now;
        }
        return;
    }
    if (crashed_) {
        // Game over is on screen, or no menus will ever show it.
        if (!finished_) {
            finished_ = UIScreenController::GetTopScreenName() == "GameoverUI" ||
                        (UIScreenController::Instance() == nullptr &&
                         eng::Time::unscaledTime() - crashTime_ > 1.0f) ||
                        eng::Time::unscaledTime() - crashTime_ > kGameOverWaitSeconds;
            if (finished_) finishTime_ = eng::Time::unscaledTime();
        }
        if (finished_ && autopilot) clearPopups();
        return;
    }
    if (game->isDead) return;
    if (!autopilot || !game->IsInGame.Value()) return;
    if (dodgeSeconds > 0.0f && game->ElapsedGameDuration() - durationBase_ > dodgeSeconds) return;
    dodger_.step(world());
}

bool HeadlessRun::SkipTutorial() {
    PlayerInfo& profile = PlayerInfo::Instance();
    if (profile.Get<PlayerInfo::Key::TutorialCompleted>()) return false;
    profile.Set<PlayerInfo::Key::TutorialCompleted>(true);
    using NORVAK::Velmor::Routes::RouteManager;
    if (RouteManager::IsInstantiated()) RouteManager::Instance().Reset();
    return true;
}

bool HeadlessRun::answeringPopups() const {
    return finished_ && !UIScreenController::GetCurrentPopupName().empty() &&
           eng::Time::unscaledTime() - finishTime_ < kPopupWaitSeconds;
}

void HeadlessRun::clearPopups() {
    const std::string popup = UIScreenController::GetCurrentPopupName();
    const float now = eng::Time::unscaledTime();
    if (popup.empty() || now - popupTapTime_ < kPopupTapGap) return;
    popupTapTime_ = now;
    // The celebration opens its boxes and goes on at a tap anywhere on it; the others close at the back
    // key, as on a phone.
    if (popup == "CelebrationPopup") {
        if (const UIScreen* screen = UIScreenController::GetScreenFromCache(popup)) TapNode(screen->node());
        return;
    }
    dodger_.press(eng::KeyCode::Escape);
}

bool HeadlessRun::playAgain() {
    if (!finished_ || UIScreenController::GetTopScreenName() != "GameoverUI") return false;
    if (answeringPopups()) return false;
    UIScreen* screen = UIScreenController::GetScreenFromCache("GameoverUI");
    eng::Node* button = screen ? screen->node().findChild("Center/PlayAgainButton") : nullptr;
    if (button == nullptr || !TapNode(*button)) return false;
    gameOver_ = {};
    if (const Game* game = Game::Instance()) durationBase_ = game->ElapsedGameDuration();
    dodger_.resetSwipes();
    started_ = crashed_ = finished_ = false;
    tapped_ = true;
    tapTime_ = eng::Time::unscaledTime();
    atCrash_ = {};
    return true;
}

HeadlessRun::Result HeadlessRun::result() const {
    if (crashed_) {
        // The coins as the profile has them: booked at the crash and after it (a coin still flying in
        // is picked up a moment later and booked at the game over).
        Result r = atCrash_;
        if (const auto booked = RunSettlement::Of(crashRun_)) r.coins = booked->coins;
        return r;
    }
    Result r;
    const GameStats* s = GameStats::Instance();
    const Game* game = Game::Instance();
    if (s == nullptr) return r;
    r.meters = s->meters;
    r.score = s->score();
    r.coins = s->coins();
    r.pickups = s->jetpackPickups() + s->superSneakerPickups() + s->powerJumperPickups() +
                s->letterPickups() + s->coinMagnetsPickups() + s->mysteryBoxPickups() +
                s->superMysteryBoxPickups() + s->doubleMultiplierPickups() + s->saveMeTokenPickup();
    r.duration = game != nullptr ? game->ElapsedGameDuration() - durationBase_ : 0.0f;
    return r;
}

}  // namespace velmor_app
