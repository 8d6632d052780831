#pragma once
// Purchases of goods the player lacks: the keys a revive needs, bought through the store, and
// consumables bought with coins at once.
#include <functional>

#include "meta/progression/PowerupType.h"
#include "shop/iap/PurchaseLedger.h"

class PurchaseHandler {
  public:
    static PurchaseHandler& Instance() {
        static PurchaseHandler h;
        return h;
    }
    // Opens the store purchase of the keys missing for a revive of this cost; answers its order (an
    // order already delivered when no key is missing).
    PurchaseOrder PurchaseKeysToSaveMe(int amountToSaveMe);
    // Buys `amount` of a consumable with coins, settled before it returns: the first price (ten of it
    // for hoverboards). Short of coins: the store purchase of the missing coins opens and onFailure
    // runs, but in family mode nothing opens and neither callback runs.
    // Buys one upgrade of the table with its row's currency at its tier-0 price, settled before it
    // returns. Short of the currency: the store purchase of the missing amount opens and onFailure runs,
    // but in family mode nothing opens and neither callback runs.
    void PurchaseUpgrade(PowerupType type, const std::function<void()>& onSuccess,
                         const std::function<void()>& onFailure);
    void PurchaseHoverboard(const std::function<void()>& onSuccess, const std::function<void()>& onFailure,
                            int amount, PowerupType type);
};
