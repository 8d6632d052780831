#pragma once
#include <cstddef>

namespace CollectManager {
// Number of permanent collect sets; sizes the profile's collected-count array.
inline constexpr std::size_t kCollectListSize = 6;
}  // namespace CollectManager
