#pragma once
// Statistics over the runs played while the component lives: totals and per-run averages of the run's
// duration, coins, meters, jumps, rolls, pickups and track changes. Nothing is saved.
#include <cmath>
#include <limits>

#include "engine/core/Event.h"
#include "engine/core/Script.h"

class GameStats;

class TestStats : public eng::Script {
  public:
    int gamesPlayed = 0;
    float durationTotal = 0, metersTotal = 0;
    int coinsTotal = 0, jumpsTotal = 0, rollsTotal = 0, pickupsTotal = 0, trackChangesTotal = 0;
    static constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    float durationAvg = kNaN, coinsAvg = kNaN, metersAvg = kNaN, jumpsAvg = kNaN, rollsAvg = kNaN,
          pickupsAvg = kNaN, trackChangesAvg = kNaN;

    // Listens to the run controller's game over (none: nothing to count).
    void start() override;
    // Counts the run; the integer averages are whole divisions, as the totals are whole numbers.
    void OnGameOver(const GameStats& stats);

  private:
    eng::ScopedConnection gameOver_;
};
