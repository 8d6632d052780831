#pragma once
// The direct-payment configuration from the server, as far as the online settings read it. Stand-in
// until payments land.
#include <optional>

#include "debug/StandInTrace.h"

struct ThirdPayment {
    int coinEmpty = 0;  // 1 = offer direct payment when coins run out, 2 = off
    int openAll = 0;    // 1 = for every player
    int revive = 0;     // 1 = offer direct payment when a revive lacks keys
};

class ThirdPaymentManager {
  public:
    // Nothing until the configuration has arrived.
    static inline std::optional<ThirdPayment> thirdPayment;
    static void init() { StandInTrace::Record("ThirdPaymentManager.init"); }
    // The payment-channel configuration's defaults (taken when the channel is switched at start-up).
    static void SetDefaultData() { StandInTrace::Record("ThirdPaymentManager.SetDefaultData"); }
};
