#pragma once
#include <map>
#include <string>

// The running shop bonus activity as far as the profile reads it.
class ShopDiscountManager {
  public:
    static ShopDiscountManager& instance() {
        static ShopDiscountManager m;
        return m;
    }
    int ActivityId = 0;                       // 0 when none runs
    std::map<std::string, int> DiscountList;  // bonus per product tier name
};
