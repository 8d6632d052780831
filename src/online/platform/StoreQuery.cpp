/*
 * Sends the question about an unfinished payment to one of two stores: the platform activity when
 * Corvala is enabled, otherwise the answerer that was set. True means only that the question went
 * out, not that the payment succeeded.
 */
#include "online/platform/StoreQuery.h"

#include <exception>

#include "online/platform/Corvala.h"
#include "online/platform/CorvalaBridge.h"

namespace StoreQuery {

namespace {
Answerer* answerer_ = nullptr;
}  // namespace

void UseAnswerer(Answerer* answerer) {
    answerer_ = answerer;
}

bool Ask(const std::string& productId, const std::string& storeOrderId) {
    if (!Corvala::IsEnabled()) return answerer_ != nullptr && answerer_->Query(productId, storeOrderId);
    try {
        corvala_detail::activity().call("QueryPurchase", productId, storeOrderId);
        return true;
    } catch (const std::exception& e) {
        corvala_detail::debugInfo(std::string("QueryPurchase: ") + e.what());
        return false;
    }
}

}  // namespace StoreQuery
