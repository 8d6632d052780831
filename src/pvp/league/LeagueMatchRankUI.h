#pragma once
// The second stage's ranking "RealPVPLeagueMatchRankUI": the cut-off and publication line, the own row
// above the list, and either the top of the ranking or the thirty around the player with a button
// between the two. The ranking is the league manager's (match key 20), reused for 10 seconds after a
// first load and 60 seconds after each refresh.
//
// Ownership: the screen controller owns the popup; the rows are children of the layout's grid, made
// from the template row and destroyed when the list is refilled.
#include <cstdint>
#include <memory>

#include "online/leaderboards/ChallengeRecords.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Grid;
class Label;
class Panel;
class Scroller;
}  // namespace ui
class ChallengeRankHelper;
class RealRankPlayerCell;

class LeagueMatchRankUI : public UIPopUpScreen {
    ENG_MESSAGES(LeagueMatchRankUI, M("OnClose", &LeagueMatchRankUI::OnClose),
                 M("OnClickSeeTop30Button", &LeagueMatchRankUI::OnClickSeeTop30Button))
  public:
    ui::Scroller* _realRankListView = nullptr;
    eng::Node* _meState = nullptr;
    RealRankPlayerCell* _meRank = nullptr;
    ChallengeRankHelper* _challengeRank = nullptr;
    ui::Panel* _scrollPanel = nullptr;
    ui::Grid* _grid = nullptr;
    ui::Label* _timetxt = nullptr;
    ui::Label* _noRankListInfo = nullptr;
    int defaultRankPlayerTopNum = 30;
    eng::Node* goSeeTop30Button = nullptr;
    ui::Label* labelSeeTop30Button = nullptr;
    // 1 the top of the ranking, 0 the thirty around the player.
    int currentRankType = 1;
    int64_t nextTime = 0;

    // How far the list moves up to show the own row: the own place's offset (the middle of the thirty
    // around the player past rank 30) less half the clip, at least 0, at most what the rows reach past it.
    static float CentreShift(int ownRank, int rows, float cellHeight, float clipHeight);

    void Init() override;
    void Show() override;
    // Lets go of the models rendered for the rows' portraits.
    void Hide() override;
    void OnClose();
    void OnClickSeeTop30Button();
    // Lays out the own row and fills the list from the loaded ranking.
    void SetPanelTargetsDependingOnTheState();
    int rowCount() const;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    // Clears the grid and adds a row per player; `type` becomes currentRankType.
    void Fill(const Chall::Interface::PlayerList& players, int type);
    // The thirty around the player (none when the ranking has no such list).
    void FillAroundMe();
    void CentreOnMe();
    std::string SeeTopText() const;
};
