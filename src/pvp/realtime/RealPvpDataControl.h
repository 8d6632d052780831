#pragma once
// The local player's state in the current real-time PVP season: the season's name, rules and window,
// the server's flags of the mode, the player's place on the ladder (major rank, small rank, stars,
// points), the win streak, the best race time and the ladder's rank records. The season reply fills
// it; the result screens move the player along the ladder through the star and point operations.
// One instance lives in RealPVPManager. Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/text/DateTime.h"
#include "pvp/realtime/RealPvpRankConfig.h"

class RealPvpDataControl {
  public:
    // A separate instance made on first use; the game reaches its season through RealPVPManager.
    static RealPvpDataControl& Instance();

    // Results of AddRankStar and CheckStateByStar (AddRankIntergral answers 0 or one of these).
    enum StarCode : int {
        kPointsOnly = 0,
        kStarGained = 1,
        kSmallRankUp = 2,
        kMajorRankUp = 3,
        kNoStarLost = 4,
        kMajorRankDown = 5,
        kSmallRankDown = 6,
        kLadderBottom = 7,
        kLadderTop = 8,
    };
    // The server's best time when there is no record yet.
    static constexpr float kNoBestTime = 1000.0f;

    RealPvpDataControl();

    // Called after every change of the rank value (the lobby's refresh).
    std::function<void()> UpdateUserInfo;

    // ---- season ----
    const std::string& Season_Name() const { return season_Name; }
    const std::string& Season_rules() const { return season_rules; }
    // "yyyy.MM.dd-yyyy.MM.dd".
    std::string Season_Time() const;
    // Whole days from the server clock to the season end, at least 1.
    int SeasonRestTime_Day() const;
    // The date of the online settings' server time lies in the season, the start's moment and the
    // whole end day included. No server time known: closed.
    bool SeasonOpenByTime() const;
    // The season object of the season reply: "starttime", "endtime" (Unix seconds), "title", "content".
    void SetPvpInfo(const PvpReply::Json& matchConfig);
    Tovrik::DateTime SeasonStart() const { return season_start_time; }
    Tovrik::DateTime SeasonEnd() const { return season_end_time; }

    const std::string& ActivityID() const { return _activityID; }
    void ActivityID(const std::string& id) { _activityID = id; }
    const std::string& PreId() const { return _preId; }
    void PreId(const std::string& id) { _preId = id; }
    void SetActivity(bool open) { isActivity = open; }
    bool IsActivity() const { return isActivity; }
    void SetLimitFunction(bool limited) { limitFunction = limited; }
    bool LimitFunction() const { return limitFunction; }
    void SetUpDrop(int value) { unDrop = value; }
    int UnDrop() const { return unDrop; }
    bool IsUnDrop() const { return unDrop >= 1 && pvpRank < unDrop; }
    // The preference key of the previous season's claimed award: the user id and the season id.
    static std::string SeasonAwardKey(const std::string& userId, const std::string& seasonId);
    // The previous season's award waits to be claimed.
    bool HasGetPrfSeasonArard() const;

    // ---- rank records ----
    void SetPvpRankConfigData(const PvpReply::Json& list);
    // The record of the id; the first record when none has it; null when there are none.
    const RealPvpRankConfig* GetConfig(int pvpRankID) const;
    const RealPvpRankConfig* CurrentConfig() const { return GetConfig(pvpRank); }
    const RealPvpRankConfig* TopConfig() const { return GetConfig(topRank); }
    const std::vector<RealPvpRankConfig>& PvpRankConfigs() const { return pvpRankConfigs; }
    bool HasData() const { return !pvpRankConfigs.empty(); }
    std::string RankName(const RealPvpRankConfig* config, int smallRank, bool checkSmallRabk) const;
    std::string RankName(int rank, int smallRank) const { return RankName(GetConfig(rank), smallRank, true); }
    std::string CurrentRankName() const { return RankName(CurrentConfig(), pvpSmallRank, true); }

    // ---- rank state ----
    int PvpRank() const { return pvpRank; }
    int PvpSmallRank() const { return pvpSmallRank; }
    int PvpRankStar() const { return pvpRankStar; }
    int PvpRankIntergral() const { return pvpRankIntergral; }
    int PvpRankData() const { return pvpRankData; }
    // Stores the value and decodes the four parts, then UpdateUserInfo.
    void PvpRankData(int v);
    int WinTimes() const { return winTimes; }
    void SetWinTimes(int v) { winTimes = v; }
    int UserIntegral() const { return userIntegral; }
    void SetUserIntegral(int v) { userIntegral = v; }
    int CachePvpRankData() const { return cachePvpRankData; }
    void SetCachePvpRankData(int v) { cachePvpRankData = v; }
    int TopRank() const { return topRank; }
    void TopRank(int v) { topRank = v < 1 ? 1 : v; }
    float BestTime() const { return bestTime; }
    void SetBestTime(float v) { bestTime = v; }
    bool NewRecord() const { return isNewRecord; }
    float PvpRankIntergralProgress() const;
    bool MaxRank() const;
    int WinTimesScore() const;
    int RankIntegralOf(int place) const;
    int finshScore() const;
    int victoryScore() const;
    void SetRankIndex(int place) { winTimes = place == 1 ? winTimes + 1 : 0; }

    bool IsNewHightTime(float gameTime);
    int AddRankIntergral(int score);
    int AddRankStar(int star);
    int CheckStateByStar(int star) const;
    // The season's King mark in the profile once the player reaches major rank 6.
    void CheckRealPVPKing_Mission();

    // Back to the state of a new process (tests).
    void ResetForTests() { *this = RealPvpDataControl(); }

  private:
    std::string season_Name;
    std::string season_rules;
    Tovrik::DateTime season_start_time;
    Tovrik::DateTime season_end_time;
    bool limitFunction = false;
    bool isActivity = false;
    int pvpRank = 1;
    int pvpSmallRank = 0;
    int pvpRankStar = 0;
    int pvpRankIntergral = 0;
    int winTimes = 0;
    int userIntegral = 0;
    int cachePvpRankData = 0;
    int pvpRankData = 0;
    int topRank = 1;
    float bestTime = 0.0f;
    bool isNewRecord = false;
    std::array<const char*, 15> tempSmallnam{"Ⅰ", "Ⅱ", "Ⅲ", "Ⅳ", "Ⅴ", "", "", "", "", "", "", "", "", "", ""};
    std::string _activityID = "0";
    std::string _preId = "0";
    std::vector<RealPvpRankConfig> pvpRankConfigs;
    int unDrop = 0;
};
