/*
 * Moves a camera rig behind the runner and shows its view through the scene's main camera. A state
 * change or a forced placement makes a camera record current through take, which also notes the
 * present height and pitch as the start of a blend. Each late step turns the record and the
 * runner's position into smoothed aim and camera points, then into a pose: the rig carries the
 * depth, the camera's local position the sideways and height parts. The shake and field-of-view
 * routines run beside this and only leave values behind for the late step to use.
 */
#include "run/control/CharacterCamera.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"
#include "engine/math/Rng.h"
#include "engine/platform/Screen.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "run/character/Character.h"
#include "run/character/Hoverboard.h"
#include "run/character/states/CharacterState.h"
#include "run/character/states/RunningState.h"
#include "run/control/Game.h"

using eng::Vec3;

namespace NORVAK::Velmor::Cameras {

namespace {
// Draws points from the enclosing cube until one falls within the sphere, which keeps the spread
// even: (1, 1, 1) has squared length 3 and is drawn again.
Vec3 insideUnitSphere() {
    eng::Rng& r = eng::Rng::global();
    for (;;) {
        const Vec3 p{r.range(-1.0f, 1.0f), r.range(-1.0f, 1.0f), r.range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}
// Pitch as a signed angle, so a slight upward tilt reads as -10 and not 350.
float pitchOf(eng::Quat q) {
    float p = q.eulerAngles().x;
    return p > 180.0f ? p - 360.0f : p;
}
}  // namespace

CharacterCamera::CharacterCamera() {
    _menuData = GetDefaultCameraDataForMenu();
}
CharacterCamera::~CharacterCamera() {
    if (instance_ == this) instance_ = nullptr;
}

void CharacterCamera::awake() {
    Initialize();
}

void CharacterCamera::Initialize() {
    if (_initialized) return;
    _initialized = true;
    if (instance_ == nullptr) instance_ = this;
    _lastZ = node().xform().position().z;
    // The camera's own pixel size is taken from the screen's camera only at its first late step: the
    // screen itself tells the shape now.
    const float aspect = static_cast<float>(std::max(1, eng::Screen::width())) /
                         static_cast<float>(std::max(1, eng::Screen::height()));
    // On screens narrower than 9 to 16 the menu view widens in inverse proportion to the aspect:
    // 60 at an aspect of 0.5 gives 120.
    if (aspect < 0.5625f) {
        const RunningState* r = RunningState::Instance();
        MenuFieldOfView = (r != nullptr ? r->cameraFOV : 60.0f) / aspect;
    }
    // Built again because the constructor's record holds the field of view from before the aspect
    // was known.
    _menuData = GetDefaultCameraDataForMenu();
}
void CharacterCamera::start() {
    if (!_pvpFinishFX) _pvpFinishFX = node().findChild("PVPFinishFX");
    StopPVPFinishFX();
}

void CharacterCamera::PlayPVPFinishFX() {
    if (eng::Node* fx = _pvpFinishFX.get()) fx->activate(true);
}

void CharacterCamera::StopPVPFinishFX() {
    if (eng::Node* fx = _pvpFinishFX.get()) fx->activate(false);
}

namespace {
// Depth first: a child is tried before its own subtree, and that subtree before the next sibling.
// The starting node itself is not tried.
eng::ClipPlayer* findClipPlayer(const eng::Node& n) {
    for (const std::unique_ptr<eng::Node>& child : n.children()) {
        if (eng::ClipPlayer* p = child->get<eng::ClipPlayer>()) return p;
        if (eng::ClipPlayer* p = findClipPlayer(*child)) return p;
    }
    return nullptr;
}
}  // namespace

eng::ClipPlayer* CharacterCamera::cameraAnimation() {
    if (eng::ClipPlayer* p = _cameraAnimation.get()) return p;
    if (!hasNode()) return nullptr;
    eng::ClipPlayer* p = findClipPlayer(node());
    // Only a hit is kept, so a rig whose player is added later is searched again at the next call.
    if (p != nullptr) _cameraAnimation = eng::Ref<eng::ClipPlayer>(p);
    return p;
}

void CharacterCamera::CrossFade(const std::string& clip, float fade) {
    // Noted before the player is looked up, so the last request can be read even when nothing
    // plays.
    lastCrossFade = clip;
    lastFade = fade;
    eng::ClipPlayer* player = cameraAnimation();
    if (player == nullptr) return;
    if (animationEnabled && !player->enabled()) player->setEnabled(true);
    if (player->has(clip)) player->crossFade(clip, fade);
}

std::optional<float> CharacterCamera::ClipLength(std::string_view clip) {
    const eng::ClipPlayer* player = cameraAnimation();
    const eng::ClipState* state = player != nullptr ? player->state(clip) : nullptr;
    if (state == nullptr) return std::nullopt;
    return state->clip().length();
}

void CharacterCamera::onDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

CameraData CharacterCamera::GetDefaultCameraDataForMenu() const {
    CameraData d;
    d._cameraDataMode = CameraDataMode::CameraUpdateDisabled;
    d._fieldOfView = {MenuFieldOfView, 1.0f};
    return d;
}

// Makes a record current without a jump: both smoothers restart from the last aim and camera
// points, and the height and pitch shown now become the start of Follow's blend, whose clock goes
// back to zero. Call it before the camera's local pose is overwritten, or the old view is lost as
// the starting point. The record is kept by address.
void CharacterCamera::take(const CameraData& record) {
    _currentCameraData = &record;
    _cameraTarget = NORVAK::Common::Data::SmoothDampVector3B(_target, record._cameraTargetOffsetSmoothTime);
    _cameraPosition =
        NORVAK::Common::Data::SmoothDampVector3B(_position, record._cameraPositionOffsetSmoothTime);
    _previousCameraEndYPosition = node().xform().position().y + camera.position.y;
    _previousCameraEndXRotation = pitchOf(camera.rotation);
    _tweenTimeTransform = 0.0f;
}

void CharacterCamera::SetCurrentCharacterState(StatePtr next) {
    const StatePtr previous = followed;
    followed = next;
    if (next == nullptr) {
        SetCameraDataForcefully(_menuData);
        return;
    }
    const CameraData& record = next->CameraData();
    take(record);
    // Coming from another state, the points glide on from where take seated them. With no previous
    // state the smoothers are seated at the runner instead, so the view does not sweep in from the
    // menu placement.
    if (previous != nullptr) {
        _cameraTarget.SmoothTime(record._cameraTargetOffsetSmoothTime);
        _cameraPosition.SmoothTime(record._cameraPositionOffsetSmoothTime);
        return;
    }
    const Character* c = Character::Instance();
    const Vec3 p = c != nullptr ? c->TransformPosition() : Vec3{};
    Vec3 t = p + record._cameraTargetOffset;
    // The same sideways scale that Follow applies to its aim; without it the first followed step
    // would start off to the side.
    t.x *= _cameraModifierX;
    Vec3 q = p + record._cameraPositionOffset;
    q.x *= _cameraModifierX;
    _cameraTarget = NORVAK::Common::Data::SmoothDampVector3B(t, record._cameraTargetOffsetSmoothTime);
    _cameraPosition = NORVAK::Common::Data::SmoothDampVector3B(q, record._cameraPositionOffsetSmoothTime);
}

void CharacterCamera::Game_OnCharacterStateChanged(StatePtr oldState, StatePtr newState) {
    ++stateChanges;
    // The first state after the menu is adopted whatever its record's mode is.
    if (followed == nullptr) {
        SetCurrentCharacterState(newState);
        return;
    }
    // A state in the ignore mode never becomes the followed one, so running, then an ignored
    // state, then running again returns here and restarts no blend.
    if (newState == followed || newState == nullptr || newState == oldState) return;
    if (newState->CameraData()._cameraDataMode == CameraDataMode::CameraUpdateEnabled_IgnoreMe) return;
    SetCurrentCharacterState(newState);
}

void CharacterCamera::CharacterModifierCollection_OnChanged() {
    ++modifierChanges;
    const Game* g = Game::Instance();
    const bool has = g != nullptr && g->HasSuperSneakers();
    if (has == _hasSuperSneakers) return;  // other modifiers do not move the camera
    _hasSuperSneakers = has;
    // The sneakers change how far the aim follows a jump, so height and pitch are blended from the
    // present view as after a record change.
    _previousCameraEndYPosition = node().xform().position().y + camera.position.y;
    _previousCameraEndXRotation = pitchOf(camera.rotation);
    _tweenTimeTransform = 0.0f;
}

void CharacterCamera::SetCameraDataForcefully(const CameraData& record) {
    SetCameraDataForcefully(record, camera.position, camera.rotation);
}

void CharacterCamera::SetCameraDataForcefully(const CameraData& record, Vec3 localPosition,
                                              eng::Quat localRotation) {
    // Comes before the new pose is written, because it reads the old one.
    take(record);
    camera.position = localPosition;
    camera.rotation = localRotation;
    // Set at once, without the record's smoothing time; Follow does not touch the field of view.
    camera.fieldOfView = record._fieldOfView.target;
    const Character* c = Character::Instance();
    const Vec3 p = c != nullptr ? c->TransformPosition() : Vec3{};
    _cameraTarget = NORVAK::Common::Data::SmoothDampVector3B(p + record._cameraTargetOffset,
                                                             record._cameraTargetOffsetSmoothTime);
    _cameraPosition = NORVAK::Common::Data::SmoothDampVector3B(p + record._cameraPositionOffset,
                                                               record._cameraPositionOffsetSmoothTime);
}

void CharacterCamera::SetMenuPlacement(Vec3 localPosition, float pitchDegrees) {
    // Clearing the followed state makes the next state change count as the first one, which seats
    // the smoothers at the runner.
    followed = nullptr;
    ZeroCameraPosition();
    SetCameraDataForcefully(_menuData, localPosition, eng::Quat::euler(pitchDegrees, 0.0f, 0.0f));
}

void CharacterCamera::SetDefaultPlacement(Vec3 localPosition, float pitchDegrees) {
    ZeroCameraPosition();
    // The default record is in the ignore mode, so Follow leaves this view alone until another
    // record is taken.
    SetCameraDataForcefully(_defaultData, localPosition, eng::Quat::euler(pitchDegrees, 0.0f, 0.0f));
}

void CharacterCamera::ZeroCameraPosition() {
    node().xform().setPosition(Vec3{});
}

// Lays the dip over the distance run from here: nothing at the entry, tunnelDelta at half the
// length, nothing at the end. Entered at 1000 with length 200, the offset is -20 at 1100; from
// 1200 on Follow no longer reads the curve, even before the exit call removes it.
void CharacterCamera::EnterCameraModifierCollider(float length) {
    const Character* c = Character::Instance();
    _cameraModifierColliderStartGamePositionZ = c != nullptr ? c->GamePosition().z : 0.0f;
    _cameraModifierColliderEndGamePositionZ = _cameraModifierColliderStartGamePositionZ + length;
    ::Curve k;
    k.AddKey(0.0f, Vec3{}, Vec3{0.0f, -1.0f, 0.0f}, Vec3{0.0f, -1.0f, 0.0f});
    k.AddKey(length * 0.5f, Vec3{0.0f, tunnelDelta, 0.0f});
    k.AddKey(length, Vec3{}, Vec3{0.0f, 0.001f, 0.0f}, Vec3{0.0f, 0.001f, 0.0f});
    offsetDeltaCurve = std::move(k);
}

void CharacterCamera::lateUpdate() {
    // Follow goes first, so the screen shows this frame's pose and not the last one.
    Follow();
    ApplyToSceneCamera();
}

eng::Vec3 CharacterCamera::CameraWorldPosition() const {
    const eng::Xform& rig = node().xform();
    return rig.position() + rig.rotation() * camera.position;
}

void CharacterCamera::ApplyToSceneCamera() {
    if (_currentCameraData == nullptr) return;  // nothing placed yet: the scene's own view stands
    eng::Camera* shown = eng::Camera::main(world());
    if (shown == nullptr || shown == &camera || !shown->hasNode()) return;
    Vec3 offset;
    eng::Quat turn;
    float fieldOfViewScale = 1.0f;
    // Uses the link cameraAnimation has already stored, so no search of the children runs every
    // frame.
    if (const eng::ClipPlayer* player = _cameraAnimation.get();
        player != nullptr && player->isActiveAndEnabled() && player->isPlaying()) {
        const eng::Xform& animated = player->node().xform();
        offset = animated.localPosition();
        turn = animated.localRotation();
        fieldOfViewScale = player->value("", kFieldOfViewScale, 1.0f);
    }
    const eng::Xform& rig = node().xform();
    shown->node().xform().setPose(rig.position() + rig.rotation() * (camera.position + offset),
                                  rig.rotation() * camera.rotation * turn);
    shown->fieldOfView = camera.fieldOfView * fieldOfViewScale;
    // Screen points (swipes) map through this camera at the size the screen is drawn.
    camera.pixelWidth = shown->pixelWidth;
    camera.pixelHeight = shown->pixelHeight;
}

void CharacterCamera::Follow() {
    if (_currentCameraData == nullptr) return;
    const CameraData& d = *_currentCameraData;
    const float dt = eng::Time::delta();
    auto speedStep = [&] {
        // A frame of zero length gives NaN or infinity here, which becomes a speed of 0.
        const float s = (_position.z - _lastZ) / dt;
        _speed = std::isnan(s) || std::isinf(s) ? 0.0f : s;
        _lastZ = _position.z;
    };
    // The aim is a world point: in the rig's frame it stands at its own depth, which a state that writes
    // the points itself (flights) puts ahead of the camera point the rig stands at.
    auto lookAtTarget = [&] {
        const eng::Xform& rig = node().xform();
        const Vec3 local = rig.rotation().inverse() * (_target - rig.position());
        const Vec3 dir = local - camera.position;
        // With aim and camera at the same point there is no direction, and the last rotation
        // stays.
        if (dir.sqrMagnitude() > 0.0f) camera.rotation = eng::Quat::lookRotation(dir);
    };
    // The state has set the aim and camera points itself. They are shown unsmoothed and without
    // the height blend; the smoothers are fed only to keep their values moving along.
    if (d._cameraDataMode == CameraDataMode::CameraUpdateEnabled_DoNotUseMyCameraData) {
        node().xform().setPosition(Vec3{0.0f, 0.0f, _position.z});
        camera.position = Vec3{_position.x, _position.y, d._cameraPositionOffset.z};
        lookAtTarget();
        _cameraTarget.Value(_target);
        _cameraTarget.Update(dt);
        _cameraPosition.Target(_position);
        _cameraPosition.Update(dt);
        speedStep();
        return;
    }
    // The ignore and disabled modes end here, leaving the pose, the speed and the last z as they
    // were.
    if (d._cameraDataMode != CameraDataMode::CameraUpdateEnabled_UseMyCameraData) return;
    const Character* c = Character::Instance();
    if (c == nullptr) return;
    const Vec3 p = c->TransformPosition();
    const float gameZ = c->GamePosition().z;
    float b = 0.0f;
    if (offsetDeltaCurve && gameZ < _cameraModifierColliderEndGamePositionZ)
        b = offsetDeltaCurve->Evaluate(gameZ - _cameraModifierColliderStartGamePositionZ).y;
    float aimY = _cameraTarget.TargetY();
    if (!d._dontMoveInY) {
        float f = 0.0f;
        const bool higher = c->IsJumpingHigher();
        const bool dbl = c->IsDoubleJumping();
        if (_hasSuperSneakers || Hoverboard::activeWithJumperBoard() || dbl ||
            PlayerInfo::Instance().DailyRecords().OpenSuperVIP2())
            f = (dbl && higher) ? 0.8f : 0.5f;
        // In the air the factor eases toward its new value, so a boost gained mid-jump does not
        // jerk the aim: from 0 toward 0.5 with a step of 0.05 s it reaches 0.05. On the ground it
        // applies at once.
        if (!c->IsGroundedNow()) f = eng::mathf::lerp(_lastDeltaYFactor, f, 2.0f * dt);
        _lastDeltaYFactor = f;
        const float g = c->LastGroundedY;
        // Height above the last ground counts only by the factor, a drop below it counts in full.
        // With ground 10, runner 30 and offset 20 the aim is 30 at factor 0 and 40 at 0.5; a
        // runner at -5 gives 15.
        aimY = std::min(p.y, g) + f * std::max(p.y - g, 0.0f) + d._cameraTargetOffset.y;
    }
    // Sideways the aim covers only part of the runner's way: at x 20 with scale 0.75 it stands at
    // 15.
    _cameraTarget.Target(
        Vec3{(p.x + d._cameraTargetOffset.x) * _cameraModifierX, aimY, p.z + d._cameraTargetOffset.z});
    _cameraTarget.Update(dt);
    Vec3 aim = _cameraTarget.Value();
    aim.y = eng::mathf::clamp(aim.y, p.y - 5.0f, p.y + 25.0f);
    // The limited height goes back into the smoother, so the next step starts inside the range of
    // 5 below to 25 above the runner.
    _cameraTarget.Value(aim);
    _target = aim + Vec3{0.0f, b * _cameraModifierY, 0.0f};
    // Without a sideways offset the camera shares the aim's x and looks straight ahead instead of
    // turning during lane changes.
    const float px = d._cameraPositionOffset.x == 0.0f ? _target.x : p.x + d._cameraPositionOffset.x;
    // Height from the aim before its tunnel share: the camera point dips by the curve value once, not
    // by one and a half times it.
    _cameraPosition.Target(Vec3{px, aim.y + d._cameraPositionOffset.y - d._cameraTargetOffset.y, p.z});
    _cameraPosition.Update(dt);
    // The dip is added after smoothing, so it follows the curve without lag and does not build up
    // in the smoother. At -20 the camera point drops by 20 and the aim by 10.
    _position = _cameraPosition.Value() + Vec3{0.0f, b, 0.0f};
    if (c->IsInsideVelmor()) _position.y = std::min(_position.y, c->VelmorMaxY);
    node().xform().setPosition(Vec3{0.0f, 0.0f, _target.z});
    camera.position = Vec3{_position.x, _position.y, d._cameraPositionOffset.z};
    lookAtTarget();
    const float duration = d._transformTweenDuration;
    // Eases from the height and pitch noted by take to the followed ones. Halfway through, a move
    // from 50 to 40 shows 45; the first step shows the old height exactly. Only the camera's pose
    // is blended, not the stored point, and a duration of 0 skips the division.
    if (duration > 0.0f && _tweenTimeTransform / duration < 1.0f) {
        const float s = _tweenTimeTransform / duration;
        camera.position.y = eng::mathf::smoothStep(_previousCameraEndYPosition, _position.y, s);
        const Vec3 e = camera.rotation.eulerAngles();
        camera.rotation = eng::Quat::euler(
            eng::mathf::lerpAngle(_previousCameraEndXRotation, pitchOf(camera.rotation), s), e.y, e.z);
        _tweenTimeTransform += dt;
    }
    // The rig's position is set afresh above, so shakes do not add up from step to step. The speed
    // is taken from the camera point and stays free of them.
    node().xform().setPosition(node().xform().position() + _shake);
    speedStep();
}

void CharacterCamera::Shake() {
    // One shake at a time: a new hit starts over at full strength.
    stopRoutines("Shake");
    startRoutine(ShakeRoutine(), "Shake");
}

eng::Routine CharacterCamera::ShakeRoutine() {
    _diff = {};
    const float start = eng::Time::time();
    for (;;) {
        const float elapsed = eng::Time::time() - start;
        const bool last = !(elapsed < 0.3f);
        const float t = last ? 1.0f : elapsed / 0.3f;
        _diff += insideUnitSphere();
        // The random steps add up in _diff while their weight falls to 0 at 0.3 s: at 0.15 s with
        // a frame of 0.02 s it is 1. The last step therefore leaves no offset behind.
        _shake = _diff * ((1.0f - t) * 100.0f * eng::Time::delta());
        if (last) co_return;
        co_yield eng::NextFrame{};
    }
}

void CharacterCamera::Shake(float intensity) {
    // A single offset, scaled by frame time, that stays in force until another shake writes it or
    // ResetShake clears it.
    _shake = insideUnitSphere() * (intensity * eng::Time::delta());
}

void CharacterCamera::FOVGip(float time, float multiplier) {
    // A second call during a gulp is dropped; it would take the half-changed field of view as its
    // resting value.
    if (_fovGipping) return;
    startRoutine(GipRoutine(time, multiplier), "Gip");
}

eng::Routine CharacterCamera::GipRoutine(float time, float multiplier) {
    _fovGipping = true;
    const float s = camera.fieldOfView;
    const float start = eng::Time::time();
    for (;;) {
        const float elapsed = eng::Time::time() - start;
        const bool last = !(elapsed < time);
        const float t = last ? 1.0f : elapsed / time;
        // Out in the first half, back in the second: 60 with multiplier 1.2 reaches 72 at half
        // time and ends on 60. A time of 0 goes straight to the last step, with no division.
        camera.fieldOfView = t < 0.5f ? eng::mathf::lerp(s, s * multiplier, 2.0f * t)
                                      : eng::mathf::lerp(s * multiplier, s, 2.0f * t - 1.0f);
        if (last) break;
        co_yield eng::NextFrame{};
    }
    _fovGipping = false;
}

}  // namespace NORVAK::Velmor::Cameras
