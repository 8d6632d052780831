#pragma once
#include <cstddef>

namespace CollectManager {
// Number of permanent collect sets; sizes the profile's collected-count array.
inline constexpr std::size_t kCollectListSize = 6;
// Whether the current collect set still takes a pickup today (stand-in state until the manager lands).
inline bool canPickupCollect = false;
inline bool CanPickupCollect() {
    return canPickupCollect;
}
}  // namespace CollectManager
