#pragma once
// The process-wide keeper of the ten-times score item: whether it was bought (the preference
// "HasBoughtTenTimesScore", loaded on first use). An owned item is always on: the preference
// "HasTurnedOnTenTimesScore" keeps the player's last click of the row's switch and is read by nothing.
// Main thread only.
#include <string>

class TenTimesScoreButtonManager {
  public:
    static constexpr const char* kBoughtKey = "HasBoughtTenTimesScore";
    static constexpr const char* kTurnedOnKey = "HasTurnedOnTenTimesScore";

    static TenTimesScoreButtonManager& Instance();

    bool HasBoughtTenTimesScore() const { return bought_; }
    // Writes the preference, then the cached flag.
    void HasBoughtTenTimesScore(bool v);
    // The same as the bought flag: the switch takes no bonus away.
    bool HasTurnedOnTenTimesScore() const { return bought_; }
    // Writes the preference only.
    void HasTurnedOnTenTimesScore(bool v);

    // Reads the bought preference again (tests simulate a restart).
    void Reload();

  private:
    TenTimesScoreButtonManager() { Reload(); }
    bool bought_ = false;
};
