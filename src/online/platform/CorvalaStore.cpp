// The facade's store purchases and the competition score.
#include <exception>
#include <string>

#include "online/platform/Corvala.h"
#include "online/platform/CorvalaBridge.h"

using corvala_detail::activity;
using corvala_detail::debugError;

// Nothing is sent while IsEnabled() is false. A std::exception from the call ends in debugError,
// so the caller never learns that a score was lost.
void Corvala::sendCometitionScore(int32_t score, const std::string& text) {
    if (!IsEnabled()) return;
    try {
        activity().call("sendCometitionScore", score, text);
    } catch (const std::exception& e) {
        debugError(std::string("sendCometitionScore:") + e.what());
    }
}

bool Corvala::Purchase(const std::string& productId, float price) {
    if (!IsEnabled()) {
        if (storeStandIn_ == nullptr) return false;
        storeStandIn_->Purchase(productId, price);
        return true;
    }
    try {
        activity().call("purchase", productId, price);
        return true;
    } catch (const std::exception& e) {
        debugError(std::string("purchase:") + e.what());
        return false;
    }
}
