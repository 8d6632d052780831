#pragma once
// Components that vary and sequence the animations of scene and track objects: a player that shows a
// list of effect objects one after another, random start times, speeds and delays for clips, a bone
// pinned to a marker during part of a clip, a state-machine behaviour that starts its state at a random
// time and speed, and a random lane for an object. Random numbers are the engine's; time is the
// engine's frame time.
//
// Ownership: scripts on their nodes (the state behaviour is shared by the machine it is attached to).
// Links to clip players, nodes and delays are weak handles.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ClipPlayer.h"
#include "engine/anim/StateMachine.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/core/TypeRegistry.h"
#include "framework/components/TimeDelays.h"
#include "run/routes/placeholders/Placeholder.h"

// Shows its effects one at a time in list order, each for the pass time over the count, after a start
// delay (during which the first is already shown). Without looping it switches its own object off
// after the last. LoopFrame holds one effect; -1 resumes stepping from it.
class EffectPlayer : public eng::Script {
  public:
    EffectPlayer() = default;
    EffectPlayer(const EffectPlayer& o)
        : eng::Script(o),
          _effectList(o._effectList),
          _delay(o._delay),
          _duration(o._duration),
          _maxDuration(o._maxDuration),
          _doLoop(o._doLoop),
          _loopFrame(o._loopFrame),
          _doRandomizeStartingIndex(o._doRandomizeStartingIndex) {}

    std::vector<eng::Ref<eng::Node>> _effectList;
    float _delay = 0;
    float _duration = 1;
    float _maxDuration = 0;
    bool _doLoop = false;
    int _loopFrame = -1;
    bool _doRandomizeStartingIndex = false;
    float _currentDelay = 0;
    int _currentIndex = -1;
    float _currentWait = 0;
    int _startingIndex = 0;
    float _selectedDuration = 0;

    // An index outside the list is ignored when stepping (only -1 and valid indices mean anything).
    void LoopFrame(int frame) { _loopFrame = frame; }
    float Duration() const { return _selectedDuration; }
    int CurrentIndex() const { return _currentIndex; }

    void awake() override;
    void onEnable() override;
    void update() override;
    void remapReferences(const eng::CloneMap& map) override;

  private:
    void ResetSequence();
    void Show(int index);
    float TimePerEffect() const;
};

namespace NORVAK::Common::Visuals {

// Starts the default clip of the clip player on its node at a random time in a configured range each
// time it is switched on.
class AnimationInitializer : public eng::Script {
  public:
    struct Config {
        float StartTimeMin = 0;
        float StartTimeMax = 0;
        ENG_RECORD(Config, ENG_FIELD(Config, StartTimeMin), ENG_FIELD(Config, StartTimeMax))
    };

    AnimationInitializer() = default;
    AnimationInitializer(const AnimationInitializer& o) : eng::Script(o), _config(o._config) {}

    Config _config;
    eng::Ref<eng::ClipPlayer> _animation;
    bool _initialized = false;

    // Finds the clip player on its node, once.
    void Initialize();
    // Nothing without a player or a default clip. Stores the config clamped to the clip's length and
    // sets the clip's time to clamp(min + (max - min) * r, 0, length) from the config as given.
    void InitializeAnimation(const Config& config);
    // Both times clamped to [0, length of the default clip]; unchanged without a player or clip.
    Config ClampToDefaultAnimationLength(const Config& config, bool validating) const;

    void onEnable() override;
};

// On a placeholder: every object it spawns starts its animation at its own random time in this
// placeholder's range, through the AnimationInitializer on the spawned object's root.
class AnimationPlaceholderInitializer : public eng::Script,
                                        public NORVAK::Velmor::Placeholders::IPlaceholderInitializer {
  public:
    AnimationInitializer::Config _config;
    void Initialize(NORVAK::Velmor::Placeholders::Placeholder& parent, eng::Node& spawnedObject) override;
};

}  // namespace NORVAK::Common::Visuals

// Pins a target bone to this object's pose while a clip plays between two keyframes (exclusive).
class AnimationTransformConstraint : public eng::Script {
  public:
    struct ConstraintRange {
        int StartKeyframe = 0;
        int EndKeyframe = 0;
        ENG_RECORD(ConstraintRange, ENG_FIELD(ConstraintRange, StartKeyframe),
                   ENG_FIELD(ConstraintRange, EndKeyframe))
    };

    AnimationTransformConstraint() = default;
    AnimationTransformConstraint(const AnimationTransformConstraint& o)
        : eng::Script(o),
          _animationName(o._animationName),
          _range(o._range),
          _targetTransformName(o._targetTransformName),
          _targetTransform(o._targetTransform) {}

    std::string _animationName;
    ConstraintRange _range;
    std::string _targetTransformName;
    eng::Ref<eng::ClipPlayer> _animation;
    eng::Ref<eng::Node> _targetTransform;

    // The first clip player on `current` or its ancestors, nearest first; null when none.
    static eng::ClipPlayer* FindAnimationInParent(eng::Node& current);

    void start() override;
    void lateUpdate() override;
    void remapReferences(const eng::CloneMap& map) override {
        _targetTransform = map.map(_targetTransform.get());
    }
};

namespace Tovrik {

// Each switch-on starts, on the shared routine runner, a wait of the delay's seconds and then plays
// the default clip. The wait is not tied to this component and runs on if the object goes off.
class AnimationPlayAfterDelay : public eng::Script {
  public:
    eng::Ref<BaseTimeDelay> _timeDelay;
    eng::Ref<eng::ClipPlayer> _animation;
    void onEnable() override;
};

}  // namespace Tovrik

// Each switch-on gives the default clip a random speed in [min, max].
class AnimationSpeedRandomizer : public eng::Script {
  public:
    eng::Ref<eng::ClipPlayer> _animation;
    float _minAnimationSpeed = 1;
    float _maxAnimationSpeed = 1;
    void onEnable() override;
};

// A behaviour on a state of an animation state machine: on the first entry (unless a start time is
// preset) it draws a start time in [0, 1] and the machine's speed in [min, max]; on every entry it then
// plays its state from that normalised time, and later entries play from the start.
class RandomizeAnimatorStartAndSpeedState {
  public:
    std::string _stateNameToPlay;
    float _speedMin = 0;
    float _speedMax = 1;
    float _startTime = -1;
    bool _hadFirstRun = false;

    void OnStateEnter(eng::StateMachine& animator);
    // Attaches the behaviour to a state; the machine keeps it alive.
    static void Attach(eng::StateMachine& machine, std::string_view state,
                       std::shared_ptr<RandomizeAnimatorStartAndSpeedState> behaviour, int layer = 0);

  private:
    bool _playing = false;  // inside its own play, which enters the state again
};

// Puts its object on a random allowed lane (local x -20, 0 or 20) each time it is switched on and
// whenever the lane choice changes.
class RandomizeOffset : public eng::Script {
  public:
    struct RandomOffsetsData {
        bool left = true;
        bool mid = true;
        bool right = true;
        ENG_RECORD(RandomOffsetsData, ENG_FIELD(RandomOffsetsData, left), ENG_FIELD(RandomOffsetsData, mid),
                   ENG_FIELD(RandomOffsetsData, right))
    };
    static constexpr const char* RandomOffsetsFieldName = "randomOffsets";

    RandomizeOffset() { _offsets.reserve(3); }
    RandomizeOffset(const RandomizeOffset& o) : eng::Script(o), randomOffsets(o.randomOffsets) {
        _offsets.reserve(3);
    }

    RandomOffsetsData randomOffsets;
    const RandomOffsetsData& RandomOffsets() const { return randomOffsets; }
    void SetRandomOffsetsData(const RandomOffsetsData& data);
    // With no lane allowed nothing changes.
    void ChooseRandomOffset();

    void onEnable() override { ChooseRandomOffset(); }

  private:
    std::vector<float> _offsets;
};

namespace NORVAK::Velmor::Visuals {
struct AnimationComponents {
    static void Register();
};
}  // namespace NORVAK::Velmor::Visuals
