#include "run/control/RunSettlement.h"

#include <algorithm>

#include "meta/profile/PlayerInfo.h"
#include "run/control/GameStats.h"

namespace {
// The last run settled (main thread only).
RunSettlement::Booked booked_;
}  // namespace

const RunSettlement::Booked& RunSettlement::Settle() {
    GameStats* stats = GameStats::Instance();
    if (stats == nullptr) return booked_;
    PlayerInfo& profile = PlayerInfo::Instance();
    const int run = stats->runNumber();
    if (booked_.run != run) booked_ = Booked{run, 0, 0, profile.highestScore()};
    // The distance run since the HUD last counted it belongs to the run's score.
    stats->CalculateScore();
    const int coins = stats->coins();
    const int total = stats->score() + stats->CoinToScoreConversion(coins);
    bool changed = false;
    if (coins > booked_.coins) {
        profile.amountOfCoins(profile.amountOfCoins() + (coins - booked_.coins));
        booked_.coins = coins;
        changed = true;
    }
    if (total > profile.highestScore()) {
        // A second raise in the same run (after a revive) keeps the best from before the run as the one
        // the run beat: the friends' brag compares with it.
        if (booked_.total > booked_.bestBefore) profile.ResetHighestScoreTo(booked_.bestBefore);
        profile.highestScore(total);
        changed = true;
    }
    booked_.total = std::max(booked_.total, total);
    // The booking and its save are one write: a stop before it books nothing of this settlement (the
    // run is gone with the process), a stop after it finds the coins and the best on disk.
    if (changed) profile.Save();
    return booked_;
}

std::optional<RunSettlement::Booked> RunSettlement::Of(int run) {
    if (booked_.run != run) return std::nullopt;
    return booked_;
}

void RunSettlement::ResetForTests() {
    booked_ = Booked{};
}
