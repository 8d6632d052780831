#pragma once
// Child search by name pattern, add-and-reset a child, descendant count, recursive layers and the
// component search in ancestors.
#include <string_view>

#include "engine/core/Node.h"
#include "framework/text/StringUtility.h"

namespace Tovrik::Common {

class TransformUtility {
  public:
    using MatchType = StringUtility::MatchType;

    // Depth-first pre-order over t and its descendants (t itself first); null when none matches.
    static eng::Node* FindChild(eng::Node& t, std::string_view pattern, MatchType matchType = MatchType::Is,
                                bool ignoreCase = true);
    // Reparents keeping the world pose, then resets the local pose.
    static void AddAndResetChild(eng::Node& t, eng::Node& child);
    static int CountAllChildren(const eng::Node& parent);
    static void SetLayerRecursively(eng::Node& t, int layer);
    // Parent, grandparent, ...; child itself is not searched.
    template <typename T>
    static T* GetComponentInParents(const eng::Node& child) {
        for (const eng::Node* n = child.parent(); n; n = n->parent())
            if (T* c = n->get<T>()) return c;
        return nullptr;
    }
};

}  // namespace Tovrik::Common
