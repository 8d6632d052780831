#pragma once
#include <cstddef>

namespace Trophies {
enum class Trophy {
    diamond,
    goldbar,
    goldChainClock,
    goldChainDollar,
    goldSkull,
    headphones,
    lpBlack,
    tapeBlack
};
inline constexpr std::size_t kTrophyCount = 8;
}  // namespace Trophies
