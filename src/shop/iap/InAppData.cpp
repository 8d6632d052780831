#include "shop/iap/InAppData.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "data/settings/OnlineSettings.h"
#include "online/platform/Corvala.h"
#include "shop/iap/InAppProducts.h"
#include "shop/offers/CustomizationDataManager.h"
#include "ui/framework/Strings.h"

namespace {

constexpr std::string_view kPrefix = "com.tovrik.velmorglidders.";
constexpr std::string_view kPrefixE = "com.tovrek.velmorglidders.";

// The catalogue's gift-pack ids, in order; an id that begins with one of them is a gift package.
constexpr std::array<std::pair<std::string_view, std::string_view>, 34> kGiftPackTiers{{
    {kPrefixE, "SuperGift"},
    {kPrefixE, "customizationGift15"},
    {kPrefixE, "customizationGift0.1"},
    {kPrefixE, "customizationGift02"},
    {kPrefixE, "customizationGift30"},
    {kPrefixE, "customizationGift0.01"},
    {kPrefixE, "customizationGift49"},
    {kPrefixE, "customizationGift99"},
    {kPrefixE, "customizationGift199"},
    {kPrefixE, "customizationGift299"},
    {kPrefix, "customizationGift10_1"},
    {kPrefix, "thirdPayOneGift"},
    {kPrefix, "customizationGift20"},
    {kPrefix, "customizationGiftSuper20"},
    {kPrefix, "customizationGiftAllCharacterAndBoard25"},
    {kPrefix, "customizationGiftSepcialHoverboard20"},
    {kPrefix, "customizationGiftChineseEdition20"},
    {kPrefix, "customizationGift_ThridPay_ZeroPoint_1"},
    {kPrefix, "customizationGift_ThridPay_1"},
    {kPrefix, "customizationGift_ThridPay_30"},
    {kPrefix, "customizationGiftSuper25"},
    {kPrefix, "customizationGift_1_New"},
    {kPrefix, "customizationGift_6_New"},
    {kPrefix, "customizationGift_18_New"},
    {kPrefix, "customizationGift_30_New"},
    {kPrefix, "customizationGift_12_New"},
    {kPrefix, "TenTimesScore"},
    {kPrefix, "customizationGift_ThirdPayment"},
    {kPrefix, "ultimateGift"},
    {kPrefix, "firstRecharge"},
    {kPrefix, "stageFirstRecharge"},
    {kPrefix, "customizationGift74"},
    {kPrefix, "customizationGift_ThirdPayment_30_16"},
    {kPrefix, "customizationGift_ThirdPayment_18_17"},
}};

void setDescription(std::string_view id, const std::string& text) {
    const auto it = InAppData::inPurchaseData.find(std::string(id));
    if (it != InAppData::inPurchaseData.end()) it->second.desc = text;
}

}  // namespace

std::string InAppProducts::reviveRelay() {
    return std::string(OnlineSettings::instance().isChangeInAppData() ? reviveRelayChanged
                                                                      : reviveRelayDefault);
}

std::string InAppData::inAppDoubleCoins() {
    return std::string(OnlineSettings::instance().isChangeInAppData() ? inAppDoubleCoinsChanged
                                                                      : inAppDoubleCoinsDefault);
}

std::string InAppData::GoogleStoreId(std::string_view catalogueId) {
    std::string out(catalogueId);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string InAppData::CheckGoogleInAppTier(const std::string& id) {
    for (std::string_view tier : GoogleInAppTiers)
        if (GoogleStoreId(tier) == id) return std::string(tier);
    return id;
}

bool InAppData::IsThirdPayTypeTier(std::string_view id) {
    return std::find(ThirdPayTypeTier.begin(), ThirdPayTypeTier.end(), id) != ThirdPayTypeTier.end();
}

bool InAppData::IsGiftPackInAppId(std::string_view id) {
    if (CustomizationDataManager::GetDataByProductId(id)) return true;
    if (id.empty()) return false;
    return std::any_of(kGiftPackTiers.begin(), kGiftPackTiers.end(), [id](const auto& tier) {
        return id.size() >= tier.first.size() + tier.second.size() &&
               id.substr(0, tier.first.size()) == tier.first &&
               id.substr(tier.first.size(), tier.second.size()) == tier.second;
    });
}

void InAppData::ChangePurchaseData() {
    const bool carrier = Corvala::Version_CM();
    setDescription(firstGift, Strings::Get(carrier ? "NEW_GIFT_1_IN_SHOP" : "INAPP_DATA_BUNDLE_TIER_ONE"));
    setDescription(bundleTier8, Strings::Get(carrier ? "NEW_GIFT_2_IN_SHOP" : "INAPP_DATA_BUNDLE_TIER_TWO"));
    setDescription(bundleTier15, Strings::Get("NEW_GIFT_3_IN_SHOP"));
}
