/*
 * Keeps purchase records in the shared profile p_ and marks it dirty or saves it as they change.
 * Orders are held by order id and can also be searched by product id, while dates are kept as text
 * and parsed on reading. updateRechargeData ties a bought product's tier to the running shop
 * activity and raises OnRechargeDataChange when the table changes.
 */
#include "meta/profile/PlayerInfoPurchases.h"

#include "meta/profile/PlayerInfo.h"
#include "meta/profile/ProfileDays.h"
#include "shop/iap/InAppData.h"
#include "shop/store/ShopDiscountManager.h"

using Key = ProfileKey;

// emplace is both the duplicate test and the write: a second call with a known order id returns
// false, keeps the first item id and does not mark the profile.
bool PlayerInfoPurchases::AddTransactionToHistory(const std::string& orderId, const std::string& itemId) {
    if (!p_._inappHistory.emplace(orderId, std::string(itemId)).second) return false;
    p_.SetDirty();
    return true;
}

bool PlayerInfoPurchases::RemoveTransactionFromHistory(const std::string& orderId) {
    if (p_._inappHistory.erase(orderId) == 0) return false;
    p_.SetDirty();
    return true;
}

bool PlayerInfoPurchases::IsTransactionInHistory(const std::string& orderId) const {
    return p_._inappHistory.count(orderId) != 0;
}

bool PlayerInfoPurchases::HasTransactionHistoryItemId(const std::string& itemId) const {
    for (const auto& [order, item] : p_._inappHistory)
        if (item == itemId) return true;
    return false;
}

// Text that does not parse reads as MinValue, which HasBought takes as no purchase.
Tovrik::DateTime PlayerInfoPurchases::LastBuySuccessDate() const {
    return ProfileClock::ParseDateTime(p_.Get<Key::LastBuySuccessDate>())
        .value_or(Tovrik::DateTime::MinValue());
}
void PlayerInfoPurchases::LastBuySuccessDate(Tovrik::DateTime t) {
    p_.SetAlways(p_.Ref<Key::LastBuySuccessDate>(), ProfileClock::ShortDate(t));
}
bool PlayerInfoPurchases::HasBought() const {
    return LastBuySuccessDate() > Tovrik::DateTime::MinValue();
}

bool PlayerInfoPurchases::LastDateClearCancelThirdPayTime() const {
    return ProfileDays::IsDueOnServerDate(p_.Get<Key::LastDateClearCancelThirdPayTime>());
}
// Not a mirror of the getter: true stamps the server's today, false writes nothing, and the getter
// tells whether the stamped date is due.
void PlayerInfoPurchases::LastDateClearCancelThirdPayTime(bool v) {
    if (!v) return;
    p_.Ref<Key::LastDateClearCancelThirdPayTime>() = ProfileDays::ServerTodayText();
    p_.SetDirty();
}

void PlayerInfoPurchases::updateRechargeData(const std::string& productId) {
    const auto& shop = ShopDiscountManager::instance();
    if (shop.ActivityId() == 0) return;
    auto product = InAppData::inAppData.find(productId);
    if (product == InAppData::inAppData.end()) return;
    const auto& tier = product->second.inAppTierName;
    if (!shop.DiscountList().contains(tier)) return;
    auto it = p_._shopDiscount.find(tier);
    // With 7 stored for the tier and activity 8 running, the entry becomes 8 and listeners are
    // told; another purchase during activity 8 raises no event.
    if (it == p_._shopDiscount.end() || it->second != shop.ActivityId()) {
        p_._shopDiscount[tier] = shop.ActivityId();
        if (!OnRechargeDataChange.empty()) OnRechargeDataChange.invoke();
    }
    p_.SetDirty();
}

void PlayerInfoPurchases::UnfinishOrder(const std::string& v) {
    p_.SetSaving(p_.Ref<Key::UnfinishOrder>(), v, true);
}
// false as the last argument saves on every write, where true saves only on a change.
void PlayerInfoPurchases::HasBuySixKeys(bool v) {
    p_.SetSaving(p_.Ref<Key::HasBuySixKeys>(), v, false);
}
void PlayerInfoPurchases::HasBuyFirstRecharge(bool v) {
    p_.SetSaving(p_.Ref<Key::HasBuyFirstRecharge>(), v, true);
}
void PlayerInfoPurchases::HasBuyStageFirstRecharge(bool v) {
    p_.SetSaving(p_.Ref<Key::HasBuyStageFirstRecharge>(), v, true);
}
void PlayerInfoPurchases::StageFirstRechargeID(int v) {
    p_.SetSaving(p_.Ref<Key::StageFirstRechargeID>(), v, true);
}
void PlayerInfoPurchases::inAppPurchaseCount(int v) {
    p_.SetAlways(p_.Ref<Key::InAppPurchaseCount>(), v);
}
void PlayerInfoPurchases::TotalPay(int v) {
    p_.SetAlways(p_.Ref<Key::TotalPay>(), v);
}
