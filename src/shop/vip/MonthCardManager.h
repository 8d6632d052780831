#pragma once
// The month cards as far as start-up, the front screen and the store's price list need them: the
// check at game start (recorded until the month cards land), whether a card is owned, and the card's
// price as the store reports it.
#include <cstdint>
#include <string>

#include "debug/StandInTrace.h"

class MonthCardManager {
  public:
    static MonthCardManager& Instance() {
        static MonthCardManager m;
        return m;
    }
    void CheckMonthCardAtGameStart() { StandInTrace::Record("MonthCardManager.CheckMonthCardAtGameStart"); }
    // A month card is owned.
    bool HasBoughtVip = false;
    // The month card's price text in the player's currency and its whole-number price (the store's
    // price list sets both; empty and 0 until then).
    std::string currencyPrice;
    int32_t price = 0;
    void setCurrencyPrice(const std::string& text, int32_t wholePrice) {
        currencyPrice = text;
        price = wholePrice;
    }
};
