#include "shop/store/PurchaseHandler.h"

#include "shop/iap/InAppManager.h"

void PurchaseHandler::PurchaseKeysToSaveMe(int amountToSaveMe) {
    InAppManager::Instance().SetupNativePopup(amountToSaveMe, "Keys popup", InAppManager::DataType::Keys);
}
