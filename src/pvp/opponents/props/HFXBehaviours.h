#pragma once
// Small components on the prop effects' templates that give them motion and bookkeeping: jitter and
// spin of the flying models, following a joint, a timed return to the pool, and the tag an effect is
// found by to replace its own earlier copy. They run once per drawn frame on the engine clock; nothing
// in the race logic reads what they move.
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace eng {
class Node;
}

// Jitter: the model hops to random offsets and the turned object rolls at random.
class HFXRandomRotate : public eng::Script {
  public:
    std::string _target;  // child turned (this object when empty)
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
    eng::Vec3 _pos, _modelHomePostion;
    eng::Quat _targetHomeRotation = eng::Quat::identity();
};

// Spin about one axis at an absolute angle of engine time times the speed.
class HFXRotate : public eng::Script {
  public:
    enum class Type { X = 0, Y = 1, Z = 2 };
    std::string _target;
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
    eng::Vec3 _modelHomePostion;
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
    // The tag component with that tag on the object or its active children. Every tag component is
    // looked at, not only the first one found: an object may carry tagged effects of several kinds.
    static HFXTag* GetHFXTagInChildren(const eng::Node& object, const std::string& tag);
};

void RegisterPropRaceTypes();
