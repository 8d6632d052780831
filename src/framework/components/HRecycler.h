#pragma once
// Ends an effect object _duration seconds (scaled time) after it was enabled: back to its pool,
// deactivated, or destroyed. Plays its particle systems when enabled and stops them when disabled.
// The particle systems are owned elsewhere (usually by scripts on the same object) and must outlive
// this component or be removed from _particles first.
#include <vector>

#include "engine/core/Script.h"
#include "engine/fx/ParticleEmitter.h"

class HRecycler : public eng::Script {
  public:
    float _duration = 2.0f;  // 0 or less: never ends
    bool _isPoolObject = false;
    bool _isEnablerObject = false;
    std::vector<eng::ParticleEmitter*> _particles;  // entries may be null

    float time() const { return _time; }

    void onEnable() override;
    void onDisable() override;
    void update() override;

  private:
    float _time = 0;
};
