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
    // The price text shown, and whether the store knows the product; set when the store's product
    // data arrives.
    std::string price;
    bool validInApp = false;
};

// What a purchase of a product charges and how the store describes it.
struct PurcharseProfile {
    float price = 0.0f;
    std::string desc;
};

namespace InAppData {
// The product catalogue: product id to its profile; filled at start-up (tests fill it by hand).
inline std::map<std::string, InAppProfile> inAppData;
// Product id to its purchase profile.
inline std::map<std::string, PurcharseProfile> inPurchaseData;

// The permanent double coins: the product of the current catalogue (the changed table while
// "isChangeInAppData" is on) and the discounted product of a shop sale.
inline constexpr std::string_view inAppDoubleCoinsDefault = "com.tovrik.velmorglidders.doublecoins25";
inline constexpr std::string_view inAppDoubleCoinsChanged = "com.tovrik.velmorglidders.doublecoins";
inline constexpr std::string_view inAppDoubleCoinsDiscount = "com.tovrik.velmorglidders.doublecoinsdiscount";
std::string inAppDoubleCoins();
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
