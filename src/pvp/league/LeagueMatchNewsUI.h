#pragma once
// The league's news popup "RealPVPLeagueMatchNewsUI": one of three prepared panels about a stage
// result, with the player's value and, for news 0 and 1, when the next stage begins. The automatic
// check shows it at most once per process.
//
// Ownership: the screen controller owns the popup; the panels are the layout's.
#include <string>
#include <vector>

#include "ui/framework/UIScreen.h"

namespace ui {
class Label;
}

class LeagueMatchNewsUI : public UIPopUpScreen {
    ENG_MESSAGES(LeagueMatchNewsUI, M("OnClose", &LeagueMatchNewsUI::OnClose))
  public:
    std::vector<eng::Node*> matchOBJ;
    std::vector<ui::Label*> matchScore;
    std::vector<ui::Label*> matchContext;
    static inline int nType = 0;
    static inline int showifNeed = -1;

    // Shows the news once per process when the league is open and the player has a result to hear.
    static void ShowIfNeeded();
    void Show() override;
    void OnClose();
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};
