#pragma once
// The mystery box as far as the profile calls it; until it lands the calls are counted.
class MysteryBox {
  public:
    static inline int boardTokenRefreshes = 0;
    static inline int weightUpdates = 0;
    static inline int superWeightUpdates = 0;
    static void SetBoardTokenActive() { ++boardTokenRefreshes; }
    static void UpdateMysteryboxWeightIfNecessary() { ++weightUpdates; }
    static void UpdateSuperMysteryboxWeightIfNecessary() { ++superWeightUpdates; }
};
