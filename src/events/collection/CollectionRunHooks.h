#pragma once
// Stand-ins for the run-start hooks of the in-run collection activities until they land.
#include <vector>

#include "debug/StandInTrace.h"

class RorizActivityManager {
  public:
    static inline bool IsActivityActive = false;
    // Spawn probability of debris pickups (a server value).
    static inline float Probability = 0.0f;
    static void StartNewRun() {
        StandInTrace::Record("RorizActivityManager.StartNewRun");
        runCollectNum = 0;
    }
    // Debris pieces collected in this run (uploaded at game over).
    static void AddCollectNum(int num) { runCollectNum += num; }
    static int GetCurrentRunCollectFragments() { return runCollectNum; }
    static inline int runCollectNum = 0;
};
class CollectActivityManager {
  public:
    static inline bool IsNetworkConnected = false;
    static void ClearCollectActivityFragmentNoSubmit() {
        StandInTrace::Record("CollectActivityManager.ClearCollectActivityFragmentNoSubmit");
    }
};

// The collect activity's models with their spawn probabilities.
class CollectActivityAssets {
  public:
    struct CollectModelItem {
        float CollectProbability = 0.0f;
    };
    static inline std::vector<CollectModelItem> CollectModelList;
};

// The gather-and-exchange activity as far as the track's cakes read it.
class GatherExchangeManager {
  public:
    // 1 while today's count is below the daily limit and an item can still be made.
    static inline int GatherExchangeState = 0;
    static inline bool HasActivity = false;
};

// The current activity item set as far as the track reads it.
class ActivityData {
  public:
    struct Prize {
        int ModelsNum = 0;
    };
    static inline std::vector<Prize> ActivityPrize;
    // The spawn kind of the activity item (SpawnSetup::SpawnPrefabType::ACollect).
    static inline int ActivityType = 12;
};
