/*
 * Adds coins to the run's total in GameStats, or returns false without an instance.
 */
#include "events/collection/FestivalCoins.h"

#include "run/control/GameStats.h"

namespace collection {

bool PayFestivalCoins(int coins) {
    GameStats* stats = GameStats::Instance();
    if (!stats) return false;
    stats->set_coins(stats->coins() + coins);
    return true;
}

}  // namespace collection
