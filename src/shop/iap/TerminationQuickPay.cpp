/*
 * A tap asks the platform to end the quick-pay agreement, and the customer flag in QuickPayManager
 * is cleared by the success event, not by the tap itself.
 */
#include "shop/iap/TerminationQuickPay.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "shop/iap/QuickPayManager.h"

void TerminationQuickPay::start() {
    node().activate(false);
}

void TerminationQuickPay::OnClick() {
    // one subscription however often it is tapped
    CorvalaSDKController::GetUnsignQuickSuccessEvent.unsubscribe(std::exchange(successId_, 0));
    // Subscribing before the request means an answer that comes at once is not missed.
    successId_ = CorvalaSDKController::GetUnsignQuickSuccessEvent.subscribe(
        [this](const std::string& reply) { unsignQuickSuccess(reply); });
    Corvala::GotoUnsignQuickPayAgreement();
    eng::Log::error("--------unsignQuickpay-------------");
}

void TerminationQuickPay::unsignQuickSuccess(const std::string&) {
    CorvalaSDKController::GetUnsignQuickSuccessEvent.unsubscribe(std::exchange(successId_, 0));
    QuickPayManager::instance().isQuickCustomer = false;
}

void TerminationQuickPay::onDestroy() {
    // The handler captures this, so the subscription must not outlive the object; the exchange
    // leaves 0 behind, so one id is not given up twice.
    CorvalaSDKController::GetUnsignQuickSuccessEvent.unsubscribe(std::exchange(successId_, 0));
}

void TerminationQuickPay::registerType() {
    eng::TypeRegistry::add<TerminationQuickPay>("TerminationQuickPay", {});
}
