#pragma once
// Stand-in for the treasure manager until the treasure feature lands: the handbook list and the
// occupied slots are plain state the feature (or a test) fills.
#include <vector>

enum class TreasureType { All = 0 };

class TreasureMgr {
  public:
    static TreasureMgr& Instance() {
        static TreasureMgr instance;
        return instance;
    }
    // Treasure ids of the handbook, in configuration order.
    static std::vector<int>& GetTreasureTujianConfig() {
        static std::vector<int> ids;
        return ids;
    }
    int GetTreasureNum(TreasureType) const { return occupiedSlots; }
    int occupiedSlots = 0;
};
