#pragma once
// Stand-in for the shop discounts until its subsystem lands: the calls the housekeeper makes are recorded.
#include "debug/StandInTrace.h"

class ShopDiscountManager {
  public:
    static ShopDiscountManager& instance() {
        static ShopDiscountManager m;
        return m;
    }
    void Init() { StandInTrace::Record("ShopDiscountManager.Init"); }
};
