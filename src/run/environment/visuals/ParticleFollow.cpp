/*
 * Moves a node after its target once per frame, smoothing x and yaw through velocities kept
 * between frames, while awake stores the rotation that supplies the fixed pitch and roll.
 */
#include "run/environment/visuals/ParticleFollow.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

void ParticleFollow::awake() {
    baseRotation = node().xform().localEulerAngles();
    node().activate(false);
}

void ParticleFollow::lateUpdate() {
    eng::Node* target = Target.get();
    if (!target) return;
    const float dt = eng::Time::delta();
    const eng::Vec3 own = node().xform().position();
    const eng::Vec3 goal = target->xform().position();
    float x = eng::mathf::smoothDamp(own.x, goal.x, tweenVelocity, TweenTime, eng::mathf::Infinity, dt);
    if (std::isnan(x)) {
        // a zero smoothing time divides by zero: hold still rather than vanish
        x = own.x;
        // Clearing both velocities keeps a NaN from carrying over into the next frame.
        tweenVelocity = tweenRotVelocity = 0;
    }
    node().xform().setPosition({x, goal.y, goal.z});
    const float targetYaw = target->xform().localEulerAngles().y;
    const float from = baseRotation.y;
    const float to = from + eng::mathf::deltaAngle(from, targetYaw);
    float yaw =
        eng::mathf::smoothDamp(from, to, tweenRotVelocity, RotationTweenTime, eng::mathf::Infinity, dt);
    if (std::isnan(yaw)) yaw = from, tweenRotVelocity = 0;
    // The sway is added after the smoothing, so it never feeds back into the eased yaw or its
    // velocity.
    yaw += 5.5f * std::sin(SineOffset + eng::Time::time() * SineSpeed);
    node().xform().setLocalEulerAngles({baseRotation.x, yaw, baseRotation.z});
}
