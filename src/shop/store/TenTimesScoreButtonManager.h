#pragma once
// The process-wide keeper of the ten-times score item: whether it was bought (the preference
// "HasBoughtTenTimesScore", loaded on first use) and whether the player has it switched on (the
// preference "HasTurnedOnTenTimesScore"). The item is on while it is bought and the player has not
// switched it off; a fresh purchase is on. Main thread only.
#include <string>

class TenTimesScoreButtonManager {
  public:
    static constexpr const char* kBoughtKey = "HasBoughtTenTimesScore";
    static constexpr const char* kTurnedOnKey = "HasTurnedOnTenTimesScore";

    static TenTimesScoreButtonManager& Instance();

    bool HasBoughtTenTimesScore() const { return bought_; }
    // Writes the preference, then the cached flag.
    void HasBoughtTenTimesScore(bool v);
    // Bought, and not switched off by the player.
    bool HasTurnedOnTenTimesScore() const { return bought_ && turnedOn_; }
    void HasTurnedOnTenTimesScore(bool v);

    // Reads both preferences again (tests simulate a restart).
    void Reload();

  private:
    TenTimesScoreButtonManager() { Reload(); }
    bool bought_ = false;
    bool turnedOn_ = true;
};
