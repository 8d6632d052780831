#pragma once
class TenTimesScoreButtonManager {
  public:
    static TenTimesScoreButtonManager& Instance() {
        static TenTimesScoreButtonManager m;
        return m;
    }
    // The ten-times-score item is owned and on.
    bool HasTurnedOnTenTimesScore = false;
    // The ten-times-score item was bought.
    bool HasBoughtTenTimesScore = false;
};
