#pragma once
// The coins of the spring festival's red packets and gold ingots: a base amount, doubled by the
// permanent double-coins purchase and again inside the server's spring-festival window. The tip names
// the amount without the festival doubling.
#include <string>

namespace collection {

struct FestivalCoins {
    int coins = 0;
    // Index of the tip's text: 0 the single amount, 1 the doubled one.
    bool doubled = false;
};

inline FestivalCoins FestivalCoinsFor(int base, bool hasDoubleCoins, bool springFestivalDouble) {
    FestivalCoins f;
    f.doubled = hasDoubleCoins;
    f.coins = base * (hasDoubleCoins ? 2 : 1) * (springFestivalDouble ? 2 : 1);
    return f;
}

// Whether the day's allowance still pays this pickup, and adds its coins to the run (false, nothing
// paid, once the day's count has reached the cap).
bool PayFestivalCoins(int coins);

}  // namespace collection
