#pragma once
// The league hub's stage panels: one panel per stage (preliminary, second stage, final) with its day
// and hours, its state and ticker or status text, the player's score or rank and the stage's prizes,
// and the action buttons that enter a stage's race or claim its prize. The texts come from the league
// manager's stage rows and results on the server clock (UTC+8).
//
// Ownership: the hub's layout owns every widget; the panels hold plain links to them.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Script.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui

// One stage panel.
class LeagueMatchInfo : public eng::Script {
  public:
    ui::Label* dayTxt = nullptr;
    ui::Label* timeTxt = nullptr;
    ui::Label* timeTxt2 = nullptr;
    eng::Node* objMatch = nullptr;
    ui::Label* battlefieldTxt = nullptr;
    ui::Label* scoreData = nullptr;
    eng::Node* btnSelect = nullptr;
    eng::Node* btnCanntSelect = nullptr;
    ui::Label* getReward = nullptr;
    ui::Label* matchState = nullptr;
    ui::Label* txtCanntSelect = nullptr;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};

// One prize of a panel: icon, amount, points needed, claimed mark and claim button.
class LeagueMatchRewardItem : public eng::Script {
  public:
    ui::Sprite* icon = nullptr;
    ui::Label* txtName = nullptr;
    ui::Label* txtNum = nullptr;
    ui::Label* txtScore = nullptr;
    eng::Node* objGot = nullptr;
    eng::Node* objGetBtn = nullptr;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};

// One row of the final's prize preview: first, second, third place.
class LeagueMatchAwardRow : public eng::Script {
  public:
    ui::Label* labelName = nullptr;
    ui::Label* labelNum = nullptr;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};

class LeagueMatchUI : public eng::Script {
    ENG_MESSAGES(LeagueMatchUI, M("ClickMatchBtn_1", &LeagueMatchUI::ClickMatchBtn_1),
                 M("ClickMatchBtn_2", &LeagueMatchUI::ClickMatchBtn_2),
                 M("ClickMatchBtn_3", &LeagueMatchUI::ClickMatchBtn_3),
                 M("OnBeginBtnMatch_1", &LeagueMatchUI::OnBeginBtnMatch_1),
                 M("OnBeginBtnMatch_2", &LeagueMatchUI::OnBeginBtnMatch_2),
                 M("OnBeginBtnMatch_3", &LeagueMatchUI::OnBeginBtnMatch_3),
                 M("GetAwardMatch_1_0", &LeagueMatchUI::GetAwardMatch_1_0),
                 M("GetAwardMatch_1_1", &LeagueMatchUI::GetAwardMatch_1_1),
                 M("GetAwardMatch_1_2", &LeagueMatchUI::GetAwardMatch_1_2),
                 M("GetAwardMatch_1_3", &LeagueMatchUI::GetAwardMatch_1_3),
                 M("GetAwardMatch_1_4", &LeagueMatchUI::GetAwardMatch_1_4),
                 M("OpenRankMatch_2", &LeagueMatchUI::OpenRankMatch_2),
                 M("OpenRuleMatch_2", &LeagueMatchUI::OpenRuleMatch_2))
  public:
    std::vector<LeagueMatchInfo*> infoMatchs;
    std::vector<LeagueMatchRewardItem*> rewardItemMatch_1;
    ui::Label* freetimeMatch_1 = nullptr;
    ui::Sprite* costIconMatch_1 = nullptr;
    ui::Label* costTxtMatch_1 = nullptr;
    eng::Node* costObjMatch_1 = nullptr;
    std::vector<LeagueMatchRewardItem*> rewardItemMatch_2;
    eng::Node* objnoReward = nullptr;
    std::vector<LeagueMatchRewardItem*> rewardItemMatch_3;
    eng::Node* showShow = nullptr;
    eng::Node* showAward = nullptr;
    ui::Label* stateText = nullptr;
    std::vector<LeagueMatchAwardRow*> rewardItemMatch_3_Preview;
    static inline eng::Ref<LeagueMatchUI> Instance;
    int64_t nextTime = 0;

    // The wall clock of a Unix time in UTC+8.
    struct Wall {
        int month = 0, day = 0, hour = 0, minute = 0;
    };
    static Wall WallOf(int64_t unixSeconds);
    static std::string HHmm(int64_t unixSeconds);
    // The stage the hub opens on at `now`: the running one (the final from five minutes before its
    // start), else the highest stage that ends on today's day of the month, else the preliminary.
    static int ChosenStage(int64_t now);
    // The price of the next preliminary entry, or null (free).
    static const class AGeneralItem* NextEntryPrice();
    // Counts one preliminary entry and pays it when it is not free; false (nothing counted, the race
    // is to be cancelled) when the payment failed.
    static bool LeagueConsumption_Preliminary();
    // Straight into a stage's race (1 preliminary, 2 second stage) or the final's lobby (3): no time,
    // qualification or price checks and no entry action, for tools that bind them.
    static void InLeagueRealPvp1();
    static void InLeagueRealPvp2();
    static void InLeagueRealPvp3();

    void start() override;
    void update() override;
    void onDestroy() override;

    void ShowMatchType(int ntype);
    void ClickMatchBtn_1();
    void ClickMatchBtn_2();
    void ClickMatchBtn_3();
    void updateMatchBaseInfo();
    void updateMatchInfo(int nType);
    void UpdateMatchStateInfo(int i);
    void updateStateInfoMatch_3();
    void updateMatchAwardInfo(int nType);
    void UpdateBeginBtnMatch_1();
    void OpenRankMatch_2();
    // The second stage's rule button: its rules are on the rule page, so it does nothing.
    void OpenRuleMatch_2() {}

    void OnBeginBtnMatch_1();
    void OnBeginBtnMatch_2();
    void OnBeginBtnMatch_3();
    void GetAwardMatch_1(int k);
    void GetAwardMatch_1_0() { GetAwardMatch_1(0); }
    void GetAwardMatch_1_1() { GetAwardMatch_1(1); }
    void GetAwardMatch_1_2() { GetAwardMatch_1(2); }
    void GetAwardMatch_1_3() { GetAwardMatch_1(3); }
    void GetAwardMatch_1_4() { GetAwardMatch_1(4); }

    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};
