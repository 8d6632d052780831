#pragma once
#include <functional>

#include "engine/core/Node.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace NORVAK::Components::Utilities {

using InstantiateDelegate = std::function<eng::Node*(const eng::Node& prefab, eng::Vec3 pos, eng::Quat rot)>;
using DestroyDelegate = std::function<void(eng::Node& instance)>;

// Process-wide creation and destruction hooks for pooled instances; empty unless installed.
struct InstanceHandler {
    inline static InstantiateDelegate InstantiateDelegates;
    inline static DestroyDelegate DestroyDelegates;
};

}  // namespace NORVAK::Components::Utilities
