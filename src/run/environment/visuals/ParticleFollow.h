#pragma once
// A particle emitter's node that trails a target: x eases towards the target's x, y and z follow at
// once, and the yaw eases towards the target's with a slight sway. The node switches itself off when
// it wakes; its owner switches it on with the effect.
//
// Ownership: a component; Target is a weak link.
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/Vec3.h"

class ParticleFollow : public eng::Script {
  public:
    ParticleFollow() = default;
    ParticleFollow(const ParticleFollow& o)
        : eng::Script(o),
          Target(o.Target),
          TweenTime(o.TweenTime),
          SineOffset(o.SineOffset),
          SineSpeed(o.SineSpeed),
          RotationTweenTime(o.RotationTweenTime) {}

    eng::Ref<eng::Node> Target;
    float TweenTime = 0;
    float SineOffset = 0;
    float SineSpeed = 0;
    float RotationTweenTime = 0;
    float tweenVelocity = 0;
    eng::Vec3 baseRotation;
    float tweenRotVelocity = 0;

    void awake() override;
    void onEnable() override { tweenVelocity = tweenRotVelocity = 0; }
    void onDisable() override { tweenVelocity = tweenRotVelocity = 0; }
    void lateUpdate() override;
};
