#pragma once
// The direct-payment configuration from the server, as far as the online settings read it. Stand-in
// until payments land.
#include <optional>

#include "debug/StandInTrace.h"

struct ThirdPayment {
    int coinEmpty = 0;  // 1 = offer direct payment when coins run out, 2 = off
    int openAll = 0;    // 1 = for every player
    int revive = 0;     // 1 = offer direct payment when a revive lacks keys
    // 2 = a purchase of a sale product asks how to pay first; saleProducts 1 = that covers the
    // shop's sale products.
    int confirmType = 0;
    int saleProducts = 0;
};

class ThirdPaymentManager {
  public:
    // Nothing until the configuration has arrived.
    static inline std::optional<ThirdPayment> thirdPayment;
    // The pay-channel code of the manager's own quick channel (last pay type 3).
    static inline int specialPayType = 0;
    static void init() { StandInTrace::Record("ThirdPaymentManager.init"); }
    // The payment-channel configuration's defaults (taken when the channel is switched at start-up).
    static void SetDefaultData() { StandInTrace::Record("ThirdPaymentManager.SetDefaultData"); }
};
