#pragma once
// How the shop's money rows start a purchase: when the named upgrades screen is loaded and shown with a
// pay type chosen on its tabs, the payment goes to that method (WeChat 1, Alipay 2, VIVO 4, the
// operator's message pay otherwise) and, except for the message pay, starts without a title or price of
// its own; otherwise the purchase starts with the row's title and price.
#include <string>

#include "shop/iap/PurchaseLedger.h"

namespace ShopPayMethod {
// Answers the order as the purchase manager answered it.
PurchaseOrder Buy(const std::string& screenName, const std::string& productId, const std::string& title,
                  float price, const std::string& origin);
}  // namespace ShopPayMethod
