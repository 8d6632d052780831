#pragma once
// A flock of birds that waits hidden and still, and takes off once when the runner enters its trigger:
// the body is shown, its wing morph runs and its flight clip plays. Every switch-on (a pooled reuse)
// puts it back to waiting, facing the world's forward.
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Event.h"
#include "engine/render/MeshRenderer.h"
#include "run/environment/CharacterTriggers.h"
#include "run/environment/visuals/MeshMorpher.h"

namespace NORVAK::Velmor::Visuals {

class FlyingBirdCharacterTrigger : public NORVAK::Velmor::Level::CharacterCollisionTrigger {
  public:
    FlyingBirdCharacterTrigger() = default;
    FlyingBirdCharacterTrigger(const FlyingBirdCharacterTrigger& o)
        : CharacterCollisionTrigger(o),
          _renderer(o._renderer),
          _meshMorpher(o._meshMorpher),
          _animation(o._animation),
          _setDirection(o._setDirection) {}
    void remapReferences(const eng::CloneMap& map) override {
        _renderer = map.map(_renderer);
        _meshMorpher = map.map(_meshMorpher);
        _animation = map.map(_animation);
    }

    void awake() override;
    void onEnable() override;
    void update() override;
    void FlyingBirdCharacterTrigger_OnCharacterEnter();

    // Parts the content may leave out are skipped.
    eng::MeshRenderer* _renderer = nullptr;
    NORVAK::Common::Visuals::MeshMorpher* _meshMorpher = nullptr;
    eng::ClipPlayer* _animation = nullptr;
    bool _setDirection = true;

  private:
    eng::ScopedConnection _enter;
};

}  // namespace NORVAK::Velmor::Visuals
