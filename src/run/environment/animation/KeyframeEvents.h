#pragma once
// Keyframe tables written into shared clips as animation events at run time: sounds
// (AnimationSoundPlayer), particle switches (KeyframeBehaviour) and spawned effects
// (KeyframeEffectMaker). An event carries the entry's index as its integer and names a receiver
// operation; AnimationEventBroadcaster, on the object that carries the clip player, turns each call into
// an ordinary event for components elsewhere on the model. Clips are shared, so an event written once
// fires for every model that plays the clip; a global record keeps the same event from being written
// twice, and sound tables are written once per object name for the whole process.
//
// Ownership: components of their nodes; subscriptions are held as scoped connections, so a component
// that goes unsubscribes. Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/core/TypeRegistry.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/math/Vec3.h"
#include "run/environment/audio/AudioClipInfo.h"

struct KeyFrameAction {
    std::string clip;
    int KeyFrame = 0;
    bool state = false;  // KeyframeBehaviour: true starts, false stops
    ENG_RECORD(KeyFrameAction, ENG_FIELD(KeyFrameAction, clip), ENG_FIELD(KeyFrameAction, KeyFrame),
               ENG_FIELD(KeyFrameAction, state))
};

struct KeyFrameAudio : KeyFrameAction {
    using ExtraKeyframeCall = std::function<void(KeyFrameAudio&)>;
    AudioClipInfo Audio;
    ExtraKeyframeCall Callback;
};

struct KeyframeEffectInfo {
    std::string clip;
    int keyFrame = 0;
    std::string effectPath;
    eng::Vec3 effectPos;
    float destroyDelay = 0;  // seconds; 0 or less keeps the effect
};

class AnimationEventBroadcaster : public eng::Script {
  public:
    using SendDoKeyframeAnimationDelegate = std::function<void(int)>;
    using SendDoKeyframeEffectDelegate = std::function<void(int)>;
    using SendPlayKeyframeAnimationDelegate = std::function<void(int)>;
    using SendSetAnimationSpeedEventDelegate = std::function<void(const eng::ClipEvent&)>;

    eng::Event<int> SendDoKeyframeAnimation;
    eng::Event<int> SendDoKeyframeEffect;
    eng::Event<int> SendPlayKeyframeAnimation;
    eng::Event<const eng::ClipEvent&> SendSetAnimationSpeedEvent;

    AnimationEventBroadcaster() = default;
    // A copy starts without subscribers.
    AnimationEventBroadcaster(const AnimationEventBroadcaster& o) : eng::Script(o) {}

    void DoKeyframeAnimation(int soundIndex);
    void DoKeyframeEffect(int index);
    void PlayKeyframeAnimation(int soundIndex);
    // Raises the event that the clip player on this object is passing; called from code, an event
    // made around the number.
    void SetAnimationSpeedEvent(float value);
    void SetRunState(float) {}

    ENG_MESSAGES(AnimationEventBroadcaster,
                 M("DoKeyframeAnimation", &AnimationEventBroadcaster::DoKeyframeAnimation),
                 M("DoKeyframeEffect", &AnimationEventBroadcaster::DoKeyframeEffect),
                 M("PlayKeyframeAnimation", &AnimationEventBroadcaster::PlayKeyframeAnimation),
                 M("SetAnimationSpeedEvent", &AnimationEventBroadcaster::SetAnimationSpeedEvent),
                 M("SetRunState", &AnimationEventBroadcaster::SetRunState))
};

class AnimationSoundPlayer : public eng::Script {
  public:
    eng::Ref<eng::ClipPlayer> TargetAnimation;
    std::vector<KeyFrameAudio> AudioClips;
    int nextAudioClipIndex = 0;
    std::vector<KeyFrameAudio> AudioClipsInitialized;
    // Names of the objects whose tables were written, for the whole process.
    static std::vector<std::string>& nodesInitialized();

    AnimationSoundPlayer() = default;
    AnimationSoundPlayer(const AnimationSoundPlayer& o)
        : eng::Script(o), TargetAnimation(o.TargetAnimation), AudioClips(o.AudioClips) {}

    // Writes one entry into its clip; counted only when the event was new.
    void Add(const KeyFrameAudio& key);
    // The entry's callback, else its sound; nothing for an index outside the written entries.
    virtual void PlayKeyframeAnimation(int soundIndex);

    void start() override;

    ENG_MESSAGES(AnimationSoundPlayer,
                 M("PlayKeyframeAnimation", &AnimationSoundPlayer::PlayKeyframeAnimationMessage))

  private:
    void PlayKeyframeAnimationMessage(int soundIndex) { PlayKeyframeAnimation(soundIndex); }
};

class KeyframeBehaviour : public eng::Script {
  public:
    eng::Ref<eng::ClipPlayer> TargetAnimation;
    std::vector<eng::Ref<eng::ParticleEmitter>> TargetObjects;
    std::vector<KeyFrameAction> Actions;

    KeyframeBehaviour() = default;
    KeyframeBehaviour(const KeyframeBehaviour& o)
        : eng::Script(o), TargetObjects(o.TargetObjects), Actions(o.Actions) {}

    void Initialize();
    // Indices outside the table are ignored.
    void DoKeyframeAnimation(int soundIndex);

  private:
    eng::ScopedConnection _subscription;
};

class KeyframeEffectMaker : public eng::Script {
  public:
    // The effect shown at frame 40 of the lvbu preview's idle clip.
    static constexpr const char* LvbuIdleEffect = "Prefabs/CharacterEffect/UI_lvbu_idle";

    eng::Ref<eng::ClipPlayer> TargetAnimation;
    std::vector<KeyframeEffectInfo> Actions;

    KeyframeEffectMaker() = default;
    KeyframeEffectMaker(const KeyframeEffectMaker& o) : eng::Script(o), Actions(o.Actions) {}

    // Outside a run only.
    void Initialize();
    void DoKeyframeAnimation(int index);

  private:
    eng::Routine DelayAddEvent();
    static eng::Routine DestroyAfter(eng::Ref<eng::Node> effect, float seconds);
    void WriteTable();
    eng::ScopedConnection _subscription;
};
