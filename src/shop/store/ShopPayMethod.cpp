/*
 * Asks the upgrades screen which pay tab is chosen, records that method's code in the shared
 * Globals::ThirddPayType and hands the order to InAppManager.
 */
#include "shop/store/ShopPayMethod.h"

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "shop/iap/InAppManager.h"
#include "shop/store/UpgradeScreen.h"

PurchaseOrder ShopPayMethod::Buy(const std::string& screenName, const std::string& productId,
                                 const std::string& title, float price, const std::string& origin) {
    const int payType = UpgradeScreen::PayTypeOf(screenName);
    // At 0 or below ThirddPayType stays as it was; type 3 sets it, then still buys with title and
    // price.
    if (payType > 0) {
        const OnlineSettings& s = OnlineSettings::instance();
        Globals::ThirddPayType = payType == 1   ? s.WEIXINPAY
                                 : payType == 2 ? s.ALIPAY
                                 : payType == 4 ? s.VIVOPAY
                                                : s.MESSAGEPAY;
        if (payType != 3) return InAppManager::Instance().BuyInApp(productId, "", 0, false, nullptr, origin);
    }
    return InAppManager::Instance().BuyInApp(productId, title, price, false, nullptr, origin);
}
