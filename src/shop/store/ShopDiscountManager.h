#pragma once
// Stand-in for the shop discounts until its subsystem lands: the profile reads the running bonus
// activity; the calls the housekeeper makes are recorded.
#include <map>
#include <string>

#include "debug/StandInTrace.h"

class ShopDiscountManager {
  public:
    static ShopDiscountManager& instance() {
        static ShopDiscountManager m;
        return m;
    }
    int ActivityId = 0;                       // 0 when none runs
    std::map<std::string, int> DiscountList;  // bonus per product tier name
    void Init() { StandInTrace::Record("ShopDiscountManager.Init"); }
};
