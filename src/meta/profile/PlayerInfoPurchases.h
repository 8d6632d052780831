#pragma once
// What the store and the payment channels remember across restarts: delivered orders (never paid out
// twice), the unfinished order, first-time flags and the shop bonus already used per activity.
#include <map>
#include <string>

#include "framework/text/DateTime.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/ProfileEvent.h"

class PlayerInfoPurchases {
    using Key = ProfileKey;

  public:
    explicit PlayerInfoPurchases(PlayerInfo& p) : p_(p) {}

    // ---- payment channels ----
    const std::string& lastPayType() const { return p_.Get<Key::LastPayType>(); }
    void lastPayType(const std::string& v) { p_.Set<Key::LastPayType>(v); }
    int thirdLastPayType() const { return p_.Get<Key::thirdLastPayType>(); }
    void thirdLastPayType(int v) { p_.Set<Key::thirdLastPayType>(v); }
    int inAppPurchaseCount() const { return p_.Get<Key::InAppPurchaseCount>(); }
    int inAppPurchaseRMB() const { return p_.Get<Key::InAppPurchaseRMB>(); }
    void inAppPurchaseRMB(int v) { p_.SetAlways(p_.Ref<Key::InAppPurchaseRMB>(), v); }
    int TotalPay() const { return p_.Get<Key::TotalPay>(); }
    bool HasBuySixKeys() const { return p_.Get<Key::HasBuySixKeys>(); }
    const std::string& UnfinishOrder() const { return p_.Get<Key::UnfinishOrder>(); }
    int theUniquePayCode() const { return p_.Get<Key::TheUniquePayCode>(); }
    void theUniquePayCode(int v) { p_.Set<Key::TheUniquePayCode>(v); }
    int cancelPayTime() const { return p_.Get<Key::CancelPayTime>(); }
    void cancelPayTime(int v) { p_.Set<Key::CancelPayTime>(v); }
    int cancelThirdPayTime() const { return p_.Get<Key::CancelThirdPayTime>(); }
    void cancelThirdPayTime(int v) { p_.Set<Key::CancelThirdPayTime>(v); }
    int ThirdPayConfigId() const { return p_.Get<Key::ThirdPayConfigId>(); }
    void ThirdPayConfigId(int v) { p_.Set<Key::ThirdPayConfigId>(v); }
    bool HasPayBuyThirdPayment() const { return p_.Get<Key::HasPayBuyThirdPayment>(); }
    void HasPayBuyThirdPayment(bool v) { p_.Set<Key::HasPayBuyThirdPayment>(v); }
    bool IsFirstPayBuyThirdPayment() const { return p_.Get<Key::IsFirstPayBuyThirdPayment>(); }
    void IsFirstPayBuyThirdPayment(bool v) { p_.Set<Key::IsFirstPayBuyThirdPayment>(v); }
    bool IsFirstQuickBuyThirdPayment() const { return p_.Get<Key::IsFirstQuickBuyThirdPayment>(); }
    void IsFirstQuickBuyThirdPayment(bool v) { p_.Set<Key::IsFirstQuickBuyThirdPayment>(v); }

    // ---- first-recharge offers ----
    bool HasBuyFirstRecharge() const { return p_.Get<Key::HasBuyFirstRecharge>(); }
    bool HasBuyStageFirstRecharge() const { return p_.Get<Key::HasBuyStageFirstRecharge>(); }
    int StageFirstRechargeID() const { return p_.Get<Key::StageFirstRechargeID>(); }

    // Delivered orders: order id to product id.
    const nlohmann::ordered_map<std::string, std::string>& inappHistory() const { return p_._inappHistory; }
    // The saved text form is built by the save; nothing to print here.
    void PrintAllInappHistory() const {}
    // Per product tier, the shop bonus activity in which its bonus was used. Replacing the table (the
    // cloud restore) marks the profile dirty: a lost table would offer each used bonus again.
    const std::map<std::string, int>& shopDiscount() const { return p_._shopDiscount; }
    void shopDiscount(const std::map<std::string, int>& v) { p_.SetPlain(p_._shopDiscount, v); }

    // ---- memory only: start from their defaults on every start ----
    bool hasPurchaseCoin() const { return hasPurchaseCoin_; }
    void hasPurchaseCoin(bool v) { p_.SetPlain(hasPurchaseCoin_, v); }
    // Nothing fills or reads it.
    const std::map<std::string, Tovrik::DateTime>& rechargeLatestDate() const { return rechargeLatestDate_; }
    void rechargeLatestDate(const std::map<std::string, Tovrik::DateTime>& v) {
        PlayerInfo::SetQuiet(rechargeLatestDate_, v);
    }

    ProfileEvent<> OnRechargeDataChange;

    bool AddTransactionToHistory(const std::string& orderId, const std::string& itemId);
    bool RemoveTransactionFromHistory(const std::string& orderId);
    bool IsTransactionInHistory(const std::string& orderId) const;
    bool HasTransactionHistoryItemId(const std::string& itemId) const;
    bool HasBought() const;
    Tovrik::DateTime LastBuySuccessDate() const;
    void LastBuySuccessDate(Tovrik::DateTime t);
    bool LastDateClearCancelThirdPayTime() const;
    void LastDateClearCancelThirdPayTime(bool v);
    void updateRechargeData(const std::string& productId);

    void UnfinishOrder(const std::string& v);  // saves at once on a change
    void HasBuySixKeys(bool v);                // saves on every write
    void HasBuyFirstRecharge(bool v);
    void HasBuyStageFirstRecharge(bool v);
    void StageFirstRechargeID(int v);
    void inAppPurchaseCount(int v);
    void TotalPay(int v);

  private:
    PlayerInfo& p_;
    bool hasPurchaseCoin_ = false;
    std::map<std::string, Tovrik::DateTime> rechargeLatestDate_;
};
