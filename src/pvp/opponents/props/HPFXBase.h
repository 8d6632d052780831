#pragma once
// The base of every prop effect: one pooled object per use and per target, initialised with the use
// package, stepped on each race logic tick and handed back to the pool when it ends. Every time in an
// effect is a logic frame counted from the package's agreed trigger frame, so each phone decides on its
// own, on the same frame, whether a prop hits, is blocked by a shield or misses a finished racer.
//
// HPFXSectionBase is the base of the flying props: three sections from the sender to the target (launch,
// flight, approach), then the explosion phase.
//
// The effect's node owns it; the prop manager keeps it in its list from Init to Despawn. An effect ends
// itself only through HPowerupManager::Despawn. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "pvp/net/race/RacePackages.h"
#include "pvp/opponents/HPowerupTypes.h"
#include "pvp/opponents/props/RaceRacer.h"
#include "run/control/PvpBehaviour.h"
#include "run/environment/audio/AudioClipInfo.h"

namespace eng {
class AudioSource;
class Node;
}  // namespace eng

class HPFXBase : public PvpBehaviour {
  public:
    // Logic frames of 50 ms: a duration in seconds as whole frames, truncated toward zero.
    static int Frames(float seconds) { return static_cast<int>(seconds * 1000.0f / 50.0f); }

    void Init(const Package_UseSkill& pkg);
    void Despawn();
    void LogicUpdate(int fpsCount) override;
    // An effect destroyed with its world (a scene or the game ending mid-race) leaves the manager's list.
    void onDestroy() override;
    // The local runner's trigger entered or left a collider of this effect; an AI racer's body entered.
    void TriggerIn() { _TriggerIn(); }
    void TriggerOut() { _TriggerOut(); }
    void TriggerIn(Dummy& dummy) { _TriggerIn(dummy); }
    // Steps the effect at a logic frame given as a float (tests and the bench drive it directly).
    void Step(float fpsCount) {
        if (_isActive) _OnUpdate(fpsCount);
    }

    RaceRacer sender() const { return RaceRacer::ById(_senderId); }
    RaceRacer target() const { return RaceRacer::ById(_targetId); }
    eng::Vec3 triggerSenderPos() const { return _triggerSenderPos; }
    eng::Vec3 triggerTargetPos() const { return _triggerTargetPos; }
    float faceTargetDuration() const { return _faceTargetDuration; }
    const Package_UseSkill& pkg() const { return _pkg; }
    bool hasPkg() const { return _hasPkg; }
    int triggerFrame() const { return _pkg.m_triggerFps; }
    bool isSender() const;
    bool isTarget() const;
    bool isActive() const { return _isActive; }
    const std::vector<int32_t>& hitTargets() const { return _hitTargets; }
    // The race logic frame of the latest hit (0 before any): every phone strikes on the same one.
    int lastHitFrame() const { return _lastHitFrame; }
    bool WasHit(int id) const;

    // The shield test: a shield effect on the racer spends itself and blocks.
    static bool _DefenseCheck(const RaceRacer& racer);

    // Sounds, nothing for an info without a clip: a plain one-shot through the game's sound player, or
    // a spatial one from the effect's own sound source (made on the effect the first time).
    static void _Play2DAudioClip(const AudioClipInfo& clip);
    void _Play3DAudioClip(const AudioClipInfo& clip);
    eng::AudioSource* audioSource() const { return _audioSource.get(); }

  protected:
    HPFXBase() = default;
    // A clone of the template: its settings only; per-use state starts afresh.
    HPFXBase(const HPFXBase& o) : PvpBehaviour(o, CloneTag{}) {}

    virtual void _Init() {}
    virtual void _OnUpdate(float fpsCount) { (void)fpsCount; }
    virtual void _OnDespawn() {}
    virtual void _TriggerIn() {}
    virtual void _TriggerOut() {}
    virtual void _TriggerIn(Dummy& dummy) { (void)dummy; }

    // The common hit: the shield test, the finished test, then the hit recorded, the buff and the
    // sender's hit display. False when the prop does nothing to that racer (blocked or finished);
    // *blocked tells which.
    // A racer joins the hit list, on the agreed frame given (a shield's trigger, a trap's contact) or
    // else on this logic frame.
    void _MarkHit(int32_t id, int frame = -1);
    bool _ApplyHit(const RaceRacer& racer, HPowerupPropType type, float duration, bool* blocked = nullptr,
                   HPowerupPropType displayType = HPowerupPropType::Empty);
    // The buff and sender display alone (for props that test the shield themselves).
    void _RecordHit(const RaceRacer& racer, HPowerupPropType buff, float duration, HPowerupPropType display);
    // Pops the buff of a recorded hit; false (nothing done) when the racer is not in the hit list.
    bool _UndoBuff(const RaceRacer& racer, HPowerupPropType type);
    void _EndSelf();

    // Placement. An attached effect sits at a local offset from a racer (the racer's game position plus
    // the offset, no rotation of its own parent); a free one at a game position. The logic keeps the
    // placement itself, so a phone without models (headless) decides the same; the object is put there
    // on every logic tick and drawn frame.
    void _AttachTo(int racerId, eng::Vec3 local = eng::Vec3::zero());
    void _Detach();  // keeps the current game position
    void _SetLocal(eng::Vec3 local) { _local = local; }
    eng::Vec3 _Local() const { return _local; }
    bool _IsAttached() const { return _attached; }
    eng::Vec3 _GamePosition() const;
    void _SetGamePosition(eng::Vec3 gamePosition);
    void _FacePoint(eng::Vec3 gamePoint);
    void _Place();
    void RenderUpdate(float deltaTime) override;
    // Shows or hides the child of that name (nothing when there is none).
    void _Show(const std::string& child, bool shown);
    // The current logic frame the race clock reports.
    static int _CurrentFrame();
    // Seconds from now until the absolute frame.
    static float _SecondsUntil(int frame) {
        return static_cast<float>(frame - _CurrentFrame()) * 50.0f / 1000.0f;
    }
    static float _EngineNow();

    int _senderId = 0;
    int _targetId = 0;
    eng::Vec3 _triggerSenderPos;
    eng::Vec3 _triggerTargetPos;
    float _faceTargetDuration = 0.0f;
    Package_UseSkill _pkg;
    bool _hasPkg = false;
    std::vector<int32_t> _hitTargets;
    int _lastHitFrame = 0;
    bool _isActive = false;
    bool _attached = false;
    int _attachId = 0;
    eng::Vec3 _local;
    eng::Vec3 _facing = {0.0f, 0.0f, 1.0f};
    eng::Ref<eng::AudioSource> _audioSource;
};

class HPFXSectionBase : public HPFXBase {
  public:
    enum class SectionPhase { Invalid = 0, Section1 = 1, Section2 = 2, Section3 = 3, Explode = 4 };

    float _durationSection1 = 0.5f;
    eng::Vec3 _launchPosSection1;
    float _launchSpeedSection2 = 100.0f;
    float _maxDurationSection2 = 1.0f;
    float _durationSection3 = 0.5f;
    eng::Vec3 _launchPosSection3;
    float _durationExplode = 2.0f;
    std::string _explodePrefab;           // resource path of the explosion effect
    std::string _missileModel = "Model";  // the child that shows the flying prop
    AudioClipInfo _flySFX;
    AudioClipInfo _explodeSFX;

    SectionPhase phase() const { return _phase; }
    int frameEndSection1() const { return _frameEndSection1; }
    int frameEndSection2() const { return _frameEndSection2; }
    int frameEndSection3() const { return _frameEndSection3; }
    int frameEndExplode() const { return _frameEndExplode; }

  protected:
    HPFXSectionBase() = default;
    HPFXSectionBase(const HPFXSectionBase& o) = default;

    void _Init() override;
    void _OnUpdate(float fpsCount) override;
    virtual void _UpdateSection3(float fpsCount);
    virtual void _UpdateSection2(float fpsCount);
    virtual void _UpdateSection1(float fpsCount);
    virtual void _Explode() {}
    virtual void _Dispose() { _EndSelf(); }
    // The strike that ends the flight: the flying model hides and the hit is recorded on the racer for
    // the explosion's length. False when it does not land; a hit the racer blocked ends the effect.
    bool _Strike(const RaceRacer& racer, HPowerupPropType type,
                 HPowerupPropType displayType = HPowerupPropType::Empty);

    int _frameEndSection1 = 0, _frameEndSection2 = 0, _frameEndSection3 = 0, _frameEndExplode = 0;
    int _fromFrame = 0;
    eng::Vec3 _launchPosSection2;
    SectionPhase _phase = SectionPhase::Invalid;
};
