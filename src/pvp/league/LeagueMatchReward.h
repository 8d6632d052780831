#pragma once
// The prize list of a league stage by rank range: one row per range with its title ("第{0}名" with the
// place or the range) and the prizes' icons and amounts. Rows are filled compactly from the valid
// tiers, so no tier is lost and no row keeps stale content.
//
// Ownership: the layout owns the rows; the first row (and each row's first prize) is the template of
// the rest, which are cloned under their parents and kept, deactivated, for the next filling.
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Script.h"
#include "pvp/rooms/LeagueMatchConfig.h"

namespace ui {
class Label;
class Table;
}  // namespace ui

class LeagueMatchRewardData : public eng::Script {
  public:
    ui::Label* txtName = nullptr;
    std::vector<eng::Node*> oReward;
    ui::Table* tReward = nullptr;

    // "5" for one place, "11~20" for a range.
    static std::string RangeText(const LeagueMatchConfig::MatchAward& award);
    // The prize's icon scale: keys 0.5, treasure keys 0.6, hero and legend tickets 0.3, other
    // currencies 0.8, anything else 0.4.
    static float IconScale(const AGeneralItem& item);
    void SetRewardData(const std::string& sName, const LeagueMatchConfig::MatchAward& matchAward);
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};

class LeagueMatchReward : public eng::Script {
    ENG_MESSAGES(LeagueMatchReward, M("OnClose", &LeagueMatchReward::OnClose))
  public:
    eng::Node* tranReward = nullptr;
    std::vector<LeagueMatchRewardData*> rewardDatas;
    float vHeight = 35;

    void SetRewardData(const std::vector<LeagueMatchConfig::MatchAward>& matchAwards);
    void OnClose() { node().activate(false); }
    int rowsShown() const;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};
