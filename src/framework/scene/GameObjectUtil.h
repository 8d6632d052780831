#pragma once
// Scene-object helpers: the depth-ordered component search, add-if-missing, clones, local resets,
// unparent-and-destroy, the destroyed test, Z ordering and recursive child sorting. Main thread only.
#include <algorithm>
#include <climits>
#include <functional>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/core/Xform.h"
#include "engine/math/Vec3.h"

namespace NORVAK::Common::Utilities {

class GameObjectUtil {
  public:
    struct HierarchyDepthContainer {
        eng::Script* Component = nullptr;
        int HierarchyCount = 0;  // parent steps up to the search start; 0 for the start itself
        int Index = 0;           // records kept before this one
    };

    // Components of T on start and below, all depth-1 ones before depth-2 ones, and within a depth in
    // the engine's depth-first order. Options as for the engine's in-tree query, plus whether start's
    // own components count and how many levels down to look.
    template <typename T>
    static void GetComponentsInChildrenBFS(const eng::Node& start, std::vector<T*>* results,
                                           bool includeInactive = false, bool includeSelf = true,
                                           int searchDepth = INT_MAX) {
        if (!results) return;
        // The engine's breadth-first walk visits depth by depth and, within a depth, in its depth-first
        // order: the order the depth records sort into, without making them, so that a search in a
        // frame of play appends into room the caller keeps and allocates nothing.
        start.findAllInTreeBFS<T>(*results, includeInactive, includeSelf,
                                  searchDepth == INT_MAX ? -1 : std::max(searchDepth, 0));
    }
    template <typename T>
    static std::vector<T*> GetComponentsInChildrenBFS(const eng::Node& start, bool includeInactive = false,
                                                      bool includeSelf = true, int searchDepth = INT_MAX) {
        std::vector<T*> out;
        GetComponentsInChildrenBFS<T>(start, &out, includeInactive, includeSelf, searchDepth);
        return out;
    }
    template <typename T>
    static std::vector<T*> GetComponentsInChildrenBFS(const eng::Script& start, bool includeInactive = false,
                                                      bool includeSelf = true, int searchDepth = INT_MAX) {
        return GetComponentsInChildrenBFS<T>(start.node(), includeInactive, includeSelf, searchDepth);
    }
    template <typename T>
    static void GetComponentsInChildrenBFS(const eng::Script& start, std::vector<T*>* results,
                                           bool includeInactive = false, bool includeSelf = true,
                                           int searchDepth = INT_MAX) {
        GetComponentsInChildrenBFS<T>(start.node(), results, includeInactive, includeSelf, searchDepth);
    }

    template <typename T>
    static T& AddComponentIfMissing(eng::Node& go) {
        return go.getOrAdd<T>();
    }
    template <typename T>
    static T& AddComponentIfMissing(eng::Script& component) {
        return component.node().getOrAdd<T>();
    }

    // A top-level clone keeping the original's world pose (registered script types are copied); null
    // for null.
    static eng::Node* Instantiate(const eng::Node* go);
    static eng::Node* Instantiate(const eng::Xform* t) { return Instantiate(t ? &t->node() : nullptr); }
    static eng::Xform* InstantiateTransform(const eng::Node* go);
    static eng::Xform& InstantiateTransform(const eng::Xform& t);

    static void ResetLocal(eng::Xform& t);
    static void ResetLocalPosition(eng::Xform& t) { t.setLocalPosition(eng::Vec3::zero()); }
    static void ResetLocalRotation(eng::Xform& t) { t.setLocalRotation(eng::Quat::identity()); }
    static void ResetLocalScale(eng::Xform& t) { t.setLocalScale(eng::Vec3::one()); }

    // Detaches to the scene's top level at once, then destroys (at the end of the frame).
    static void UnparentAndDestroy(eng::Node& go);
    static void UnparentAndDestroy(eng::Xform& t) { UnparentAndDestroy(t.node()); }

    // Destroyed but not yet freed (the rest of the frame it was destroyed in): true; live or null:
    // false. Across frames hold an eng::Ref instead, which reads null once the object is destroyed.
    static bool IsDestroyed(const eng::Object* o) { return o && o->isDestroyed(); }

    // -1, 1 or 0 by Z; 0 also when either Z is not a number.
    static int ComparePositionZ(eng::Vec3 lhs, eng::Vec3 rhs);
    // Sorts the children of parent by comparison (negative: a before b), renumbers their sibling
    // indexes, then sorts every child's children the same way.
    static void SortTransformChildren(
        eng::Node& parent, const std::function<int(const eng::Node&, const eng::Node&)>& comparison);

    static bool IsPrefab(const eng::Node&) { return false; }
    static std::string GetLongName(const eng::Node& go);
    static std::string GetLongName(const eng::Script& c) { return GetLongName(c.node()); }

  private:
    struct Compare {
        bool operator()(const HierarchyDepthContainer& a, const HierarchyDepthContainer& b) const {
            return a.HierarchyCount != b.HierarchyCount ? a.HierarchyCount < b.HierarchyCount
                                                        : a.Index < b.Index;
        }
    };
};

}  // namespace NORVAK::Common::Utilities
