/*
 * Calls the registration function of one shop type or group after another. The gift's countdown
 * and the ten-times-score popup have no call here, because the registerType of their row adds them
 * with it.
 */
#include "shop/store/StoreTypes.h"

#include "shop/store/BuyButtonIngame.h"
#include "shop/store/BuyHoverboardButton.h"
#include "shop/store/PurchaseUpdater.h"
#include "shop/store/RechargePackagePopup.h"
#include "shop/store/StoreOfferPopups.h"
#include "shop/store/SuperGiftButton.h"
#include "shop/store/TenTimesScoreButton.h"
#include "shop/store/ThanksGiftButton.h"

void storetypes::registerTypes() {
    SuperGiftButton::registerType();
    RechargePackagePopup::registerType();
    ThanksGiftButton::registerType();
    TenTimesScoreButton::registerType();
    BuyAllButton::registerType();
    BuyHoverboardButton::registerType();
    PurchaseUpdater::registerType();
    storeoffers::registerTypes();
}
