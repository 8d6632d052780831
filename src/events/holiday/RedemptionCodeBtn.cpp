/*
 * Sets the mark on the shared object, not on the pressed button, before opening the redeem view.
 */
#include "events/holiday/RedemptionCodeBtn.h"

#include "engine/core/TypeRegistry.h"
#include "shop/iap/InAppManager.h"

void RedemptionCodeBtn::Click() {
    Instance().useRedemptionCode = true;
    InAppManager::Instance().ShowRedeemView();
}

void RedemptionCodeBtn::registerType() {
    eng::TypeRegistry::add<RedemptionCodeBtn>("RedemptionCodeBtn", {});
}
