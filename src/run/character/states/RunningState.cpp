/*
 * Drives the runner while the running state is current: a routine moves the runner one step per
 * frame, adds the distance to the statistics and watches for the end of a race. The surface under
 * the runner is kept in currentRunPosition, which the landing event sets through a downward ray
 * and the frame loop turns to air as soon as the runner leaves the ground. Swipes and double taps
 * come in from outside the loop and act on the runner or on the board modifier, buying a board
 * with coins where allowed. The transition flags carry a hand-over from the pogo stick or from a
 * height until the landing.
 */
#include "run/character/states/RunningState.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Node.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "framework/analytics/EventLog.h"
#include "meta/models/CharacterModel.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/progression/MissionsManager.h"
#include "online/platform/Corvala.h"
#include "pvp/net/IngameScreen_RealPVP.h"
#include "pvp/net/PVPHeadInformation.h"
#include "pvp/net/PVPModuleMgr.h"
#include "pvp/net/race/NetDirector.h"
#include "pvp/opponents/PropRace.h"
#include "run/character/Character.h"
#include "run/character/Hoverboard.h"
#include "run/character/RovurirediZtate.h"
#include "run/character/modifiers/CharacterModifierCollection.h"
#include "run/control/CharacterCamera.h"
#include "run/control/Game.h"
#include "run/control/GameStats.h"
#include "run/rendering/CharacterRendering.h"
#include "run/rendering/RunnerAnimation.h"
#include "run/routes/Route.h"
#include "run/routes/RouteManager.h"
#include "shop/iap/InAppManager.h"
#include "shop/store/SecondConfirmManager.h"
#include "shop/vip/ParentsModelManager.h"
#include "ui/framework/UIScreen.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/SellConsumable.h"

namespace NORVAK::Velmor::Characters::States {
namespace {
// Both texts are past the short-string room: made once before any run, not at each run's start or
// each race's end.
const std::string kPlayTimeKey = "RealPVPPlayeTime";
// The run clips follow the runner's pace from 0.1 s into each cycle.
const eng::ClipEvent kRunSpeedEvent = [] {
    eng::ClipEvent e;
    e.time = 0.1f;
    e.functionName = "SetAnimationSpeedEvent";
    e.requireReceiver = true;
    return e;
}();
}  // namespace

RunningState::RunningState() {
    groundHits_.reserve(32);  // as the runner's jump cast: the first landing on a tall stack grows nothing
    _cameraData._cameraDataMode = Cameras::CameraDataMode::CameraUpdateEnabled_UseMyCameraData;
    _cameraData._fieldOfView.target = cameraFOV;
}
RunningState::~RunningState() {
    // Another state may have taken over the shared pointer by now, so it is cleared only when it
    // still names this one.
    if (instance_ == this) instance_ = nullptr;
}

// Called at each start of the state but connects once. With no runner yet, subscribed_ stays false
// and the next start tries again. The landing handler captures this, so its connection is held in
// a member of the state.
void RunningState::subscribeRunner() {
    if (subscribed_) return;
    Character* c = RunCharacter();
    if (c == nullptr) return;
    subscribed_ = true;
    stumble_ = c->OnStumble.subscribeScoped([](const std::string&, CharacterBase::StumbleType,
                                               CharacterBase::StumbleHorizontalHit,
                                               CharacterBase::StumbleVerticalHit, const std::string&, bool) {
        if (auto* cam = NORVAK::Velmor::Cameras::CharacterCamera::Instance()) cam->Shake();
    });
    landing_ = c->OnLanding.subscribeScoped([this](CharacterBase& r) { UpdateGroundTag(r); });
}

// Missing rendering or a missing animation is not an error here: nothing is added and the next
// Begin() tries again.
void RunningState::AddRunClipEvents() {
    Character* c = RunCharacter();
    auto* rendering = c != nullptr ? c->Rendering() : nullptr;
    if (rendering == nullptr || rendering->CharacterAnimation() == nullptr) return;
    for (const char* clip : RunnerAnimation::RunClips)
        rendering->SafeTryAddAnimationEvent(*rendering->CharacterAnimation(), clip, kRunSpeedEvent);
}

// Everything before the loop runs once per start; the loop then does one pass per frame. The
// routine ends when the game or the runner is gone, or when a race is over.
eng::Routine RunningState::Begin() {
    subscribeRunner();
    Game* game = RunGame();
    Character* c = RunCharacter();
    if (game == nullptr || c == nullptr) co_return;
    // A race runs on the racer's speed model from the first step on.
    HCharSpeedBase* raceSpeed = game->type_ == GameType::RealPVP ? c->charSpeed() : nullptr;
    if (raceSpeed != nullptr) raceSpeed->Begin();
    transitionFromHeight = false;
    transitionWithRoll = false;
    const float y = c->GamePosition().y;
    // Both bounds are exclusive: a start at y = 100 counts as coming from a height, one at 70 or
    // 125 does not.
    if (y > 70.0f && y < 125.0f) transitionFromHeight = true;
    // transitionFromPogostick is an input from the hand-over, so it is read here and not reset
    // with the other two flags. A hand-over at y = 160 sets only transitionFromHeight and leaves
    // the next bounce open; one at y = 140 also sets transitionWithRoll, which blocks it.
    if (transitionFromPogostick) {
        transitionFromHeight = true;
        if (y < 155.0f) transitionWithRoll = true;
    }
    // Counts from this start, so the play time logged at a race's end covers the time since the
    // latest Begin().
    c->runningTime = 0.0f;
    if (c->CharacterTrigger() != nullptr) c->CharacterTrigger()->setEnabled(true);
    c->LastGroundedY = y;
    AddRunClipEvents();
    if (auto* rendering = c->Rendering()) {
        // The menu's spray paint stops with the run.
        if (CharacterModel* model = rendering->GetCharacterModel())
            if (eng::Node* can = model->SprayCanModel()) {
                std::vector<eng::ParticleEmitter*> paint;
                can->findAllInTree(paint, true);
                for (eng::ParticleEmitter* p : paint) {
                    // Clearing also removes paint particles already emitted, which would otherwise
                    // live on into the run.
                    p->stop(false, eng::StopBehavior::StopEmittingAndClear);
                }
            }
    }
    for (;;) {
        // Looked up again on each pass, because the game or the runner may have gone while the
        // routine was suspended.
        game = RunGame();
        c = RunCharacter();
        if (game == nullptr || c == nullptr) co_return;
        // A slot routine outlives a cleared state (the checkpoint return): it stands still until the
        // running state is current again.
        if (game->GetCharacterState() != this) {
            co_yield nullptr;
            continue;
        }
        c->runningTime += PvpBehaviour::Time::deltaTime();
        CharacterModifierCollection* m = game->Modifiers();
        const bool doubled = m != nullptr && m->IsActive(m->UnmatchedEx());
        // Worked out afresh from the level speed, so the doubling does not build up: a level speed
        // of 110 gives 220 in each doubled frame and 110 again in the first frame after it.
        c->SetCurrentSpeed(game->CurrentLevelSpeed() * (doubled ? 2.0f : 1.0f));
        // A drop takes the place of gravity and forward motion for this frame. A stopped runner
        // gets neither, but the rest of the pass still runs.
        if (c->isDropMoving()) {
            c->MoveDrop();
        } else if (!c->isStopRunning()) {
            c->ApplyGravity();
            c->MoveForward();
        }
        const bool grounded = c->IsGrounded.Value();
        // Starts the next bounce on landing. After a hand-over at y = 160 with two jumps left, the
        // first grounded pass lowers the count to 1 and starts the pogo stick; at y = 140 the roll
        // flag keeps the count at 2.
        if (grounded && transitionFromHeight && !transitionWithRoll && game->pogoJumpsLeft > 0) {
            --game->pogoJumpsLeft;
            game->StartPogostick();
        } else if (transitionWithRoll && game->pogoJumpsLeft <= 0) {
            // With a roll and no jumps left, the pogo flag falls at once, without waiting for the
            // landing.
            transitionFromPogostick = false;
        }
        // Must stay below the bounce check, which reads transitionFromHeight: cleared first, it
        // would let no bounce start. Clearing the flags also makes this block run at most once per
        // hand-over. A pending air jump counts as landed as soon as IsGroundedNow() holds.
        if (transitionFromHeight && (grounded || (c->inAirJump && c->IsGroundedNow()))) {
            transitionFromHeight = transitionFromPogostick = transitionWithRoll = false;
            c->ForceLeaveVelmor();
        }
        c->CheckInAirJump();
        game->UpdateMeters();
        // Has to come before the run meters, so that the distance of a frame in the air goes to
        // the flown meters and not to the last surface.
        UpdateInAirRunPosition();
        UpdateRunStateMeters();
        // Leaving the routine here keeps the end-of-race posts from being sent again in the next
        // frame.
        if (game->type_ == GameType::RealPVP && RealPVPEndCheck(*game, *c)) co_return;
        co_yield nullptr;
    }
}

// Returns true once the race is over for this runner, either past the route's length or because
// the room's end time has passed on the server clock. Until then it changes nothing. If both hold
// in the same frame, the runner counts as finished.
bool RunningState::RealPVPEndCheck(Game& game, Character& c) {
    const bool finished = c.GamePosition().z > PVPModuleMgr::ROUTE_LEGNGTH;
    const bool roomEnded =
        PVPModuleMgr::isEnterEndGameStage && PVPModuleMgr::enterEndGameTime < NetDirector::ServerTime();
    if (!finished && !roomEnded) return false;
    if (HCharSpeedBase* speed = c.charSpeed()) speed->ChangeState(HCharSpeedState::Idle, 0.0f, 1);
    IngameScreen_RealPVP::EnableChatPanel(true, RealPVPChatConfig::ChatInGamePlace::GameEnd, false);
    HInGameScene::DisableUIStatic();
    PVPHeadInformation::ShowPhotoBarStatic(false);
    const std::string& userId = Corvala::_userid();
    if (finished) {
        NetDirector::Rule_PostZ(userId, c.TransformPosition().z);
        NetDirector::PostRoom_EndGame(10.0, NetDirector::PlayerID(), userId);
        game.ChangeState(nullptr, Game::GameStateCoroutineType::SwitchToDieStateWhenGrounded);
    }
    // The cast drops the fraction: 83.9 seconds are logged as 83.
    EventLog::LogStr(EventLogType::RealPVP, kPlayTimeKey, std::to_string(static_cast<int>(c.runningTime)));
    if (finished)
        NetDirector::Post_GetRankIdx(userId);
    else
        game.ChangeState(nullptr, Game::GameStateCoroutineType::RealPVPJieShu);
    return true;
}

// Only ever switches to air; the way back to a surface is UpdateGroundTag() on landing.
void RunningState::UpdateInAirRunPosition() {
    const Character* c = RunCharacter();
    if (c != nullptr && !c->IsGroundedNow()) currentRunPosition = RunPositions::air;
}

void RunningState::UpdateRunStateMeters() {
    const Character* c = RunCharacter();
    GameStats* s = GameStats::Instance();
    if (c == nullptr || s == nullptr) return;
    // Distance of this frame: at speed 110 and a frame of 0.02 s, 2.2 is added. On the ground it
    // is added twice, once to a lane total and once to a surface total; in the air it goes to
    // metersFly alone.
    const float d = c->CurrentSpeed() * PvpBehaviour::Time::deltaTime();
    if (currentRunPosition == RunPositions::air) {
        s->metersFly += d;
        return;
    }
    switch (c->TrackIndexCurrent()) {
        case 0:
            s->metersRunLeftTrack += d;
            break;
        case 1:
            s->metersRunCenterTrack += d;
            break;
        default:
            s->metersRunRightTrack += d;
            break;
    }
    switch (currentRunPosition) {
        case RunPositions::ground:
            s->metersRunGround += d;
            break;
        case RunPositions::station:
            s->metersRunStation += d;
            break;
        // Standing and moving trains share this total.
        default:
            s->metersRunTrain += d;
            break;
    }
}

// Runs on landing. The ray starts 0.5 above the runner's position so that a surface level with the
// feet is still below its origin. It relies on the hits being ordered nearest first.
void RunningState::UpdateGroundTag(CharacterBase& character) {
    // LandedOnTrain below may query again; the loop ends right after it, so the kept list is safe.
    eng::Physics::current().raycastAll(character.node().xform().position() + eng::Vec3{0.0f, 0.5f, 0.0f},
                                       eng::Vec3{0.0f, -1.0f, 0.0f}, groundHits_);
    for (const eng::RaycastHit& hit : groundHits_) {
        if (hit.collider == nullptr) continue;
        // The ray starts within the runner, so the runner's own colliders are passed over.
        if (hit.collider->node().isChildOf(character.node()) || &hit.collider->node() == &character.node())
            continue;
        const std::string& tag = hit.collider->node().tag();
        if (tag == "Ground") {
            currentRunPosition = RunPositions::ground;
            // Ground breaks the series of train landings. A station does not: train, station,
            // train still counts as two in a row.
            MissionsManager::Instance().RemoveProgressForThis(MissionTarget::LandOnTrainInRow);
        } else if (tag == "HitTrain") {
            currentRunPosition = RunPositions::train;
            LandedOnTrain(*hit.collider);
        } else if (tag == "HitMovingTrain") {
            currentRunPosition = RunPositions::movingTrain;
            LandedOnTrain(*hit.collider);
        } else if (tag == "Station") {
            currentRunPosition = RunPositions::station;
        }
        // Also reached for a tag not listed above, in which case currentRunPosition keeps its
        // value.
        return;  // the nearest collider below decides
    }
}

void RunningState::LandedOnTrain(eng::Collider& collider) {
    // On a board: while the runner's board state is on (not through a board's crash and cool-down).
    const Character* runner = RunCharacter();
    const RovurirediZtate* board = runner != nullptr ? runner->BoardState() : nullptr;
    const int id = collider.id();
    // A train adds to the grinded count while its id is not in the list, so landing on it again
    // soon does not count twice. The oldest id leaves first, after which that train could count
    // again.
    if (board != nullptr && board->isActive() &&
        std::find(GrindedTrains.begin(), GrindedTrains.end(), id) == GrindedTrains.end()) {
        if (static_cast<int>(GrindedTrains.size()) > GrindedTrainsBufferSize) GrindedTrains.pop_front();
        GrindedTrains.push_back(id);
        GameStats* s = GameStats::Instance();
        s->set_grindedTrains(s->grindedTrains() + 1);
    }
    // Every landing on a train counts towards the landings in a row, on foot or on a board.
    MissionsManager::Instance().PlayerDidThis(MissionTarget::LandOnTrainInRow, 1);
}

void RunningState::Jump() {
    if (Character* c = RunCharacter()) c->Jump();
}

void RunningState::HandleSwipe(SwipeDir swipeDir) {
    // The race mapping comes first, so the switch below works on the direction it returns.
    swipeDir = RaceSwipe(swipeDir);
    Character* c = RunCharacter();
    if (c == nullptr || c->isStopRunning()) return;
    switch (swipeDir) {
        case SwipeDir::Left:
            ProcessInput_ChangeTrack(-1);
            break;
        case SwipeDir::Right:
            ProcessInput_ChangeTrack(1);
            break;
        case SwipeDir::Up:
            Jump();
            break;
        case SwipeDir::Down: {
            c->Roll();
            // High above the route the runner is in (measured in the route's own frame, which may be
            // raised), the roll becomes a fast drop of the speed a jump of that height would take.
            using NORVAK::Velmor::Routes::RouteManager;
            if (!RouteManager::IsInstantiated()) break;
            const NORVAK::Velmor::Routes::Route* route = RouteManager::Instance().CharacterRoute();
            if (route == nullptr) break;
            const float h = route->GetRelativePosition(c->GamePosition()).y;
            // Set after Roll(), so this speed has the last word. With gravity 200 and h = 250 it
            // is -sqrt(100000), about -316; at h = 200 exactly the roll stays an ordinary one.
            if (h > 200.0f) c->verticalSpeed = -std::sqrt(2.0f * c->gravity * h);
            break;
        }
        case SwipeDir::None:
            break;
    }
}

void RunningState::HandleCriticalHit() {
    // The camera link is looked up on first need. Without a camera the hit still kills the runner.
    if (!_characterCamera) CacheLinks();
    if (auto* cam = _characterCamera.get()) cam->Shake();
    if (Game* g = RunGame()) g->Die();
}

bool RunningState::inGameBoard() {
    return OnlineSettings::instance().GetValue("InGameBoard", false) && Globals::hasSIM;
}

// Starts a board, or offers one when none is in stock. The tap is counted even if it then has no
// effect, as in a race.
void RunningState::HandleDoubleTap() {
    ++doubleTaps;
    Game* g = RunGame();
    if (g == nullptr || g->type_ == GameType::RealPVP || g->Modifiers() == nullptr) return;
    CharacterModifierCollection& m = *g->Modifiers();
    PlayerInfo& profile = PlayerInfo::Instance();
    const int stock = profile.Powerups().GetUpgradeAmount(PowerupType::hoverboard);
    // A board that may not start now (before the tutorial introduces it) is neither ridden nor sold.
    if (!m.Hoverboard().IsAllowed()) return;
    // During the tutorial a board starts whatever the stock, and nothing is sold.
    if (!profile.Get<PlayerInfo::Key::TutorialCompleted>()) {
        if (!m.IsActive(m.Hoverboard())) m.Add(m.Hoverboard());
        return;
    }
    if (m.IsActive(m.Hoverboard()) || Hoverboard::IsARewardFromMysteryPowerup()) return;
    if (stock >= 1) {
        m.Add(m.Hoverboard());
    } else if (!inGameBoard()) {
        g->TriggerPause(true);
        SellConsumable::Sell(SellableConsumable::hoverboard);
    } else if (profile.amountOfCoins() >= 300) {
        profile.amountOfCoins(profile.amountOfCoins() - 300);
        profile.Powerups().IncreaseUpgradeAmount(PowerupType::hoverboard, 1);
        m.Add(m.Hoverboard());
    } else {
        // Connected before the popup or the purchase is opened, so that a success is already
        // listened for.
        buyCoinConnection_ = InAppManager::buyBoardCooin3000SuccessfullyEventHandle.subscribeScoped(
            [this](const PurchaseOrder&) { BuyCoinFromInGameSuccess(); });
        if (OnlineSettings::instance().NeedToPop()) {
            g->TriggerPause(true);
            SecondConfirmManager& confirm = SecondConfirmManager::instance();
            confirm.clearProfile();
            confirm.confirmType = SecondConfirmType::coins;
            confirm.dataName = "Hoverboard";
            // With 120 coins the popup is told that 180 are missing.
            confirm.notEnoughCoins = 300 - profile.amountOfCoins();
            UIScreenController::PushPopup(std::string(UIScreens::SECONDECONFIRM_POPUP));
        } else if (!ParentsModelManager::Instance().IsOn()) {
            InAppManager::Instance().BuyInApp("com.tovrik.velmorglidders.coinstier2", "", 0.0f, false);
        }
    }
}

void RunningState::BuyCoinFromInGameSuccess() {
    // Dropped first, so that a later coin purchase does not buy another board.
    buyCoinConnection_.reset();
    PlayerInfo& profile = PlayerInfo::Instance();
    // Takes the price without testing the balance, so the purchased coins must be on the profile
    // before the event is raised.
    profile.amountOfCoins(profile.amountOfCoins() - 300);
    profile.Powerups().IncreaseUpgradeAmount(PowerupType::hoverboard, 1);
    // With no game under way the board simply remains in stock.
    if (Game* g = RunGame(); g != nullptr && g->Modifiers() != nullptr)
        g->Modifiers()->Add(g->Modifiers()->Hoverboard());
}

}  // namespace NORVAK::Velmor::Characters::States
