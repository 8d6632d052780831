/*
 * Copies a scene object next to its source and pushes a layer through a whole subtree. Both layer
 * overloads set the object first, then recurse into its children.
 */
#include "framework/scene/GameObjectExtensions.h"

#include "engine/core/World.h"

namespace Tovrik::Common::Extensions {

eng::Node& GameObjectExtensions::Duplicate(const eng::Node& go) {
    eng::Node& copy = go.world().clone(go, go.xform().position(), eng::Quat::identity());
    copy.setParent(go.parent(), true);
    // Scale and rotation are written after the reparenting: the clone starts with identity
    // rotation, and keeping its world pose under the parent can change its local scale.
    copy.xform().setLocalScale(go.xform().localScale());
    copy.xform().setRotation(go.xform().rotation());
    return copy;
}

void GameObjectExtensions::SetLayerRecursively(eng::Node& go, int layer) {
    go.setLayer(layer);
    for (const auto& c : go.children()) SetLayerRecursively(*c, layer);
}

void GameObjectExtensions::SetLayerRecursively(eng::Node& go, int layer, int layerToSkip) {
    if (go.layer() != layerToSkip) go.setLayer(layer);
    for (const auto& c : go.children()) SetLayerRecursively(*c, layer, layerToSkip);
}

}  // namespace Tovrik::Common::Extensions
