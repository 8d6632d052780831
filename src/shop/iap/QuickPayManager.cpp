/*
 * Keeps at most one listener on the SDK's quick-pay answer and holds the details of an interrupted
 * purchase until its follow-up action has run.
 */
#include "shop/iap/QuickPayManager.h"

#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"

QuickPayManager& QuickPayManager::instance() {
    static QuickPayManager m;
    return m;
}

void QuickPayManager::CheckIsQuickCustomer() {
    auto& success = CorvalaSDKController::GetIsQuickPayCustomerSuccessEvent;
    // Dropping the previous listener first keeps repeated checks from piling up. The new one is
    // subscribed before the SDK is asked, so even an immediate answer is heard.
    success.unsubscribe(std::exchange(checkId_, 0));
    checkId_ =
        success.subscribe([](const std::string& reply) { instance().QuickPayCustomerCheckSuccess(reply); });
    Corvala::IsQuickPayCustomer();
}

void QuickPayManager::QuickPayCustomerCheckSuccess(const std::string&) {
    CorvalaSDKController::GetIsQuickPayCustomerSuccessEvent.unsubscribe(std::exchange(checkId_, 0));
    isQuickCustomer = true;
}

void QuickPayManager::doActionAfterRegister() {
    if (buyPackageEventHandle.empty()) return;
    buyPackageEventHandle.invoke();
    // Reset comes after the action, so the action can still read the screen, popup and product.
    resetQuickInfos();
}

void QuickPayManager::resetQuickInfos() {
    ScreenName.clear();
    PopupName.clear();
    ProductId.clear();
    buyPackageEventHandle.clear();
}

void QuickPayManager::ResetForTests() {
    QuickPayManager& m = instance();
    CorvalaSDKController::GetIsQuickPayCustomerSuccessEvent.unsubscribe(std::exchange(m.checkId_, 0));
    m.resetQuickInfos();
    m.isQuickCustomer = false;
}
