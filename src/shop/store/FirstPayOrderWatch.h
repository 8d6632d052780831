#pragma once
// A shop row's wait for the one first-pay order it started. The first-pay success event reports every
// first-pay product, so only this order's answer counts: its delivery runs the callback, its failure
// ends the wait quietly, and answers for other orders change nothing.
//
// Owned by the row (a member); destroying it or Stop() ends the wait without a call. Main thread only.
#include <functional>
#include <string>

#include "engine/core/Event.h"

class FirstPayOrderWatch {
  public:
    // Waits for the order from now on, replacing any earlier wait; `onBought` runs on its delivery.
    void Watch(const std::string& orderId, std::function<void()> onBought);
    void Stop();
    bool watching() const { return bought_.connected(); }

  private:
    std::string orderId_;
    eng::ScopedConnection bought_, failed_;
};
