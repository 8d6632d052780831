#pragma once
// The rank lists of the real-time PVP season (nationwide and the player's region): one list entry as
// the reply gives it, the two loaded lists with their load times and the player's own rows, the
// player's places, the region names and the list rewards of the season reply. One instance lives in
// RealPVPManager. Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "meta/catalogue/GeneralItems.h"
#include "pvp/realtime/PvpReply.h"

// One entry of a rank list.
struct RealPvpListPlayerConfig {
    std::string _userid;
    int _rank = 0;  // 1 first; 0 not ranked
    std::string _nickName;
    int _score = 0;  // the player's rank value
    int _role = 0;
    int _skids = 21;
    std::string _wHead;
    int _vip = 0;
    bool isSpecial = false;
    int UsingFrame = 0;

    // A value that is no object gives the defaults.
    static RealPvpListPlayerConfig FromJson(const PvpReply::Json& entry);
    int Rank() const { return _rank; }
    int Score() const { return _score; }
};

// The reward of a range of list places.
struct AwardData {
    int range = 0;
    int rangeUp = 0;
    std::vector<std::unique_ptr<AGeneralItem>> awards;
};

class RealPVPSettlePlayer;

class RealPvpRankControl {
  public:
    static constexpr int MaxRankListNum = 100;

    // A separate instance made on first use; the game reaches its rank lists through RealPVPManager.
    static RealPvpRankControl& Instance();
    // A loaded list is asked for again after this many seconds of the server clock.
    static constexpr int64_t kListLifetimeSeconds = 300;

    // The region name of the server's region number in the chosen language; the catch-all region's
    // ("other regions") outside the table.
    static std::string AreaName(int index);
    std::string CurAreaName() const { return AreaName(areaIndex); }

    // The list rewards of the season object ("rankAwards", and "rankAreaAwards" while the regional
    // list is switched on), as one list split into titled sections.
    void SetRankConfig(const PvpReply::Json& matchConfig);
    // The rewards under the key; nothing when the key is missing. A range without '-' ends the
    // reading there: the rewards before it are answered and `error` (when given) says why.
    static std::optional<std::vector<AwardData>> GetRankAwardConfig(const PvpReply::Json& matchConfig,
                                                                    const char* key,
                                                                    std::string* error = nullptr);

    void SetRankInfo_All(std::optional<RealPvpListPlayerConfig> self,
                         std::vector<RealPvpListPlayerConfig> rankList);
    void SetRankInfo_Region(std::optional<RealPvpListPlayerConfig> self,
                            std::vector<RealPvpListPlayerConfig> rankList);
    // Whether a list must be loaded again: none, older than its lifetime, empty, or the own row's score
    // is not the player's rank value now (also when the list has no own row).
    bool NeedGetRankListData_All(int playerRankData) const;
    bool NeedGetRankListData_Region(int playerRankData) const;

    void SetAllRank(int v) { allRank = v; }
    void SetAreaRank(int v) { areaRank = v; }
    void SetAreaIndex(int v) { areaIndex = v; }
    void SetSeasonRank(int v) { seasonRank = v; }
    void SetSeasonRank_Region(int v) { seasonRank_Region = v; }
    int SeasonRank() const { return seasonRank; }
    int SeasonRank_Region() const { return seasonRank_Region; }
    // The server clock as the load time of the nationwide or the regional list.
    void SetRankListDateTime();
    void SetRankListDateTimeRegion();

    int allRank = 0;
    int areaRank = 0;
    int areaIndex = 0;
    int seasonRank = 0;
    int seasonRank_Region = 0;
    std::vector<AwardData> rankListAward;
    bool hasRankListAward = false;
    std::vector<std::string> rankListAwardTitle;
    std::vector<int> rankListAwardTitleIndex;
    std::optional<RealPvpListPlayerConfig> selfPlayerConfigs_All, selfPlayerConfigs_Region;
    std::optional<std::vector<RealPvpListPlayerConfig>> ListPlayerConfigs_All, ListPlayerConfigs_Region;
    int64_t getRankListDataTime = 0;
    int64_t getRankListDataTimeRegion = 0;
    // A slot for a settlement list; nothing fills or calls it.
    std::function<void(const std::vector<RealPVPSettlePlayer>&)> settleInfoCallBack;

    void ResetForTests() { *this = RealPvpRankControl(); }

  private:
    static bool NeedReload(const std::optional<std::vector<RealPvpListPlayerConfig>>& list,
                           const std::optional<RealPvpListPlayerConfig>& self, int64_t loadedAt,
                           int playerRankData);
};
