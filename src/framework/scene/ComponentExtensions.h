#pragma once
// Adding and get-or-add of a component next to a component.
#include "engine/core/Node.h"
#include "engine/core/Script.h"

namespace Tovrik::Common::Extensions {

class ComponentExtensions {
  public:
    template <typename T>
    static T& AddComponent(eng::Script& component) {
        return component.node().add<T>();
    }
    template <typename T>
    static T& GetOrAdd(eng::Script& component) {
        return component.node().getOrAdd<T>();
    }
};

}  // namespace Tovrik::Common::Extensions
