#pragma once
// What the store and the payment channels remember across restarts: delivered orders (never paid out
// twice), the unfinished order, first-time flags and the shop bonus already used per activity.
#include <string>

#include "framework/text/DateTime.h"
#include "meta/profile/ProfileEvent.h"

class PlayerInfo;

class PlayerInfoPurchases {
  public:
    explicit PlayerInfoPurchases(PlayerInfo& p) : p_(p) {}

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
};
