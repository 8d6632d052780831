#pragma once
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
    // The price in the shop's currency unit; the store's price list replaces it where it has one.
    float nPrice = 0.0f;
};

// What a purchase of a product charges and how the store describes it.
struct PurcharseProfile {
    float price = 0.0f;
    std::string desc;
    // The store's price text in the player's currency (empty until the store's price list came).
    std::string currencyPrice{};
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

// Products named by the platform bridge.
inline constexpr std::string_view inAppDoubleCoins_25 = inAppDoubleCoinsDefault;
inline constexpr std::string_view reviveRelay25 = "com.tovrek.velmorglidders.reviveRelay25";
inline constexpr std::string_view inAppTier17_1 = "com.tovrek.velmorglidders.monthcard";
inline constexpr std::string_view inAppTier21 = "com.tovrek.velmorglidders.buyAllButton";
inline constexpr std::string_view vipGold = "com.tovrik.velmorglidders.vip_gold";
inline constexpr std::string_view firstGift = "com.tovrek.velmorglidders.FirstGift";
inline constexpr std::string_view bundleTier8 = "com.tovrik.velmorglidders.bundletier8";
inline constexpr std::string_view bundleTier15 = "com.tovrik.velmorglidders.bundletier15";
// The six-keys offer's product; the direct payment channel's billing reply may name another.
inline std::string SixKeys = "com.tovrik.velmorglidders.keystier42";

// The products whose prices the Google Play store is asked for, in the order of the request.
inline constexpr std::array<std::string_view, 15> GoogleInAppTiers{"com.tovrik.velmorglidders.keystier42",
                                                                   "com.tovrik.velmorglidders.keystier3",
                                                                   "com.tovrik.velmorglidders.keystier5",
                                                                   "com.tovrik.velmorglidders.keystier48",
                                                                   "com.tovrik.velmorglidders.coinstier45",
                                                                   "com.tovrik.velmorglidders.coinstier3",
                                                                   "com.tovrik.velmorglidders.coinstier5",
                                                                   "com.tovrik.velmorglidders.coinstier49",
                                                                   firstGift,
                                                                   bundleTier8,
                                                                   bundleTier15,
                                                                   inAppDoubleCoins_25,
                                                                   vipGold,
                                                                   inAppTier17_1,
                                                                   reviveRelay25};
// The store knows the products by their ids in lower case.
std::string GoogleStoreId(std::string_view catalogueId);
// The catalogue's form of an id the store reported (the first entry of GoogleInAppTiers whose
// lower-case form equals it), else the id unchanged.
std::string CheckGoogleInAppTier(const std::string& id);

// Products that are always paid directly (the zeve-coin packs).
inline const std::array<std::string, 4> ThirdPayTypeTier{
    "com.tovrik.velmorglidders.zeveCoin6", "com.tovrik.velmorglidders.zeveCoin18",
    "com.tovrik.velmorglidders.zeveCoin30", "com.tovrik.velmorglidders.zeveCoin128"};
bool IsThirdPayTypeTier(std::string_view id);
// The WeChat month card's products; the first is the one the platform is asked about. None in this
// build.
inline std::vector<std::string> WechatMonthCard;
// A gift-package product: one of the server's gift packages, or an id that begins with one of the
// catalogue's gift-pack ids. False for an empty id.
bool IsGiftPackInAppId(std::string_view id);
// Rewrites the shop descriptions of the three bundles for the current channel (run once the channel
// is known).
void ChangePurchaseData();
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
