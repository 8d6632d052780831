/*
 * Searches a subtree by name pattern, attaches children at a clean local pose, and counts
 * descendants. Search and count recurse through the children, while the layer change is handed to
 * HTransformUtil.
 */
#include "framework/scene/TransformUtility.h"

#include "framework/scene/HTransformUtil.h"
#include "framework/scene/TransformExtensions.h"

namespace Tovrik::Common {

eng::Node* TransformUtility::FindChild(eng::Node& t, std::string_view pattern, MatchType matchType,
                                       bool ignoreCase) {
    if (StringUtility::Match(t.name(), pattern, matchType, ignoreCase)) return &t;
    // The first hit ends the search, so a match deep under an earlier sibling wins over a later
    // direct child.
    for (const auto& c : t.children())
        if (eng::Node* hit = FindChild(*c, pattern, matchType, ignoreCase)) return hit;
    return nullptr;
}

void TransformUtility::AddAndResetChild(eng::Node& t, eng::Node& child) {
    child.setParent(&t, true);
    // Must follow setParent, which recomputes the local pose to hold the world one; the child ends
    // at t's origin with unit local scale.
    Extensions::TransformExtensions::Reset(child.xform());
}

int TransformUtility::CountAllChildren(const eng::Node& parent) {
    int n = 0;
    // Each child counts as 1 plus its own descendants: two children, one of them with three
    // leaves, give 1 + 3 + 1 = 5. The parent itself is not counted.
    for (const auto& c : parent.children()) n += 1 + CountAllChildren(*c);
    return n;
}

void TransformUtility::SetLayerRecursively(eng::Node& t, int layer) {
    HTransformUtil::SetLayerRecursively(t, layer);
}

}  // namespace Tovrik::Common
