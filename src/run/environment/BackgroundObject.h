#pragma once
// One piece of the backdrop (a skyline block, a hill, a cloud), on the background object templates.
// The background gives it its layer's materials and render queue and places it; a movable piece slides
// with its mover and is recycled by the background from one end of its layer to the other.
//
// Ownership: a component on its piece; it owns the material copies it made (they go with it).
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/Vec3.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "run/environment/TransformMovers.h"

namespace NORVAK::Velmor::Level {

struct BackgroundLayer;

class BackgroundObject : public eng::Script {
  public:
    BackgroundObject() = default;
    BackgroundObject(const BackgroundObject& o)
        : eng::Script(o), _alwaysVisible(o._alwaysVisible), _movable(o._movable) {}

    bool AlwaysVisible() const { return _alwaysVisible; }
    bool Movable() const { return _movable; }
    MoveGameObject* Mover() const { return _moveGameObject.get(); }
    const std::vector<eng::Ref<eng::MeshRenderer>>& Renderers() const { return _renderers; }
    const std::vector<eng::Ref<eng::MeshRenderer>>& MeshRenderers() const { return _meshRenderers; }
    const std::vector<eng::Ref<eng::MeshRenderer>>& ParticleSystemRenderers() const {
        return _particleSystemRenderers;
    }

    // Names it after the layer, hands the layer's speed to its mover, parents it at localPosition and
    // gives every renderer the layer's render queue: the layer's common material when there is one,
    // else copies of its own materials (a particle system's renderer keeps its own material copy).
    void Initialize(const BackgroundLayer& layer, const std::shared_ptr<eng::Material>& layerMaterial,
                    eng::Node& parent, eng::Vec3 localPosition);

    void awake() override;

    bool _alwaysVisible = false;
    bool _movable = false;

  private:
    eng::Ref<MoveGameObject> _moveGameObject;
    std::vector<eng::Ref<eng::MeshRenderer>> _renderers;
    std::vector<eng::Ref<eng::MeshRenderer>> _meshRenderers;
    std::vector<eng::Ref<eng::MeshRenderer>> _particleSystemRenderers;
    std::vector<std::shared_ptr<eng::Material>> _materialInstances;
};

}  // namespace NORVAK::Velmor::Level
