#pragma once
// The older particle setup keeps motion and drawing in components of their own next to the emitter:
// ParticleAnimator holds the force and damping applied to live particles, ParticleRenderer draws them
// with a material while it is enabled. Headless runs keep the values only (the emitter tracks ages, not
// positions); viewers read them.
//
// Ownership: scripts on the emitter's node.
#include <memory>

#include "engine/core/Script.h"
#include "engine/math/Vec3.h"
#include "engine/render/Material.h"

namespace eng {

class ParticleAnimator : public Script {
  public:
    Vec3 force = Vec3::zero();  // acceleration of every live particle, units per second squared
    float damping = 1;          // velocity kept per second, 1 = none lost
};

class ParticleRenderer : public Script {
  public:
    std::shared_ptr<const Material> material;
};

}  // namespace eng
