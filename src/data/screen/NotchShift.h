#pragma once
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Xform.h"

// Adds dy to the local y of every item still alive.
inline void shiftLocalY(const std::vector<eng::Ref<eng::Node>>& items, float dy) {
    for (const auto& item : items)
        if (eng::Node* n = item.get()) {
            eng::Vec3 p = n->xform().localPosition();
            p.y += dy;
            n->xform().setLocalPosition(p);
        }
}
