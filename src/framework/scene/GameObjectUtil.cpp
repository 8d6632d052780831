/*
 * Clones, resets, destroys and orders scene objects. The clone helpers funnel into one Instantiate
 * that accepts null and places the copy at the scene's top level, and the sort works down the tree
 * one sibling group at a time.
 */
#include "framework/scene/GameObjectUtil.h"

#include "engine/core/World.h"
#include "framework/scene/Utils.h"

namespace NORVAK::Common::Utilities {

eng::Node* GameObjectUtil::Instantiate(const eng::Node* go) {
    return go ? &go->world().clone(*go, nullptr, true) : nullptr;
}

eng::Xform* GameObjectUtil::InstantiateTransform(const eng::Node* go) {
    eng::Node* n = Instantiate(go);
    return n ? &n->xform() : nullptr;
}

eng::Xform& GameObjectUtil::InstantiateTransform(const eng::Xform& t) {
    // The address of a reference is never null, so Instantiate takes its cloning path and the
    // result is dereferenced without a check.
    return Instantiate(&t.node())->xform();
}

void GameObjectUtil::ResetLocal(eng::Xform& t) {
    ResetLocalPosition(t);
    ResetLocalRotation(t);
    ResetLocalScale(t);
}

void GameObjectUtil::UnparentAndDestroy(eng::Node& go) {
    go.setParent(nullptr, true);
    go.world().destroy(go);
}

int GameObjectUtil::ComparePositionZ(eng::Vec3 lhs, eng::Vec3 rhs) {
    if (lhs.z < rhs.z) return -1;
    if (lhs.z > rhs.z) return 1;
    return 0;
}

void GameObjectUtil::SortTransformChildren(
    eng::Node& parent, const std::function<int(const eng::Node&, const eng::Node&)>& comparison) {
    std::vector<eng::Node*> kids;
    // The sort runs on a separate list of pointers, because setSiblingIndex can reorder the child
    // list itself.
    for (const auto& c : parent.children()) kids.push_back(c.get());
    // A merge sort: a comparison that is not a strict order (NaN positions compare equal to
    // everything) must give some order, never read past the array as an introsort may.
    std::stable_sort(kids.begin(), kids.end(),
                     [&](const eng::Node* a, const eng::Node* b) { return comparison(*a, *b) < 0; });
    // Ascending order matters: once index i is filled, later steps take children from behind it,
    // so the places already given stay settled.
    for (std::size_t i = 0; i < kids.size(); ++i) kids[i]->setSiblingIndex(static_cast<int>(i));
    for (eng::Node* k : kids) SortTransformChildren(*k, comparison);
}

std::string GameObjectUtil::GetLongName(const eng::Node& go) {
    return Utils::GetLongName(&go);
}

}  // namespace NORVAK::Common::Utilities
