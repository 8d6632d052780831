/*
 * Keeps a small tree of holder objects under "_Root" and moves, measures and lines up scene
 * objects. A holder lookup has side effects: it creates what is missing, from _Root downward, and
 * puts the holders with a fixed place back into their sibling positions. Reparenting by path type
 * goes through that lookup, so it can create holders too. Laying out a list of clones relies on
 * the bounds helpers to find how deep each clone is.
 */
#include "framework/scene/HierarchyUtility.h"

#include <string>

#include "engine/core/World.h"
#include "engine/physics/Colliders.h"
#include "engine/render/MeshRenderer.h"
#include "framework/analytics/CDebugLog.h"
#include "framework/debug/CommentComponent.h"

namespace NORVAK::Common::Utilities {

using NORVAK::Common::Components::Debugging::CommentComponent;

namespace {

constexpr const char* kDynamicNote =
    "Created on demand by HierarchyUtility. Holds managers and other dynamic instances. Do not remove.";
constexpr const char* kManualNote =
    "Created on demand by HierarchyUtility. Holds children dragged in by hand. Do not remove.";
constexpr const char* kRootNote =
    "Created on demand by HierarchyUtility. Root of the holder tree. Do not remove.";

// Reuses the object's comment component if it has one, so repeated calls overwrite the text
// instead of stacking components.
void note(eng::Node& n, const char* text) {
    CommentComponent& c = n.getOrAdd<CommentComponent>();
    c.Comment = text;
    c.IsCommentEditableInInspector(false);
}

eng::Node* findRoot(const char* name) {
    // A destroyed object can stay around until the end of the frame; skipping it keeps a _Root
    // that is about to vanish from being handed out.
    for (const auto& r : eng::World::current().roots())
        if (!r->isDestroyed() && r->name() == name) return r.get();
    return nullptr;
}

// Finds or creates one holder below another. Resolving the parent first recurses upward, so a
// request for DynamicManagers settles _Root, then Dynamic, then Managers. A negative index leaves
// the sibling order alone.
eng::Node& branch(HierarchyPathType parentType, const char* name, const char* text, int index) {
    eng::Node* parent = HierarchyUtility::GetGameObjectByHierarchyPathType(parentType);
    eng::Node* n = parent->findChild(name);
    if (!n) n = &eng::World::current().create(name, parent);
    if (n->parent() != parent) n->setParent(parent, true);
    if (index >= 0) n->setSiblingIndex(index);
    note(*n, text);
    return *n;
}

}  // namespace

eng::Node* HierarchyUtility::GetGameObjectByHierarchyPathType(HierarchyPathType type) {
    switch (type) {
        case HierarchyPathType::Root: {
            eng::Node* root = findRoot("_Root");
            bool existed = root != nullptr;
            if (!root) root = &eng::World::current().create("_Root");
            // Only a new _Root gets its note, whereas branch writes the note again on each lookup.
            if (!existed) note(*root, kRootNote);
            // Repeated on each lookup, so _Root returns to the front even if another top-level
            // object has been placed before it.
            root->setSiblingIndex(0);
            return root;
        }
        case HierarchyPathType::Dynamic:
            return &branch(HierarchyPathType::Root, "Dynamic", kDynamicNote, 0);
        case HierarchyPathType::DynamicManagers:
            return &branch(HierarchyPathType::Dynamic, "Managers", kDynamicNote, -1);
        case HierarchyPathType::Manual:
            return &branch(HierarchyPathType::Root, "Manual", kManualNote, 1);
        case HierarchyPathType::ManualManagers:
            return &branch(HierarchyPathType::Manual, "Managers", kManualNote, -1);
        case HierarchyPathType::Null:
        default:
            return nullptr;
    }
}

void HierarchyUtility::ReparentByHierarchyPathType(eng::Node& child, HierarchyPathType type,
                                                   bool worldPositionStays) {
    child.setParent(GetGameObjectByHierarchyPathType(type), worldPositionStays);
}

void HierarchyUtility::ReparentByHierarchyPathType(eng::Node& child, HierarchyPathType type,
                                                   eng::Vec3 newWorldPosition) {
    // The world pose need not be kept, since the position is overwritten next. Local rotation and
    // scale stay as they were, so the new parent's own rotation and scale now act on the child.
    child.setParent(GetGameObjectByHierarchyPathType(type), false);
    child.xform().setPosition(newWorldPosition);
}

void HierarchyUtility::Reparent(eng::Node& child, eng::Node* parent, bool worldPositionStays) {
    child.setParent(parent, worldPositionStays);
}

void HierarchyUtility::Reparent(eng::Node& child, eng::Node* parent, eng::Vec3 newLocalPosition) {
    // Unlike the overload by path type, this keeps world rotation and scale across the move; only
    // the position is then replaced, in the parent's space.
    child.setParent(parent, true);
    child.xform().setLocalPosition(newLocalPosition);
}

eng::Bounds HierarchyUtility::GetBounds(const eng::Node& go) {
    // The first component found decides: a collider with an empty box still hides the renderer's
    // bounds.
    if (const auto* c = go.get<eng::Collider>()) return c->bounds();
    if (const auto* r = go.get<eng::MeshRenderer>()) return r->bounds();
    return {};
}

bool HierarchyUtility::HasBounds(const eng::Node& go) {
    // A box with zero extents counts as no bounds, wherever its centre is; a flat box with one
    // non-zero extent still counts.
    return GetBounds(go).extents.magnitude() != 0.0f;
}

std::vector<eng::Node*> HierarchyUtility::InstantiatePrefabList(
    const std::vector<const eng::Node*>& templates, eng::Node& parent, eng::Vec3 padding) {
    std::vector<eng::Node*> clones;
    for (const eng::Node* tpl : templates) {
        if (!tpl) continue;
        eng::Node& clone = parent.world().clone(*tpl, &parent, false);
        // The first clone stays where its template's local pose puts it under parent; the later
        // ones are chained from it.
        if (!clones.empty()) {
            const eng::Node& prev = *clones.back();
            float depth = 0;
            if (HasBounds(prev))
                depth = GetBounds(prev).size().z;
            else
                CDebugLog::instance().CDELog("InstantiatePrefabList Can't find bounds. Fix.");
            // With the previous clone at z 10, a depth of 4 and padding (0, 0, 1), this clone goes
            // to z 15. The sum is in world space, so the parent's scale does not stretch the gap.
            // X and y also come from the previous clone plus padding, replacing the template's
            // own.
            clone.xform().setPosition(prev.xform().position() + eng::Vec3{0, 0, depth} + padding);
        }
        clones.push_back(&clone);
    }
    return clones;
}

}  // namespace NORVAK::Common::Utilities
