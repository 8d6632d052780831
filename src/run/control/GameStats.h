#pragma once
// The statistics of the current run as far as the profile's score multiplier reads them.
class GameStats {
  public:
    static GameStats& Instance() {
        static GameStats s;
        return s;
    }
    bool characterDayEventActivated = false;
    bool scoreBoosterActivated = false;
    bool combinationActivated = false;
    int scoreBoosterTier = 0;
};
