#pragma once
// Stand-ins for the run-start hooks of the in-run collection activities until they land.
#include <algorithm>
#include <map>
#include <optional>
#include <string>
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
    // The four kinds of fragment picked up and not submitted yet.
    static inline int collectActivityNoSubmit1 = 0, collectActivityNoSubmit2 = 0,
                      collectActivityNoSubmit3 = 0, collectActivityNoSubmit4 = 0;
    // Complete sets (one fragment of each kind) among the fragments not submitted.
    static int JudgeColletFinish() {
        return std::max(0, std::min({collectActivityNoSubmit1, collectActivityNoSubmit2,
                                     collectActivityNoSubmit3, collectActivityNoSubmit4}));
    }
    static bool hadGetFragmentsInGame() {
        return collectActivityNoSubmit1 + collectActivityNoSubmit2 + collectActivityNoSubmit3 +
                   collectActivityNoSubmit4 >
               0;
    }
    // One award of the fragment collection: its level, its kind ("1" keys, "2" boards, "3" coins, "4"
    // mystery boxes, "5" super mystery boxes, none the activity's own) and amount.
    struct AwardCell {
        int awardLevel = 0;
        std::optional<std::string> awardType;
        int awardAmount = 0;
        bool awardHadReceive = false;
    };
    static inline std::vector<AwardCell> awards;
    static const std::vector<AwardCell>& GetCollectActivityAward() { return awards; }
    // Levels the server unlocked, and whether each was received.
    static inline std::map<int, bool> award_dic;
    static void SaveAwardListToFiles() {
        StandInTrace::Record("CollectActivityManager.SaveAwardListToFiles");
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
    // The activity's items picked up in the run under way.
    static inline int currentGameCollectCakeNum = 0;
};

// The current activity item set as far as the track reads it.
class ActivityData {
  public:
    struct Prize {
        int ModelsNum = 0;
        // The Valentine activity's step: its keys, and whether the run reached it (paid at game over).
        int _rewardKeysNum = 0;
        bool hasFinished = false;
    };
    static inline std::vector<Prize> ActivityPrize;
    // The spawn kind of the activity item (SpawnSetup::SpawnPrefabType::ACollect).
    static inline int ActivityType = 12;
};
