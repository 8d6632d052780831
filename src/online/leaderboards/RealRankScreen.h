#pragma once
// The challenge ranking screen "RealRankUI": the month's challenge (or high-score activity) with a
// title, the own-rank block, a state block (normal, result with the collect button, offline with a
// retry) and a list of ranked players that is either the top list, which grows by five rows whenever a
// drag ends at its bottom (up to 100), or the list around the player; a button switches between them.
// The screen reads the challenge manager only, and lays itself out again when the activity state
// changes or its lists are reloaded, when the player collects, when the contact upload succeeds and
// when an offline retry completes.
//
// Ownership: the screen controller owns the node; rows are clones of the row template under the grid,
// rebuilt on every list switch. Subscriptions are members and end with the screen.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "online/leaderboards/ChallengeRecords.h"
#include "online/leaderboards/TopRunRows.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Grid;
class Label;
class Panel;
class Scroller;
class Sprite;
class Widget;
}  // namespace ui

class ChallengeRankHelper;
class RealRankPlayerCell;

class RealRankScreen : public UIScreen {
    ENG_MESSAGES(RealRankScreen, M("OnClickSeeTop30Button", &RealRankScreen::OnClickSeeTop30Button),
                 M("GoToTreasure", &RealRankScreen::GoToTreasure))
  public:
    ui::Label* _noRealRank = nullptr;
    ui::Scroller* _realRankListView = nullptr;
    ui::Label* _titleLabel = nullptr;
    ui::Label* _rankAwardLabel = nullptr;
    ui::Sprite* _prizeIcon = nullptr;
    eng::Node* _realRankstate = nullptr;
    eng::Node* _normalState = nullptr;
    eng::Node* _resultState = nullptr;
    eng::Node* _offlineState = nullptr;
    eng::Node* _meState = nullptr;
    RealRankPlayerCell* _meRank = nullptr;
    // The own-rank block's room: its edges hang on the normal block, and the list's top on its bottom.
    ui::Widget* _meWidget = nullptr;
    eng::Node* _treasureButton = nullptr;
    ui::Label* _treasureLabel = nullptr;
    ChallengeRankHelper* _challengeRank = nullptr;
    ui::Panel* _scrollPanel = nullptr;
    // The top block (title bar) that a notched screen moves down, out of the notch.
    ui::Widget* _topAnchor = nullptr;
    ui::Grid* _grid = nullptr;
    eng::Node* goSeeTop30Button = nullptr;
    ui::Label* labelSeeTop30Button = nullptr;

    static constexpr int defaultRankPlayerTopNum = 100;
    static constexpr int defaultNum = 30;
    static constexpr int _offsetFromTop = -5;
    static constexpr const char* LAST_SCREEN_KEY = "LastScreenFromFriendsButton";

    // 1 while the grid holds the top list, 0 while it holds the list around the player.
    int currentRankType = 1;

    void Init() override;
    void start() override;
    void onEnable() override;
    void onDestroy() override;
    void Show() override;
    void Hide() override;

    void SetPanelTargetsDependingOnTheState();
    // The list panel's top edge 5 below the block it follows.
    void SetScrollPanelTopAnchor();
    // The list panel's anchored edges placed again, after the widgets they follow.
    void ForceUpdateAnchors();
    void SetScreenTop_UI();
    void OnActivityStateChanged();
    void ConnectNetwork();
    void AddListOfRealRank();
    void AddListOfRealRankAroundMe30();
    void AddPlayersIntoGrid(const Chall::Interface::PlayerList& players, std::size_t from,
                            bool resetPosition);
    void ClearGrid();
    void CenterOnMe();
    void OnClickSeeTop30Button();
    void GoToTreasure();
    void OnDragFinished();

    // The rows in the grid (active ones), and whether a further page is being fetched.
    int rowCount() const;
    bool loadingMore() const { return m_loadingMoreFlag; }
    static void registerType();

  private:
    bool m_loadingMoreFlag = false;
    std::size_t m_lastRealRankCount = 0;
    bool _hasSetiPhoneXOffsetsIfNecessary = false;
    eng::ScopedConnection stateChanged_;
    eng::ScopedConnection listChanged_;
    eng::ScopedConnection dragFinished_;
    // One subscription at a time, however often the screen lays out offline.
    std::vector<eng::ScopedConnection> reconnects_;
};

// Plain records of a ranking row and of the scripts a top-run row carries; no behaviour.
struct RealRankCell {
    TopRunCellType cellType = TopRunCellType::HEADER;
    int rank = -1;
    int bestScore = -1;
    std::shared_ptr<const TopRun::Internal::Player> player;
    bool useDarkColour = false;
    std::string name;
};

struct RealRankCellReferences {
    ResizeWidgetOnLoginFB_TopRun* resizeWidgetOnLoginFBScript = nullptr;
    TopRunPlayerCell* topRunPlayerCellScript = nullptr;
    TopRunNormalStateHelper* topRunNormalStateScript = nullptr;
    TopRunOfflineStateHelper* topRunOfflineStateScript = nullptr;
};

struct RealRankRewardHelper {};

// The plain "no ranking" screen.
class NoRealRank : public UIScreen {
  public:
    ui::Label* content = nullptr;
    void Show() override;
    static void registerType();
};

namespace challengescreens {
// Registers the ranking screen, its rows and blocks, the popups and the game-over list.
void registerTypes();
}  // namespace challengescreens
