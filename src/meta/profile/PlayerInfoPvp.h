#pragma once
// Trophy-duel matches awaiting the server's settlement, best ranks and levels, and PVP season rewards.
#include <map>
#include <optional>
#include <string>
#include <vector>

class PlayerInfo;
struct PVPRecordData;

class PlayerInfoPvp {
  public:
    // One unsettled match; saved as "id@oldTrophy@oldRank@curTrophy@curRank".
    struct PvpNotCompleteRecord {
        std::string id;
        int oldTrophy = 0, oldRank = 0, curTrophy = 0, curRank = 0;
        int myScore = 0, competitorScore = 0;  // filled from the server's record; not saved
        std::string competitorName;
        const PVPRecordData* record = nullptr;
        std::string ToString() const;
        static std::optional<PvpNotCompleteRecord> Parse(const std::string& text);
    };

    explicit PlayerInfoPvp(PlayerInfo& p) : p_(p) {}

    void AddToPvpNotPayList(const std::string& id, int oldTrophy, int oldRank, int curTrophy, int curRank);
    void RemovePvpNotPayList(const PvpNotCompleteRecord& r);
    bool IsPvpNotPayList_NotEmpty() const { return !list_.empty(); }
    const std::vector<PvpNotCompleteRecord>& pvpNotPayList() const { return list_; }
    std::map<std::string, PvpNotCompleteRecord> CopyPvpNotPayList() const;
    std::string PvpNotPayListStr() const;
    // Loading: an empty text keeps the list; damaged lines are skipped.
    void PvpNotPayListStr(const std::string& text);

    // Places: smaller is better, 0 is none yet.
    void MaxHighRank(int v);
    void MaxTopRunTrophy(int v);
    void MaxPvpGrade(int v);
    void MaxPvpRank(int v);
    void MaxRealPvpLevel(int v);

    void AddMissionSaveData_RealPVP(const std::string& season);
    bool CanAddMissionSaveData_RealPVP(const std::string& season) const;
    void AddMissionSaveData_ScorePVP(const std::string& season);
    bool CanAddMissionSaveData_ScorePVP(const std::string& season) const;

  private:
    void KeepBest(int& field, int v, bool larger);
    PlayerInfo& p_;
    std::vector<PvpNotCompleteRecord> list_;
};
