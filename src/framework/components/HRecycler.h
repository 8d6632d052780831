#pragma once
// Ends an effect object _duration seconds (scaled time) after it was enabled: back to its pool,
// deactivated, or destroyed. Plays its particle systems when enabled and stops them when disabled.
// The particle emitters are scripts on this object or its children, held weakly.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/fx/ParticleEmitter.h"

class HRecycler : public eng::Script {
  public:
    float _duration = 2.0f;  // 0 or less: never ends
    bool _isPoolObject = false;
    bool _isEnablerObject = false;
    std::vector<eng::Ref<eng::ParticleEmitter>> _particles;  // entries may be missing

    float time() const { return _time; }

    void onEnable() override;
    void onDisable() override;
    void update() override;

  private:
    float _time = 0;
};
