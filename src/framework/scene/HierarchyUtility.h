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
};

}  // namespace NORVAK::Common::Utilities
