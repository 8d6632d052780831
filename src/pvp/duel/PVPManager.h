#pragma once
// The trophy duel's model: the season (number, state, days), the local player's standing and duel
// points, the record of the match being played, the ranking and history, and the duel's fixed tables
// (the cup ladder, the season reward thresholds, the points mall, the picture names of ranks). The web
// client (PVPNetworkManager) hands every reply to a handler here; the handlers write what they read in
// place, so a reply that fails half way keeps the fields read before the failure, and then raise one
// of the eight result events (0 success, -1 failure; the match and heartbeat events may carry a server
// code), or none when the reply does not read.
//
// A process-wide singleton on the main thread. It keeps in the preference store only "PVPSeasonId"
// (the season the client last settled); through the profile the analytics date and the season-king
// records. Whether last season's key award was handed out is the server's ("hasReceiveAward").
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "framework/analytics/EventLogType.h"
#include "framework/text/DateTime.h"
#include "online/social/client/GenericNetworkManager.h"
#include "pvp/duel/MatchPlayerData.h"
#include "pvp/duel/PVPPlayerData.h"
#include "shop/mall/PointsMallData.h"

// One level of the cup ladder.
struct PvpLevelConfig {
    static constexpr int Rank_WangZhe = 6;
    static constexpr int Rank_JiXingWangZhe = 7;
    int Rank = 1;            // major rank, 1 to 7
    int Level = 1;           // sub-level inside the rank
    int Cup = 0;             // cups the level spans (Cup + 1 steps)
    int CupSum = 0;          // the highest cup count still inside the level
    int KeyAward = 0;        // keys of the season reward for finishing a season here
    std::string nameId;      // the text id of the name with the sub-level numeral
    std::string rankNameId;  // the text id of the rank name alone
    // The names in the loaded language.
    std::string Name() const;
    std::string RankName() const;
    EventLogTypeDetail dlogKey = EventLogTypeDetail::Pvp_fresh;
};

// The season as the activity list names it: the first running activity's dates and texts.
struct PvpSeasonActivity {
    Tovrik::DateTime startTime, endTime, serverNow;
    bool prizeShown = false;
    // Whether the activity framework counts the record running (its dates hold the server's day).
    bool active = false;
    std::string title, content;
    int64_t gameId = 0;
};

class PVPManager {
  public:
    using Json = MyJsonData::Json;
    using NetworkResult = GenericNetworkManager::NetworkResult;
    using RewardType = PVPRewardData::RewardType;

    static constexpr const char* RoleSep = "|";
    static constexpr int PvpMissionSumLimit = 1;
    static constexpr int HeartIntervalTime = 5;  // seconds between two heartbeats
    static constexpr const char* SeasonIdKey = "PVPSeasonId";

    static PVPManager& Instance();
    // A fresh manager for a test (the record, lists and season back to their start values).
    static void ResetForTests();

    // ---- season -------------------------------------------------------------------------------
    int DaysBeforeStart = 0;
    int RemainingDays = 0;
    int SeasonId = 0;
    bool CanCollectFirstWinToday = false;
    bool HasCompletedFirstWinToday = false;
    int ActivityState = 2;  // 1 not started, 2 running, 3 prize phase
    bool IsShield = false;  // the server bars this player from matching
    int Points = 0;         // duel points, spent in the points mall
    std::string Title, RuleText, ActId, ActivityTime;
    int TodayFreeTimes() const { return 0; }
    static int PvpPlayGamesLimit();

    // Reads the season from the first running activity and its data ("number").
    void LoadData(const Json& data, const PvpSeasonActivity& activity);
    bool IsPvpOpen() const;
    // Whether the previous season's prize is due: "PVPSeasonId" is set and older than SeasonId and
    // the own reward class is not None. Writing false settles the season; writing true does nothing.
    bool CanCollectReward() const;
    void CanCollectReward(bool value);
    // Counts a king finish once per season.
    void ChecPVPKing_Mission(int rank);
    // Logs the own ladder level once per day of the year.
    void DlogRankInfo();

    // ---- the ladder and its lookups -------------------------------------------------------------
    static const std::vector<PvpLevelConfig>& RankConfigList();
    static const PvpLevelConfig& GetPvpLevelFromCup(int cup, int cupRank);
    static int GetCupForThisLevel(int cup, int cupRank);
    static std::string GetFrameTexture(int rank);
    static std::string GetAwardTexture(int rank);
    static std::string GetBannerTexture(const PvpLevelConfig* level);
    static std::string GetPVPFrameSpriteName(int trophyRank);
    static RewardType CalculatePVPRewardType(int cups);
    static std::string GetResultStr(int myScore, int otherScore);
    static const std::array<const char*, 7>& AwardNames();
    static const std::array<const char*, 7>& FrameNames();
    static const std::array<const char*, 17>& BannerNames();
    const std::vector<PVPRewardData>& ListRewards() const { return rewards_; }
    const std::vector<PointsMallData>& ListPointsMall() const { return mall_; }

    // ---- role text ------------------------------------------------------------------------------
    struct RoleParts {
        std::string role;
        int theme = 0, curCup = 0, curRank = 0, preCup = 0, preRank = 0;
        std::string effectList;
        int multiply = 0;
        std::string treasureList;
    };
    // Splits "<character>_<theme>_<cups>|<rank>|<pre cups>|<pre rank>|<effects>|<multiplier>|
    // <treasures>"; parts the text lacks stay empty or 0 (a short text is logged, never thrown).
    static RoleParts ParseRole(std::string_view text);
    // Strict decimals joined by ","; nullopt when an item is no number.
    static std::optional<std::vector<int>> ParseEffectList(std::string_view text);
    static std::optional<std::vector<int>> ParseTreasureWear(std::string_view text);
    static std::string GetHasTurnedOnEffectString();
    static std::string GetTreasureWear();
    // The local player's role text, as the match request sends it.
    std::string LocalRoleText() const;

    // ---- records ------------------------------------------------------------------------------
    MatchPlayerData MatchPlayer;
    PVPPlayerData MyPlayerData;
    std::vector<PVPPlayerData> ListPlayerData;
    std::vector<PVPRecordData> ListRecordData;
    bool IsMe(const PVPPlayerData* data) const { return data == &MyPlayerData; }

    // ---- reply handlers -----------------------------------------------------------------------
    // Fills the match record from a match or heartbeat reply; false (with the reason in error) when
    // an item does not read, the fields read before it keeping their new values.
    bool LoadMatchPlayerData(const Json& reply, std::string* error = nullptr);
    void OnMatchPlayerCallback(const NetworkResult& nr);
    void OnHeartbeatCallback(const NetworkResult& nr);
    void OnGetRankListCallback(const NetworkResult& nr, bool clearData,
                               const std::function<void(bool)>& callback);
    void OnGetRecordListCallback(const NetworkResult& nr);
    void OnCollectFirstWinCallback(const NetworkResult& nr);
    void OnCollectFinalPrizeCallback(const NetworkResult& nr);
    void OnUpdatePointsCallback(const NetworkResult& nr, int points);
    void OnUpdateKeysCallback(const NetworkResult& nr);
    static void OnUpdateAward(const NetworkResult& nr, const std::function<void()>& onSuccess,
                              const std::function<void()>& onFailed);

    // ---- the previous season's key award ------------------------------------------------------
    // Whether the key award of the previous season may still be claimed: the standing shows it
    // unreceived and cups last season.
    bool SeasonAwardDue() const;
    // Queues the keys of the previous season's level for the celebration, saved with the reward
    // keeper; the caller grants once per server acceptance. Returns the keys queued. Without
    // openCelebration the keys wait in the reward keeper for the caller to open the celebration.
    int GrantSeasonAward(bool openCelebration = true);

    eng::Event<int> eventMatchPlayerCallback;
    eng::Event<int> eventHeartbeatCallback;
    eng::Event<int> eventGetRankListCallback;
    eng::Event<int> eventGetRecordListCallback;
    eng::Event<int> eventCollectFinalPrizeCallback;
    eng::Event<int> eventCollectFirstWinCallback;
    eng::Event<int> eventUpdatePointsCallback;
    eng::Event<int> eventUpdateKeysCallback;
    void ClearEventGetRecordListCallback() { eventGetRecordListCallback.clear(); }

  private:
    PVPManager();
    bool ReadRankList(const Json& data, bool clearData, std::string& error);
    std::vector<PVPRewardData> rewards_;
    std::vector<PointsMallData> mall_;
    // The two sides of the last match or heartbeat reply, kept between replies.
    MatchPlayerData::MatchPlayer fromBuffer_, toBuffer_;
};
