#pragma once
// The component form of a particle system: a scene object that emits particles holds one of these.
#include "engine/core/Script.h"
#include "engine/render/ParticleSystem.h"

namespace eng {

class ParticleEmitter : public Script {
  public:
    ParticleEmitter() = default;
    explicit ParticleEmitter(ParticleSystem system) : system_(system) {}
    ParticleSystem& system() { return system_; }
    const ParticleSystem& system() const { return system_; }

  private:
    ParticleSystem system_;
};

}  // namespace eng
