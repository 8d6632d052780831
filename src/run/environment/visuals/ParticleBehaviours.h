#pragma once
// Particle systems that follow the runner's speed, the object's scale or a target.
//
// Ownership: scripts on their nodes; links are weak handles.
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/math/Vec3.h"

class Game;

// Keeps a world rotation of identity and, with a multiplier above 0, gives new particles the runner's
// current speed times the multiplier.
class SetParticleZVelo : public eng::Script {
  public:
    float _speedMultiplier = 0;
    eng::Ref<eng::ParticleEmitter> _particleSystem;
    Game* _game = nullptr;  // the run controller, which outlives the run's scenery

    void awake() override;
    void update() override;
};

// Sizes its particles by the object's world scale x at start, then restarts them.
class ParticleSystemSizeScaler : public eng::Script {
  public:
    void start() override;
};

// Trails a target: the x eases towards the target's (y and z are taken as they are), the yaw eases
// towards the target's with a sine sway of 5.5 degrees. Switched off when it wakes; its owner
// switches it on.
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
    eng::Vec3 baseRotation = eng::Vec3::zero();
    float tweenRotVelocity = 0;

    void awake() override;
    void onEnable() override { tweenVelocity = tweenRotVelocity = 0; }
    void onDisable() override { tweenVelocity = tweenRotVelocity = 0; }
    void lateUpdate() override;
    void remapReferences(const eng::CloneMap& map) override { Target = map.map(Target.get()); }
};

namespace NORVAK::Velmor::Visuals {
struct ParticleBehaviours {
    static void Register();
};
}  // namespace NORVAK::Velmor::Visuals
