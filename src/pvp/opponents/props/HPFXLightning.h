#pragma once
// The lightning props strike the leading racer after a fixed delay, without flying: a bolt that makes
// the avatar vanish for a moment, or a dog that runs up behind the racer, jumps at it and barks. Both
// stop the racer for a while and undo it at their end, timed in logic frames from the trigger frame.
#include <memory>
#include <string>

#include "engine/anim/Clip.h"
#include "engine/core/Ref.h"
#include "pvp/opponents/props/HFXBehaviours.h"
#include "pvp/opponents/props/HPFXBase.h"

class HPFXLightning : public HPFXBase {
  public:
    enum class State { Idle = 0, Delay = 1, Wait = 2, HideAvatar = 3, ShowAvatar = 4 };
    float _delayDuration = 1.0f;
    float _waitDuration = 1.0f;
    float _duration = 2.0f;
    float _avatarHideDelay = 0.5f;
    float _avatarShowDelay = 1.0f;
    std::string _lightningModel = "Bolt";
    std::string _explodeModel = "Explode";
    AudioClipInfo _explodeSFX;

    State state() const { return _state; }
    int frameWaitEnd() const { return _frameWaitEnd; }
    int frameEnd() const { return _frameEnd; }

  protected:
    void _Init() override;
    void _OnUpdate(float fpsCount) override;
    void _Dispose();

    State _state = State::Idle;
    int _frameDelayEnd = 0, _frameWaitEnd = 0, _frameAvatarHideEnd = 0, _frameAvatarShowEnd = 0,
        _frameEnd = 0;
};

class HPFXLightningDog : public HPFXBase {
  public:
    enum class State { Idle = 0, Run = 1, Jump = 2, Stop = 3, Resume = 4 };
    float _delayDuration = 1.0f;
    float _waitDuration = 1.0f;
    float _duration = 1.0f;
    float _avatarStopDelay = 0.5f;
    float _avatarResumeDelay = 1.0f;
    AudioClipInfo _dogBarkSFX;
    std::string _dogPrefab;
    float _dogPosStartZ = -15.0f;
    float _dogPosEndZ = 5.0f;
    // The racer's fright, a clip path; it joins the target's animations as "scare" for the effect.
    std::string _avatarScare;
    std::string _dogScareFXPrefab;
    std::string _dogScareFXHitDisplayPrefab;

    State state() const { return _state; }
    int frameEnd() const { return _frameEnd; }
    eng::Node* dog() const { return _dogTransform.get(); }
    HFXDog* dogClips() const { return _dog.get(); }
    // The dog's distance along the track from its target, as the jump has moved it.
    float dogZ() const { return _dogZ; }

  protected:
    void _Init() override;
    void _OnUpdate(float fpsCount) override;
    void _OnDespawn() override;
    void RenderUpdate(float deltaTime) override;
    void _Dispose();
    void _StartJump();
    void _Bark();

    State _state = State::Idle;
    int _frameRunEnd = 0, _frameJumpEnd = 0, _frameAvatarStopEnd = 0, _frameAvatarResumeEnd = 0,
        _frameEnd = 0;
    eng::Ref<eng::Node> _dogTransform;
    eng::Ref<HFXDog> _dog;  // the spawned dog's clips
    // The fright clip, read once per pooled effect, and the racer it was given to.
    std::shared_ptr<const eng::Clip> _scareClip;
    int _scaredId = 0;
    float _dogZ = 0.0f;
    // The dog's jump runs on drawn frames (it only moves pictures): seconds into it, below 0 when idle.
    float _jumpTime = -1.0f;
};
