/*
 * Ties one order to one handler through two event subscriptions and a per-frame deadline check.
 * Whichever ends the wait first goes through Finish, which clears everything before it calls the
 * handler, so the other routes find nothing left to report.
 */
#include "shop/iap/PurchaseWait.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

void PurchaseWait::Watch(const PurchaseOrder& order, Handler handler, double boundSeconds) {
    Cancel();
    using State = PurchaseOrder::State;
    // A settled order sends no further event, so it is answered here, before any wait state is
    // set. Paid and TimedOut orders are still waited for.
    if (order.state == State::Delivered || order.state == State::Failed) {
        if (handler) handler(order.state == State::Delivered ? Outcome::Delivered : Outcome::Failed, order);
        return;
    }
    orderId_ = order.id;
    handler_ = std::move(handler);
    state_ = std::make_shared<Token>();
    delivered_ = InAppManager::OnPurchaseDelivered.subscribeScoped([this](const PurchaseOrder& o) {
        if (o.id == orderId_) Finish(Outcome::Delivered, o);
    });
    failed_ = InAppManager::OnPurchaseFailed.subscribeScoped([this](const PurchaseOrder& o) {
        if (o.id == orderId_) Finish(Outcome::Failed, o);
    });
    if (!eng::Engine::hasCurrent()) return;
    const double deadline = eng::Time::realtimeSinceStartup() + boundSeconds;
    std::weak_ptr<Token> alive = state_;
    eng::Engine::current().track([this, alive, deadline] {
        // The token must be checked before any member is read: Cancel, the destructor and a new
        // Watch all drop it, and after destruction `this` is no longer valid. With a start at 100
        // s and a bound of 90 s, the check keeps running until 190 s and then gives up.
        if (alive.expired()) return false;
        if (eng::Time::realtimeSinceStartup() < deadline) return true;
        eng::Log::warning("PurchaseWait: no answer for order " + orderId_ + "; the order stays pending");
        Finish(Outcome::GaveUp, InAppManager::Instance().Order(orderId_).value_or(PurchaseOrder{}));
        return false;
    });
}

void PurchaseWait::Cancel() {
    delivered_.reset();
    failed_.reset();
    state_.reset();
    handler_ = nullptr;
    orderId_.clear();
}

void PurchaseWait::Finish(Outcome outcome, const PurchaseOrder& order) {
    // The handler may start the next wait on this object, or destroy its owner: nothing of this wait is
    // touched after it runs.
    Handler handler = std::move(handler_);
    // Copied because a reference into the ledger holds only until its next change, which the
    // handler may cause.
    const PurchaseOrder copy = order;
    Cancel();
    if (handler) handler(outcome, copy);
}
