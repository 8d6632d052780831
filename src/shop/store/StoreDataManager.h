#pragma once
// Stand-in for the store configuration until its subsystem lands: the calls the housekeeper makes are
// recorded.
#include "debug/StandInTrace.h"

class StoreDataManager {
  public:
    static void init() { StandInTrace::Record("StoreDataManager.init"); }
    // The server lists coin-shop rows for the direct payment channel.
    static inline bool coinShopForThirdpay = false;
};
