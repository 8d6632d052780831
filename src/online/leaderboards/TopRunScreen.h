#pragma once
// The weekly tournament's ranking screen "TopRunUI": one recycling list of the tournament's bands
// (a header, then the band's players or an empty row) under one of three panels chosen by the
// tournament's state: normal (week number and days left), results (last week's reward waits, with the
// collect button) or offline (a try-again button that asks the server again). The screen reads the
// tournament only; it rebuilds when shown, when a ranking reply arrived while it is on top, and when
// the tournament changes (at most once more within five seconds of a rebuild). It opens at the place
// its layout gives.
//
// Ownership: the screen controller owns the node; the list view owns the row objects it made from the
// five row templates, the screen shares the entry list with its adapter.
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "online/leaderboards/RealRankBlocks.h"
#include "online/leaderboards/RefreshThrottle.h"
#include "online/leaderboards/TopRunRows.h"
#include "ui/framework/UIScreen.h"
#include "ui/framework/widgets/ScrollView.h"
#include "ui/wardrobe/RTManager.h"

namespace ui {
class Label;
class Panel;
class Sprite;
class Widget;
}  // namespace ui

enum class TopRunStates { NORMAL = 0, RESULTS = 1, OFFLINE = 2 };

// The normal panel: the week, the days left; "loading" while no week is known.
class TopRunNormalStateHelper : public eng::Script {
  public:
    enum class NormalStateType { Ongoing = 0, WaitingForResults = 1, Over = 2 };
    static constexpr const char* AWARD_IN_PROGRESS_VALUE_HEX_COLOR = "[B4E0FFFF]";
    static constexpr const char* END_COLOR_SYMBOL = "[-]";

    ui::Sprite* _background = nullptr;
    ui::Label* _weekLabel = nullptr;
    ui::Label* _statusLabel = nullptr;
    ui::Label* _numberLabel = nullptr;
    // A spacer below the panel: one by ten units while last week's results wait, else none (optional).
    ui::Widget* widget = nullptr;
    NormalStateType currentState = NormalStateType::Ongoing;
    const Tournament* currentTournament = nullptr;
    bool hasFetchedTournament = false;
    int hoursThreshold = 100;
    // The week label's x offset on its anchor as laid out, remembered before "loading" moves it.
    float pixelOffset = 0;
    bool hasRecordOffset = false;
    static constexpr const char* zeroClock = "00:00:00";

    void InitNormalState();
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};

// The offline panel: try again, or the spinner for five seconds while the ranking (or, for the
// collect rankings' pages, the great-wall ranking) is asked for.
class TopRunOfflineStateHelper : public RealRankOfflineStateHelper {
  public:
    bool bFromGreatWall = false;
    bool fromGreatWall() const { return bFromGreatWall; }
    void fromGreatWall(bool v) { bFromGreatWall = v; }
    static void registerType();

  protected:
    void Retry() override;
};

class TopRunOnlineScreen : public UIScreen {
  public:
    ScrollView* _topRunListView = nullptr;
    ui::Label* _titleLabel = nullptr;
    ui::Label* _countryLabel = nullptr;
    eng::Node* _playerPrefab = nullptr;
    eng::Node* _rankHeaderPrefab = nullptr;
    eng::Node* _rankHeaderPrefab_noWidget = nullptr;
    eng::Node* _emptyCell = nullptr;
    eng::Node* _facebookLogInButton = nullptr;
    eng::Node* _normalState = nullptr;
    eng::Node* _resultState = nullptr;
    eng::Node* _offlineState = nullptr;
    ui::Panel* _scrollPanel = nullptr;
    eng::Node* _awardButton = nullptr;
    // The layout's optional widgets: the flag beside the title, the list's scroll bar with its panel and
    // background, the top bar's anchor widget (moved clear of a notch).
    ui::Sprite* _flagSrite = nullptr;
    ui::Sprite* _scrollBarSprite = nullptr;
    ui::Panel* _scrollBarPanel = nullptr;
    ui::Widget* _topAnchor = nullptr;
    ui::Sprite* _scrollBarBackground = nullptr;
    // The scroll bar's top offset below the panel above: lower while the results panel shows.
    int _offsetFromTop = -5;
    static constexpr float _refreshLimit = RefreshThrottle::kSeconds;

    static constexpr const char* LAST_SCREEN_KEY = "LastScreenFromFriendsButton";

    // The list entries of the tournament as it stands, with the content height they take.
    struct Rows {
        std::vector<TopRunCell> cells;
        float allScrollHeight = 0;
    };
    static Rows BuildRows(const Tournament& t);
    static TopRunStates StateOf(const Tournament& t);

    class TopRunListAdapter : public ArrayAdapter<TopRunCell> {
      public:
        static constexpr int PLAYER_PREFAB = 0, RANK_PREFAB = 1, RANK_PREFAB_NO_WIDGET = 2, EMPTY_CELL = 3,
                             FACEBOOK_BUTTON = 4;
        TopRunListAdapter(std::shared_ptr<std::vector<TopRunCell>> list, eng::Node* playerCell,
                          eng::Node* headerCell, eng::Node* headerCellNoWidget, eng::Node* emptyCell,
                          eng::Node* facebookButton);
        void setNewDataList(std::vector<TopRunCell> list);
        int GetModelType(int index) override;
        std::unique_ptr<Container> GetContainer(std::unique_ptr<Container> container, int dataIndex,
                                                bool isMeasurePass) override;

      private:
        eng::Node* templateOf(TopRunCellType type) const;
        eng::Node *playerPrefab, *rankHeaderPrefab, *rankHeaderPrefab_noWidget, *emptyCell, *facebookButton;
    };

    void Init() override;
    void Show() override;
    void Hide() override;
    void onEnable() override { ResetAndRefresh(); }

    // The enabling step: also run when a ranking reply arrived while the screen is on top.
    void ResetAndRefresh();
    void TournamentChanged();
    void RefreshAdapterIfDataChanged();
    void SetPanelTargetsDependingOnTheState(TopRunStates state);
    void SetScreenTop_UI();
    void SetScrollPanelTopAnchor();
    void CenterOnMe();
    void ForceUpdateAnchors();
    // The node the top edges of the list panel and of the scroll bar follow.
    void SetTopAnchorTargets(eng::Node* target);
    // Lets go of the portraits rendered for the list: their models and render textures.
    void ClearRTData();

    // Portrait bookkeeping; the list builder records nothing here, the release keeps it empty.
    ListRTData rtData;
    // The entries last built.
    const std::vector<TopRunCell>& topRunContentList() const { return _topRunContentList; }

    const std::vector<TopRunCell>& contentList() const { return *_contentList; }
    bool refreshRunning() const { return refresh_.running(); }
    int rebuilds() const { return rebuilds_; }
    float allScrollHeight = 0;
    // The place in the list's units (y growing upwards, the list's top at 367, or 316 while a reward
    // waits) that the list opens on: a value of the layout, which the screen only reads.
    float myYPosition = 0;
    static void registerType();

  private:
    // Applies the state to the panels, lets go of the portraits and builds the entries.
    Rows getListContent();

    std::shared_ptr<std::vector<TopRunCell>> _contentList = std::make_shared<std::vector<TopRunCell>>();
    std::shared_ptr<TopRunListAdapter> _adapter;
    RefreshThrottle refresh_;
    bool _isCurrentStateNormal = false;
    bool _hasSetiPhoneXOffsetsIfNecessary = false;
    std::vector<TopRunCell> _topRunContentList;
    int rebuilds_ = 0;
};

namespace topruns {
// Registers the tournament's screen, panels, rows, rewards, popups and countdown.
void registerTypes();
}  // namespace topruns
