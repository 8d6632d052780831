#pragma once
// Trophy-duel matches awaiting the server's settlement, best ranks and levels, and PVP season rewards.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/text/DateTime.h"
#include "meta/profile/PlayerInfo.h"

class PlayerInfoPvp {
  public:
    using PvpNotCompleteRecord = PlayerInfo::PvpNotCompleteRecord;

    explicit PlayerInfoPvp(PlayerInfo& p) : p_(p) {}

    void AddToPvpNotPayList(const std::string& id, int oldTrophy, int oldRank, int curTrophy, int curRank);
    void RemovePvpNotPayList(const PvpNotCompleteRecord& r);
    bool IsPvpNotPayList_NotEmpty() const { return !list_.empty(); }
    const std::vector<PvpNotCompleteRecord>& pvpNotPayList() const { return list_; }
    std::map<std::string, PvpNotCompleteRecord> CopyPvpNotPayList() const;
    std::string PvpNotPayListStr() const;
    // Loading: an empty text keeps the list; damaged lines are skipped.
    void PvpNotPayListStr(const std::string& text);

    int MaxHighRank() const { return p_.Get<ProfileKey::MaxHighRank>(); }
    int MaxTopRunTrophy() const { return p_.Get<ProfileKey::MaxTopRunTrophy>(); }
    int MaxPvpGrade() const { return p_.Get<ProfileKey::MaxPvpGrade>(); }
    int MaxPvpRank() const { return p_.Get<ProfileKey::MaxPvpRank>(); }
    int MaxRealPvpLevel() const { return p_.Get<ProfileKey::MaxRealPvpLevel>(); }
    // Places: smaller is better, 0 is none yet.
    void MaxHighRank(int v);
    void MaxTopRunTrophy(int v);
    void MaxPvpGrade(int v);
    void MaxPvpRank(int v);
    void MaxRealPvpLevel(int v);

    Tovrik::DateTime PvpDlogEventDate() const { return p_.Get<ProfileKey::PvpDlogEventDate>(); }
    void PvpDlogEventDate(Tovrik::DateTime v) {
        p_.SetSaving(p_.Ref<ProfileKey::PvpDlogEventDate>(), v, true);
    }
    bool FrontScreenPvpTips() const { return p_.Get<ProfileKey::FrontScreenPvpTips>(); }
    void FrontScreenPvpTips(bool v) { p_.SetSaving(p_.Ref<ProfileKey::FrontScreenPvpTips>(), v, true); }
    bool ShowPvpRulePopup() const { return p_.Get<ProfileKey::ShowPvpRulePopup>(); }
    void ShowPvpRulePopup(bool v) { p_.Set<ProfileKey::ShowPvpRulePopup>(v); }
    const std::string& RealPvpConfigJsonData() const { return p_.Get<ProfileKey::RealPvpConfigJsonData>(); }
    void RealPvpConfigJsonData(const std::string& v) {
        p_.SetSaving(p_.Ref<ProfileKey::RealPvpConfigJsonData>(), v, true);
    }
    // Seven award slots of the league tournament, written in place by the league (1 or more = taken).
    std::vector<int>& leagueMatch1GotAward() { return p_._leagueMatch1GotAward; }
    int leaguieMatch1Times() const { return p_.Get<ProfileKey::LeaguieMatch1Times>(); }
    void leaguieMatch1Times(int v) { p_.SetAlways(p_.Ref<ProfileKey::LeaguieMatch1Times>(), v); }
    int leagueMatchID() const { return p_.Get<ProfileKey::LeagueMatchID>(); }
    void leagueMatchID(int v) { p_.SetAlways(p_.Ref<ProfileKey::LeagueMatchID>(), v); }
    int lastShownTopRunIntroPopupVersionNumber() const {
        return p_.Get<ProfileKey::LastShownTopRunIntroPopupVersionNumber>();
    }
    void lastShownTopRunIntroPopupVersionNumber(int v) {
        p_.Set<ProfileKey::LastShownTopRunIntroPopupVersionNumber>(v);
    }
    bool hasShownTopRunIntroductionPopup() const {
        return p_.Get<ProfileKey::HasShownTopRunIntroductionPopup>();
    }
    void hasShownTopRunIntroductionPopup(bool v) { p_.Set<ProfileKey::HasShownTopRunIntroductionPopup>(v); }
    // Memory only.
    bool hasShownDuelIntroductionPopup = false;
    bool shouldShowDuelIntroductionPopup = false;
    bool shouldShowDuelsBreadcrumb = true;

    void AddMissionSaveData_RealPVP(const std::string& season);
    bool CanAddMissionSaveData_RealPVP(const std::string& season) const;
    void AddMissionSaveData_ScorePVP(const std::string& season);
    bool CanAddMissionSaveData_ScorePVP(const std::string& season) const;
    // The claimed real-time PVP season awards, one mark per user and season (the award's preference
    // key), saved with the profile: a claim's mark goes into the same write as its prizes.
    void AddSeasonAwardMark_RealPVP(const std::string& userSeason);
    bool CanAddSeasonAwardMark_RealPVP(const std::string& userSeason) const;

  private:
    void KeepBest(int& field, int v, bool larger);
    PlayerInfo& p_;
    std::vector<PvpNotCompleteRecord> list_;
};
