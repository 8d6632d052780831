#pragma once
// The league: a scheduled tournament of three-player prop races in three stages (preliminary, second
// stage, final). The manager is the league's one model and web client on the phone: the stage rows,
// the player's results, match key and final state, the broadcast ticker, the last rank list, the
// contact data for the final prize, and every call of the league's web API (signed form posts to the
// real-time PVP web API, RealPVPManager::BASE_URL). The hub, its popups, the front screen and the race
// core read and call it. "Now" is always the server clock (ServerTimeManager).
//
// Ownership: one per process (Instance), never reset outside tests; it owns the stage rows and the rank
// list. Replies look the manager up again through Instance. Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "online/leaderboards/ChallengeRecords.h"
#include "online/social/client/GenericNetworkManager.h"
#include "pvp/rooms/LeagueMatchConfig.h"

enum class LeagueState { preliminary = 1, second = 2, final = 3 };

class LeagueMatchMgr {
  public:
    using Json = MyJsonData::Json;
    using NetworkRequest = GenericNetworkManager::NetworkRequest;
    using NetworkResult = GenericNetworkManager::NetworkResult;

    static constexpr const char* MATCH_CONFIG_URL = "/photon/getMatchConfig";
    static constexpr const char* BROADCAST_URL = "/photon/getBroadCast";
    static constexpr const char* MATCH_RANK_URL = "/photon/getMatchRank";
    static constexpr const char* JOIN_MATCH_URL = "/photon/joinMatch";
    static constexpr const char* SETTLE_URL = "/photon/settleMatchHeart";
    static constexpr const char* AWARD_URL = "/photon/recieveMatchAward";
    static constexpr const char* HUB_SCREEN = "RealPVPLeagueMatch";
    static constexpr const char* FINAL_SCREEN = "RealPVPLeagueFinalMatch";
    // The text id of the tip when the league is not open.
    static constexpr const char* CLOSED_TEXT = "LEAGUE_MATCH_CLOSED";
    // The claim flags of the profile: five preliminary tiers, then the second stage and the final.
    static constexpr int kSecondStageFlag = 5;
    static constexpr int kFinalFlag = 6;
    static constexpr int kClaimFlags = 7;

    static LeagueMatchMgr& Instance();

    // ---- the model ----
    // The stage rows (index 0 preliminary, 1 second stage, 2 final); hasConfig() from the first
    // configuration reply with a "matchConfig" on, also when it carried fewer rows.
    std::vector<std::unique_ptr<LeagueMatchConfig>> leagueMatchConfig;
    bool hasConfig() const { return configured_; }
    // Configuration requests sent and not answered yet.
    bool configLoading() const { return configRequests_ > 0; }
    // [0] preliminary points, [1] second-stage rank (0 none), [2] final rank (0 none).
    std::array<int32_t, 3> matchScore{};
    int32_t matchid = 0;
    // 2: the player plays no more rounds of the final and waits for the common prize time.
    int32_t states = 0;
    Chall::Internal::ChallengeLeaderboard& challengeLeaderboard() { return *challengeLeaderboard_; }
    const Chall::Interface::IChallengeLeaderboard& ChallengeLeaderboard() const {
        return *challengeLeaderboard_;
    }
    bool IsNetworkConnected = true;
    bool HasLoadRealRank = false;
    std::vector<std::vector<std::string>> broadCastData;
    // The final prize's contact; sent over HTTPS or to this machine only, and never logged.
    std::string phoneNumForSubmit, nameForSubmit, addressForSubmit;
    // Stage × 10 + round: 11 the preliminary, 20 the second stage, 31 to 39 the final's rounds.
    int32_t matchKey = 11;
    int32_t finalMatchCircleNum = 5;
    int32_t finalMatchCircleTime = 5;
    bool LimitFunction = false;
    bool isFinalFightMax = false;
    int32_t lastRequestMatchKey() const { return _lastRequestMatchKey; }
    bool hadGetMatchConfigData = false;

    // ---- gates and state ----
    // The online switch "LeagueMatch" and a SIM card.
    static bool RealPvpLeagueOpen();
    // The match key's stage when it names one, else the preliminary.
    static LeagueState StateOfKey(int32_t key);
    LeagueState CurrentState() const { return StateOfKey(matchKey); }
    // Pushes the hub, loading the configuration first when there is none.
    void GoToLeagueMatchMainScreen();
    // Requests the configuration until a reply with "data" has arrived (each call its own request, whose
    // reply calls its callback); from then on type 1 calls back at once. A bad reply queues "赛事未开启"
    // and calls nothing back, so the next call asks again.
    static void GetMatchConfig(int type, std::function<void()> callBack);
    // The row of a stage, or null.
    const LeagueMatchConfig* GetMacthConfig(int index) const;
    // −2 without configuration; the first running stage index; else −1.
    int GetOngoingMatchType() const;
    // The front screen's red dot: an unclaimed second-stage or final prize after its stage ended.
    static bool IsNeedRedTip();
    // 1 may enter stage nType, 0 not decided yet, −1 no.
    int CanJoinMatch(int nType) const;
    // After a settled final round: whether the player races the next one (his settlement's key names a
    // round of the final that the final has, the player is still in and the last round is not behind).
    bool PlaysNextFinalRound(int32_t key) const;
    // The next one or two ticker lines of a stage; asks for more when two entries or fewer wait.
    std::string GetBroadCastData(int nCircle);
    // Asks for ticker entries; failures change nothing.
    void ReqGetBroadCast(int nCircle);
    // Ticker requests sent and not answered yet.
    bool broadCastInFlight() const { return broadCastRequests_ > 0; }
    // A rank list (key 20 the second stage, 3 the final) or only the own rank. A repeat of the last
    // key, neither forced nor info-only, reports the last outcome without a request.
    void ReqRealRankData(std::function<void(bool)> callback, int32_t key, bool realRequet, int isOnlyInfo);
    // The league join request ("/photon/joinMatch"); the caller sends it.
    NetworkRequest GetRealPvpRandUser(int number, int grade, int userIntegral,
                                      bool sendAdditionalBoard) const;
    // The league settlement request of the current room; the caller sends it.
    NetworkRequest RealPVPnetword() const;
    // Applies a settlement reply of the league's settlement round `round` (RealPVPManager::SettleRound):
    // the player's state, match key and final's end, the race's list (RealPVPManager::SettleFromReply,
    // which opens the result screen) and the stage scores. A failed or refused reply changes nothing; the
    // list of a settlement no longer open (a repeated or late reply) opens no result and pays nothing.
    void On_StartDrawGoods(const NetworkResult& nr, int round);
    // Sends the contact with the final prize's claim; a good reply marks the claim and grants the tier
    // of the final rank once. Refused (false, logged without the contact) when the web API is reached
    // neither over HTTPS nor on this machine.
    bool GetLeagueMatch3Award();
    static std::string leagueMatchName(LeagueState state);

    // ---- claims (each saves its mark in the write that holds its prize; a claimed flag grants nothing) ----
    // Whether flag `index` is claimed.
    bool Claimed(int index) const;
    // Preliminary tier k: marks and logs it, then pays it when the points reach it (tier 4 is only
    // marked: its prize comes through the news popup). False when claimed already, out of range, or
    // not reached (marked all the same).
    bool ClaimPreliminaryTier(int k);
    // The second-stage prize of the own rank; false without a tier or when claimed.
    bool ClaimSecondStage();

    // ---- the reply readers (also fuzzed) ----
    // The configuration reply; false when it was bad (the banner) or a part failed (`error` says which).
    bool ReadConfigReply(const NetworkResult& nr, std::string& error);
    // "data"."broadCast" into the ticker queue; false when the list is missing.
    bool ReadBroadCast(const Json& reply);
    // A rank reply for the requested key.
    bool ReadRank(const Json& reply, int32_t key, int isOnlyInfo);
    // Records a rank request's outcome as its reply handler does (a ranking read from elsewhere: the
    // screens' samples).
    void RememberRankRequest(int32_t key, bool success) {
        _lastRequestMatchKey = key;
        _lastRequestSuccess = success;
    }

    // Back to the state of a new process (tests).
    void ResetForTests();

  private:
    LeagueMatchMgr();
    // Grants every item of a tier; true when some grant asked for a celebration.
    static bool PayTier(const LeagueMatchConfig::MatchAward& tier, bool celebration);
    // Saves a claim with its prize; with `backUp` also raises the data version and starts the cloud
    // backup.
    static void SaveClaim(bool backUp);

    std::unique_ptr<Chall::Internal::ChallengeLeaderboard> challengeLeaderboard_;
    int32_t _lastRequestMatchKey = -1;
    bool _lastRequestSuccess = false;
    bool configured_ = false;
    int configRequests_ = 0;
    int broadCastRequests_ = 0;
};
