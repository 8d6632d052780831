#pragma once
// The league hub "RealPVPLeagueMatch": the match tab with the three stage panels and their stage
// buttons, and the hall-of-fame tab. Opens on the running stage (see LeagueMatchUI::ChosenStage).
//
// Ownership: the screen controller owns the screen; the widgets are the layout's.
#include "ui/framework/UIScreen.h"

class LeagueMatchReward;
class LeagueMatchUI;

class LeagueMatchMainUI : public UIScreen {
    ENG_MESSAGES(LeagueMatchMainUI, M("ClickMatchBtn", &LeagueMatchMainUI::ClickMatchBtn),
                 M("ClickHallOfFame", &LeagueMatchMainUI::ClickHallOfFame),
                 M("OnClickRule_1", &LeagueMatchMainUI::OnClickRule_1),
                 M("OnClickRule_2", &LeagueMatchMainUI::OnClickRule_2),
                 M("OnClickRule_3", &LeagueMatchMainUI::OnClickRule_3),
                 M("GoToFrontUI", &LeagueMatchMainUI::GoToFrontUI))
  public:
    eng::Node* _conMatchTitle = nullptr;
    eng::Node* objMatch = nullptr;
    eng::Node* objHallOfFame = nullptr;
    eng::Node* _btnMatch = nullptr;
    eng::Node* _btnFinalRank = nullptr;
    LeagueMatchUI* matchUI = nullptr;
    // The prize-list widgets of the three stages; the preliminary's prizes are on its rule page.
    LeagueMatchReward* matchRule_1 = nullptr;
    LeagueMatchReward* matchRule_2 = nullptr;
    LeagueMatchReward* matchRule_3 = nullptr;

    void Show() override;
    void ClickMatchBtn();
    void ClickHallOfFame();
    void OnClickRule_1();
    // The prize lists of the second stage and the final.
    void OnClickRule_2();
    void OnClickRule_3();
    void GoToFrontUI();
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    // The two tab buttons' looks: the selected child shows on the chosen tab.
    void SelectTab(bool match);
};
