#pragma once
// Clones a template under a parent at wake-up (or when asked), at a set local position.
// The template and the parent are scene objects owned by the world; held weakly.
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/Vec3.h"

namespace NORVAK::Common::Components {

class InstantiatePrefabComponent : public eng::Script {
  public:
    eng::Ref<eng::Node> _parent;  // null: the scene's top level
    eng::Ref<eng::Node> _prefab;
    eng::Vec3 _prefabLocalPosition;
    bool _willInstantiateOnWakeUp = true;

    void awake() override;
    // Without a template: the clone made earlier, or null. Otherwise a new clone every call, put under
    // _parent without keeping its world pose, at _prefabLocalPosition.
    virtual eng::Node* InstantiatePrefab();
    eng::Node* PrefabInstance() const { return _prefabInstance.get(); }

  private:
    eng::Ref<eng::Node> _prefabInstance;
};

}  // namespace NORVAK::Common::Components
