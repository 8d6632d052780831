#pragma once
// The holder tree ("_Root" and its branches), found or made on demand, and reparenting helpers.
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Script.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vec3.h"
#include "framework/scene/HierarchyPathType.h"

namespace NORVAK::Common::Utilities {

class HierarchyUtility : public eng::Script {
  public:
    // Null for Null and unknown values.
    static eng::Node* GetGameObjectByHierarchyPathType(HierarchyPathType type);
    static void ReparentByHierarchyPathType(eng::Node& child, HierarchyPathType type,
                                            bool worldPositionStays);
    static void ReparentByHierarchyPathType(eng::Node& child, HierarchyPathType type,
                                            eng::Vec3 newWorldPosition);
    static void Reparent(eng::Node& child, eng::Node* parent, bool worldPositionStays);
    static void Reparent(eng::Node& child, eng::Node* parent, eng::Vec3 newLocalPosition);
    static void SetAsLastSibling(eng::Node& n) { n.xform().setAsLastSibling(); }

    // World box of the object's own collider, else of its own renderer, else an empty box at 0.
    static eng::Bounds GetBounds(const eng::Node& go);
    static bool HasBounds(const eng::Node& go);
    // Clones each template under parent (local pose kept), each after the first placed behind the
    // previous one: its world position + (0, 0, the previous clone's depth) + padding. A previous clone
    // without bounds logs "InstantiatePrefabList Can't find bounds. Fix." on the debug log and counts
    // depth 0. Missing templates are skipped. Answers the clones in order.
    static std::vector<eng::Node*> InstantiatePrefabList(const std::vector<const eng::Node*>& templates,
                                                         eng::Node& parent, eng::Vec3 paddingBetweenVector3);
    template <typename T>
    static T& _GetComponentOrAddComponent(eng::Node& go) {
        return go.getOrAdd<T>();
    }
};

}  // namespace NORVAK::Common::Utilities
