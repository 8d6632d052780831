#pragma once
// Small components on the prop effects' templates that give them motion and bookkeeping: a clip played
// on show, the lightning dog's clips, a fall to the ground, jitter and spin of the flying models,
// following a joint, a timed return to the pool, and the tag an effect is found by to replace its own
// earlier copy. They run once per drawn frame on the engine clock; nothing
// in the race logic reads what they move.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace eng {
class ClipPlayer;
class Node;
}  // namespace eng

// Plays its clip on its animation player each time it is shown.
class HFXAnimation : public eng::Script {
  public:
    std::string _animation;  // child holding the player (this object when empty)
    std::string _clipName;
    void onEnable() override;
};

// The lightning dog's clips: each clip of the list joins the dog's player under its own name when the
// dog is made; every show starts with "Run".
class HFXDog : public eng::Script {
  public:
    std::vector<std::string> _dogAnimationClips;  // clip resources
    std::string _dogAnimation;                    // child holding the player (this object when empty)
    void awake() override;
    void onEnable() override;
    void CrossFade(const std::string& clipName, float duration);

  private:
    eng::ClipPlayer* Player() const;
};

// A falling object: while enabled, its world height falls at _speed to the ground (0). It stops on
// whatever it lands on except a racer; landing on something tagged "Ground" puts it at height 0.
class HFXDrop : public eng::Script {
  public:
    float _speed = 10.0f;
    void awake() override;
    void update() override;
    void onTriggerEnter(eng::Script& other) override;
    void StartDrop();
    // other: what it landed on, or null.
    void StopDrop(const eng::Script* other);
    bool isDropping() const { return enabled(); }

  private:
    eng::Node* _transform = nullptr;  // its own object, cached when made
};

// Jitter: the model hops to random offsets and the turned object rolls at random.
class HFXRandomRotate : public eng::Script {
  public:
    std::string _target;  // child turned; without one the jitter stands still
    std::string _model;   // child moved (this object's first child when empty)
    eng::Vec3 _initPositionXs = {-100.0f, 100.0f, 0.0f};
    eng::Vec3 _initPositionYs = {5.0f, 20.0f, 0.0f};
    eng::Vec3 _initAngles = {0.0f, 360.0f, 0.0f};
    void onEnable() override;
    void onDisable() override;
    void update() override;

  private:
    eng::Node* Target() const;
    eng::Node* Model() const;
    eng::Vec3 _localEuler, _pos, _modelHomePostion;
    eng::Quat _targetHomeRotation = eng::Quat::identity();
};

// Spin about one axis at an absolute angle of engine time times the speed.
class HFXRotate : public eng::Script {
  public:
    enum class Type { X = 0, Y = 1, Z = 2 };
    std::string _target;  // child turned; without one the spin stands still
    std::string _model;
    eng::Vec3 _initPosition;
    float _speed = 180.0f;
    int _type = static_cast<int>(Type::Z);
    void onEnable() override;
    void onDisable() override;
    void update() override;

  private:
    eng::Node* Target() const;
    eng::Node* Model() const;
    eng::Vec3 _localEuler, _modelHomePostion;
    eng::Quat _targetHomeRotation = eng::Quat::identity();
};

// Copies a followed object's world position every frame.
class HFXFollow : public eng::Script {
  public:
    eng::Ref<eng::Node> followTrans;
    void lateUpdate() override;
};

// Returns its object to the pool after its lifetime (engine seconds) from each enable.
class HFXLifetime : public eng::Script {
  public:
    float _lifetime = 1.0f;
    void onEnable() override;
    void update() override;

  private:
    float _until = 0.0f;
};

// Marks an effect object so that it can be found again and replaced.
class HFXTag : public eng::Script {
  public:
    std::string _tag;
    static HFXTag& GetOrAddHFXTag(eng::Node& object, const std::string& tag);
    // The first tag component on the object or its active children (depth first, the object itself
    // first) when it carries that tag, else none: only that first one is compared, so an object holds
    // one tagged effect that can be found this way.
    static HFXTag* GetHFXTagInChildren(const eng::Node& object, const std::string& tag);
};

void RegisterPropRaceTypes();
