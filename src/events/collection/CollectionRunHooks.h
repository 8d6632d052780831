#pragma once
// Stand-ins for the run-start hooks of the in-run collection activities until they land.
#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "debug/StandInTrace.h"
#include "events/activities/ActivityPrize.h"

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
    // The award list text and the activity's id, from the list's sort id 7.
    static inline std::string awardlist;
    static inline std::string collectActivityID;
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
        int CollectId = 0;
        std::string CollectModelName;
        float CollectProbability = 0.0f;
    };
    static inline std::vector<CollectModelItem> CollectModelList;
    // The pictures' bundle address and the activity's name, from the list's sort id 7.
    static inline std::string AssetsUrl;
    static inline std::string CollectActivityTitle;
};

// The gather-and-exchange activity as far as the track's cakes read it.
class GatherExchangeManager {
  public:
    // 1 while today's count is below the daily limit and an item can still be made.
    static inline int GatherExchangeState = 0;
    static inline bool HasActivity = false;
    // The activity's items picked up in the run under way.
    static inline int currentGameCollectCakeNum = 0;
    static void CheckActivityVersion(int gameId) {
        if (StandInTrace::enabled())
            StandInTrace::Record("GatherExchangeManager.CheckActivityVersion " + std::to_string(gameId));
    }
};

// The heart ladder of the activity list's sort id 2: five steps, filled by the list's load.
class ActivityData {
  public:
    static inline std::array<::ActivityPrize, 5> ActivityPrize{};
    // The spawn kind of the activity item (SpawnSetup::SpawnPrefabType::ACollect).
    static inline int ActivityType = 12;
};
