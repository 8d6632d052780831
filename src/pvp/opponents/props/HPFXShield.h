#pragma once
// The props that act on their user's side of the race: the shield (blocks the next prop or bump), the
// holy shield (raised by the game itself against an incoming missile), and the two traps, the peel
// (trips the next rival who runs into it) and the bubble (catches every rival who runs into it while it
// is live). A trap's contact is seen by one phone and sent to all as a room event (10003, 10004); every
// phone, the sender's too, applies it when it arrives.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/rt/Value.h"
#include "pvp/opponents/props/HFXBehaviours.h"
#include "pvp/opponents/props/HPFXBase.h"

class HPFXSheld : public HPFXBase {
  public:
    float _duration = 5.0f;
    std::string _defensePrefab;
    AudioClipInfo _defenseSFX;
    std::string _ornamentPrefab;  // worn on the head while shielded; may be empty

    // Spends the shield: the block effect on the racer, its sound for the local player, the end.
    void Defense();
    int frameEnd() const { return _frameEnd; }
    eng::Node* ornament() const { return _fx.get(); }
    // A newer shield on the same racer takes the ornament over; this one no longer returns it.
    void LoseOrnament() { _fx = nullptr; }

  protected:
    void _Init() override;
    void _OnUpdate(float fpsCount) override;
    void _OnDespawn() override;
    void _Dispose();

    eng::Ref<eng::Node> _fx;
    int _frameEnd = 0;
};

class HPFXHolySheld : public HPFXBase {
  public:
    float _duration = 2.0f;
    std::string _defensePrefab;
    AudioClipInfo _defenseSFX;

    void Defense();
    int frameEnd() const { return _frameEnd; }

  protected:
    void _Init() override;
    void _OnUpdate(float fpsCount) override;

    int _frameEnd = 0;
};

class HPFXPeel : public HPFXBase {
  public:
    eng::Vec3 _inSightDistance = {-10.0f, 2000.0f, 0.0f};  // x..y: the window of (peel z - runner z)
    eng::Vec3 _dropOffset = {0.0f, 5.0f, -2.0f};
    float _idleDuration = 2.0f;
    std::string _model = "Model";
    std::string _dizzyPrefab;
    AudioClipInfo _dizzySFX;

    void OnPeel(const rt::Table& table);
    int idleEndFrame() const { return _idleEndFrame; }
    int peelPlayerID() const { return _peelPlayerID; }
    bool isDropStarted() const { return _isDropStarted; }

  protected:
    void _Init() override;
    void _OnUpdate(float fpsCount) override;
    void _OnDespawn() override;
    void _TriggerIn() override;
    void _TriggerIn(Dummy& dummy) override;
    void RenderUpdate(float deltaTime) override;
    void _SendContact(int player);
    // The fall moves the object itself; the effect's game position takes its height from there.
    void _TakeDropHeight();

    bool _isDropStarted = false;
    eng::Ref<HFXDrop> _droper;                // the fall on the peel object
    eng::Ref<eng::Node> _charcaterTransform;  // the local runner, cached
    int _idleEndFrame = -1;
    int _peelPlayerID = 0;
    eng::Ref<eng::Node> _dizzy;
};

// One racer caught by a bubble: held still until its end frame, then released.
class HFXBubbleWait {
  public:
    HFXBubbleWait(const RaceRacer& racer, const std::string& effect, int endFrame, float duration);
    void Update(float fpsCount);
    void Despawn();
    bool isTarget() const { return _isLocal; }
    int racerId() const { return _racerId; }
    bool isWaitting() const { return _isWaitting; }
    int endFrame() const { return _endFrame; }

  private:
    int _racerId = 0;
    bool _isLocal = false;
    int _endFrame = 0;
    eng::Ref<eng::Node> _fx;
    bool _isWaitting = true;
};

class HPFXBubble : public HPFXBase {
  public:
    enum class SectionPhase { Invalid = 0, Launch = 1, Move = 2, Explode = 3, Recycle = 4 };

    float _launchDuration = 0.5f;
    eng::Vec3 _launchPos;
    float _moveDistance = 360.0f;
    float _moveDuration = 0.5f;
    float _explodeDuration = 1.0f;
    std::string _explodePrefab;
    std::string _explodeTrigger = "Trigger";    // the trap's trigger child
    std::string _explodeTriggerModel = "Trap";  // the trap as seen on the track
    std::string _explodeDisPrefab;
    float _recycleDuration = 5.0f;
    std::string _model = "Model";
    AudioClipInfo _bubbleSFX;

    void OnBubble(const rt::Table& table);
    SectionPhase phase() const { return _phase; }
    const std::vector<HFXBubbleWait>& waits() const { return _waits; }
    int frameEndMove() const { return _frameEndMove; }
    int frameEndExplode() const { return _frameEndExplode; }
    int frameEndRecycle() const { return _frameEndRecycle; }

  protected:
    void _Init() override;
    void _OnUpdate(float fpsCount) override;
    void _OnDespawn() override;
    void _TriggerIn() override;
    void _TriggerIn(Dummy& dummy) override;
    void _StepWaits(float fpsCount);
    void _PopWait(const HFXBubbleWait& w);

    int _frameEndLaunch = 0, _frameEndMove = 0, _frameEndExplode = 0, _frameEndRecycle = 0, _fromFrame = 0;
    eng::Vec3 _moveFromPos, _moveToPos;
    SectionPhase _phase = SectionPhase::Invalid;
    std::vector<HFXBubbleWait> _waits;
};
