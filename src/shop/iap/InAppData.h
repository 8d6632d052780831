#pragma once
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "framework/util/EnumNames.h"

namespace InAppData {
enum class BundleTier {
    None = 0,
    BundleTier1 = 1,
    BundleTier2 = 2,
    BundleTier3 = 3,
    BundleTier4 = 4,
    BundleTier5 = 5
};
}  // namespace InAppData

struct InAppProfile {
    std::string inAppTierName;  // key of the shop bonus tables
};

namespace InAppData {
// The product catalogue: product id to its profile; filled at start-up (tests fill it by hand).
inline std::map<std::string, InAppProfile> inAppData;
}  // namespace InAppData

template <>
struct Tovrik::Common::EnumNames<InAppData::BundleTier> {
    using E = InAppData::BundleTier;
    static constexpr std::array<std::pair<E, std::string_view>, 6> entries{{{E::None, "None"},
                                                                            {E::BundleTier1, "BundleTier1"},
                                                                            {E::BundleTier2, "BundleTier2"},
                                                                            {E::BundleTier3, "BundleTier3"},
                                                                            {E::BundleTier4, "BundleTier4"},
                                                                            {E::BundleTier5, "BundleTier5"}}};
};
