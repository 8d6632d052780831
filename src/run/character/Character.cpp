/*
 * Turns what the runner touches into pickups, stumbles and critical hits, and carries out lane
 * changes, jumps, rolls and the way back to a checkpoint. A touch runs through layer and tag
 * checks in OnCharacterTriggerEnter, and solid obstacles go on to ObstacleRule, which picks a
 * stumble or a critical hit from the side that was struck. A stumble's collider stays pending for
 * a short time and turns critical if another obstacle follows or the runner stops advancing, which
 * LogicUpdate watches. Lane routines and contact rules share the lane fields. Initialize has to
 * run before contacts count, and Reset restores the start state.
 */
#include "run/character/Character.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"
#include "engine/physics/CapsuleMover.h"
#include "engine/physics/Colliders.h"
#include "framework/analytics/EventLog.h"
#include "framework/events/Layers.h"
#include "framework/random/MathUtil.h"
#include "meta/models/CharacterModel.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "meta/progression/MissionsManager.h"
#include "meta/progression/Statistics.h"
#include "pvp/net/PVPModuleMgr.h"
#include "pvp/net/race/NetDirector.h"
#include "pvp/opponents/HBumpProperty.h"
#include "pvp/opponents/HPowerup.h"
#include "pvp/opponents/props/HPFXBase.h"
#include "run/character/FollowingGuard.h"
#include "run/character/ObstacleImpactUtil.h"
#include "run/character/RovurirediZtate.h"
#include "run/character/modifiers/CharacterModifierCollection.h"
#include "run/character/modifiers/LongMagnet.h"
#include "run/character/modifiers/SuperSneakers.h"
#include "run/character/states/RunningState.h"
#include "run/control/DebugSettings.h"
#include "run/control/Game.h"
#include "run/control/SceneInstance.h"
#include "run/environment/CharacterTriggers.h"
#include "run/environment/CollisionNotifier.h"
#include "run/pickups/Pickup.h"
#include "run/pickups/refactored/PickupSpawnPoint2.h"
#include "run/rendering/CharacterPickupParticles.h"
#include "run/rendering/CharacterRendering.h"
#include "run/routes/Route.h"
#include "run/routes/RouteConstants.h"
#include "run/routes/RouteManager.h"
#include "run/routes/chunks/RouteChunk.h"
#include "run/routes/level/GamePositionRoot.h"
#include "ui/framework/UIScreenController.h"

using eng::Vec3;
using NORVAK::Velmor::Level::GamePositionRoot;
using NORVAK::Velmor::Routes::Route;
using ImpactX = ObstacleImpactUtil::ImpactX;
using ImpactY = ObstacleImpactUtil::ImpactY;
using ImpactZ = ObstacleImpactUtil::ImpactZ;

namespace NORVAK::Velmor::Characters {

namespace {
// The authored capsules: the mover stands on the runner's feet; the trigger is a little wider and
// taller, so an obstacle is touched (and classified) before the mover is stopped by it.
constexpr Vec3 kMoverCenter{0.0f, 5.5f, 0.0f};
// The centre at 5.5 less half of 11 puts the foot of the mover at 0, the runner's own origin;
// awake relies on this when it works out the floor offset.
constexpr float kMoverHeight = 11.0f, kMoverRadius = 3.0f;
constexpr Vec3 kTriggerCenter{0.0f, 6.0f, 0.0f};
// Centre 6 less half of 12 is 0 too, so both capsules share the same foot, while the trigger ends
// one unit higher and reaches one unit further to the sides.
constexpr float kTriggerHeight = 12.0f, kTriggerRadius = 4.0f;

// Asked on every move: where debug settings are not allowed the switch does not count, and that is
// answered without reaching the throwing accessor (an exception per tick costs allocations and time).
bool debugInvincible() {
    using NORVAK::Velmor::Utilities::DebugSettings;
    return DebugSettings::IsAllowed() && DebugSettings::CharacterInvincible();
}
}  // namespace

Character::Character() = default;
Character::~Character() {
    // A second runner being destroyed must not clear the pointer of the one in use, hence the
    // comparison; onDestroy makes the same one.
    if (_instance == this) _instance = nullptr;
    _characterStats.Release();
}

Character* Character::Instance() {
    return FindSceneInstance(_instance);
}

// Adds what the node lacks and leaves existing parts as they are, so awake and Initialize can both
// call it in either order without doubling a collider.
void Character::ensureParts() {
    const int characterLayer = Layers::Instance().Character;
    // A layer set by someone else stays, as only a node still on layer 0 is moved. This comes
    // before the trigger child is made because the child copies the layer.
    if (characterLayer >= 0 && node().layer() == 0) node().setLayer(characterLayer);
    if (node().get<eng::CapsuleMover>() == nullptr) {
        eng::CapsuleMover& m = node().add<eng::CapsuleMover>();
        m.center = kMoverCenter;
        m.height = kMoverHeight;
        m.radius = kMoverRadius;
    }
    node().getOrAdd<eng::Body>();
    if (node().findInTree<eng::CapsuleCollider>(true) == nullptr) {
        eng::Node& t = world().create("CharacterTrigger", &node());
        t.setLayer(node().layer());
        // Track volumes know the runner by the tag of the collider that reaches them: this one.
        t.setTag(kPlayerTag);
        eng::CapsuleCollider& c = t.add<eng::CapsuleCollider>();
        c.isTrigger = true;
        c.center = kTriggerCenter;
        c.height = kTriggerHeight;
        c.radius = kTriggerRadius;
    }
}

int Character::PlayerID() const {
    return NetDirector::PlayerID();
}

// Reads the speed component but does not create it: until charSpeed() has done so, a race too gets
// the base class's speed.
float Character::CurrentSpeed() const {
    // A race runs on the racer's speed model; every other run on the speed the movement state set.
    if (_game != nullptr && _game->type_ == GameType::RealPVP)
        if (const HCharSpeed* speed = _charSpeed.get()) return speed->speedNormal();
    return CharacterBase::CurrentSpeed();
}

// Finds or adds the race speed component on first use and keeps it. The answer is null while the
// runner has no node, which is why callers that may run early test it.
HCharSpeedBase* Character::charSpeed() {
    if (!_charSpeed && hasNode()) _charSpeed = &node().getOrAdd<HCharSpeed>();
    return _charSpeed.get();
}

void Character::awake() {
    // The first runner to wake up stays the instance; a later one does not take over.
    if (_instance == nullptr) _instance = this;
    ensureParts();
    GamePositionRoot& root = GamePositionRoot::Get();
    root.AddOffsetTransform(node());
    root.SetCharacter(&node());
    const eng::CapsuleMover* m = node().get<eng::CapsuleMover>();
    // The height of the node above the floor at rest. With the authored mover, 5.5 - 11 * 0.5 is
    // 0, so the offset is the chunk's collider offset plus the skin width; another mover shape
    // shifts it by the height of its foot.
    _offsetFromFloorY = NORVAK::Velmor::Routes::RouteChunk::GetBaseColliderOffsetY() + m->skinWidth +
                        m->center.y - m->height * 0.5f;
    CachePositions();
}

void Character::onDestroy() {
    PvpBehaviour::onDestroy();
    if (_instance == this) _instance = nullptr;
}

void Character::Initialize() {
    // The controller may set the runner up before the runner's own wake-up step has run.
    ensureParts();
    CharacterBase::Initialize();
    // Initialize can be called again, and statistics that have already started must not start
    // twice.
    if (!_characterStats.Started()) _characterStats.Start(this);
    JumpHeight = jumpHeightNormal;
    _game = Game::Instance();
    _followingGuard = FollowingGuard::Instance();
    // These standing sizes are what applySqueeze puts back after a roll. They have to be read
    // while the runner stands: taken from a squeezed mover, the low shape would become the normal
    // one.
    if (_characterController != nullptr) {
        _characterControllerCenter = _characterController->center;
        _characterControllerHeight = _characterController->height;
    }
    if (_characterTrigger != nullptr) {
        _characterColliderCenter = _characterTrigger->center;
        _characterColliderHeight = _characterTrigger->height;
    }
    // The power-ups' effect objects show only while their power-up runs.
    for (const char* effect : {"ShieldEffect", "Unmathedffect", "UnmathedExffect"})
        if (eng::Node* fx = node().findChild(effect)) fx->activate(false);
    squeeze_ = _squeezeCollider.OnChange.subscribeScoped([this](bool s) { applySqueeze(s); });
    // The route manager is made here when it does not exist yet: the controller sets the runner up
    // before it asks for its manager, and the runner follows every route from the first run on.
    NORVAK::Velmor::Routes::RouteManager::Instantiate();
    routeCreated_ = NORVAK::Velmor::Routes::RouteManager::Instance().OnRouteCreated.subscribeScoped(
        [this](NORVAK::Velmor::Routes::RouteManager&,
               const NORVAK::Velmor::Routes::RouteCreatedEventArgs& e) {
            if (e.Route) RouteManager_OnRouteCreated(*e.Route);
        });
    if (_game != nullptr) {
        inGame_ = _game->IsInGame.OnChange.subscribeScoped([this](const bool& inGame) {
            if (inGame) return;
            if (HCharSpeedBase* speed = charSpeed()) speed->End();
            // Stopping the routines can cut off CheckpointMove halfway, after it has disabled the
            // mover and set StopColliding. Both are therefore undone here, or the next run would
            // start with a runner that cannot move or touch anything.
            stopAllRoutines();
            if (_characterController != nullptr) _characterController->setEnabled(true);
            StopColliding = false;
        });
    }
}

void Character::RouteManager_OnRouteCreated(NORVAK::Velmor::Routes::Route& route) {
    using namespace NORVAK::Velmor::Routes;
    // Entries of destroyed routes are dropped here, at the next route, because the destructing
    // handler below merely disconnects them.
    std::erase_if(alternateRoutes_, [](const AlternateRouteLinks& l) { return !l.route; });
    // Ordinary routes need no links; the handlers below concern alternate routes alone.
    if (!dynamic_cast<AlternateRoute*>(&route)) return;
    AlternateRouteLinks links;
    links.route = eng::Ref<eng::Script>(&route);
    // Inside an alternate route the runner casts no blob shadow and lane-edge hits are safe stumbles.
    links.entered =
        route.OnCharacterEntered.subscribeScoped([this](Route&, const CharacterEnteredEventArgs&) {
            IsVisibleShadow(false);
            CurrentStumbleState(StumbleState::Safe);
        });
    links.entrySkipped = route.OnCharacterEntrySkipped.subscribeScoped(
        [this](Route&, const CharacterEntrySkippedEventArgs& e) {
            // Without a started entry transition nothing was changed for the route, so there is
            // nothing to put back.
            if (e.HasCharacterStartedEntryTransition) startRoutine(ResetAfterRouteNextFrame());
        });
    links.destructing = route.OnDestructing.subscribeScoped([this](Route& r) {
        // Leaving the run for the menus destroys the routes; inside the run an ended route changes nothing.
        if (UIScreenController::GetTopScreenName() != "IngameUI") ResetAfterRoute(true);
        // Disconnects this route's handlers but keeps the entry in the list, since this very
        // handler belongs to it. The entry goes when the next route is created and its reference
        // reads as empty.
        for (AlternateRouteLinks& l : alternateRoutes_)
            if (l.route.get() == &r) {
                l.entered.reset();
                l.entrySkipped.reset();
                l.destructing.reset();
            }
    });
    alternateRoutes_.push_back(std::move(links));
}

// Waits one step, so the reset runs after the handlers of the skipped entry have returned instead
// of in the middle of them.
eng::Routine Character::ResetAfterRouteNextFrame() {
    co_yield nullptr;
    ResetAfterRoute(false);
}

// Ends what an alternate route changed, in one of two ways. A destroyed route resets the power-ups
// outright and leaves the guard alone; a route that was merely skipped resumes them and brings the
// guard back. Listeners of OnRouteDone hear of it before the board or the power-ups change.
void Character::ResetAfterRoute(bool isRouteDestructing) {
    OnRouteDone.invoke(isRouteDestructing);
    // The route's board goes unless a hoverboard ride carries on.
    const RovurirediZtate* board = BoardState();
    if (board == nullptr || !board->isActive())
        if (CharacterRendering* rendering = Rendering())
            if (CharacterModel* model = rendering->GetCharacterModel()) model->RemoveCurrentHoverboard();
    Game* g = _game ? _game : Game::Instance();
    if (g == nullptr) return;
    CharacterModifierCollection* m = g->Modifiers();
    if (isRouteDestructing) {
        if (m != nullptr) m->Reset();
        return;
    }
    // Back on the main track: the power-ups paused for the route run on and the guard follows again.
    if (m != nullptr) m->Resume();
    g->EnableEnemy();
}

// Bends the runner's height into an arc between two points of the track. Progress is measured by
// the z covered and not by time, so the arc keeps its place on the track at any speed. The current
// x is read anew in each step, which leaves sideways movement to others.
eng::Routine Character::LaneSwitchJump(eng::Vec3 gamePositionStart, eng::Vec3 gamePositionEnd,
                                       float jumpHeight, float jumpsPerLaneSwitch) {
    NotifyOnJump(jumpHeight, false);
    const float span = gamePositionEnd.z - gamePositionStart.z;
    bool landed = false;
    for (;;) {
        const Vec3 p = GamePosition();
        // Start and end at the same z would divide by zero; they count as a finished jump, so the
        // routine ends after one step.
        const float t = span != 0.0f ? (p.z - gamePositionStart.z) / span : 1.0f;
        const float u = jumpsPerLaneSwitch != 0.0f ? t / jumpsPerLaneSwitch : t;
        // The factor 4u(1 - u) is 0 at both ends and 1 in the middle. With a span of 60, a height
        // of 8 and one jump per switch, z 15 gives u = 0.25 and a rise of 6, and z 30 gives the
        // full 8.
        SetGamePosition(Vec3{p.x, gamePositionStart.y + 4.0f * u * (1.0f - u) * jumpHeight, p.z});
        // Landing is announced at 80 per cent of the way, z 48 of a span of 60, before the arc has
        // come down; the flag keeps it to one announcement.
        if (t >= 0.8f && !landed) {
            landed = true;
            NotifyOnLanding();
        }
        const bool over = t >= 1.0f;
        co_yield nullptr;
        if (over) co_return;
    }
}

// Called when the squeeze state changes, as Roll does through _squeezeCollider. Heights drop from
// the authored 11 and 12 to 4, and the centres drop with them, so the low shape does not hang at
// standing height. The depth offset z is kept, and releasing restores the sizes stored in
// Initialize.
void Character::applySqueeze(bool squeezed) {
    if (_characterController == nullptr || _characterTrigger == nullptr) return;
    if (squeezed) {
        _characterController->height = 4.0f;
        _characterController->center = Vec3{0.0f, 2.0f, _characterControllerCenter.z};
        _characterTrigger->height = 4.0f;
        _characterTrigger->center = Vec3{0.0f, 4.0f, _characterColliderCenter.z};
    } else {
        _characterController->height = _characterControllerHeight;
        _characterController->center = _characterControllerCenter;
        _characterTrigger->height = _characterColliderHeight;
        _characterTrigger->center = _characterColliderCenter;
    }
}

eng::Bounds Character::Bounds() const {
    // Without a trigger the answer is a box of no size at the runner's position, so callers need
    // no null test.
    return _characterTrigger != nullptr ? _characterTrigger->bounds() : eng::Bounds{_transformPosition, {}};
}

float Character::GetTrackX() const {
    return static_cast<float>(Route::GetTrackX(TrackIndexCurrent()));
}

// This and the next two tests read the running state's current position; when there is no running
// state, each of them answers false.
bool Character::IsRunningFromTrain() const {
    const RunningState* r = RunningState::Instance();
    return r != nullptr && (r->currentRunPosition == RunningState::RunPositions::train ||
                            r->currentRunPosition == RunningState::RunPositions::movingTrain);
}
bool Character::IsRunningOnGround() const {
    const RunningState* r = RunningState::Instance();
    return r != nullptr && r->currentRunPosition == RunningState::RunPositions::ground;
}
bool Character::IsRunningAir() const {
    const RunningState* r = RunningState::Instance();
    return r != nullptr && r->currentRunPosition == RunningState::RunPositions::air;
}

const HoverboardCustomizationData* Character::hoverboardCustomizationData() const {
    return &PlayerInfo::Instance().Boards().hoverboardCustomizationData();
}

bool Character::hoverboardActive() const {
    const Game* g = _game != nullptr ? _game : Game::Instance();
    return g != nullptr && g->Modifiers() != nullptr &&
           g->Modifiers()->IsActive(g->Modifiers()->Hoverboard());
}

// Compares whole tags, case included. None means that the collider is no obstacle to be passed,
// and both the enter and the exit handler rely on that.
Character::ObstacleType Character::ObstacleTagToType(const std::string& tag) {
    if (tag == "JumpTrain") return ObstacleType::JumpTrain;
    if (tag == "RollBarrier") return ObstacleType::RollBarrier;
    if (tag == "JumpBarrier") return ObstacleType::JumpBarrier;
    if (tag == "JumpHighBarrier") return ObstacleType::JumpHighBarrier;
    return ObstacleType::None;
}

// ---- contacts -----------------------------------------------------------------------------------

void Character::onTriggerEnter(eng::Script& other) {
    if (auto* c = dynamic_cast<eng::Collider*>(&other)) OnCharacterTriggerEnter(*c);
}
void Character::onTriggerExit(eng::Script& other) {
    if (auto* c = dynamic_cast<eng::Collider*>(&other)) OnCharacterTriggerExit(*c);
}

// A race object answers the runner itself: a track power-up (box, orb, band) or a prop effect (a trap).
void Character::RaceObjectContact(const eng::Node& n, bool entered) {
    if (_game == nullptr || _game->type_ != GameType::RealPVP) return;
    // The power-up is looked for first and ends the search, so an object that sits under both
    // kinds answers once, as a power-up.
    if (HPowerup* p = n.findInParents<HPowerup>(true)) {
        if (entered)
            p->TriggerIn();
        else
            p->TriggerOut();
        return;
    }
    if (HPFXBase* fx = n.findInParents<HPFXBase>(true)) {
        if (entered)
            fx->TriggerIn();
        else
            fx->TriggerOut();
    }
}

void Character::OnCharacterTriggerEnter(eng::Collider& c) {
    if (_game == nullptr || !_game->IsInGame.Value()) return;
    const eng::Node& n = c.node();
    if (n.compareTag("Velmor")) {
        // Volumes can overlap, so their ids are collected and not just a flag. After entering A,
        // entering B and leaving A, B is still in the set and the runner still counts as inside.
        // This stands before the StopColliding test, which keeps the set right while other
        // contacts are off.
        velmorColliders.insert(c.id());
        IsInsideVelmor(!velmorColliders.empty());
        VelmorMaxY = c.bounds().max().y - 3.0f;
        return;
    }
    const Layers& layers = Layers::Instance();
    // StopColliding holds during the move back to a checkpoint, when the runner passes through
    // obstacles that must not count.
    if (StopColliding || n.layer() == layers.Unremovable) return;
    if (n.layer() == layers.RealPVP) {
        RaceObjectContact(n, true);
        return;
    }
    if (n.layer() == layers.Pickup) {
        // A real-time race collects its props through its own rules, never the track's pickups.
        if (_game->type_ != GameType::RealPVP && CollectPickup(c)) return;
        // Nothing collected here: a spawn point of the newer pickups answers the touch instead.
        if (auto* point = n.get<NORVAK::Velmor::Pickups::PickupSpawnPoint2>();
            point != nullptr && point->CanTriggerCollisionWithCharacter())
            point->TriggerCollisionWithCharacter(&PickupParticles());
    }
    // A pickup collider nobody collects here is handled by the pickups' own trigger; from now on it is
    // an ordinary contact.
    if (n.layer() == layers.Default) {
        if (c.isTrigger && IsGroundedNow()) IsGrounded.Value(true);
        if (c.isTrigger) {
            // Remembers the obstacle and the lane at entry; OnCharacterTriggerExit compares both
            // to decide whether the obstacle was passed.
            const ObstacleType t = ObstacleTagToType(n.tag());
            if (t != ObstacleType::None) {
                _lastObstacleTriggerType = t;
                _lastObstacleTriggerTrackIndex = TrackIndexCurrent();
            }
        }
        return;
    }
    // A trigger on the Hit layer is a soft obstacle: it makes the runner stumble but is not
    // measured by ObstacleRule, which only solid colliders reach.
    if (c.isTrigger) {
        if (n.layer() != layers.Hit) return;
        if (n.compareTag("Stumble"))
            RequestStumble(StumbleType::Bush, StumbleHorizontalHit::Center, StumbleVerticalHit::Lower, &c);
        else
            RequestStumble(StumbleType::Normal, StumbleHorizontalHit::Center, StumbleVerticalHit::Middle, &c);
        return;
    }
    ObstacleRule(c);
}

bool Character::CollectPickup(eng::Collider& c) {
    eng::Node& n = c.node();
    // Coins on train roofs and coins on the track never mix: both sides of height 70 or neither.
    constexpr float kTopLevel = 70.0f;
    const bool runnerUp = TransformPosition().y >= kTopLevel;
    // A runner at height 72 does not collect a coin at 69, although the two are just 3 apart,
    // because they lie on different sides of 70.
    const auto sameSide = [&](const eng::Node& p) { return (p.xform().position().y >= kTopLevel) == runnerUp; };
    if (Pickup* pickup = n.findInTree<Pickup>(true); pickup != nullptr && sameSide(pickup->node())) {
        NotifyPickup(pickup, nullptr);
        return true;
    }
    // Also tried when a Pickup was found on the wrong side of the height limit. It is looked for
    // on the touched node itself, not in its tree.
    if (PickupEvent* pickupEvent = n.get<PickupEvent>(); pickupEvent != nullptr && sameSide(pickupEvent->node())) {
        NotifyPickup(nullptr, pickupEvent);
        return true;
    }
    return false;
}

void Character::NotifyPickup(Pickup* pickup, PickupEvent* pickupEvent) {
    CharacterPickupParticles& particles = PickupParticles();
    if (pickup) pickup->NotifyPickup(&particles);
    if (pickupEvent) pickupEvent->NotifyPickup(&particles);
}

void Character::PlayMysteryPowerupParticles() {
    eng::Node* n = MysteryPowerupParticleSystem;
    if (n == nullptr || n->isDestroyed()) return;
    if (auto* particles = n->get<eng::ParticleEmitter>()) particles->play();
}

// Takes the kept component, else one from the runner's tree, else adds one, so callers get a valid
// reference in each case.
CharacterPickupParticles& Character::PickupParticles() {
    if (CharacterPickupParticles* p = _pickupParticles.get()) return *p;
    CharacterPickupParticles* p = node().findInTree<CharacterPickupParticles>(true);
    if (p == nullptr) p = &node().add<CharacterPickupParticles>();
    _pickupParticles = p;
    return *p;
}

void Character::bounceBack() {
    // Read before the new routine starts, since ChangeTrackCoroutine overwrites _trackMovement. On
    // the way from lane 1 to lane 2 the target is already 2 and the movement 1, so -1 leads back
    // to lane 1. The running lane change has to be stopped first, or two routines would move x
    // against each other.
    const int back = -_trackMovement;
    stopAllRoutines();
    startRoutine(ChangeTrackCoroutine(back, 0.5f), "ChangeTrack");
}

// Judges a solid obstacle by where it was struck on three axes. Side hits push the runner back to
// the old lane, corner hits while changing lanes bounce back or stumble, and low frontal hits
// become a hop. Other frontal hits are critical unless a jump from below evades them. The cases
// are tried in this order, and each one returns.
void Character::ObstacleRule(eng::Collider& c) {
    if (debugInvincible()) return;
    // A second obstacle while a stumble is still pending makes the earlier one critical. This
    // comes before _lastHitTag is overwritten, so the hit is reported with the tag noted for the
    // earlier obstacle.
    if (eng::Collider* pending = _lastCornerStumbleCollider.get(); pending != nullptr && pending != &c) {
        _lastCornerStumbleCollider = nullptr;
        NotifyCriticalHit(pending);
    }
    if (_characterTrigger == nullptr) return;
    const eng::Node& n = c.node();
    _lastHitTag = n.tag();
    const ImpactX X = ObstacleImpactUtil::GetObstacleImpactX(c, *_characterTrigger, ColliderTrackWidth);
    const ImpactY Y = ObstacleImpactUtil::GetCharacterImpactY(c, *_characterTrigger);
    const ImpactZ Z = ObstacleImpactUtil::GetObstacleImpactZ(c, _transformPosition, stumbleCornerTolerance);
    const eng::Bounds ob = c.bounds();
    const float centreX = ob.center.x;
    const float wx = _transformPosition.x;
    // True when the lane change heads for the obstacle's centre. With the runner at x 25 and the
    // centre at 40, a movement of 1 counts and -1 does not; without a lane change only an equal x
    // counts.
    const bool movesInto =
        wx == centreX || (wx < centreX && _trackMovement == 1) || (wx > centreX && _trackMovement == -1);
    // The middle of the trigger has not yet reached the front face, so a touch now is a frontal
    // one and not a scrape along the side.
    const bool shortOfFront = _characterTrigger->bounds().center.z < ob.min().z;
    const bool grounded = IsGroundedNow();
    // The value before this contact is kept, because the evasion test further down asks about an
    // earlier bump from below, not the one being recorded now.
    const bool upperBefore = _jumpUpperCollision;
    // The head met an underside in mid-jump: the rise is cut at once. The first underside's height
    // is kept through later bumps, as the evasion test and Revive measure against it.
    if (Y == ImpactY::Upper && IsJumping() && !grounded) {
        _jumpUpperCollision = true;
        _jumpUpperCollisionEvaded = false;
        verticalSpeed = 0.0f;
        if (!upperBefore) _jumpUpperCollisionColliderMinY = ob.min().y;
    }
    const int hitBounceOnly = Layers::Instance().HitBounceOnly;
    // A hit on the flank. The reverse lane change differs in direction from the current one, so
    // ChangeTrackBy starts it at once instead of queueing it. A contact in the middle of the x
    // axis pushes back without asking for a stumble.
    if (Z == ImpactZ::Middle || (Z == ImpactZ::Before && movesInto && !shortOfFront)) {
        if (_trackMovement != 0) {
            const bool tutorial = _game != nullptr && _game->IsRunningOnTutorialTrack;
            ChangeTrackBy(-_trackMovement, tutorial ? 0.2f : 0.5f);
        }
        if (X == ImpactX::Right)
            RequestStumble(StumbleType::Normal, StumbleHorizontalHit::Right, StumbleVerticalHit::Middle, &c);
        else if (X == ImpactX::Left)
            RequestStumble(StumbleType::Normal, StumbleHorizontalHit::Left, StumbleVerticalHit::Middle, &c);
        return;
    }
    // A corner was clipped during a lane change. A moving train struck this way is critical
    // straight away; the other cases bounce back or stumble and leave a second contact to make it
    // worse.
    if (X != ImpactX::Middle && _trackMovement != 0) {
        if (Z == ImpactZ::Before && movesInto) {
            if (n.compareTag("HitMovingTrain")) {
                HitByTrainSequence();
                NotifyCriticalHit(&c);
            } else if (n.layer() != hitBounceOnly) {
                bounceBack();
            } else if (!IsTeleboard()) {
                RequestStumble(StumbleType::Normal, StumbleHorizontalHit::Center, StumbleVerticalHit::Lower,
                               &c);
            }
        } else if (n.layer() == hitBounceOnly) {
            bounceBack();
        }
        if (!IsTeleboard()) {
            if (X == ImpactX::Right)
                RequestStumble(StumbleType::Normal, StumbleHorizontalHit::RightCorner,
                               StumbleVerticalHit::Middle, &c);
            else
                RequestStumble(StumbleType::Normal, StumbleHorizontalHit::LeftCorner,
                               StumbleVerticalHit::Middle, &c);
        }
        return;
    }
    // From here on the obstacle was met from the front without a lane change at a corner, so a
    // contact past its front face has no effect.
    if (Z != ImpactZ::Before) return;
    if (Y == ImpactY::Lower) {
        // Gives the runner the upward speed of a jump 8 high, or 1.5 on a glider board, which
        // carries it over the low edge. This case is a stumble at most and not critical.
        verticalSpeed = CalculateJumpVerticalSpeed(IsGliderboard() ? 1.5f : 8.0f);
        if (IsTeleboard())
            NotifyOnResetTeleportFX();
        else
            RequestStumble(StumbleType::Normal, StumbleHorizontalHit::Center, StumbleVerticalHit::Lower, &c);
        return;
    }
    if (n.compareTag("HitMovingTrain")) {
        HitByTrainSequence();
        NotifyCriticalHit(&c);
        return;
    }
    if (Y == ImpactY::Upper) {
        // Two ways to escape a high frontal hit in a jump. Either an earlier underside was no
        // higher than this one, for example 20 then 22, or the last two stored positions show that
        // the runner came in from below. Evading ends the contact without a stumble.
        const bool evaded =
            IsJumping() &&
            ((upperBefore && _jumpUpperCollisionColliderMinY <= ob.min().y) ||
             (ObstacleImpactUtil::EnteredColliderFromBelow(c, *_characterTrigger, false, _posFixedUpdateLast,
                                                           _posFixedUpdatePrevious) &&
              _jumpUpperCollision));
        if (evaded) return;
        if (IsTeleboard())
            NotifyOnResetTeleportFX();
        else
            HandleStumble(StumbleType::Normal, StumbleHorizontalHit::Center, StumbleVerticalHit::Upper, &c,
                          false, true);
        NotifyCriticalHit(&c);
        return;
    }
    if (IsTeleboard())
        NotifyOnResetTeleportFX();
    else
        HandleStumble(StumbleType::Normal, StumbleHorizontalHit::Center, StumbleVerticalHit::Middle, &c,
                      false, true);
    // On a teleboard the stumble is replaced by resetting the teleport effect, but the hit is
    // critical all the same.
    NotifyCriticalHit(&c);
}

// Picks the animation for a stumble, applies its effect in a race, tells the listeners and starts
// the stumble state. Jetpack and pogostick flight ignore it entirely, so nothing is left pending
// either.
void Character::HandleStumble(StumbleType type, StumbleHorizontalHit h, StumbleVerticalHit v,
                              eng::Collider* c, bool safe, bool critical) {
    if (_game != nullptr && (_game->IsInJetpackMode() || _game->IsInPogostickMode())) return;
    StumbleAniType ani = StumbleAniType::Stumble;
    if (type == StumbleType::Bush) {
        ani = StumbleAniType::StumbleMix;
    } else {
        // Opens the time window in which this stumble can still turn critical. A bush does not get
        // here and so cannot turn critical. A stumble at the lane edge passes null, which drops an
        // older pending collider.
        _lastCornerStumbleTime = PvpBehaviour::Time::time();
        _lastCornerStumbleCollider = c;
        const bool board = hoverboardActive();
        const bool race = _game != nullptr && _game->type_ == GameType::RealPVP;
        if (type == StumbleType::Side) {
            if (h == StumbleHorizontalHit::Left || h == StumbleHorizontalHit::LeftCorner)
                ani = board ? StumbleAniType::Stumble : StumbleAniType::StumbleLeftSide;
            else if (h == StumbleHorizontalHit::RightCorner || h == StumbleHorizontalHit::Right)
                ani = board ? StumbleAniType::Stumble : StumbleAniType::StumbleRightSide;
        } else {
            // A hit on the left shows the left corner animation on a hoverboard and the left side
            // one on foot; right is the mirror image. In the centre the height decides, and in a
            // race a high hit shows the plain stumble instead of HitUpper.
            switch (h) {
                case StumbleHorizontalHit::Left:
                    ani = board ? StumbleAniType::StumbleLeftCorner : StumbleAniType::StumbleLeftSide;
                    break;
                case StumbleHorizontalHit::LeftCorner:
                    ani = StumbleAniType::StumbleLeftCorner;
                    break;
                case StumbleHorizontalHit::RightCorner:
                    ani = StumbleAniType::StumbleRightCorner;
                    break;
                case StumbleHorizontalHit::Right:
                    ani = board ? StumbleAniType::StumbleRightCorner : StumbleAniType::StumbleRightSide;
                    break;
                case StumbleHorizontalHit::Center:
                    if (v == StumbleVerticalHit::Upper)
                        ani = race ? StumbleAniType::Stumble : StumbleAniType::HitUpper;
                    else if (v == StumbleVerticalHit::Middle)
                        ani = StumbleAniType::HitMid;
                    else
                        ani = board ? StumbleAniType::StumbleMix : StumbleAniType::Stumble;
                    break;
            }
        }
    }
    _DoStumble(type, h, v, c, critical);
    static const std::string side = "side";
    // The name "side" stands in for the obstacle's name when there is no collider, as at the lane
    // edge.
    OnStumble.invoke(NameOf(ani), type, h, v, c != nullptr ? c->node().name() : side, safe);
    StartStumble(safe);
}

// A safe stumble leaves _isStumbling false, yet the guard still closes in. A race ends here
// without the guard, so no decay is started either and the flag stays until something calls
// StopStumble.
void Character::StartStumble(bool safe) {
    _isStumbling = !safe;
    if (_game != nullptr && _game->type_ == GameType::RealPVP) return;
    FollowingGuard* guard = _followingGuard != nullptr ? _followingGuard : FollowingGuard::Instance();
    if (guard == nullptr) return;
    // On the tutorial track the guard does not close in, but the decay below still starts and ends
    // the stumble state.
    if (_game == nullptr || !_game->IsRunningOnTutorialTrack) guard->CatchUp();
    // On the guard's object, so stopping the runner's routines (a bounce back) leaves the decay alone.
    guard->startRoutine(StumbleDecay(stumbleDecayTime), "StumbleDecay");
}

eng::Routine Character::StumbleDecay(float seconds) {
    co_yield eng::ScaledSeconds{seconds};
    // Looks the runner up again after the wait, because the routine lives on the guard and the
    // runner may be gone by then.
    if (Character* c = Character::Instance()) c->StopStumble();
}

void Character::StopStumble() {
    if (FollowingGuard* guard = FollowingGuard::Instance()) guard->ResetCatchUp();
    _isStumbling = false;
}

// The race's own consequence of a stumble; other modes return at once. With a collider, the
// obstacle's bump property decides what happens.
void Character::_DoStumble(StumbleType type, StumbleHorizontalHit h, StumbleVerticalHit v, eng::Collider* c,
                           bool critical) {
    if (_game == nullptr || _game->type_ != GameType::RealPVP) return;
    // A critical hit is not passed on here, because NotifyCriticalHit tells the same bump property
    // about it; doing both would count one crash twice.
    if (c != nullptr && !critical) {
        if (HBumpProperty* bump = c->node().findInParents<HBumpProperty>(true))
            bump->OnCharacterStumble(static_cast<int>(type), static_cast<int>(h), static_cast<int>(v));
        else
            eng::Log::error("Error: Why not exist HBumpProperty in [" + c->node().name() + "]");
        return;
    }
    // In practice the lane edge, which has no collider to ask: the speed loss comes from the
    // racer's own properties.
    if (type == StumbleType::Side)
        charSpeed()->ChangeState(HCharSpeedState::Bump, charSpeed()->property().stumbleSpeedLossPercentage,
                                 1);
}

namespace {
bool underGeneratedEnvironment(const eng::Node& n) {
    // Starts at the parent, so a node that itself bears the name does not count as lying under it.
    for (const eng::Node* p = n.parent(); p != nullptr; p = p->parent())
        if (p->name() == "GeneratedEnvironment") return true;
    return false;
}
}  // namespace

// In a race the struck object reacts first, through its bump property or, for generated scenery,
// by ending the stumble and calling the special crash. OnCriticalHit then fires in every mode,
// even when no bump property was found.
void Character::NotifyCriticalHit(eng::Collider* c) {
    if (c != nullptr && _game != nullptr && _game->type_ == GameType::RealPVP) {
        const std::string& name = c->node().name();
        if (HBumpProperty* bump = c->node().findInParents<HBumpProperty>(true)) {
            bump->OnCharacterCriticalHit();
        } else if (underGeneratedEnvironment(c->node())) {
            StopStumble();
            CriticalHitGeneratedEnvironment();
            eng::Log::info("Character is Bump in [" + name + "]");
        } else {
            eng::Log::error("Error: Why not exist HBumpProperty in [" + name + "]");
        }
    }
    // The kind comes from the tag noted in ObstacleRule and not from the collider passed in; an
    // unknown tag gives None, and the event still goes out.
    CriticalHitType t = CriticalHitType::None;
    if (_lastHitTag == "HitTrain")
        t = CriticalHitType::Train;
    else if (_lastHitTag == "HitBarrier")
        t = CriticalHitType::Barrier;
    else if (_lastHitTag == "HitMovingTrain")
        t = CriticalHitType::MovingTrain;
    OnCriticalHit.invoke(t);
}

void Character::HitByTrainSequence() {
    // On a board the train only throws the runner up: the board takes the crash.
    if (boardOn())
        NotifyOnJumpIfHitByTrain();
    else
        NotifyOnHitByTrain();
}

void Character::KillSwitchOn() {
    if (Game* g = _game != nullptr ? _game : Game::Instance()) g->Die();
}

// Has no test for a running game or StopColliding, unlike the enter handler: leaving must still
// undo what entering set, or a volume or race object would stay entered.
void Character::OnCharacterTriggerExit(eng::Collider& c) {
    const eng::Node& n = c.node();
    if (n.compareTag("Velmor")) {
        velmorColliders.erase(c.id());
        IsInsideVelmor(!velmorColliders.empty());
        return;
    }
    if (n.layer() == Layers::Instance().RealPVP) {
        RaceObjectContact(n, false);
        return;
    }
    // Entering a JumpBarrier in lane 1 and leaving it in lane 1 reports it as passed; leaving in
    // lane 2 means that the runner dodged, and nothing is sent. OnRollGuard does not ask about the
    // lane.
    const ObstacleType t = ObstacleTagToType(n.tag());
    if (t == _lastObstacleTriggerType && TrackIndexCurrent() == _lastObstacleTriggerTrackIndex &&
        t != ObstacleType::None)
        OnPassedObstacle.invoke(t);
    if (t == ObstacleType::RollBarrier) OnRollGuard.invoke();
}

// ---- per tick -----------------------------------------------------------------------------------

void Character::LogicUpdate(int) {
    // A runner that has sunk below 0 is lifted to 1 at its old x and z. The cached positions are
    // renewed at once because the checks below read them. This happens even in a pause.
    if (_transformPosition.y < 0.0f) {
        Vec3 p = node().xform().position();
        node().xform().setPosition(Vec3{p.x, 1.0f, p.z});
        CachePositions();
    }
    Game* g = _game != nullptr ? _game : Game::Instance();
    const bool paused = g != nullptr && g->IsPaused();
    if (paused || eng::Time::timeScale() == 0.0f) return;
    // Brings a tilted model upright by at most 90 degrees a second, so a pitch of 45 takes half a
    // second. Yaw and roll are kept. When the root is the runner's own node it is left alone.
    if (eng::Node* root = _characterRoot.get(); root != nullptr && root != &node()) {
        const eng::Quat r = root->xform().localRotation();
        const Vec3 e = r.eulerAngles();
        const eng::Quat target = eng::Quat::euler(0.0f, e.y, e.z);
        root->xform().setLocalRotation(
            eng::Quat::rotateTowards(r, target, 90.0f * PvpBehaviour::Time::deltaTime()));
    }
    // Counts down for a roll without rendering; Roll sets the time to 0 when an animation clip
    // ends the roll instead.
    if (IsRolling() && _rollTimeLeft > 0.0f) {
        _rollTimeLeft -= PvpBehaviour::Time::deltaTime();
        if (_rollTimeLeft <= 0.0f) EndRoll();
    }
    // Can only be true when there is a game, so the stall branch below may use g without another
    // null test.
    const bool inGame = g != nullptr && g->IsInGame.Value();
    if (!debugInvincible()) {
        // Spots a runner held up by something: z has not changed since the last update. The
        // counter starts at 10, so ten stalled updates run it down to 0 and the eleventh acts; any
        // progress in between sets it back to 10. Up to z 10 the last step is withheld, which
        // spares the start of the track.
        if (_gamePosition.z == _lastGamePositionZ && inGame && !isStopRunning()) {
            if (_killSwitchUpdates >= 1) {
                if (_characterTrigger != nullptr && !_characterTrigger->enabled())
                    _characterTrigger->setEnabled(true);
                --_killSwitchUpdates;
            } else if (!paused && !g->isDead && _gamePosition.z > 10.0f) {
                // A pending stumble explains the stall, so its collider is reported as the
                // critical hit. Otherwise a race switches the trigger off and grants ten more
                // updates, and the next stalled one switches it on again.
                if (eng::Collider* pending = _lastCornerStumbleCollider.get()) {
                    _lastCornerStumbleCollider = nullptr;
                    NotifyCriticalHit(pending);
                } else if (g->type_ == GameType::RealPVP) {
                    if (_characterTrigger != nullptr) _characterTrigger->setEnabled(false);
                    _killSwitchUpdates = 10;
                }
                KillSwitchOn();
            }
        } else {
            _killSwitchUpdates = 10;
        }
    }
    // The window has passed without a second contact or a stall, so the stumble stays a mere
    // stumble.
    if (_lastCornerStumbleCollider &&
        _lastCornerStumbleTime + _minCornerStumbleToHitTime < PvpBehaviour::Time::time())
        _lastCornerStumbleCollider = nullptr;
    // Stored after the stall test, which needs the z of the update before.
    _lastGamePositionZ = _gamePosition.z;
}

void Character::LogicLateUpdate(int) {
    const Vec3 world = node().xform().position();
    // Keeps the last two places the runner was moved to; ObstacleRule uses the pair to tell
    // whether a jump entered an obstacle from below. Without a move the pair stays, or both would
    // become equal and the direction would be lost.
    if (_movedSinceLastFixedUpdate) {
        _posFixedUpdatePrevious = _posFixedUpdateLast;
        _posFixedUpdateLast = world;
        _movedSinceLastFixedUpdate = false;
    }
    // The second pair shifts when the position has really changed, whoever changed it, and does
    // not depend on the moved flag.
    if (!(world == __previousFixedUpdateTransformPosition)) {
        __previousPreviousFixedUpdateTransformPosition = __previousFixedUpdateTransformPosition;
        __previousFixedUpdateTransformPosition = world;
    }
    ClearTriggerContacts();
}

namespace {

// The notifiers ClearTriggerContacts found, kept while the nodes' stamps they were found under hold
// (get and findChild would answer the same): the runner carries many scripts, and a look-up of each
// by type in every step came to more than clearing the lists. Main thread only.
struct KeptNotifiers {
    struct Magnet {
        const eng::Node* holder = nullptr;
        std::uint64_t scripts = 0;  // the holder's scripts stamp when notifier was found; 0: not looked at
        NORVAK::Common::CollisionNotifier* notifier = nullptr;
    };
    const eng::Node* runner = nullptr;
    std::uint64_t runnerScripts = 0, runnerChildren = 0;
    NORVAK::Common::CollisionNotifier* own = nullptr;
    std::array<Magnet, 2> magnets;
};

}  // namespace

void Character::ClearTriggerContacts() {
    // The runner's trigger notifiers list each step's contacts: cleared here, once a step, or they
    // would hold every coin a magnet ever touched (and the liveness of colliders long destroyed with
    // their route) for the whole session.
    using NORVAK::Common::CollisionNotifier;
    static KeptNotifiers kept;
    const eng::Node& self = node();
    // Stamps are never reused: another runner, even at a freed one's address, matches none kept.
    if (kept.runner != &self || kept.runnerScripts != self.scriptsStamp()) {
        kept.own = self.get<CollisionNotifier>();
        kept.runnerScripts = self.scriptsStamp();
    }
    if (kept.runner != &self || kept.runnerChildren != self.childrenStamp()) {
        const char* names[] = {"CoinMagnetCollider", "CoinMagnetLongCollider"};
        // Resets each script stamp to 0, so the loop below looks for the notifier on the newly
        // found child. A child that is absent stays null and is skipped there.
        for (std::size_t i = 0; i < kept.magnets.size(); ++i)
            kept.magnets[i] = {self.findChild(names[i]), 0, nullptr};
        kept.runnerChildren = self.childrenStamp();
    }
    // Set after both comparisons above: set between them, a new runner would look like the old one
    // to the second test.
    kept.runner = &self;
    if (kept.own) kept.own->ClearFrame();
    for (KeptNotifiers::Magnet& m : kept.magnets) {
        if (!m.holder) continue;
        if (m.scripts != m.holder->scriptsStamp()) {
            m.notifier = m.holder->get<CollisionNotifier>();
            m.scripts = m.holder->scriptsStamp();
        }
        if (m.notifier) m.notifier->ClearFrame();
    }
}

// ---- lanes, jumps, rolls ------------------------------------------------------------------------

void Character::ChangeTrackBy(int trackDelta, float duration) {
    if (_game != nullptr && _game->type_ == GameType::RealPVP) {
        std::ostringstream position;
        position << _trackIndexPosition;
        SendRaceOperation(
            trackDelta >= 0 ? LogicalOperationType::DodgeRight : LogicalOperationType::DodgeLeft,
            std::to_string(_trackIndexTarget), position.str());
    }
    // Whole seconds spent in the lane so far, then that mission's progress starts again.
    const float inLane = PvpBehaviour::Time::time() - sameLaneTimeStamp;
    MissionsManager::Instance().PlayerDidThis(MissionTarget::StayInOneLane, static_cast<int>(inLane));
    MissionsManager::Instance().RemoveProgressForThis(MissionTarget::StayInOneLane);
    sameLaneTimeStamp = PvpBehaviour::Time::time();
    // A request in the direction already under way waits in a single slot. Going from lane 0 to 1,
    // another step right is kept and leads on to lane 2 on arrival; a third one just overwrites
    // it. The opposite direction is not queued and takes over at once.
    if (trackDelta == _trackMovement) {
        _trackMovementNext = trackDelta;
        return;
    }
    startLaneChange(trackDelta, duration);
    const bool flying = _game != nullptr && (_game->IsInJetpackMode() || _game->IsInPogostickMode());
    if (IsTeleboard() && !flying && (trackDelta == -1 || trackDelta == 1)) {
        float s = CurrentSpeed();
        if (_game != nullptr && _game->type_ == GameType::RealPVP) s = std::max(s, 20.0f);
        // The time is that needed for 17 units of track: 0.5 seconds at speed 34. In a race the
        // speed counts as at least 20, so a racer who is nearly stopped gets 0.85 seconds at most
        // and not an endless effect.
        OnTeleboardStart.invoke(17.0f / s, Vec3{20.0f * static_cast<float>(trackDelta), 0.0f, 1.0f},
                                CurrentSpeed());
    }
}

// Slides the runner to the neighbouring lane and turns the model on the way. The new lane is
// counted from the target and not from the current position, so reversing halfway leads back to
// the lane the runner came from.
eng::Routine Character::ChangeTrackCoroutine(int move, float duration) {
    _trackMovement = move;
    _trackMovementNext = 0;
    const int newLane = _trackIndexTarget + move;
    const float distance = std::fabs(static_cast<float>(newLane) - _trackIndexPosition);
    const float startPosition = _trackIndexPosition;
    const float startX = x;
    const float endX = static_cast<float>(Route::GetTrackX(newLane));
    const float direction = move > 0 ? 1.0f : (move < 0 ? -1.0f : 0.0f);
    const float startRotation = _characterRotation;
    // Lanes are 0 to 2. A step beyond them moves nothing and causes a stumble that depends on the
    // stumble state; the target lane is unchanged because it is assigned further down.
    if (newLane < 0 || newLane > 2) {
        // The attempted direction stays set: a further request that way is only queued.
        switch (_stumbleState) {
            case StumbleState::Standard:
                RequestStumble(StumbleType::Side,
                               newLane < 0 ? StumbleHorizontalHit::Left : StumbleHorizontalHit::Right,
                               StumbleVerticalHit::Middle, nullptr);
                break;
            case StumbleState::Safe:
                RequestSafeStumble(StumbleType::Side,
                                   move < 1 ? StumbleHorizontalHit::Right : StumbleHorizontalHit::Left,
                                   StumbleVerticalHit::Middle, nullptr);
                break;
            case StumbleState::None:
                break;
        }
        co_return;
    }
    OnChangeTrack.invoke(move >= 0 ? OnChangeTrackDirection::Right : OnChangeTrackDirection::Left);
    _trackIndexTarget = newLane;
    // The duration is meant per lane. A full lane at 0.5 takes 0.5 seconds, while turning back
    // from position 1.5 to lane 1 covers half a lane and takes 0.25, which keeps the sideways
    // speed even.
    const float total = distance * duration;
    const float start = eng::Time::time();
    for (;;) {
        const float elapsed = eng::Time::time() - start;
        // Also true when total is 0, so the division is never reached and the runner is put in
        // place at once. The last pass uses exactly 1 and ends on the lane without rounding
        // leftovers.
        const bool last = !(elapsed < total);
        const float t = last ? 1.0f : elapsed / total;
        _trackIndexPosition = eng::mathf::lerpUnclamped(startPosition, static_cast<float>(newLane), t);
        x = eng::mathf::lerpUnclamped(startX, endX, t);
        // The lean towards the new lane is laid over the old rotation, which fades to 0; starting
        // from the current rotation avoids a jerk when one change interrupts another.
        _characterRotation =
            pMath::Bell(t) * direction * _characterAngle + eng::mathf::lerp(startRotation, 0.0f, t);
        if (eng::Node* root = _characterRoot.get(); root != nullptr && root != &node())
            root->xform().setLocalRotation(eng::Quat::euler(0.0f, _characterRotation, 0.0f));
        if (last) break;
        co_yield eng::NextFrame{};
    }
    co_yield eng::NextFrame{};
    // The current lane changes one frame after arrival, so code that reads it during the slide
    // still sees the old lane.
    TrackIndexCurrent(newLane);
    _trackMovement = 0;
    if (_trackMovementNext != 0) {
        const int next = _trackMovementNext;
        // Started from this routine's last step: this routine ends right after, the new one goes on.
        startRoutine(ChangeTrackCoroutine(next, duration), "ChangeTrack");
    }
}

void Character::Jump() {
    CharacterBase::Jump();
}

// Starts a roll from the ground or in mid-air; a second call during a roll does nothing. A super
// sneakers jump and a waiting jump are both dropped, so neither can lift the runner out of the
// roll.
void Character::Roll() {
    if (IsRolling()) return;
    _glideTimeLeft = _glideTime;
    _superSneakersJump.reset();
    _squeezeCollider.Add(this);
    const RunningState* r = RunningState::Instance();
    // Pulls the runner down at once: as fast as a jump would take off, or at 250 when coming down
    // from a height.
    verticalSpeed =
        r != nullptr && r->transitionFromHeight ? -250.0f : -CalculateJumpVerticalSpeed(JumpHeight);
    IsRolling(true);
    inAirJump = false;
    // With its rendering the roll ends with its roll clip; without one, after rollDuration.
    _rollTimeLeft = node().get<CharacterRendering>() != nullptr ? 0.0f : rollDuration;
    NotifyOnRoll();
}

// Starts a jump of a given height and clears a roll on the way, so the runner does not fly with
// squeezed colliders. The sound flag travels inside OnJump, so a jump without animation sends no
// sound request either.
void Character::JumpAdvanced(float jumpHeight, bool willPlaySound, bool willPlayAnimation) {
    verticalSpeed = CalculateJumpVerticalSpeed(jumpHeight);
    if (IsRolling()) ExpandColliders();
    IsJumping(true);
    IsFalling(false);
    IsGrounded.Value(false);
    if (willPlayAnimation) OnJump.invoke(jumpHeight, willPlaySound);
    startRoutine(ToggleDustWithDelay(0.5f), "ToggleDust");
}

eng::Routine Character::ToggleDustWithDelay(float delay) {
    co_yield eng::ScaledSeconds{delay};
    ToggleDust(false);
    // The long magnet lets go with the hop's dust.
    if (::LongMagnet* magnet = LongMagnet()) magnet->Deactivate();
    co_yield eng::NextFrame{};
}

::LongMagnet* Character::LongMagnet() {
    // Asked again on each call until the super sneakers can supply the magnet; before that the
    // result is null, which callers have to test.
    if (!_longMagnet)
        if (::SuperSneakers* sneakers = SuperSneakers()) _longMagnet = sneakers->GetLongMagnet();
    return _longMagnet.get();
}

void Character::MoveWithGravity() {
    if (_characterController == nullptr || !_characterController->isActiveAndEnabled()) return;
    const float dt = PvpBehaviour::Time::deltaTime();
    // Capped at 0, so this step can only lower the runner: a rising speed of 30 is cut, while -10
    // with gravity 200 and a tick of 0.02 becomes -14 and moves the runner down by 0.28.
    verticalSpeed = std::min(verticalSpeed - gravity * dt, 0.0f);
    _characterController->move(Vec3{0.0f, verticalSpeed * dt, 0.0f});
    CachePositions();
}

void Character::CheckInAirJump() {
    // A jump asked for in the air waits in inAirJump and is carried out at the first check on the
    // ground.
    if (IsGroundedNow() && inAirJump) {
        Jump();
        inAirJump = false;
    }
}

void Character::DebugSuperJump() {
    // The height is swapped for this one jump and put back right after the call, so later jumps
    // are normal again.
    const float keep = JumpHeight;
    JumpHeight = DEBUG_JUMP_HEIGHT;
    Jump();
    JumpHeight = keep;
}

// ---- run lifecycle ------------------------------------------------------------------------------

bool Character::IsVisibleShadow() const {
    const CharacterRendering* rendering = Rendering();
    const CharacterModel* model = rendering != nullptr ? rendering->GetCharacterModel() : nullptr;
    return model != nullptr && model->IsVisibleShadow();
}
void Character::IsVisibleShadow(bool visible) {
    const CharacterRendering* rendering = Rendering();
    if (CharacterModel* model = rendering != nullptr ? rendering->GetCharacterModel() : nullptr)
        model->IsVisibleShadow(visible);
}

// Puts the runner back at the start in the middle lane. The lane is held in several fields (index,
// target, position and x), and they have to be set together, or the next lane change would start
// from an old place.
void Character::Reset() {
    IsVisibleShadow(true);
    ResetCharacterModelLocalRotation();
    _stumbleState = StumbleState::Standard;
    _initialTrackIndex = 1;
    TrackIndexCurrent(1);
    _trackIndexTarget = 1;
    x = 20.0f;
    _trackIndexPosition = 1.0f;
    _trackMovement = _trackMovementNext = 0;
    _squeezeCollider.Clear();
    // Placed 5 above the track and then lowered by the mover, so the runner comes to rest on the
    // collider that is there instead of at an assumed height. The body is told of the jump in
    // position before the mover runs.
    SetGamePosition(Route::GetPosition(x, 0.0f) + Vec3{0.0f, 5.0f, 0.0f});
    if (eng::Body* b = node().get<eng::Body>()) b->teleported();
    if (_characterController != nullptr) _characterController->move(Vec3{0.0f, -5.0f, 0.0f});
    CachePositions();
    verticalSpeed = 0.0f;
    _superSneakersJump.reset();
    JumpHeight = jumpHeightNormal;
    inAirJump = false;
    IsJumping(false);
    IsRolling(false);
    _startedJumpFromGround = false;
    _jumpUpperCollision = false;
    _jumpUpperCollisionEvaded = true;
    LastGroundedY = 0.0f;
    // Volumes of the last run may never report an exit; an id left behind would keep the runner
    // inside for good.
    velmorColliders.clear();
    IsInsideVelmor(false);
    _lastGamePositionZ = _gamePosition.z;
}

// The guard is restarted first, then brought close by a stumble, so the run opens with the chase
// near and the normal decay lets it fall back. Lane time for the mission counts from here.
void Character::InitForRun() {
    if (FollowingGuard* guard = FollowingGuard::Instance()) guard->Restart(true);
    StartStumble(false);
    sameLaneTimeStamp = PvpBehaviour::Time::time();
}

// Brings the runner back with a hop 15 high. An open stumble is ended first, so the guard does not
// keep closing in on the revived runner.
void Character::Revive() {
    if (CharacterRendering* rendering = Rendering()) rendering->ResetTeleportFx();
    NotifyOnRevive();
    if (_isStumbling) StopStumble();
    IsJumping(true);
    IsFalling(false);
    verticalSpeed = CalculateJumpVerticalSpeed(15.0f);
    _superSneakersJump.reset();
    // Relevant when the run ended against an underside. With the mover's foot at 12 and the stored
    // underside at 20, d is -8 and the runner is moved down by 8; a foot at or above the underside
    // needs no move. The collision flags are cleared afterwards because this step still reads
    // them.
    if (_jumpUpperCollision && _characterController != nullptr) {
        const float bottom = _characterController->worldCapsule().a.y - _characterController->radius;
        const float d = bottom - _jumpUpperCollisionColliderMinY;
        if (d < 0.0f) _characterController->move(Vec3{0.0f, d, 0.0f});
    }
    CachePositions();
    _jumpUpperCollision = false;
    _jumpUpperCollisionEvaded = true;
    const Game* g = _game != nullptr ? _game : Game::Instance();
    if (g != nullptr && g->type_ == GameType::PVP) {
        PlayerInfoRewards& rewards = PlayerInfo::Instance().Rewards();
        rewards.IncrementStat(Stat::PVPRevivedCount);
        EventLog::LogStr(EventLogType::PVPRevivedCount, "PVPRevivedCount",
                         std::to_string(rewards.StatCount(Stat::PVPRevivedCount)));
    }
}

void Character::ForceLeaveVelmor() {
    velmorColliders.clear();
    IsInsideVelmor(false);
}

// The lane fields jump to the start lane at once, while CheckpointMove eases the visible x and z
// over. Other routines are stopped before it starts, since a lane change still running would fight
// over x.
void Character::SetBackToCheckPoint(float zoomTime) {
    TrackIndexCurrent(_initialTrackIndex);
    _trackIndexTarget = _initialTrackIndex;
    _trackIndexPosition = static_cast<float>(_initialTrackIndex);
    _trackMovement = _trackMovementNext = 0;
    stopAllRoutines();
    startRoutine(CheckpointMove(zoomTime, static_cast<float>(Route::GetTrackX(_initialTrackIndex))),
                 "Checkpoint");
}

// Glides the runner back to the last checkpoint. For that time the movement state is taken away,
// contacts are ignored and the mover is disabled, so nothing on the way can stop or hurt the
// runner. A zoom time of 0 goes straight to the end.
eng::Routine Character::CheckpointMove(float zoomTime, float newX) {
    const float oldX = x;
    const float oldZ = _gamePosition.z;
    const float targetZ = _lastCheckpointGamePositionZ;
    if (Game* g = Game::Instance()) g->SetCharacterState(nullptr);
    StopColliding = true;
    if (_characterController != nullptr) _characterController->setEnabled(false);
    NotifyOnTutorialMoveBackToCheckPoint(zoomTime);
    const float start = eng::Time::time();
    for (;;) {
        const float elapsed = eng::Time::time() - start;
        const bool last = !(elapsed < zoomTime);
        const float t = last ? 1.0f : elapsed / zoomTime;
        x = eng::mathf::smoothStep(oldX, newX, t);
        SetGamePosition(Vec3{0.0f, 0.0f, eng::mathf::smoothStep(oldZ, targetZ, t)});
        if (last) break;
        co_yield eng::NextFrame{};
    }
    if (eng::Body* b = node().get<eng::Body>()) b->teleported();
    // The order of the way back: the mover works again before listeners are told, contacts count
    // after that, and the running state comes last, when the runner can move and collide as usual.
    if (_characterController != nullptr) _characterController->setEnabled(true);
    NotifyOnTutorialStartFromCheckPoint();
    StopColliding = false;
    if (Game* g = Game::Instance()) g->SetCharacterState(g->Running());
}

}  // namespace NORVAK::Velmor::Characters
