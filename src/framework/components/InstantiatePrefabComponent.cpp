/*
 * Clones the template into the world, remembers the clone weakly and places it under the chosen
 * parent.
 */
#include "framework/components/InstantiatePrefabComponent.h"

#include "engine/core/World.h"
#include "framework/scene/HierarchyUtility.h"

namespace NORVAK::Common::Components {

void InstantiatePrefabComponent::awake() {
    if (_willInstantiateOnWakeUp) InstantiatePrefab();
}

eng::Node* InstantiatePrefabComponent::InstantiatePrefab() {
    eng::Node* tpl = _prefab.get();
    if (!tpl) return _prefabInstance.get();
    eng::Node& clone = world().clone(*tpl);
    _prefabInstance = &clone;
    Utilities::HierarchyUtility::Reparent(clone, _parent.get(), false);
    // Set after reparenting, because a local position is measured against the parent the clone has
    // by then.
    clone.xform().setLocalPosition(_prefabLocalPosition);
    return &clone;
}

}  // namespace NORVAK::Common::Components
