/*
 * Sorts the renderers of a backdrop piece and dresses them for the layer it joins. awake fills the
 * mover and renderer lists that Initialize works on, so it has to run first; with empty lists no
 * material or queue would be set. The copy constructor carries over just the two flags, so a clone
 * needs its own awake.
 */
#include "run/environment/BackgroundObject.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/fx/ParticleEmitter.h"
#include "run/environment/Theme.h"

namespace NORVAK::Velmor::Level {

void BackgroundObject::awake() {
    _moveGameObject = node().get<MoveGameObject>();
    std::vector<eng::MeshRenderer*> all;
    node().findAllInTree(all, true);
    _renderers.clear();
    _meshRenderers.clear();
    _particleSystemRenderers.clear();
    for (eng::MeshRenderer* r : all) {
        _renderers.emplace_back(r);
        // a renderer next to a particle system draws its particles
        if (r->node().get<eng::ParticleEmitter>())
            _particleSystemRenderers.emplace_back(r);
        else
            _meshRenderers.emplace_back(r);
    }
}

void BackgroundObject::Initialize(const BackgroundLayer& layer,
                                  const std::shared_ptr<eng::Material>& layerMaterial, eng::Node& parent,
                                  eng::Vec3 localPosition) {
    node().setName(layer.Name + " - " + node().name());
    if (MoveGameObject* mover = _moveGameObject.get()) mover->SpeedMultiplier(layer.Speed());
    node().setParent(&parent, false);
    node().xform().setLocalPosition(localPosition);
    node().xform().setLocalRotation(eng::Quat::identity());
    // Layer 0 gets queue 1001 and layer 3 gets 1004.
    const int queue = layer.LayerIndex + 1001;
    for (const eng::Ref<eng::MeshRenderer>& ref : _particleSystemRenderers)
        if (eng::MeshRenderer* r = ref.get()) r->material().renderQueue = queue;
    for (const eng::Ref<eng::MeshRenderer>& ref : _meshRenderers) {
        eng::MeshRenderer* r = ref.get();
        if (!r) continue;
        std::vector<std::shared_ptr<const eng::Material>> slots(r->sharedMaterials.size());
        for (std::size_t i = 0; i < slots.size(); ++i) {
            std::shared_ptr<eng::Material> m;
            if (layer.UseCommonMaterial() && layerMaterial) {
                m = layerMaterial;
            } else {
                const std::shared_ptr<const eng::Material> shared =
                    i < r->sharedMaterials.size() ? r->sharedMaterials[i] : nullptr;
                // The slot's material may be shared with other objects, so the queue is written to
                // a copy; an empty slot gets a default material.
                m = shared ? std::make_shared<eng::Material>(*shared) : std::make_shared<eng::Material>();
                _materialInstances.push_back(m);
            }
            // On the common material this repeats the same value for each slot, since the pieces
            // of a layer share one queue.
            m->renderQueue = queue;
            slots[i] = m;
        }
        r->sharedMaterials = std::move(slots);
    }
}

}  // namespace NORVAK::Velmor::Level
