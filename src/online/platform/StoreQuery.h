#pragma once
// The start's question to the store about a payment an earlier run left waiting: the process may have
// ended after the store took the money and before its answer came. The store answers through the
// platform receiver's purchase callbacks, as it answers a purchase ("...WithOrder" when it knows the
// order's id). On the phone the platform's store is asked; on the desktop the store stand-in that
// answers such questions (the window's store simulator), when one is set. Main thread only.
#include <string>

namespace StoreQuery {

// A desktop store that can tell how an earlier payment ended.
class Answerer {
  public:
    virtual ~Answerer() = default;
    // False: this store cannot tell (nothing will come).
    virtual bool Query(const std::string& productId, const std::string& storeOrderId) = 0;
};
// Off the phone the questions go to this store (null: none is asked). The store must outlive its
// setting; its owner clears it.
void UseAnswerer(Answerer* answerer);

// Asks how the payment of the product ended: by the store's order id when it gave one, else the
// product's last payment. False when nothing could be asked (off the phone without an answerer, a
// platform failure).
bool Ask(const std::string& productId, const std::string& storeOrderId);

}  // namespace StoreQuery
