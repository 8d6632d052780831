/*
 * Times a strike on one target in logic frames: a small state machine compares the current frame
 * with deadlines fixed in _Init, applies the hit, stops the racer and later lets it run again. The
 * bolt parks the avatar out of view for a while; the dog plays a fright clip on it and moves a
 * spawned dog on drawn frames. The undo in _Dispose hangs on the recorded hit, so a blocked or
 * finished racer is not touched there.
 */
#include "pvp/opponents/props/HPFXLightning.h"

#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "pvp/opponents/HCharSpeed.h"
#include "pvp/opponents/HPowerupManager.h"
#include "run/control/CharacterCamera.h"

namespace {
constexpr int kIdle = static_cast<int>(HCharSpeedState::Idle);
constexpr int kNormal = static_cast<int>(HCharSpeedState::Normal);
// Only the avatar's local position is set to this, so writing zero brings it back under its racer.
constexpr eng::Vec3 kParked = {-1000.0f, -1000.0f, -1000.0f};

void MoveAvatar(const RaceRacer& r, eng::Vec3 local) {
    if (eng::Node* a = r.avatar()) a->xform().setLocalPosition(local);
}
// The struck racer's end of a lightning, by the bolt or the dog: running again, in view.
void RunAgain(const RaceRacer& r) {
    r.ChangeSpeed(kNormal);
    r.RemoveStop(HPowerupPropType::Lightning);
    MoveAvatar(r, eng::Vec3::zero());
}
}  // namespace

// ---- bolt ---------------------------------------------------------------------------------------------

void HPFXLightning::_Init() {
    // Delay and wait add up to the strike frame; hide, show and end all count from it. With the
    // default durations and a trigger at frame 100, the delay ends at 120 and the strike is due at
    // 140, the hide at 150, the show at 160 and the end at 180.
    _frameDelayEnd = _pkg.m_triggerFps + Frames(_delayDuration);
    _frameWaitEnd = _frameDelayEnd + Frames(_waitDuration);
    _frameEnd = _frameWaitEnd + Frames(_duration);
    _faceTargetDuration = _SecondsUntil(_frameWaitEnd);
    _frameAvatarHideEnd = _frameWaitEnd + Frames(_avatarHideDelay);
    _frameAvatarShowEnd = _frameWaitEnd + Frames(_avatarShowDelay);
    _AttachTo(_targetId);
    _state = State::Delay;
    _Show(_explodeModel, false);
    _Show(_lightningModel, false);
}

// At most one state change happens per tick, since each change returns. After a late tick the
// states are still walked in order, and the end test is reached only when the current state has
// nothing due. The tests are strict: a strike due at frame 140 lands on the first tick past it,
// 141.
void HPFXLightning::_OnUpdate(float fpsCount) {
    const RaceRacer t = target();
    switch (_state) {
        case State::Delay:
            if (fpsCount > static_cast<float>(_frameDelayEnd)) {
                _state = State::Wait;
                return;
            }
            break;
        case State::Wait:
            if (fpsCount > static_cast<float>(_frameWaitEnd)) {
                _Show(_lightningModel, true);
                // A hit that does not land skips the stop, the drop and both avatar steps; the
                // effect then idles until _frameEnd.
                if (!_ApplyHit(t, HPowerupPropType::Lightning, _duration)) {
                    _state = State::Idle;
                    return;
                }
                t.AddStop(HPowerupPropType::Lightning);
                t.AddDrop(HPowerupPropType::Lightning);
                _Show(_explodeModel, true);
                _state = State::HideAvatar;
                _Play3DAudioClip(_explodeSFX);
                return;
            }
            break;
        case State::HideAvatar:
            if (fpsCount > static_cast<float>(_frameAvatarHideEnd)) {
                t.ChangeSpeed(kIdle);
                t.CrossFade(HPowerupPropType::Lightning, -1.0f);
                MoveAvatar(t, kParked);
                _state = State::ShowAvatar;
                return;
            }
            break;
        case State::ShowAvatar:
            if (fpsCount > static_cast<float>(_frameAvatarShowEnd)) {
                MoveAvatar(t, eng::Vec3::zero());
                _state = State::Idle;
                return;
            }
            break;
        case State::Idle:
            break;
    }
    if (fpsCount > static_cast<float>(_frameEnd)) _Dispose();
}

void HPFXLightning::_Dispose() {
    const RaceRacer t = target();
    // RunAgain also puts the avatar back, which matters when _duration is shorter than
    // _avatarShowDelay and the end comes while it is still parked.
    if (_UndoBuff(t, HPowerupPropType::Lightning)) RunAgain(t);
    _EndSelf();
}

// ---- dog ----------------------------------------------------------------------------------------------

namespace {
const std::string kScareClip = "scare";
}  // namespace

void HPFXLightningDog::_Init() {
    _frameRunEnd = _pkg.m_triggerFps + Frames(_delayDuration);
    _frameJumpEnd = _frameRunEnd + Frames(_waitDuration);
    _frameEnd = _frameJumpEnd + Frames(_duration);
    _faceTargetDuration = _SecondsUntil(_frameJumpEnd);
    _frameAvatarStopEnd = _frameJumpEnd + Frames(_avatarStopDelay);
    _frameAvatarResumeEnd = _frameJumpEnd + Frames(_avatarResumeDelay);
    // On the sender's phone the effect goes with the sender; elsewhere with the target.
    _AttachTo(isSender() ? _senderId : _targetId);
    _state = State::Run;
    _jumpTime = -1.0f;
    _dogZ = _dogPosStartZ;
    // The dog hangs from the target's node even when the effect itself follows the sender, so its
    // z is a distance from the target.
    _dogTransform = HPowerupManager::SpawnObjectOn(_dogPrefab, target().node(), {0.0f, 0.0f, _dogPosStartZ});
    eng::Node* dog = _dogTransform.get();
    HFXDog* clips = dog != nullptr ? dog->get<HFXDog>() : nullptr;
    _dog = clips != nullptr ? eng::Ref<HFXDog>(*clips) : eng::Ref<HFXDog>();
    if (isSender()) _Play3DAudioClip(_dogBarkSFX);
    if (!_scareClip && !_avatarScare.empty()) _scareClip = eng::Resources::loadClip(_avatarScare);
    _scaredId = _targetId;
    target().AddClip(_scareClip, kScareClip);
}

// Only arms the jump: RenderUpdate moves the dog for as long as _jumpTime is not negative.
void HPFXLightningDog::_StartJump() {
    if (HFXDog* dog = _dog.get()) dog->CrossFade("Jump", 0.1f);
    _jumpTime = 0.0f;
}

void HPFXLightningDog::RenderUpdate(float deltaTime) {
    HPFXBase::RenderUpdate(deltaTime);
    if (!_isActive || _jumpTime < 0.0f) return;
    _jumpTime += deltaTime;
    // The jump lasts _waitDuration seconds; halfway through, the default path from -15 to 5 has
    // the dog at -5. A zero duration lands it on the first drawn frame instead of dividing by
    // zero.
    const float t = _waitDuration > 0.0f ? std::min(1.0f, _jumpTime / _waitDuration) : 1.0f;
    _dogZ = _dogPosStartZ + (_dogPosEndZ - _dogPosStartZ) * t;
    if (eng::Node* dog = _dogTransform.get()) dog->xform().setLocalPosition({0.0f, 0.0f, _dogZ});
    if (t >= 1.0f) {
        // Going back below 0 ends the movement, so one jump gives one bark.
        _jumpTime = -1.0f;
        _Bark();
    }
}

void HPFXLightningDog::_Bark() {
    if (HFXDog* dog = _dog.get()) dog->CrossFade("Bark", 0.1f);
    const RaceRacer t = target();
    // The struck player gets the fright on their own camera; the other phones show a separate
    // effect on the dog.
    if (t.isLocal()) {
        CharacterCamera* cam = CharacterCamera::Instance();
        HPowerupManager::SpawnObjectOn(_dogScareFXPrefab, cam != nullptr ? &cam->node() : nullptr);
    } else {
        HPowerupManager::SpawnObjectOn(_dogScareFXHitDisplayPrefab, _dogTransform.get());
    }
}

void HPFXLightningDog::_OnUpdate(float fpsCount) {
    const RaceRacer t = target();
    switch (_state) {
        case State::Run:
            if (fpsCount > static_cast<float>(_frameRunEnd)) {
                _state = State::Jump;
                return;
            }
            break;
        case State::Jump:
            if (fpsCount > static_cast<float>(_frameJumpEnd)) {
                // The jump starts before the hit is tested, so the dog leaps even at a racer whose
                // shield blocks it.
                _StartJump();
                if (!_ApplyHit(t, HPowerupPropType::Lightning, _duration)) {
                    _state = State::Idle;
                    return;
                }
                t.AddStop(HPowerupPropType::Lightning);
                t.AddDrop(HPowerupPropType::Lightning);
                _state = State::Stop;
                return;
            }
            break;
        case State::Stop:
            if (fpsCount > static_cast<float>(_frameAvatarStopEnd)) {
                if (t.isLocal()) _Play3DAudioClip(_dogBarkSFX);
                if (WasHit(t.id())) {
                    t.ChangeSpeed(kIdle);
                    t.PlayThenRun(kScareClip, 0.1f);
                }
                _state = State::Resume;
                return;
            }
            break;
        case State::Resume:
            // With the defaults this deadline equals _frameEnd, 20 frames after the jump's. The
            // return below then puts _Dispose on the following tick.
            if (fpsCount > static_cast<float>(_frameAvatarResumeEnd)) {
                MoveAvatar(t, eng::Vec3::zero());
                _state = State::Idle;
                return;
            }
            break;
        case State::Idle:
            break;
    }
    if (fpsCount > static_cast<float>(_frameEnd)) _Dispose();
}

void HPFXLightningDog::_Dispose() {
    const RaceRacer t = target();
    if (_UndoBuff(t, HPowerupPropType::Lightning)) RunAgain(t);
    _EndSelf();
}

void HPFXLightningDog::_OnDespawn() {
    // The racer it was given to, found again: it may have left the race meanwhile.
    if (_scaredId != 0) RaceRacer::ById(_scaredId).RemoveClip(kScareClip);
    // Zero marks the clip as taken back, so another call would leave the racer alone.
    _scaredId = 0;
    HPowerupManager::DespawnKept(_dogTransform);
    _dog = nullptr;
    _jumpTime = -1.0f;
}
