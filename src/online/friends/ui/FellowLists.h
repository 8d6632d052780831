#pragma once
// The friends screen's two list pages, rebuilt (never patched) from the friend system's manager:
//   FellowLeaderboardhelper  the friend leaderboard, best score first, with the week's days left
//   CollectInfoHelper        the collect list of friend rewards, rewards first
// and the game-over screen's friends page (FellowLeaderboardhelperForGameOver), which refills itself
// each time it shows and ends its list with a copy of the invite button, so the button scrolls along.
// Rows are copies of a hidden template named by their index in three digits ("000", "001", ...); the
// invite button goes under the last row that fits the clip region.
//
// Ownership: the grid owns the rows; the fields are links into the layout. Main thread only.
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "online/friends/GCollect.h"
#include "ui/framework/widgets/ScrollUtilities.h"
#include "ui/wardrobe/RTManager.h"

namespace ui {
class Grid;
class Label;
class Panel;
class Scroller;
class Widget;
}  // namespace ui

class FellowRankCell;
class CollectHelperCrew;

// Where the invite button goes: one cell below the last row that fits the clip (or the last row),
// lowered by the part of the clip that is not a whole cell. Answers the row index, -1 for none.
int InviteButtonRow(int rows, float clipHeight, float cellHeight);
float InviteButtonDrop(float clipHeight, float cellHeight);

class FellowLeaderboardhelper : public eng::Script {
  public:
    FellowRankCell* FellowRankPrefab = nullptr;
    eng::Node* inviteButton = nullptr;
    ui::Grid* _grid = nullptr;
    ui::Panel* _scrollPanel = nullptr;
    ui::Scroller* _scrollView = nullptr;
    ui::Label* m_periodLabel = nullptr;
    ui::Label* m_dayLeftLabel = nullptr;
    // Portrait bookkeeping; the rows ask the portrait service instead and record nothing here.
    ListRTData rtData;

    void ReloadList() {
        ForceUpdateAnchors();
        ReloadFellows();
    }
    void ReloadFellows();
    void ClearGrid();
    // The list panel's edges follow where their anchor targets stand now.
    void ForceUpdateAnchors() { UpdatePanelAnchors(_scrollPanel); }
    int rowCount() const;
    void awake() override;
    static void registerType();

  private:
    void ResetInviteButton();
};

class FellowLeaderboardhelperForGameOver : public eng::Script {
  public:
    FellowRankCell* FellowRankPrefab = nullptr;
    // The template of the list's last row; its copy keeps the template's name.
    eng::Node* inviteButton = nullptr;
    ui::Grid* _grid = nullptr;
    ui::Panel* _scrollPanel = nullptr;
    ui::Scroller* _scrollView = nullptr;

    void ReloadList();
    void ReloadFellows();
    void ClearGrid();
    // The list's top edge at `offsetFromTop` below the page top while the game-over advert shows, else
    // at (offsetFromTop + 54) / 2. Answers the offset now applied.
    int SetScrollPanelTopAnchor(int offsetFromTop);
    // The fellow rows in the grid now (the invite row not counted).
    int rowCount() const;
    void awake() override;
    void onEnable() override { ReloadList(); }
    void onDisable() override { ClearRTData(); }
    // Lets go of the portraits rendered for the list: their models and render textures.
    void ClearRTData() { rtData.Clear(); }
    static void registerType();

    // Portrait bookkeeping; the rows ask the portrait service instead and record nothing here.
    ListRTData rtData;

  private:
    void AddInviteButton();
    int topOffset_ = 0;
};

class CollectInfoHelper : public eng::Script {
    ENG_MESSAGES(CollectInfoHelper, M("CloseGiftTipHandler", &CollectInfoHelper::CloseGiftTipHandler))
  public:
    CollectHelperCrew* CollectPrefab = nullptr;
    eng::Node* inviteButton = nullptr;
    ui::Grid* _grid = nullptr;
    ui::Panel* _scrollPanel = nullptr;
    ui::Scroller* _scrollView = nullptr;
    // The scroll bar's background, which ends where the list ends.
    ui::Widget* _scrollBar = nullptr;
    eng::Node* m_giftTip = nullptr;
    int listCount = 0;

    void ReloadList();
    void ReloadCollectInfos();
    void ClearGrid();
    // The page order: entries with rewards by their first reward (keys 8, 5, 3, then coins), then the
    // others by level while below 15, then by counted games.
    static std::vector<GCollect> GCollectSort(std::vector<GCollect> gcollect);
    // One row per entry in that order, then the grid and scroll view back at the start and the invite
    // button placed under the last row that fits.
    void AddFellowIntoGrid(const std::vector<GCollect>& fellows);
    // The list panel's edges follow where their anchor targets stand now.
    void ForceUpdateAnchors();
    void ShowGiftTip();
    void CloseGiftTipHandler();
    // A screen with a notch: the list and its scroll bar end 16 units higher.
    void Notch();
    void awake() override;
    static void registerType();

  private:
    // Two frames after a fill, when the rows stand where the grid put them: the invite button under
    // the last row that fits the clip.
    eng::Routine ResetInviteButton();
    eng::RoutineId invitePlacing_ = 0;
};
