#pragma once
// The Great Wall collect ranking: the first running activity with sort id 5 whose activity id is not 4
// (4 is the gold box). Runs count points (items, metres, coins or score, by the activity id), the
// pause and game-over screens upload them, the server ranks the players, and five key tiers pay as
// the collected amount grows; after the ranking closed one final reward is claimed per game id.
//
// One per process, main thread only. The run's count lives in memory; the collected total and the
// number of tiers already paid live in the profile, so a tier is marked paid in the same save that
// queues its keys and is never paid twice.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "events/activities/ActivityPrize.h"
#include "online/friends/GSocialSystem.h"
#include "online/leaderboards/ChallengeRecords.h"

// The final reward of the award reply: Type 1 virtual (VirtualRewardType 1 keys, 2 hoverboards,
// 3 coins, 4 mystery boxes, 5 super boxes), 2 a physical prize.
struct GreatWallReward {
    int Type = 0;
    int VirtualRewardType = 0;
    int Amount = 0;
};

class CollectGreatWallManager {
  public:
    static constexpr const char* REWARD_KEY = "GREATWALL_REWARD_KEY";
    static constexpr const char* GAME_ID_KEY = "GREATWALL_GAME_ID";
    static constexpr int kTierCount = 5;

    static CollectGreatWallManager& Instance();
    CollectGreatWallManager();

    // The character switch: the run keeps the character it started with for its bonuses.
    bool isChangeCharacterOn = true;
    // Keys paid by tiers since the last accepted upload; taken back when an upload fails.
    int rewardAmount = 0;
    // True after an accepted ranking reply in this process, false after a failed one.
    bool IsNetworkConnected = false;
    bool hasReward = false;
    GreatWallReward greatWallReward;
    Chall::Internal::GreatWallLeaderboard GreatWallLeaderboard;
    std::vector<GActivity> beAskedList;
    std::vector<GActivity> gotGiftList;
    // The friend whose row the player acts on; the friend requests capture it when they start.
    std::optional<GActivity> currentGA;
    // Gifts just accepted and not yet counted into the tiers.
    int gotGiftAmountNow = 0;
    // Run by the back key while the activity's popup or page is on top (set by the screen shown).
    std::function<void()> onClickBackButton;
    bool inGame = false;
    int currentThemeIndex = 0;
    int GrandTotalUploadScore = 0;
    int AmountOfCharacter = 0;

    // The title of the running great-wall activity, the server's; empty while none runs.
    static std::string titleText();
    // The ranking runs (or the revive relay keeps it on).
    bool HasActivity() const;
    void HasActivity(bool v) { hasActivity_ = v; }
    static bool IsLongMarchActivity();
    bool IsChangeCharacterOn() const { return HasActivity() && isChangeCharacterOn; }
    // Activity ids 1, 5, 6 and 7 count metres (and coins or score).
    static bool IsScoreActivity();
    static bool IsScoreCollect() { return FirstRanking(6); }
    static bool IsCoinCollect() { return FirstRanking(5); }
    // The final reward is due and was not claimed for this game id.
    bool HasReward() const;
    // false records the claim (the preference "GREATWALL_REWARD_KEY" = 1); true does nothing.
    void HasReward(bool v);
    static int LastId();
    // A new game id clears the claim, the paid tiers and the activity friends' states.
    static void LastId(int id);
    // The run-start character while a run goes on, else the profile's.
    int currentCharacter() const;
    int GetCollectNum() const { return collectNum_; }
    void ResetCollectNum() { collectNum_ = 0; }
    // A ranking reply was loaded in this process (an empty leaderboard otherwise says nothing).
    bool HasRankData() const { return rankLoaded_; }

    const std::vector<ActivityPrize>& Tiers() const { return useDebug_ ? debugTiers_ : tiers_; }
    // The debug panel's switch: on for the rest of the process; reading gives false.
    bool isDebugSystem() const { return false; }
    void isDebugSystem(bool v) {
        if (v) useDebug_ = true;
    }

    static void StartNewRun();
    void StartRun();
    // The pause and game-over upload: the score or coin rankings take the run's value as the count,
    // then the Great Wall count (whole, or the part not yet uploaded) or else the gold boxes of the
    // run go to the server with the run summary.
    static void UploadRun(int score, int coins);
    // The score rankings count one per metre run (in a normal run with the HUD on top); every third
    // metre the HUD's tip line shows the count.
    static void HandleLongMarchActivity();
    // The coin ranking would count the value of a coin collected (outside duels, with a SIM card);
    // no coin calls it: the ranking takes the run's coins once, at the run's end.
    static void RewardCoin(int value);
    int AddCollectNum(int num, bool needOpenReward);
    int AddLaterTotalAwardNum(std::optional<int> numOneRun, bool needOpenReward);
    void GameOverHandle();
    void LoadRankData(const nlohmann::ordered_json& data);
    void ResetRankCollectMaskAward();
    void LoadRewardData(const nlohmann::ordered_json& data);
    void LoadBeAskedData(const nlohmann::ordered_json* list);
    void LoadGotGiftData(const nlohmann::ordered_json* list);

    // Whether the first entry is an unfinished ranking, out of its prize phase, of that activity id.
    static bool FirstRanking(int activityId);
    static void ResetForTests();

  private:
    std::vector<ActivityPrize> tiers_;
    std::vector<ActivityPrize> debugTiers_;
    bool useDebug_ = false;
    bool hasActivity_ = false;
    bool rankLoaded_ = false;
    int collectNum_ = 0;
    int currentCharacter_ = 0;
    int metreCalls_ = 0;
    // The tip's format and text, kept between metres so the run's frames allocate nothing.
    std::string tipFormat_;
    std::string tipText_;
};
