#pragma once
// The result of a normal run in the profile: its coins, and its total (the score with the coins' share)
// as the best score when it is higher. Settled and saved the moment the runner dies for good, whatever
// the player does next (waits on the revive offer, closes the window, leaves during the celebration):
// the game-over screen's count-up and its celebration only show what is booked here.
//
// A revive continues the run, so one run may be settled several times (at each death, at the revive
// offer, at its game over): each settlement books only what the run added since the last one (the coins
// collected since, a total above the best), so nothing is paid twice, and the booking and its save go
// in one write of the profile. The record of what is booked lives in memory: a run never outlives its
// process, and a process that ends keeps on disk exactly what its last settlement saved.
//
// Class-wide state, main thread only.
#include <optional>

class RunSettlement {
  public:
    struct Booked {
        int run = -1;        // GameStats' run number
        int coins = 0;       // the run's coins credited to the profile so far
        int total = 0;       // the run's highest total settled so far
        int bestBefore = 0;  // the profile's best score before the run's first settlement
    };

    // Books what the current run (GameStats) added since its last settlement, and saves the profile when
    // that changed it. The score is brought up to the distance run first. Answers what is booked.
    static const Booked& Settle();
    // What is booked for that run; nothing when it was never settled.
    static std::optional<Booked> Of(int run);
    static void ResetForTests();
};
