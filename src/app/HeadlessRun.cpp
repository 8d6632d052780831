#include "app/HeadlessRun.h"

#include "app/TapDriver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "framework/events/Layers.h"
#include "meta/profile/PlayerInfo.h"
#include "run/character/Character.h"
#include "run/control/Game.h"
#include "run/control/GameStats.h"
#include "run/routes/RouteManager.h"
#include "ui/framework/UIScreen.h"
#include "ui/framework/UIScreenController.h"
#include "ui/front/FrontScreen.h"

namespace velmor_app {

namespace {

constexpr float kLaneWidth = 20.0f;
constexpr int kLanes = 3;
// How far ahead it looks, in seconds of running, and how soon before an obstacle it acts.
constexpr float kLookSeconds = 1.1f;
constexpr float kJumpSeconds = 0.32f;
constexpr float kRollSeconds = 0.30f;
constexpr float kTurnSeconds = 0.55f;
// One swipe at a time: a swipe takes a few frames to register and a lane change a moment to finish.
constexpr float kInputGap = 0.3f;
// The crash is followed by the die sequence, perhaps the revive offer's 4 s, then game over.
constexpr float kGameOverWaitSeconds = 15.0f;
// The popups over the game-over screen (a celebration of the run's rewards, an offer) are answered one
// tap or back key at a time; one that will not go within this long is tapped past.
constexpr float kPopupTapGap = 0.5f;
constexpr float kPopupWaitSeconds = 30.0f;

struct Obstacle {
    int lane;
    float distance;  // from the runner to its front
    bool low;        // a jump clears it
    bool high;       // rolling clears it
};

int laneOf(float x) {
    return static_cast<int>(std::lround((x + kLaneWidth) / kLaneWidth));
}

}  // namespace

void HeadlessRun::update() {
    Game* game = Game::Instance();
    if (game == nullptr) return;
    if (!started_) {
        const bool menus = UIScreenController::Instance() != nullptr;
        if (game->IsInGame.Value() && (tapped_ || !menus || !autopilot)) {
            started_ = true;
            gameOver_ = game->OnGameOver.subscribeScoped([this](const GameStats&) {
                if (crashed_) return;
                GameStats::Instance()->CalculateScore();
                atCrash_ = result();
                crashed_ = true;
                crashTime_ = eng::Time::unscaledTime();
            });
            return;
        }
        // The controller's start-up step hands over to the menu stage first; the front screen's start
        // area then takes a tap once its intro has begun. In the window without --autoplay the player
        // taps.
        if (!game->IsInTopMenu.Value() || !autopilot) return;
        // The tutorial run never ends in a crash (it goes back to a checkpoint): the stand-in player
        // has been through it. The menu laid the tutorial track for a fresh profile; it is laid again.
        PlayerInfo& profile = PlayerInfo::Instance();
        if (!profile.Get<PlayerInfo::Key::TutorialCompleted>()) {
            profile.Set<PlayerInfo::Key::TutorialCompleted>(true);
            using NORVAK::Velmor::Routes::RouteManager;
            if (RouteManager::IsInstantiated()) RouteManager::Instance().Reset();
            return;
        }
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
    if (autopilot && game->IsInGame.Value()) play();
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
    input_.key(eng::KeyCode::Escape, true);
    input_.key(eng::KeyCode::Escape, false);
}

bool HeadlessRun::playAgain() {
    if (!finished_ || UIScreenController::GetTopScreenName() != "GameoverUI") return false;
    if (answeringPopups()) return false;
    UIScreen* screen = UIScreenController::GetScreenFromCache("GameoverUI");
    eng::Node* button = screen ? screen->node().findChild("Center/PlayAgainButton") : nullptr;
    if (button == nullptr || !TapNode(*button)) return false;
    gameOver_ = {};
    if (const Game* game = Game::Instance()) durationBase_ = game->ElapsedGameDuration();
    swipes_ = 0;
    started_ = crashed_ = finished_ = false;
    tapped_ = true;
    tapTime_ = eng::Time::unscaledTime();
    atCrash_ = {};
    return true;
}

HeadlessRun::Result HeadlessRun::result() const {
    if (crashed_) return atCrash_;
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

void HeadlessRun::press(eng::KeyCode key) {
    input_.key(key, true);
    input_.key(key, false);
    ++swipes_;
    nextInputTime_ = eng::Time::time() + kInputGap;
}

void HeadlessRun::play() {
    const Character* runner = Character::Instance();
    const Game* game = Game::Instance();
    if (runner == nullptr || game == nullptr || eng::Time::time() < nextInputTime_) return;
    const float speed = std::max(1.0f, game->CurrentLevelSpeed());
    const eng::Vec3 at = runner->node().xform().position();
    const int lane = std::clamp(runner->TrackIndexCurrent(), 0, kLanes - 1);
    const int hit = Layers::Instance().Hit;
    std::array<float, kLanes> nearest;  // distance to the nearest obstacle per lane within the look
    nearest.fill(1e9f);
    std::optional<Obstacle> ahead;
    // The physics grid answers what lies ahead (as of this frame's step; an obstacle that has just
    // moved into the look is seen a frame later); walking every node of the world each frame cost
    // more than the rest of the frame.
    const float look = speed * kLookSeconds;
    eng::Physics::of(world()).collidersIn(
        eng::Bounds{{0.0f, at.y, at.z + look * 0.5f}, {1e6f, 1e6f, look * 0.5f}}, ahead_);
    for (const eng::Collider* collider : ahead_) {
        // The cheap tests first: most colliders ahead are coins (triggers), which need no cast.
        if (collider->isTrigger || collider->node().layer() != hit) continue;
        const auto* c = dynamic_cast<const eng::BoxCollider*>(collider);
        if (c == nullptr || !c->isActiveAndEnabled()) continue;
        const eng::Bounds b = c->bounds();
        const float distance = b.min().z - at.z;
        if (b.max().z < at.z || distance > speed * kLookSeconds) continue;
        const int l = laneOf(b.center.x);
        if (l < 0 || l >= kLanes) continue;
        nearest[static_cast<std::size_t>(l)] = std::min(nearest[static_cast<std::size_t>(l)], distance);
        if (l != lane || (ahead && ahead->distance <= distance)) continue;
        ahead = Obstacle{l, distance, b.max().y <= 10.0f && b.min().y < 1.0f, b.min().y >= 4.0f};
    }
    if (!ahead) return;
    const float seconds = std::max(0.0f, ahead->distance) / speed;
    if (ahead->low) {
        if (seconds <= kJumpSeconds) press(eng::KeyCode::UpArrow);
        return;
    }
    if (ahead->high) {
        if (seconds <= kRollSeconds) press(eng::KeyCode::DownArrow);
        return;
    }
    if (seconds > kTurnSeconds) return;
    // Sideways to the neighbouring lane that stays clear the longest; none clear: keep going.
    int best = -1;
    float bestClear = ahead->distance;
    for (int l : {lane - 1, lane + 1}) {
        if (l < 0 || l >= kLanes) continue;
        if (nearest[static_cast<std::size_t>(l)] > bestClear) {
            best = l;
            bestClear = nearest[static_cast<std::size_t>(l)];
        }
    }
    if (best >= 0) press(best < lane ? eng::KeyCode::LeftArrow : eng::KeyCode::RightArrow);
}

}  // namespace velmor_app
