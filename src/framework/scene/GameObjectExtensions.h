#pragma once
// Upward component search, get-or-add, duplicate and recursive layers on scene objects.
#include "engine/core/Node.h"

namespace Tovrik::Common::Extensions {

class GameObjectExtensions {
  public:
    // The object itself, then each ancestor.
    template <typename T>
    static T* GetComponentInParents(const eng::Node& go) {
        for (const eng::Node* n = &go; n; n = n->parent())
            if (T* c = n->get<T>()) return c;
        return nullptr;
    }
    template <typename T>
    static T& GetOrAdd(eng::Node& go) {
        return go.getOrAdd<T>();
    }
    // A clone at the source's world position under the source's parent (world pose kept), with the
    // source's local scale and world rotation. Only registered script types are copied.
    static eng::Node& Duplicate(const eng::Node& go);
    static void SetLayerRecursively(eng::Node& go, int layer);
    // Objects already on layerToSkip keep it; their descendants are still visited.
    static void SetLayerRecursively(eng::Node& go, int layer, int layerToSkip);
};

}  // namespace Tovrik::Common::Extensions

class GameObjectExtensions {
  public:
    // Active itself and through every ancestor.
    static bool GetActive(const eng::Node& target) { return target.isActiveInTree(); }
};
