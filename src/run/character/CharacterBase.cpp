/*
 * Turns a runner's moves into motion, one step at a time. Jumps, rolls and lane changes set only
 * state, such as the vertical speed, a stored jump arc or the sideways target; MoveForward turns
 * that state into a single displacement for the capsule mover. ApplyGravity works out the next
 * vertical speed and detects landings, while MoveDrop is a separate vertical fall that ends at the
 * ground. All of them read cached world and game positions, so whatever moves the node must
 * refresh the cache afterwards. In a real-time race the local runner also sends its moves to the
 * other players.
 */
#include "run/character/CharacterBase.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CapsuleMover.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "meta/catalogue/HoverboardCustomizationData.h"
#include "meta/models/CharacterModel.h"
#include "pvp/net/NetPlayerBehavior.h"
#include "pvp/net/PVPModuleMgr.h"
#include "pvp/opponents/HBumpProperty.h"
#include "pvp/opponents/PropRace.h"
#include "pvp/opponents/props/HPFXBase.h"
#include "run/character/Character.h"
#include "run/character/RovurirediZtate.h"
#include "run/character/modifiers/DoubleJump.h"
#include "run/character/modifiers/SuperSneakers.h"
#include "run/control/Game.h"
#include "run/rendering/CharacterRendering.h"
#include "run/routes/Route.h"
#include "run/routes/RouteManager.h"
#include "run/routes/level/GamePositionRoot.h"

using eng::Vec3;
using NORVAK::Velmor::Level::GamePositionRoot;
using NORVAK::Velmor::Routes::Route;

namespace NORVAK::Velmor::Characters {

const char* CharacterBase::ToString(StumbleAniType t) {
    switch (t) {
        case StumbleAniType::Stumble:
            return "Stumble";
        case StumbleAniType::StumbleMix:
            return "StumbleMix";
        case StumbleAniType::StumbleLeftSide:
            return "StumbleLeftSide";
        case StumbleAniType::StumbleLeftCorner:
            return "StumbleLeftCorner";
        case StumbleAniType::StumbleRightSide:
            return "StumbleRightSide";
        case StumbleAniType::StumbleRightCorner:
            return "StumbleRightCorner";
        case StumbleAniType::HitMid:
            return "HitMid";
        case StumbleAniType::HitUpper:
            return "HitUpper";
    }
    // Reached only by a value outside the enumeration, which still gets a usable name.
    return "Stumble";
}

namespace {
// Some names are longer than a text holds in place: made once, not at each stumble.
const std::array<std::string, 8> kStumbleNames = [] {
    std::array<std::string, 8> names;
    for (std::size_t i = 0; i < names.size(); ++i)
        names[i] = CharacterBase::ToString(static_cast<CharacterBase::StumbleAniType>(i));
    return names;
}();
}  // namespace

const std::string& CharacterBase::NameOf(StumbleAniType t) {
    const auto i = static_cast<std::size_t>(t);
    // The conversion to an unsigned index makes a negative value huge, so this one comparison
    // catches bad values at both ends.
    return i < kStumbleNames.size() ? kStumbleNames[i] : kStumbleNames[0];
}

CharacterBase::CharacterBase() {
    // A bell over the jump's length: up to full height at the middle, back down at its end.
    superSneakersJumpCurve = eng::Curve(std::vector<eng::Keyframe>{
        {0.0f, 0.0f, 2.0f, 2.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, -2.0f, -2.0f}});
    // A cast down through a stack of trains and ramps meets a few colliders at most; room for them all
    // now, so the first jump over a taller stack does not grow the list mid-run.
    _trainJumpHits.reserve(32);
}
CharacterBase::~CharacterBase() = default;

bool CharacterBase::IsJumpingHigher() const {
    return _isJumpingHigher || (boardOn() && _rovurirediZtate->IsJumper());
}
bool CharacterBase::IsTeleboard() const {
    return _isTeleboard || (boardOn() && _rovurirediZtate->IsTeleporter());
}
bool CharacterBase::IsGliderboard() const {
    return _isGliderboard || (boardOn() && _rovurirediZtate->IsGlider());
}
bool CharacterBase::IsVTol() const {
    return _isVTol || (boardOn() && _rovurirediZtate->IsVTol());
}
bool CharacterBase::IsDoubleJumping() const {
    // The board's double jump counts without asking whether the board is on: its flag is only ever set
    // while one is.
    return _isDoubleJumping || DoubleJump::doubleJumpEnabled ||
           (_rovurirediZtate != nullptr && _rovurirediZtate->IsDoubleJump());
}
// The component stays on the node between boards, so its presence alone does not mean that a board
// is in use.
bool CharacterBase::boardOn() const {
    return _rovurirediZtate != nullptr && _rovurirediZtate->isActive();
}

const HoverboardCustomizationData* CharacterBase::hoverboardCustomizationData() const {
    return _hoverboardCustomizationData.get();
}
void CharacterBase::hoverboardCustomizationData(const HoverboardCustomizationData& data) {
    // Stores its own copy, so the caller's data may go away. A pointer taken earlier from the
    // getter does not follow to the new copy.
    _hoverboardCustomizationData = std::make_shared<const HoverboardCustomizationData>(data);
}
bool CharacterBase::IsGroundedNow() const {
    // A switched-off mover touches nothing, whatever its last move reported.
    return _characterController != nullptr && _characterController->isActiveAndEnabled() &&
           _characterController->isGrounded();
}

namespace {
// Accepts a runner without rendering or without a model and answers null for both, so callers need
// one check.
eng::Node* modelNode(const CharacterRendering* rendering) {
    CharacterModel* model = rendering != nullptr ? rendering->GetCharacterModel() : nullptr;
    return model != nullptr ? &model->node() : nullptr;
}
}  // namespace

void CharacterBase::Initialize() {
    _rovurirediZtate = &node().getOrAdd<RovurirediZtate>();
    _superSneakers = ::SuperSneakers::Instance();
    _characterController = node().get<eng::CapsuleMover>();
    // The runner's look follows its events from here on (once; later calls change nothing), then the
    // board learns its runner.
    if (auto* rendering = node().get<CharacterRendering>()) rendering->Initialize(*this);
    _rovurirediZtate->Initialize(*this);
    _characterTrigger = node().findInTree<eng::CapsuleCollider>(true);
    _characterRoot = modelNode(node().get<CharacterRendering>());
    // Without a model the runner's own node stands in, so the root is not null after this.
    if (_characterRoot == nullptr) _characterRoot = &node();
    // A double jump in higher-jump mode overwrites the height; the next ground jump restores it
    // from this value. Tuning has to be set before this line runs to become the restored height.
    _originaljumpHeightSuperSneakers = jumpHeightSuperSneakers;
}

::SuperSneakers* CharacterBase::SuperSneakers() const {
    // Looked up again whenever the link is empty, so sneakers that appear after Initialize are
    // still found.
    if (!_superSneakers) _superSneakers = ::SuperSneakers::Instance();
    return _superSneakers.get();
}
void CharacterBase::SuperSneakers(::SuperSneakers* sneakers) {
    _superSneakers = sneakers;
}

eng::Quat CharacterBase::GetCharacterModelLocalRotation() const {
    const eng::Node* n = modelNode(Rendering());
    return n != nullptr ? n->xform().localRotation() : eng::Quat::identity();
}
void CharacterBase::SetCharacterModelLocalRotation(const eng::Quat& rotation) {
    if (eng::Node* n = modelNode(Rendering())) n->xform().setLocalRotation(rotation);
}
void CharacterBase::ResetCharacterModelLocalRotation() {
    SetCharacterModelLocalRotation(eng::Quat::identity());
}

CharacterRendering* CharacterBase::Rendering() const {
    return hasNode() ? node().get<CharacterRendering>() : nullptr;
}

void CharacterBase::RecreateCharacterModel() {
    CharacterRendering* rendering = Rendering();
    if (rendering == nullptr) return;
    // The old node has to be noted before the rendering builds the new model, because afterwards
    // the rendering no longer leads to it.
    eng::Node* old =
        rendering->GetCharacterModel() != nullptr ? &rendering->GetCharacterModel()->node() : nullptr;
    if (old != nullptr) {
        // Switched off first, so the old model is inactive whenever its destruction takes effect.
        old->activate(false);
        old->world().destroy(*old);
    }
    CharacterModel* model = rendering->RecreateCharacterModel();
    // The root pointed into the model just destroyed, so it must be moved to the new one, or to
    // the runner's node if none was made.
    _characterRoot = model != nullptr ? &model->node() : &node();
}

// Speed as a multiple of the game's minimum: one and a half times the minimum gives 1.5. With no
// game or a minimum of zero it answers 0 rather than dividing by zero.
float CharacterBase::CurrentSpeedNormalized() const {
    const Game* game = Game::Instance();
    const float min = game != nullptr ? game->speed.min : 0.0f;
    return min > 0.0f ? CurrentSpeed() / min : 0.0f;
}

void CharacterBase::InitialTrackIndex(int index) {
    _initialTrackIndex = index;
    TrackIndexCurrent(index);
    _trackIndexTarget = index;
    // The fractional lane follows too: left behind, the next lane change would measure its distance
    // from the old lane and finish in no time.
    _trackIndexPosition = static_cast<float>(index);
    // Lanes are 20 apart. Indexes 0, 1 and 2 give 0, 20 and 40, which MoveForward shifts by 20 to
    // -20, 0 and 20, so lane 1 is the centre.
    x = 20.0f * static_cast<float>(index);
    if (_characterController != nullptr) _characterController->move(Route::GetPosition(x, 0.0f));
    CharacterRendering* rendering = Rendering();
    if (rendering != nullptr) rendering->InitHoverboardRendering();
    CachePositions();
    if (rendering != nullptr) rendering->DisableRunningEffects();
}

// Has to follow every change of the node's position: movement, jump arcs and route checks work
// from these two values and not from the node.
void CharacterBase::CachePositions() {
    _transformPosition = node().xform().position();
    _gamePosition = GamePositionRoot::Get().GetGamePosition(_transformPosition);
}

void CharacterBase::SetGamePosition(Vec3 gamePosition) {
    // The node holds a world position, so the game position is converted first; caching then
    // converts it back.
    node().xform().setPosition(GamePositionRoot::Get().GetWorldPosition(gamePosition));
    CachePositions();
}

float CharacterBase::CalculateJumpVerticalSpeed(float jumpHeight) const {
    // The take-off speed that gravity uses up exactly at the wanted height. With gravity 200 and
    // height 4 it is the root of 1600, which is 40. Height times gravity must not be negative.
    return std::sqrt(2.0f * jumpHeight * gravity);
}
float CharacterBase::JumpLength(float speed, float jumpHeight) const {
    // Forward speed times the time up and down. At speed 100, with a take-off speed of 40 and
    // gravity 200, the flight lasts 0.4 seconds and covers 40 units.
    return 2.0f * speed * CalculateJumpVerticalSpeed(jumpHeight) / gravity;
}

void CharacterBase::startLaneChange(int move, float duration) {
    // Ends every routine running on this component, not just an earlier lane change, so a routine
    // that must outlive a change of lane cannot be started here.
    stopAllRoutines();
    startRoutine(ChangeTrackCoroutine(move, duration), "ChangeTrack");
}

void CharacterBase::ForceChangeTrack(int movement, float duration) {
    startLaneChange(movement, duration);
}

// The base runner has no sideways motion of its own: this waits one step and ends, and derived
// runners supply the real move.
eng::Routine CharacterBase::ChangeTrackCoroutine(int, float) {
    co_yield eng::NextFrame{};
}

void CharacterBase::ChangeTrackBy(int trackDelta, float duration) {
    sameLaneTimeStamp = PvpBehaviour::Time::time();
    // A request in the direction already being travelled is queued instead of restarting the move;
    // a different one interrupts it at once.
    if (trackDelta == _trackMovement) {
        _trackMovementNext = trackDelta;  // one further step, however many requests
        return;
    }
    startLaneChange(trackDelta, duration);
    if (IsTeleboard()) {
        float s = CurrentSpeed();
        const Game* game = Game::Instance();
        // The floor of 20 limits the teleport time in a race: a runner slowed to 5 still gets 17 /
        // 20 = 0.85 seconds, not 3.4.
        if (game != nullptr && game->type_ == GameType::RealPVP) s = std::max(s, 20.0f);
        // Only single-lane steps teleport. The lane change itself has already been started above,
        // so leaving here skips just the event.
        if (trackDelta != -1 && trackDelta != 1) return;
        OnTeleboardStart.invoke(17.0f / s, Vec3{20.0f * static_cast<float>(trackDelta), 0.0f, 1.0f},
                                CurrentSpeed());
    }
}

// Builds one displacement from three sources: height from the vertical speed, a ceiling contact or
// the stored arc; sideways from the target x; forward from the current speed. The order matters,
// as the arc overrides the height chosen before it.
void CharacterBase::MoveForward() {
    const Vec3 p = _gamePosition;
    const float s = CurrentSpeed();
    const float dt = PvpBehaviour::Time::deltaTime();
    float v = 0.0f;
    const bool upper = IsJumping() && _jumpUpperCollision;
    if (upper) {
        const float top = _characterTrigger != nullptr ? _characterTrigger->bounds().max().y : p.y;
        // While the capsule's top is still above the underside it hit, a rising runner is pressed
        // down slightly: gravity 200 and a step of 0.02 give -0.08. Once clear, the evaded flag
        // stops this and the height holds.
        if (!_jumpUpperCollisionEvaded && _jumpUpperCollisionColliderMinY < top) {
            v = verticalSpeed >= 0.0f ? -(gravity * dt * dt) : 0.0f;
        } else {
            _jumpUpperCollisionEvaded = true;
            v = 0.0f;
        }
        // As soon as the speed turns negative, normal falling replaces both ceiling cases.
        if (verticalSpeed < 0.0f) v = verticalSpeed * dt;
    } else {
        v = verticalSpeed * dt;
    }
    const float z = p.z + s * dt;
    if (IsJumping() && _superSneakersJump) {
        // The arc ends by distance run, not by time, so a change of speed in the air does not
        // change where it ends.
        if (p.z >= _superSneakersJump->EndGamePositionZ) {
            _superSneakersJump.reset();
            // ApplyGravity does not check for an arc and may have built up downward speed
            // meanwhile; without this reset the runner would drop abruptly when the arc ends.
            verticalSpeed = 0.0f;
            v = 0.0f;
        } else if (!upper) {
            const SuperSneakersJump& j = *_superSneakersJump;
            const float u = j.Length > 0.0f ? (z - j.StartGamePositionZ) / j.Length : 1.0f;
            // The curve gives an absolute height, so the current one is subtracted to get a step.
            // For an arc from z 100 with length 50, reaching z 125 gives u = 0.5 and a curve value
            // of 1: the full jump height above the start.
            v = j.StartGamePositionY + superSneakersJumpCurve.evaluate(u) * jumpHeightSuperSneakers - p.y;
        } else {
            // Under a ceiling the arc holds its height, even if the falling case above had chosen
            // a downward step.
            v = 0.0f;
        }
    }
    // Measured from where the runner really is to where it should be, so a sideways push is
    // corrected by the next step instead of adding up.
    const Vec3 h = Vec3{x - 20.0f, 0.0f, z} - Vec3{p.x, 0.0f, p.z};
    const Vec3 delta = Vec3{0.0f, v, 0.0f} + h;
    if (IsRaceDummy() && _characterController != nullptr) {
        // Racers far ahead of or behind the local runner cost no collision work.
        if (const Character* local = Character::Instance()) {
            const float gap = p.z - local->GamePosition().z;
            const bool inWindow = gap >= -kDummyCollisionBehind && gap <= kDummyCollisionAhead;
            // The mover is switched only when the racer crosses the edge of the window, not on
            // each step.
            if (_characterController->enabled() != inWindow) _characterController->setEnabled(inWindow);
        }
    }
    if (_characterController != nullptr && _characterController->isActiveAndEnabled()) {
        _characterController->move(delta);
    } else {
        // With the mover off, the node is moved directly and nothing can block it.
        node().xform().setPosition(_transformPosition + delta);
    }
    CachePositions();
    // Records the height from before this step's move, while the ground test reflects the move
    // just made.
    if (IsGroundedNow()) LastGroundedY = p.y;
    _movedSinceLastFixedUpdate = true;
}

void CharacterBase::Jump() {
    // Besides real ground contact, a runner that is not jumping and has barely begun to fall may
    // still jump, so a press just past an edge counts.
    const bool grounded = IsGroundedNow() || (!IsJumping() && verticalSpeed > _verticalSpeed_jumpTolerance &&
                                              verticalSpeed <= 0.0f);
    auto takeOff = [&] {
        // Has to read the jumping flag before it is set below: an old ceiling contact is dropped
        // only when a second jump starts from a jump that has already cleared it.
        if (IsJumping() && _jumpUpperCollisionEvaded) _jumpUpperCollision = false;
        if (IsRolling()) ExpandColliders();
        _glideTimeLeft = 0.0f;
        _vTolEnded = false;
        IsJumping(true);
        IsFalling(false);
        IsGrounded.Value(false);
    };
    // Fixes the arc at take-off from the current position and speed. The vertical speed is zeroed
    // because MoveForward takes the height from the curve while the arc lasts.
    auto storeArc = [&] {
        const float length = 2.0f * CurrentSpeed() * CalculateJumpVerticalSpeed(jumpHeightSuperSneakers) /
                             gravity * superSneakersJumpApexRatio;
        _superSneakersJump =
            SuperSneakersJump{_gamePosition.z, length, _gamePosition.z + length, _gamePosition.y};
        verticalSpeed = 0.0f;
    };
    if (grounded) {
        takeOff();
        // Grants one second jump for each jump from the ground; the branch below uses it up.
        _willSecondJump = true;
        if (IsJumpingHigher()) {
            // Must come before the arc is stored, since its length is worked out from this height.
            jumpHeightSuperSneakers = _originaljumpHeightSuperSneakers;
            storeArc();
        } else {
            verticalSpeed = CalculateJumpVerticalSpeed(JumpHeight);
        }
        SendRaceOperation(LogicalOperationType::Jump);
        OnJump.invoke(IsJumpingHigher() ? jumpHeightSuperSneakers : jumpHeightNormal, false);
    } else if (IsDoubleJumping() && _willSecondJump) {
        takeOff();
        _willSecondJump = false;
        OnDoubleJump.invoke();
        SendRaceOperation(LogicalOperationType::Jump);
        if (IsJumpingHigher()) {
            jumpHeightSuperSneakers = 18.0f;  // stays until the next ground jump restores it
            storeArc();
        } else {
            verticalSpeed = CalculateJumpVerticalSpeed(JumpHeight);
        }
    } else {
        // A press that came too late is only remembered, and only while falling. Roll clears it
        // again.
        if (verticalSpeed < 0.0f) inAirJump = true;
        return;
    }
    // Only a jump that begins on the ground can count as one over a train. The first look downward
    // comes one sample length further on.
    if (IsRunningOnGround()) {
        _startedJumpFromGround = true;
        _trainJump = false;
        _trainJumpSampleZ = _gamePosition.z + _trainJumpSampleLength;
    }
}

void CharacterBase::ApplyGravity() {
    const float dt = PvpBehaviour::Time::deltaTime();
    // The downward speed is part of the test because the mover may still report ground just after
    // take-off, which would otherwise count as a landing.
    if (verticalSpeed < 0.0f && IsGroundedNow()) {
        // Has to be asked before the flag is cleared on the next line.
        if (_startedJumpFromGround && _trainJump && IsRunningOnGround()) OnJumpOverTrain.invoke();
        if (!IsRunningAir()) _startedJumpFromGround = false;
        IsGrounded.Value(true);
        // Plain running also passes through this branch, so a landing is reported only when a jump
        // or fall really ended.
        if (IsJumping() || IsFalling()) {
            _jumpUpperCollision = false;
            _jumpUpperCollisionEvaded = true;
            IsJumping(false);
            IsFalling(false);
            NotifyOnLanding();
        }
        // Gravity below still takes its share in the same step: with gravity 200 and a step of
        // 0.02 the speed becomes -4. That keeps the runner pressed to the floor and brings it back
        // to this branch next time.
        verticalSpeed = 0.0f;
    } else if (_startedJumpFromGround && _trainJumpSampleZ < _gamePosition.z) {
        // Looks straight down once per sample length run, not on every step; one train found
        // anywhere below marks the whole jump.
        eng::Physics::current().raycastAll(_transformPosition, Vec3{0.0f, -1.0f, 0.0f}, _trainJumpHits);
        for (const eng::RaycastHit& hit : _trainJumpHits) {
            const eng::Node& n = hit.collider->node();
            if (n.compareTag("HitMovingTrain") || n.compareTag("HitTrain")) {
                _trainJump = true;
                break;
            }
        }
        _trainJumpSampleZ += _trainJumpSampleLength;
    }
    float g = gravity;
    if (IsFalling() && IsGliderboard()) {
        // Despite its name, the counter runs upward from 0 at take-off to the full glide time.
        // Roll sets it to the end, which cuts a glide short.
        if (_glideTimeLeft < _glideTime) {
            verticalSpeed = gliderGravity * _glideVerticalSpeed.evaluate(_glideTimeLeft / _glideTime);
            _glideTimeLeft += dt;
            // During the glide the curve sets the speed outright, so gravity must add nothing;
            // afterwards the glider's own gravity takes over.
            g = 0.0f;
        } else {
            g = gliderGravity;
        }
    } else if (IsFalling() && IsVTol()) {
        if (_glideTimeLeft < _glideTime) {
            // Holds the runner level for the glide time. After that normal gravity returns, and
            // the end is announced once, until a new take-off clears the flag.
            verticalSpeed = 0.0f;
            _glideTimeLeft += dt;
            g = 0.0f;
        } else if (!_vTolEnded) {
            OnVTolEnd.invoke();
            _vTolEnded = true;
        }
    }
    verticalSpeed -= g * dt;
    // Marks the start of a fall once, when the speed passes the limit. A roll is left out, since
    // its fast drop would otherwise count as hang time.
    if (!IsGroundedNow() && !IsFalling() && verticalSpeed < verticalFallSpeedLimit && !IsRolling()) {
        IsFalling(true);
        OnHangtime.invoke();
        IsGrounded.Value(false);
    }
}

void CharacterBase::Roll() {
    if (IsRolling()) return;
    _glideTimeLeft = _glideTime;
    // A stored arc would override the height in MoveForward, so it has to go for the dive to take
    // effect.
    _superSneakersJump.reset();
    _squeezeCollider.Add(this);
    // Slams an airborne runner down: with a step of 0.02 the first move is 5 units.
    verticalSpeed = -250.0f;
    IsRolling(true);
    inAirJump = false;
    NotifyOnRoll();
}

void CharacterBase::EndRoll() {
    SendRaceOperation(LogicalOperationType::EndRoll);
    // Gives the capsule its full size back while the runner still counts as rolling; the flag is
    // cleared only afterwards.
    ExpandColliders();
    IsRolling(false);
}

void CharacterBase::ExpandColliders() {
    const bool on = _characterController != nullptr && _characterController->isActiveAndEnabled();
    // Lifts the runner by 2 to give the capsule room to grow, then lowers it after the squeeze is
    // released. Growing in place could push the capsule into the floor.
    if (on) _characterController->move(Vec3{0.0f, 2.0f, 0.0f});
    _squeezeCollider.Remove(this);
    if (on) _characterController->move(Vec3{0.0f, -2.0f, 0.0f});
    CachePositions();
}

void CharacterBase::NotifyOnRoll() {
    SendRaceOperation(LogicalOperationType::Roll);
    OnRoll.invoke();
}

void CharacterBase::NotifyOnLanding() {
    SendRaceOperation(LogicalOperationType::Landing);
    // All landing listeners run before the first listener of the end event, so the latter can rely
    // on the former's work.
    OnLanding.invoke(*this);
    OnLandingEnd.invoke(*this);
}

void CharacterBase::MoveDrop() {
    // Ends the drop on contact or close to ground height, and clears the jump, fall and arc state
    // so that none of it resumes. Unlike ApplyGravity, it reports no landing.
    if (IsGroundedNow() || _gamePosition.y < 0.81f) {
        dropMovingFlag.clear();
        _superSneakersJump.reset();
        _startedJumpFromGround = false;
        IsGrounded.Value(true);
        _jumpUpperCollision = false;
        _jumpUpperCollisionEvaded = true;
        IsJumping(false);
        IsFalling(false);
        verticalSpeed = 0.0f;
        return;
    }
    const float dt = PvpBehaviour::Time::deltaTime();
    verticalSpeed -= gravity * dt;
    const Vec3 move{0.0f, verticalSpeed * dt, 0.0f};
    if (_characterController != nullptr && _characterController->isActiveAndEnabled()) {
        _characterController->move(move);
    } else {
        Vec3 p = _transformPosition + move;
        // Stops a runner without a mover at 0.8, just under the 0.81 tested above, so the next
        // step ends the drop where world and game heights agree.
        p.y = std::max(p.y, 0.8f);
        node().xform().setPosition(p);
    }
    CachePositions();
}

// ---- real-time race -----------------------------------------------------------------------------

namespace {
bool inRealTimeRace() {
    const Game* g = Game::Instance();
    return g != nullptr && g->type_ == GameType::RealPVP;
}
}  // namespace

void CharacterBase::SendRaceOperation(LogicalOperationType op, const std::string& param1,
                                      const std::string& param2) {
    // Callers send without checking: remote racers and ordinary runs are filtered out here.
    if (IsLocalRacer() && inRealTimeRace()) PVPModuleMgr::SendPVPLogicalOperation(op, param1, param2);
}

bool CharacterBase::IsAboveGroundOfCharacterRoute() const {
    using NORVAK::Velmor::Routes::RouteManager;
    if (RouteManager::IsInstantiated())
        if (const NORVAK::Velmor::Routes::Route* route = RouteManager::Instance().CharacterRoute())
            return route->GetRelativePosition(_transformPosition).y >
                   _HEIGHT_CONSIDERED_IS_ABOVE_ROUTES_GROUND;
    return _transformPosition.y > _HEIGHT_CONSIDERED_IS_ABOVE_ROUTES_GROUND;
}

bool CharacterBase::isPVPFinished() const {
    return inRealTimeRace() && _gamePosition.z >= PVPModuleMgr::ROUTE_LEGNGTH;
}

void CharacterBase::InitPhotonModule(int _viewId, int _ownId) {
    eng::Log::info("InitPhotonModule _viewId:" + std::to_string(_viewId) + " _ownId" +
                      std::to_string(_ownId));
    NetPlayerBehavior& net = node().add<NetPlayerBehavior>();
    // Keeps the link that FreePhotonModule later uses to destroy this component.
    _netPlayerBehavior = &net;
    net.Init(_viewId, _ownId);
}

void CharacterBase::FreePhotonModule() {
    // An empty link is skipped, so freeing twice, or without an earlier setup, does nothing.
    if (NetPlayerBehavior* net = _netPlayerBehavior.get()) world().destroyNow(*net);
    _netPlayerBehavior = nullptr;
}

void CharacterBase::CriticalHitGeneratedEnvironment() {
    // A shield plays its defence and is spent; the drop, the speed loss and the effect follow anyway.
    if (IsLocalRacer()) HPFXBase::_DefenseCheck(RaceRacer::Local());
    dropMovingFlag.push_back(0);  // no prop: the drop of a fatal hit
    if (HCharSpeedBase* speed = charSpeed()) speed->ChangeState(HCharSpeedState::Bump, 100.0f, 1);
    if (eng::Node* fx = HPowerupManager::SpawnObject(HBumpProperty::kDisappearFX)) {
        // Parented to the runner so that the effect travels with it; the lines below then place it
        // exactly at the runner's origin, unturned and at its normal scale.
        fx->setParent(&node(), false);
        fx->xform().setLocalPosition(eng::Vec3::zero());
        fx->xform().setLocalRotation(eng::Quat::identity());
        fx->xform().setLocalScale(eng::Vec3::one());
    }
}

}  // namespace NORVAK::Velmor::Characters
