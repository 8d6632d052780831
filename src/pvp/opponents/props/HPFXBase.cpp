/*
 * Carries a prop effect from the package that starts it to its clean-up, and adds the timed flight
 * from sender to target that the section effects share. Init() stores the package and sets up the
 * effect; LogicUpdate() then turns race time into a count of 50 ms frames, lets the effect advance
 * and places its node. A position is kept as an offset from the racer it is attached to, so it
 * follows that racer without further work. Hits pass through _ApplyHit(), which asks for a shield
 * first and records the hit only when none took it.
 */
#include "pvp/opponents/props/HPFXBase.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/math/Quat.h"
#include "engine/math/Rng.h"
#include "framework/scene/HTransformUtil.h"
#include "pvp/opponents/DummyMgr.h"
#include "pvp/opponents/HCharSpeed.h"
#include "pvp/opponents/HPowerupManager.h"
#include "pvp/opponents/ai/DummyAI.h"
#include "pvp/opponents/props/HPFXShield.h"
#include "run/environment/audio/So.h"
#include "run/routes/level/GamePositionRoot.h"

using NORVAK::Velmor::Level::GamePositionRoot;

int HPFXBase::_CurrentFrame() {
    return PvpBehaviour::Time::frameCount();
}

float HPFXBase::_EngineNow() {
    return eng::Time::time();
}

// True only in the game of the racer who used the prop, and false once Despawn() has dropped the
// package.
bool HPFXBase::isSender() const {
    return _hasPkg && _pkg.m_senderId == RaceRacer::LocalId();
}

bool HPFXBase::isTarget() const {
    return _hasPkg && _pkg.m_targetId == RaceRacer::LocalId();
}

bool HPFXBase::WasHit(int id) const {
    return std::find(_hitTargets.begin(), _hitTargets.end(), id) != _hitTargets.end();
}

// Everything a former use may have left is reset before _Init() runs, since that reads the package
// and the trigger positions. _Place() comes last because _Init() sets the offset and the facing it
// draws from.
void HPFXBase::Init(const Package_UseSkill& pkg) {
    _pkg = pkg;  // assigned in place: a reused effect keeps its package's room
    _hasPkg = true;
    _senderId = pkg.m_senderId;
    _targetId = pkg.m_targetId;
    const RaceRacer sender = RaceRacer::ById(_senderId);
    const RaceRacer target = RaceRacer::ById(_targetId);
    _triggerSenderPos = HTransformUtil::ToVector3(pkg.m_senderPos);
    _triggerTargetPos = HTransformUtil::ToVector3({pkg.m_targetPos.begin(), pkg.m_targetPos.size()});
    _hitTargets.clear();
    _lastHitFrame = 0;
    _isActive = true;
    _attached = false;
    _local = eng::Vec3::zero();
    if (sender && target) {
        _Init();
        _Place();
        return;
    }
    // Either racer may be missing here, so a null node gives an empty name in the message.
    auto who = [](const RaceRacer& r) {
        eng::Node* n = r.node();
        return n != nullptr ? n->name() : std::string();
    };
    eng::Log::error("[HPFXBase] - player : " + std::to_string(RaceRacer::LocalId()) +
                    " - sender : " + std::to_string(pkg.m_senderId) + " , " + who(sender) +
                    " - target : " + std::to_string(pkg.m_targetId) + " , " + who(target));
    HPowerupManager::instance().Despawn(*this);
}

void HPFXBase::Despawn() {
    // Must run first: an effect that takes back its buffs here with _UndoBuff() needs the hit list
    // and the sender id, which the next lines clear.
    _OnDespawn();
    _hitTargets.clear();
    _isActive = false;
    _hasPkg = false;
    _senderId = _targetId = 0;
    if (eng::AudioSource* source = _audioSource.get()) {
        source->stop();
        source->clip.reset();
    }
}

void HPFXBase::LogicUpdate(int) {
    if (!_isActive) return;
    // The count keeps its fraction: 2.525 s gives 50.5, so movement stays smooth between whole
    // frames.
    _OnUpdate(PvpBehaviour::Time::time() * 1000.0f / 50.0f);
    // Tested again because _OnUpdate() may have ended the effect.
    if (_isActive) _Place();
}

void HPFXBase::onDestroy() {
    PvpBehaviour::onDestroy();
    HPowerupManager::instance().Forget(*this);
}

// Does not advance the effect; it only follows the racer's current position between logic steps.
void HPFXBase::RenderUpdate(float) {
    if (_isActive) _Place();
}

void HPFXBase::_EndSelf() {
    HPowerupManager::instance().Despawn(*this);
}

bool HPFXBase::_DefenseCheck(const RaceRacer& racer) {
    if (!racer) return false;
    // Every shield on the racer is looked at, not only a first one: the first that is live spends itself.
    for (HPFXBase* fx : HPowerupManager::instance().effects()) {
        auto* shield = dynamic_cast<HPFXSheld*>(fx);
        // A shield protects the target of its own package. One hit uses one shield, so a second
        // live one stays for the next hit.
        if (shield != nullptr && shield->isActive() && shield->hasPkg() &&
            shield->pkg().m_targetId == racer.id()) {
            shield->Defense();
            return true;
        }
    }
    return false;
}

// A negative frame means the current one.
void HPFXBase::_MarkHit(int32_t id, int frame) {
    _hitTargets.push_back(id);
    _lastHitFrame = frame >= 0 ? frame : PvpBehaviour::Time::frameCount();
}

void HPFXBase::_RecordHit(const RaceRacer& racer, HPowerupPropType buff, float duration,
                          HPowerupPropType display) {
    // The id is listed once, but the buff below is pushed on every call, so a repeated hit renews
    // the effect without a duplicate entry.
    if (!WasHit(racer.id())) _MarkHit(racer.id());
    HPowerupManager& m = HPowerupManager::instance();
    if (racer.isLocal()) {
        const float now = _EngineNow();
        // The buff covers a span of engine time: a hit at 10.0 lasting 1.5 ends at 11.5. A racer
        // who is neither local nor AI gets no buff here, only the entry in the hit list.
        m.PushBUFF(buff, now, now + duration, _pkg.m_senderId);
    } else if (DummyAI* ai = racer.isAI() ? racer.dummy()->ai() : nullptr) {
        // An AI racer feels the prop in its decisions (octopus, devil) and may answer it in the chat.
        ai->poweruper().PushBUFF(buff);
        ai->chater().DoHitEmoji();
    }
    if (isSender()) m.RaiseOnHitTarget(racer.dummy(), display, HSpecialPropType::Empty, duration);
}

// False has two meanings, told apart by blocked: set, a shield took the hit; clear, there was no
// racer or it had finished. The shield is asked before the finish test, so a finished racer's live
// shield is still spent.
bool HPFXBase::_ApplyHit(const RaceRacer& racer, HPowerupPropType type, float duration, bool* blocked,
                         HPowerupPropType displayType) {
    if (blocked != nullptr) *blocked = false;
    if (!racer) return false;
    if (_DefenseCheck(racer)) {
        if (blocked != nullptr) *blocked = true;
        return false;
    }
    if (racer.finished()) return false;
    _RecordHit(racer, type, duration, displayType == HPowerupPropType::Empty ? type : displayType);
    return true;
}

// True means this effect had hit the racer, not that a buff was removed. The id stays in the hit
// list.
bool HPFXBase::_UndoBuff(const RaceRacer& racer, HPowerupPropType type) {
    if (!WasHit(racer.id())) return false;
    if (racer.isLocal())
        HPowerupManager::instance().PopBUFF(type, _pkg.m_senderId);
    else if (DummyAI* ai = racer.isAI() ? racer.dummy()->ai() : nullptr)
        ai->poweruper().PopBUFF(type);
    return true;
}

void HPFXBase::_AttachTo(int racerId, eng::Vec3 local) {
    _attached = true;
    _attachId = racerId;
    _local = local;
}

void HPFXBase::_Detach() {
    // Read while still attached; after the flag is cleared, _local would count as a full position.
    // With the racer at z 100 and an offset of 5, the effect stays at 105.
    const eng::Vec3 at = _GamePosition();
    _attached = false;
    _local = at;
}

eng::Vec3 HPFXBase::_GamePosition() const {
    if (!_attached) return _local;
    const RaceRacer r = RaceRacer::ById(_attachId);
    return r ? r.gamePosition() + _local : _local;
}

// The inverse of _GamePosition(): for a racer at z 100, setting 130 stores 30.
void HPFXBase::_SetGamePosition(eng::Vec3 gamePosition) {
    if (!_attached) {
        _local = gamePosition;
        return;
    }
    const RaceRacer r = RaceRacer::ById(_attachId);
    _local = r ? gamePosition - r.gamePosition() : gamePosition;
}

void HPFXBase::_FacePoint(eng::Vec3 gamePoint) {
    const eng::Vec3 d = gamePoint - _GamePosition();
    // The limit applies to the squared length, so points closer than 0.0001 keep the old facing
    // instead of giving lookRotation a zero direction.
    if (d.x * d.x + d.y * d.y + d.z * d.z > 1e-8f) _facing = d;
}

void HPFXBase::_Place() {
    if (!hasNode()) return;
    eng::Node& n = node();
    n.xform().setPosition(GamePositionRoot::Get().GetWorldPosition(_GamePosition()));
    n.xform().setRotation(eng::Quat::lookRotation(_facing));
}

void HPFXBase::_Show(const std::string& child, bool shown) {
    if (child.empty() || !hasNode()) return;
    if (eng::Node* c = node().findChild(child)) c->activate(shown);
}

void HPFXBase::_Play2DAudioClip(const AudioClipInfo& clip) {
    if (!clip.Clip || So::Instance() == nullptr) return;
    So::Instance()->playSound(clip, false);
}

void HPFXBase::_Play3DAudioClip(const AudioClipInfo& clip) {
    if (!clip.Clip || !hasNode()) return;
    eng::AudioSource* source = _audioSource.get();
    if (source == nullptr) {
        source = node().get<eng::AudioSource>();
        if (source == nullptr) {
            source = &node().add<eng::AudioSource>();
            source->playOnAwake = false;
        }
        _audioSource = source;
    }
    eng::Rng& rng = eng::Rng::global();
    // Every setting is written on each play because the one cached source serves different clips.
    source->clip = clip.Clip;
    source->minDistance = 50;
    source->maxDistance = 540;
    source->volume = rng.range(clip.minVolume, clip.maxVolume);
    source->pitch = rng.range(clip.minPitch, clip.maxPitch);
    source->loop = false;
    source->spatialBlend = 1;
    source->rolloffMode = clip.Rollof;
    source->play();
}

// ---- sections ---------------------------------------------------------------------------------------

void HPFXSectionBase::_Init() {
    _fromFrame = _CurrentFrame();
    // Counted from the package's trigger frame, not from now, so a late start shortens this
    // section: with trigger 100, 10 frames and a start at 104, six remain.
    _frameEndSection1 = _pkg.m_triggerFps + Frames(_durationSection1);
    // Flight time in seconds along z alone. Sender at 100 with launch offset 5, target at 200 with
    // offset -5 and speed 60 give 90 / 60 = 1.5. The lower limit on speed prevents division by
    // zero, and _maxDurationSection2 caps the result.
    const float reach =
        std::fabs(_triggerSenderPos.z + _launchPosSection1.z - _triggerTargetPos.z - _launchPosSection3.z) /
        std::max(_launchSpeedSection2, 0.001f);
    _frameEndSection2 = _frameEndSection1 + Frames(std::min(_maxDurationSection2, reach));
    _frameEndSection3 = _frameEndSection2 + Frames(_durationSection3);
    _frameEndExplode = _frameEndSection3 + Frames(_durationExplode);
    // Back from frames to seconds: 40 frames give 2.0.
    _faceTargetDuration = static_cast<float>(_frameEndSection3 - _fromFrame) * 50.0f / 1000.0f;
    _Show(_missileModel, true);
    _AttachTo(_senderId);
    _FacePoint(sender().gamePosition() + _launchPosSection1);
    _phase = SectionPhase::Section1;
    if (isSender()) _Play2DAudioClip(_flySFX);
}

// One phase runs per update, so after a long pause the effect still passes through every section
// and _Explode() is not skipped.
void HPFXSectionBase::_OnUpdate(float fpsCount) {
    switch (_phase) {
        case SectionPhase::Section1:
            _UpdateSection1(fpsCount);
            return;
        case SectionPhase::Section2:
            _UpdateSection2(fpsCount);
            return;
        case SectionPhase::Section3:
            _UpdateSection3(fpsCount);
            return;
        case SectionPhase::Explode:
            if (fpsCount >= static_cast<float>(_frameEndExplode)) {
                _phase = SectionPhase::Invalid;
                _Dispose();
            }
            return;
        case SectionPhase::Invalid:
            return;
    }
}

namespace {
eng::Vec3 Lerp(eng::Vec3 a, eng::Vec3 b, float t) {
    return a + (b - a) * t;
}
}  // namespace

void HPFXSectionBase::_UpdateSection1(float fpsCount) {
    // A section without length skips the division and goes straight to the change of phase.
    if (_frameEndSection1 > _fromFrame) {
        const float t =
            (fpsCount - static_cast<float>(_fromFrame)) / static_cast<float>(_frameEndSection1 - _fromFrame);
        _SetLocal(Lerp(eng::Vec3::zero(), _launchPosSection1, std::clamp(t, 0.0f, 1.0f)));
        _FacePoint(sender().gamePosition() + _launchPosSection1);
    }
    if (fpsCount >= static_cast<float>(_frameEndSection1)) {
        _phase = SectionPhase::Section2;
        // Re-attached to the target where it stands.
        const eng::Vec3 at = _GamePosition();
        // The position was read before this call changes the reference. An effect at z 105 gets
        // the offset -95 from a target at 200, so nothing jumps, and section 2 starts from there.
        _AttachTo(_targetId);
        _SetGamePosition(at);
        _launchPosSection2 = _Local();
    }
}

void HPFXSectionBase::_UpdateSection2(float fpsCount) {
    if (_frameEndSection2 > _frameEndSection1) {
        const float t = (fpsCount - static_cast<float>(_frameEndSection1)) /
                        static_cast<float>(_frameEndSection2 - _frameEndSection1);
        // Both ends are offsets from the target, so the flight still arrives when the target
        // moves.
        _SetLocal(Lerp(_launchPosSection2, _launchPosSection3, std::clamp(t, 0.0f, 1.0f)));
        _FacePoint(target().gamePosition() + _launchPosSection3);
    }
    if (fpsCount >= static_cast<float>(_frameEndSection2)) _phase = SectionPhase::Section3;
}

void HPFXSectionBase::_UpdateSection3(float fpsCount) {
    if (_frameEndSection3 > _frameEndSection2) {
        const float t = (fpsCount - static_cast<float>(_frameEndSection2)) /
                        static_cast<float>(_frameEndSection3 - _frameEndSection2);
        _SetLocal(Lerp(_launchPosSection3, eng::Vec3::zero(), std::clamp(t, 0.0f, 1.0f)));
        _FacePoint(target().gamePosition());
    }
    if (fpsCount >= static_cast<float>(_frameEndSection3)) {
        // Set before _Explode(), so a phase change made inside that call is not overwritten.
        _phase = SectionPhase::Explode;
        _Explode();
    }
}

// The model is hidden whatever the outcome. A blocked hit ends the effect at once; with no racer
// or a finished one it runs on until its explode time is over.
bool HPFXSectionBase::_Strike(const RaceRacer& racer, HPowerupPropType type, HPowerupPropType displayType) {
    _Show(_missileModel, false);
    bool blocked = false;
    if (_ApplyHit(racer, type, _durationExplode, &blocked, displayType)) return true;
    if (blocked) _EndSelf();
    return false;
}
