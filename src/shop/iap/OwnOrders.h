#pragma once
// The orders one buy button started and still waits for, and its one answer: the delivery of any of
// them. A failed order is let go. An order that only timed out is kept: the store's late answer for it
// still pays it, and the button hears that delivery as it would a prompt one. The first delivery ends
// the wait for all of them (a later one is the ledger's alone).
//
// A buy whose store may answer inside the buy call itself begins the wait before the call (Begin): the
// order the call opens for the origin is waited for from its opening, by its own id, so that its answer
// is heard even before the call returns, and a late answer for an earlier order of the origin is not.
// Such a wait (one press, one order) also ends when its order times out.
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
    // Before a buy call: the next order opened for `origin` is waited for from its opening, with
    // `onDelivered` (which replaces the handler given before).
    void Begin(const std::string& origin, Handler onDelivered);
    // After the buy call Begin came before, with its answer: the order is waited for while it is
    // open; answered already inside the call (delivered or failed), the wait ends.
    void Add(const PurchaseOrder& answered);
    void Clear();
    // Takes over the orders `from` waits for (its time-out rule too), answering them with
    // `onDelivered`; `from` waits for nothing then.
    void TakeOver(OwnOrders& from, Handler onDelivered);
    bool Waiting() const { return !ids_.empty(); }
    // The newest order waited for ("" when none).
    const std::string& Newest() const;
    // The order is one waited for.
    bool Has(const std::string& id) const;

  private:
    void Keep(const std::string& orderId);
    // Subscribed exactly while ids_ holds an order.
    std::vector<std::string> ids_;
    Handler handler_;
    // the origin whose next opened order Begin waits for, while opening_ listens
    std::string beginOrigin_;
    // a timed-out order stays waited for (Add with a handler), or ends the wait (Begin)
    bool keepTimedOut_ = true;
    eng::ScopedConnection delivered_, failed_, opening_;
};
