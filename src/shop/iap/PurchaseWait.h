#pragma once
// A screen's wait for the answer to the one order it started, bounded in time. It hears only its own
// order's answer, once: delivered, failed, or, when no answer came within the bound, given up. Giving
// up ends only the wait: the order stays pending in the ledger, and a success that comes later still
// grants once (to the profile, with nobody waiting).
//
// Owned by the screen that waits (a member); destroying it or Cancel() ends the wait without a call.
// The bound runs on real time through the running engine's frames (no engine: no bound). Main thread
// only.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "shop/iap/InAppManager.h"

class PurchaseWait {
  public:
    enum class Outcome { Delivered, Failed, GaveUp };
    using Handler = std::function<void(Outcome, const PurchaseOrder&)>;
    // Long enough for a player to finish a payment page; short enough that a lost answer does not hold
    // a run for ever.
    static constexpr double kBoundSeconds = 90.0;

    PurchaseWait() = default;
    ~PurchaseWait() { Cancel(); }
    PurchaseWait(const PurchaseWait&) = delete;
    PurchaseWait& operator=(const PurchaseWait&) = delete;

    // Waits for the order BuyInApp (or SetupNativePopup) answered; an order already settled is told at
    // once. A wait still running is ended first, without a call.
    void Watch(const PurchaseOrder& order, Handler handler, double boundSeconds = kBoundSeconds);
    bool Waiting() const { return static_cast<bool>(state_); }
    const std::string& OrderId() const { return orderId_; }
    void Cancel();

  private:
    struct Token {};
    void Finish(Outcome outcome, const PurchaseOrder& order);

    std::string orderId_;
    Handler handler_;
    std::shared_ptr<Token> state_;
    eng::ScopedConnection delivered_, failed_;
};
