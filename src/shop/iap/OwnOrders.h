#pragma once
// The orders one buy button started and still waits for, and its one answer: the delivery of any of
// them. A failed order is let go. An order that only timed out is kept: the store's late answer for it
// still pays it, and the button hears that delivery as it would a prompt one. The first delivery ends
// the wait for all of them (a later one is the ledger's alone).
//
// Owned by the button (a member); destroying it or Clear() ends the wait without a call. Main thread
// only.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "shop/iap/PurchaseLedger.h"

class OwnOrders {
  public:
    using Handler = std::function<void(const PurchaseOrder&)>;

    // Waits for the order BuyInApp answered too (an order already failed is not kept); `onDelivered`
    // replaces the handler given before.
    void Add(const std::string& orderId, Handler onDelivered);
    void Clear();
    bool Waiting() const { return !ids_.empty(); }
    // The newest order waited for ("" when none).
    const std::string& Newest() const;

  private:
    bool Has(const std::string& id) const;
    // Subscribed exactly while ids_ holds an order.
    std::vector<std::string> ids_;
    Handler handler_;
    eng::ScopedConnection delivered_, failed_;
};
