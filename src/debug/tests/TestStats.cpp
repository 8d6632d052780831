/*
 * Subscribes to the game-over event at start and, on each event, adds the finished run to running
 * totals from which the averages are recomputed.
 */
#include "debug/tests/TestStats.h"

#include "run/control/Game.h"
#include "run/control/GameStats.h"

void TestStats::start() {
    if (Game* game = Game::Instance())
        gameOver_ = game->OnGameOver.subscribeScoped([this](const GameStats& s) { OnGameOver(s); });
}

void TestStats::OnGameOver(const GameStats& stats) {
    // Counted before the divisions, so n is at least 1 and the first run replaces the NaN
    // averages.
    const int n = ++gamesPlayed;
    durationTotal += stats.duration;
    durationAvg = durationTotal / static_cast<float>(n);
    coinsTotal += stats.coins();
    // The division happens before the cast: 7 coins over 2 runs give 3, not 3.5.
    coinsAvg = static_cast<float>(coinsTotal / n);
    metersTotal += stats.meters;
    metersAvg = metersTotal / static_cast<float>(n);
    jumpsTotal += stats.jumps();
    jumpsAvg = static_cast<float>(jumpsTotal / n);
    rollsTotal += stats.rolls();
    rollsAvg = static_cast<float>(rollsTotal / n);
    pickupsTotal += stats.jetpackPickups() + stats.superSneakerPickups() + stats.letterPickups() +
                    stats.coinMagnetsPickups() + stats.mysteryBoxPickups();
    pickupsAvg = static_cast<float>(pickupsTotal / n);
    trackChangesTotal += stats.trackChanges;
    trackChangesAvg = static_cast<float>(trackChangesTotal / n);
}
