#include "shop/store/FirstPayOrderWatch.h"

#include <utility>

#include "shop/iap/InAppManager.h"

void FirstPayOrderWatch::Watch(const std::string& orderId, std::function<void()> onBought) {
    orderId_ = orderId;
    // The event holds a handler removed during its own call until the call ends, so a callback that
    // stops this wait is safe.
    bought_ = InAppManager::buyFirstPaySuccessfullyEventHandle.subscribeScoped(
        [this, onBought = std::move(onBought)](const PurchaseOrder& o) {
            if (o.id == orderId_ && onBought) onBought();
        });
    failed_ = InAppManager::OnPurchaseFailed.subscribeScoped([this](const PurchaseOrder& o) {
        if (o.id == orderId_) Stop();
    });
}

void FirstPayOrderWatch::Stop() {
    bought_.reset();
    failed_.reset();
}
