#pragma once
// Colours the rock and the dust of the roll impact after the current theme: the rock takes the
// theme's rock colour, the dust starts each particle between the theme's two dust colours.
#include "engine/core/Script.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/render/MeshRenderer.h"

namespace NORVAK::Velmor::Visuals {

class RollImpactColorControl : public eng::Script {
  public:
    RollImpactColorControl() = default;
    RollImpactColorControl(const RollImpactColorControl& o)
        : eng::Script(o),
          _rollImpactRockRenderer(o._rollImpactRockRenderer),
          _rollImpactDustParticles(o._rollImpactDustParticles) {}
    void remapReferences(const eng::CloneMap& map) override {
        _rollImpactRockRenderer = map.map(_rollImpactRockRenderer);
        _rollImpactDustParticles = map.map(_rollImpactDustParticles);
    }
    // Without a theme manager nothing is coloured; a missing renderer or particle system is skipped.
    void start() override;

    eng::MeshRenderer* _rollImpactRockRenderer = nullptr;
    eng::ParticleEmitter* _rollImpactDustParticles = nullptr;
};

}  // namespace NORVAK::Velmor::Visuals
