#pragma once
// The game-over screen's challenge list: a header with the player's rank, the period and the days
// left, then the top list (a player ranked 30 or better, or unranked) or the list around the player,
// scrolled so that the player's row is in view; the header's button switches the two, and a drag to
// the bottom of the top list loads five more rows (up to 100). Offline it offers the login row; with no
// activity it shows the no-activity text. The list is rebuilt on every change of the challenge state
// or of its lists.
//
// Ownership: a component of the game-over layout; the rows and the header are clones of templates
// under the grid. Subscriptions are members and end with the component.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "online/leaderboards/ChallengeRecords.h"
#include "online/leaderboards/RowConnection.h"

namespace ui {
class Grid;
class Label;
class Panel;
class Scroller;
class Sprite;
}  // namespace ui

class ChallengeRankHelper;
class GameOverChallengeHandler;

// The header row of the game-over challenge list.
class RealRankStates : public eng::Script {
    ENG_MESSAGES(RealRankStates, M("OnClickSeeTop30Button", &RealRankStates::OnClickSeeTop30Button))
  public:
    ui::Label* _weekLabel = nullptr;
    ui::Label* _resultWeekLabel = nullptr;
    ui::Label* _statusLabel = nullptr;
    ui::Label* _numberLabel = nullptr;
    ui::Label* _name = nullptr;
    ui::Label* _score = nullptr;
    ui::Sprite* _medal = nullptr;
    ui::Sprite* _1background = nullptr;
    ui::Sprite* spriteProfile = nullptr;
    eng::Node* normalState = nullptr;
    eng::Node* resultState = nullptr;
    eng::Node* meContent = nullptr;
    eng::Node* _meStateContainer = nullptr;
    eng::Node* goSeeTop30Button = nullptr;
    ui::Label* labelSeeTop30Button = nullptr;
    GameOverChallengeHandler* gameOverChallengeHandler = nullptr;

    // Shared by every header: 0 the list around the player, 1 the top list.
    static inline int currentRankType = 0;
    static inline bool changeRankDataFromButton = false;
    static constexpr const char* AWARD_IN_PROGRESS_VALUE_HEX_COLOR = "[B4E0FFFF]";
    static constexpr const char* END_COLOR_SYMBOL = "[-]";

    void awake() override;
    void onDestroy() override;
    void initMe(const Chall::Interface::IChallengePlayer& player, int sequence, int daysLeft,
                GameOverChallengeHandler* handler);
    void OnChanllengeActivityStateChanged();
    void OnClickSeeTop30Button();
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    RowConnection stateChanged_;
};

class GameOverChallengeHandler : public eng::Script {
  public:
    ui::Grid* _leaderboardGrid = nullptr;
    ChallengeRankHelper* challengeRank = nullptr;
    RealRankStates* RealRankStatesTemplate = nullptr;
    eng::Node* facebookLoginNoBonusPrefab = nullptr;
    eng::Node* loginFBPrefab = nullptr;
    ui::Label* noChallengeLabel = nullptr;
    ui::Scroller* scrollView = nullptr;
    ui::Panel* _scrollPanel = nullptr;

    static constexpr int defaultRankPlayerTopNum = 100;
    static constexpr int defaultNum = 30;
    // How far the centring lifts the list for a ranked player beyond the distance to the player's row.
    static constexpr float kRankedLift = 10.0f;
    // 1 while the top list is shown after the header's switch, 0 for the list around the player.
    int currentRankType = 0;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void OnChallengeActivityStateChanged();
    // Asks for the first top-list page when none was loaded this process, then builds the list.
    void InitializeLeaderboard();
    void DoInitializeLeaderboard();
    void ChangeToRankTop30();
    void ChangeToRankAroundMe30();
    void ConnectNetwork();
    void OnDragFinished();
    // Sets the list's top edge for the game-over screen's advert block (-116 when it shows one);
    // answers the offset applied: as given while the game-over native advert has content, else
    // (offsetFromTop + 54) / 2.
    int SetScrollPanelTopAnchor(int offsetFromTop);

    // Where the list's panel goes so that the row `index` stands at the top of a clip region
    // `clipHeight` high (the login rows above the list counted in).
    float GetPositionOnGrid(int index, float clipHeight) const;
    // Moves the list's panel to the place of the row `_friendIndexOnTopOfPlayer`.
    void ScrollGridToUser();

    // The rows below the header, and whether a further page is being fetched.
    int rowCount() const;
    bool loadingMore() const { return m_loadingMoreFlag; }
    bool hasShownFBButton() const { return _hasShownFBButton; }
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void ClearGrid();
    void AddFriendsIntoGrid(const Chall::Interface::PlayerList& friends, std::size_t from, bool resetPosition,
                            bool isInitTable);
    // Starts CenterOnMe when the list is in view, ending one still waiting.
    void StartCenterOnMe();
    // A frame after a fill, moves the grid so that the player's row stands in the clip's middle.
    eng::Routine CenterOnMe();
    void AddButtonsToGrid();
    void AddButtonsIfNecessary();

    int _friendsCount = 0;
    // The row the scroll to the player aims at; nothing sets it, so the list's start.
    int _friendIndexOnTopOfPlayer = 0;
    bool _hasShownGCButton = false;
    // The top edge's offset applied last (0: as laid out).
    int topOffset_ = 0;
    bool _hasShownFBButton = false;
    bool m_loadingMoreFlag = false;
    std::size_t m_lastRealRankCount = 0;
    eng::ScopedConnection stateChanged_;
    eng::ScopedConnection listChanged_;
    eng::ScopedConnection dragFinished_;
    // The subscriptions to the hub's challenge event, one per offline build.
    std::vector<eng::ScopedConnection> reconnects_;
};
