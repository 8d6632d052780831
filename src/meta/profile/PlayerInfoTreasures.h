#pragma once
// The permanent treasure inventory (code = treasure id x 10000 + level; 0 or less is an empty cell), its
// grid and overflow area, the four worn slots, and the treasure keys.
#include <vector>

#include "meta/profile/ProfileEvent.h"

class PlayerInfo;

class PlayerInfoTreasures {
  public:
    explicit PlayerInfoTreasures(PlayerInfo& p) : p_(p) {}

    ProfileEvent<int> treasureListening;

    int treasureKey() const;
    // Spent keys count for the key-spending welfare reward; both notifications fire on every set.
    void treasureKey(int v);
    int treasureGridNum() const;
    void treasureGridNum(int v);
    const std::vector<int>& treasureCollected();
    const std::vector<int>& treasureWear() const;

    int CollectTreasure(int realid, int lev);
    bool CanAddTreasureData(int treasureId) const;
    void AddMissionTreasureSaveData(int treasureId);
    void FenJieTreasure(int id);
    bool isCollectTreasure(int realid) const;
    void UpgradeTreasureLevel(int id, int addLev);
    void Weartreasure(int id, int pos);
    void UnWeartreasure(int pos);
    int isWeartreasure(int id) const;
    int treasureIDInWear(int pos) const;
    bool TreasureMythFree() const;

  private:
    void Grow();
    PlayerInfo& p_;
};
