/*
 * Three scripts that adjust particle effects, and the registration that makes them known by name.
 * One refreshes the emission speed from the runner every frame, one sets the particle size a
 * single time at start, and one moves its node after a target in lateUpdate. The follower keeps
 * its smoothing velocities between frames and clears them whenever it is switched on or off, so
 * each showing starts from rest.
 */
#include "run/environment/visuals/ParticleBehaviours.h"

#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"
#include "run/character/Character.h"
#include "run/control/Game.h"

void SetParticleZVelo::awake() {
    _particleSystem = node().get<eng::ParticleEmitter>();
    _game = Game::Instance();
}

void SetParticleZVelo::update() {
    // Done ahead of the checks below, so the rotation is reset even when there is no emitter or
    // multiplier.
    node().xform().setRotation(eng::Quat::identity());
    // Written as a negated comparison so that a NaN multiplier is turned away as well.
    if (!(_speedMultiplier > 0.0f) || !_particleSystem) return;
    if (Character* runner = Character::Instance())
        _particleSystem->startSpeed = runner->CurrentSpeed() * _speedMultiplier;
}

void ParticleSystemSizeScaler::start() {
    auto* ps = node().get<eng::ParticleEmitter>();
    if (!ps) return;
    // The scale is read once, before the restart; later changes of scale are not followed.
    ps->startSize = node().xform().lossyScale().x;
    ps->stop(true);
    ps->play(true);
}

void ParticleFollow::awake() {
    // Taken before the node goes off; lateUpdate reuses its x and z unchanged.
    baseRotation = node().xform().localEulerAngles();
    node().activate(false);
}

void ParticleFollow::lateUpdate() {
    eng::Node* target = Target.get();
    if (!target) return;
    const float dt = eng::Time::delta();
    eng::Xform& x = node().xform();
    const eng::Vec3 own = x.position(), aim = target->xform().position();
    float px = eng::mathf::smoothDamp(own.x, aim.x, tweenVelocity, TweenTime,
                                      std::numeric_limits<float>::infinity(), dt);
    if (std::isnan(px)) {
        // A target at a non-finite place: keep ours rather than writing NaN into the pose.
        px = own.x;
        // The velocities feed the next frame's smoothing, so a NaN left in them would spoil every
        // later result.
        tweenVelocity = tweenRotVelocity = 0;
    }
    x.setPosition({px, aim.y, aim.z});
    // Eased the short way round the circle, as angles wrap at 360.
    const float from = baseRotation.y;
    // From 350 to a target of 10 the difference is 20, so the goal becomes 370 and the yaw does
    // not swing back through 340 degrees.
    const float to = from + eng::mathf::deltaAngle(from, target->xform().localEulerAngles().y);
    float yaw = eng::mathf::smoothDamp(from, to, tweenRotVelocity, RotationTweenTime,
                                       std::numeric_limits<float>::infinity(), dt);
    if (std::isnan(yaw)) yaw = from, tweenRotVelocity = 0;
    // SineOffset is a phase in radians, so followers with different offsets sway out of step.
    const float sway = 5.5f * std::sin(SineOffset + eng::Time::time() * SineSpeed);
    x.setLocalEulerAngles({baseRotation.x, yaw + sway, baseRotation.z});
}

namespace NORVAK::Velmor::Visuals {

void ParticleBehaviours::Register() {
    using eng::TypeRegistry;
    TypeRegistry::add<SetParticleZVelo>("SetParticleZVelo", {ENG_FIELD(SetParticleZVelo, _speedMultiplier)});
    TypeRegistry::add<ParticleSystemSizeScaler>("ParticleSystemSizeScaler");
    TypeRegistry::add<ParticleFollow>(
        "ParticleFollow", {ENG_FIELD(ParticleFollow, Target), ENG_FIELD(ParticleFollow, TweenTime),
                           ENG_FIELD(ParticleFollow, SineOffset), ENG_FIELD(ParticleFollow, SineSpeed),
                           ENG_FIELD(ParticleFollow, RotationTweenTime)});
}

}  // namespace NORVAK::Velmor::Visuals
