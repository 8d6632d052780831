#pragma once
// One major rank of the season ladder as the season reply describes it, and the small key-to-value
// tables of the ladder (win-streak bonus, place points, rank-star change). A table keeps its keys in
// the order the reply gave them; a lookup walks them in that order and answers the value of the last
// key not above the argument (0 when none), so a table given in rising order answers the value of the
// largest key not above it.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "meta/catalogue/GeneralItems.h"
#include "pvp/realtime/PvpReply.h"

class ThresholdTable {
  public:
    // Each key and value parsed as an integer (unparsable: 0), in the object's order; a key given again
    // replaces its value where it stands. With skipZeroKey a key of 0 is left out. Not an object: empty.
    static ThresholdTable FromJson(const PvpReply::Json& object, bool skipZeroKey = false);
    void Set(int key, int value);
    int Lookup(int argument) const;
    bool empty() const { return entries_.empty(); }
    const std::vector<std::pair<int, int>>& entries() const { return entries_; }

  private:
    std::vector<std::pair<int, int>> entries_;
};

struct WinConfig {
    ThresholdTable winScore;
    int GetWinScore(int winNum) const { return winScore.Lookup(winNum); }
};

struct RankIntegral {
    ThresholdTable rankIntegral;
    int GetRankIntegral(int rank) const { return rankIntegral.Lookup(rank); }
};

class RealPvpRankConfig {
  public:
    explicit RealPvpRankConfig(const PvpReply::Json& record);
    RealPvpRankConfig(RealPvpRankConfig&&) = default;
    RealPvpRankConfig& operator=(RealPvpRankConfig&&) = default;

    int rank() const { return _rank; }
    int smallRank() const { return _smallRank; }
    // The rank's name as the season reply gave it (the server answers in the player's language).
    const std::string& rankName() const { return _rankName; }
    const std::string& serverRankName() const { return _rankName; }
    // Why the reading of the record stopped early (a race reward naming no place); empty when it
    // read to its end.
    const std::string& readError() const { return readError_; }
    int stars() const { return _stars; }
    int integralMax() const { return _integralMax; }
    const std::string& icon() const { return _icon; }
    int lostIntergral() const { return _lostIntergral; }
    int preRank() const { return _preRank; }
    int newRank() const { return _newRank; }
    // Null when the record's table was not a JSON object.
    const WinConfig* GetWinConfig() const { return winConfig_.get(); }
    const RankIntegral* GetRankIntegral() const { return rankIntegral_.get(); }
    int finish() const { return _finish; }
    int victory() const { return _victory; }
    const std::string& settleReward() const { return _settleReward; }

    // The race rewards by finishing place.
    const std::map<int, std::unique_ptr<AGeneralItem>>& rawrdItem() const { return _rawrdItem; }
    // The race reward of a finishing place; null when there is none.
    const AGeneralItem* RewardItem(int rankIndex) const;
    // The first season-end reward; null when there is none or it does not build.
    const AGeneralItem* Season_Reward() const;
    // Every season-end reward that builds, in order.
    std::vector<std::unique_ptr<AGeneralItem>> AllSeaonRewardItems() const;
    // "itemId#typeName#amount"; null for fewer than three parts, an amount that does not read, or an
    // item the catalogue does not build.
    static std::unique_ptr<AGeneralItem> CreateItem(const std::string& sItem);

  private:
    int _rank = 0;
    int _smallRank = 0;
    std::string _rankName;
    int _stars = 0;
    int _integralMax = 0;
    std::string _icon;
    int _lostIntergral = 0;
    int _preRank = 0;
    int _newRank = 0;
    std::unique_ptr<WinConfig> winConfig_;
    std::unique_ptr<RankIntegral> rankIntegral_;
    int _finish = 0;
    int _victory = 0;
    std::string _settleReward;
    std::map<int, std::unique_ptr<AGeneralItem>> _rawrdItem;
    mutable std::unique_ptr<AGeneralItem> season_Reward;
    std::string readError_;
};
