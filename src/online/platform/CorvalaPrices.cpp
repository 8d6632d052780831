// The facade's store prices (Google Play), the redeem-code page and the small store services.
#include <algorithm>
#include <climits>
#include <exception>
#include <string>

#include "data/settings/IBaseDataObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaBridge.h"
#include "online/platform/CorvalaPayTexts.h"
#include "shop/iap/InAppData.h"
#include "shop/vip/MonthCardManager.h"
#include "shop/vip/VIPManager.h"

using corvala_detail::activity;
using corvala_detail::debugInfo;

namespace {

// The price targets of one product: its catalogue rows, the gold card and the month card.
void applyPrice(const CorvalaPayTexts::StorePrice& p) {
    // A product missing from a catalogue map is skipped there; find() is used because operator[]
    // would insert an empty row for it. The four targets are tested independently, so one answer
    // can fill several of them.
    if (auto it = InAppData::inAppData.find(p.productId); it != InAppData::inAppData.end()) {
        it->second.nPrice = p.price;
        it->second.price = p.priceText;
    }
    if (auto it = InAppData::inPurchaseData.find(p.productId); it != InAppData::inPurchaseData.end()) {
        it->second.price = p.price;
        it->second.currencyPrice = p.priceText;
    }
    if (p.productId == InAppData::vipGold) VIPManager::Instance().Gold().currencyPrice = p.priceText;
    if (p.productId == InAppData::inAppTier17_1)
        MonthCardManager::Instance().setCurrencyPrice(p.priceText, p.whole);
}

}  // namespace

std::string Corvala::GooglePriceRequest() {
    std::string request;
    for (std::string_view id : InAppData::GoogleInAppTiers) {
        // The separator goes in only once there is text before it, so ids a and b give "a|b" and
        // an empty tier list gives an empty text.
        if (!request.empty()) request += '|';
        request += InAppData::GoogleStoreId(id);
    }
    return request;
}

void Corvala::GetGooglePrice() {
    // The query goes out only while HasGetGooglePrice() is still false. A bridge call that throws
    // is logged and leaves the caller running.
    if (!IsEnabled() || !Version_GOOGLE() || HasGetGooglePrice()) return;
    try {
        activity().call("GetGooglePrice", GooglePriceRequest());
    } catch (const std::exception& e) {
        eng::Log::error(std::string("GetGooglePrice error msg = ") + e.what());
    }
}

void Corvala::UpdateGooglePrice(const std::string& newProducts) {
    if (newProducts.empty()) return;
    eng::Log::error("UpdateGooglePrice = " + newProducts);
    // From here on purchases no longer wait for prices, whatever the rest of the answer holds.
    m_getGooglePrice = true;
    const auto prices = CorvalaPayTexts::ReadPriceList(newProducts);
    // An unreadable list ends here: no price changes and OnGoogleGetPriceSuccess stays silent,
    // though the flag above is already set.
    if (!prices) return;
    for (const CorvalaPayTexts::StorePrice& p : *prices) {
        eng::Log::error("UpdateGooglePrice " + p.productId + " price = " + DataText::FormatFloat(p.price));
        applyPrice(p);
    }
    // Raised after the loop, so a handler that redraws prices finds every listed product already
    // updated.
    OnGoogleGetPriceSuccess.invoke();
}

void Corvala::showRedeemView() {
    if (!IsEnabled()) return;
    try {
        activity().call("showRedeemView");
    } catch (const std::exception& e) {
        debugInfo(e.what());
    }
}

void Corvala::getRedeemResult(const std::string& product) {
    debugInfo("getRedeemResult:" + product);
    if (!IsEnabled()) return;
    try {
        activity().call("getRedeemResult", product);
    } catch (const std::exception& e) {
        // A failed bridge call ends in the log; the caller gets no sign of it.
        debugInfo(e.what());
    }
}

void Corvala::AddProducts(const std::string& featureId, int32_t num, bool isAppend) {
    // Without isAppend the stored count is replaced by num. The sum is made in 64 bits and then
    // clamped: INT_MAX stored plus 1 stays INT_MAX instead of overflowing.
    const long long sum = static_cast<long long>(isAppend ? eng::Prefs::getInt(featureId, 0) : 0) + num;
    eng::Prefs::setInt(featureId, static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX)));
}

void Corvala::ShowPrint3d(const std::string& playerId, const std::string& playerselection,
                          const std::string& name, const std::string& score) {
    if (IsEnabled()) return;
    debugInfo(playerId + "," + playerselection + "," + name + "," + score);
}
