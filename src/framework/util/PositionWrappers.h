#pragma once
// An object paired with the world position it had when the record was made; the position is not
// updated later, so a list of records can be sorted by where things stood.
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/Vec3.h"

namespace NORVAK::Common::Utilities {

struct GameObjectPositionWrapper {
    GameObjectPositionWrapper(eng::Node& gameObject, bool parentIsSelector)
        : GameObject(gameObject),
          Position(gameObject.xform().position()),
          ParentIsSelector(parentIsSelector) {}
    GameObjectPositionWrapper(const eng::Script& component, bool parentIsSelector)
        : GameObjectPositionWrapper(component.node(), parentIsSelector) {}

    eng::Ref<eng::Node> GameObject;
    eng::Vec3 Position;
    bool ParentIsSelector = false;
};

template <class T>
struct ComponentPositionWrapper {
    explicit ComponentPositionWrapper(T& component)
        : Component(component), Position(component.node().xform().position()) {}

    eng::Ref<T> Component;
    eng::Vec3 Position;
};

}  // namespace NORVAK::Common::Utilities
