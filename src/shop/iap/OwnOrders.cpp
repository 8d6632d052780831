#include "shop/iap/OwnOrders.h"

#include <algorithm>
#include <utility>

#include "shop/iap/InAppManager.h"

void OwnOrders::Add(const std::string& orderId, Handler onDelivered) {
    if (orderId.empty()) return;
    handler_ = std::move(onDelivered);
    keepTimedOut_ = true;
    Keep(orderId);
}

void OwnOrders::Begin(const std::string& origin, Handler onDelivered) {
    handler_ = std::move(onDelivered);
    keepTimedOut_ = false;
    beginOrigin_ = origin;
    opening_ = InAppManager::OnOrderOpened.subscribeScoped([this](const PurchaseOrder& o) {
        if (o.origin != beginOrigin_ || o.id.empty()) return;
        opening_.reset();
        Keep(o.id);
    });
}

void OwnOrders::Add(const PurchaseOrder& answered) {
    opening_.reset();
    if (answered.open() && !answered.id.empty()) return Keep(answered.id);
    // answered inside the call: its delivery or failure was heard already, or it never opened
    if (const auto it = std::find(ids_.begin(), ids_.end(), answered.id); it != ids_.end()) ids_.erase(it);
    if (ids_.empty()) Clear();
}

void OwnOrders::Keep(const std::string& orderId) {
    // listening while any order is kept
    const bool listening = !ids_.empty();
    if (!Has(orderId)) ids_.push_back(orderId);
    if (listening) return;
    delivered_ = InAppManager::OnPurchaseDelivered.subscribeScoped([this](const PurchaseOrder& o) {
        if (!Has(o.id)) return;
        // The handler may destroy the button: nothing of this object is touched after it runs.
        Handler handler = std::move(handler_);
        const PurchaseOrder copy = o;
        Clear();
        if (handler) handler(copy);
    });
    failed_ = InAppManager::OnPurchaseFailed.subscribeScoped([this](const PurchaseOrder& o) {
        // a timed-out order may still be paid by the store's late answer naming it
        if ((keepTimedOut_ && o.state == PurchaseOrder::State::TimedOut) || !Has(o.id)) return;
        ids_.erase(std::find(ids_.begin(), ids_.end(), o.id));
        if (ids_.empty()) Clear();
    });
}

void OwnOrders::Clear() {
    ids_.clear();
    handler_ = nullptr;
    delivered_.reset();
    failed_.reset();
    opening_.reset();
}

void OwnOrders::TakeOver(OwnOrders& from, Handler onDelivered) {
    std::vector<std::string> ids = std::move(from.ids_);
    const bool keepTimedOut = from.keepTimedOut_;
    from.Clear();
    if (ids.empty()) return;
    handler_ = std::move(onDelivered);
    keepTimedOut_ = keepTimedOut;
    for (const std::string& id : ids) Keep(id);
}

const std::string& OwnOrders::Newest() const {
    static const std::string none;
    return ids_.empty() ? none : ids_.back();
}

bool OwnOrders::Has(const std::string& id) const {
    return std::find(ids_.begin(), ids_.end(), id) != ids_.end();
}
