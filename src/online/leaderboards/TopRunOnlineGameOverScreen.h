#pragma once
// The game-over screen's tournament list: one recycling list that shows, from the top, the
// reward-results row (while last week's reward waits), the week's row or the offline row (try again),
// then for every band a header, the band's players (the own row followed by the Facebook log-in row
// while Facebook is not connected) or an empty row. It rebuilds from the tournament whenever it is
// shown, and once more five seconds later when a change came within the wait (one that came before
// the list was last hidden counts too); it opens centred on the own row unless a reward waits.
//
// Ownership: a component of the game-over layout; the list view owns the row objects it made from the
// eight row templates, the component shares the entry list with its adapter.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "online/leaderboards/RefreshThrottle.h"
#include "online/leaderboards/TopRunRows.h"
#include "ui/framework/widgets/ScrollView.h"

namespace ui {
class Panel;
}  // namespace ui

class TopRunNormalStateHelper;

class TopRunOnlineGameOverScreen : public eng::Script {
  public:
    ScrollView* _topRunListView = nullptr;
    eng::Node* _playerPrefab = nullptr;
    eng::Node* _rankHeaderPrefab = nullptr;
    eng::Node* _rankHeaderPrefab_noWidget = nullptr;
    eng::Node* _emptyCell = nullptr;
    // The log-in row is made from its resource, not from a node of the layout: its button follows
    // the hub's state through subscriptions, which a live copy cannot carry.
    std::string _facebookLogInButton;
    eng::Node* _normalState = nullptr;
    eng::Node* _resultState = nullptr;
    eng::Node* _offlineState = nullptr;
    // The native advert's template; the list leaves it to the game-over screen.
    eng::Node* _adPrefab = nullptr;
    ui::Panel* _scrollPanel = nullptr;

    // The list's top edge below the page top while the game-over advert shows, and without it.
    static constexpr float _offsetFromTop = -78;
    static constexpr float _offsetWithoutAd = -39;
    // Seconds between a refresh and the next one.
    static constexpr float _refreshLimit = RefreshThrottle::kSeconds;

    // The layout values of the last build, in list units with y growing upwards: the list's top, the
    // own row's place (kept from an earlier build while the player is not in the list) and the height
    // of the whole list. Each build steps y by the rows' fixed extents.
    struct LayoutValues {
        float myYPosition = 0;
        float allScrollHeight = 0;
        float scrollViewTopY = 0;
    };
    // The entries of the tournament as it stands.
    struct Rows {
        std::vector<TopRunCell> cells;
        bool isNormal = false;
    };
    static Rows getListContent(const Tournament& t, const std::string& self, bool facebookLoggedIn,
                               LayoutValues& layout);
    // How far the list scrolls to put the own row in the middle of a view of height `visible`: never
    // above the top, never past the end.
    static float CenterOffset(const LayoutValues& layout, float visible);

    class TopRunListAdapter : public ArrayAdapter<TopRunCell> {
      public:
        static constexpr int PLAYER_PREFAB_ID = 0, RANK_PREFAB_ID = 1, RANK_PREFAB_NO_WIDGET_ID = 2,
                             EMPTY_CELL_ID = 3, NORMAL_STATE_ID = 4, RESULT_STATE_ID = 5,
                             OFFLINE_STATE_ID = 6, FACEBOOK_BUTTON = 7;
        TopRunListAdapter(std::shared_ptr<std::vector<TopRunCell>> list, TopRunOnlineGameOverScreen& screen);
        void setNewDataList(std::vector<TopRunCell> list);
        int GetModelType(int index) override;
        std::unique_ptr<Container> GetContainer(std::unique_ptr<Container> container, int dataIndex,
                                                bool isMeasurePass) override;

      private:
        eng::Node* templateOf(TopRunCellType type) const;
        TopRunOnlineGameOverScreen& _topRunScreen;
    };

    void onEnable() override;
    void Init();
    void SetScrollPanelTopAnchor();
    void SetAdapterAndScrollToMyPosition();
    void TournamentChanged();
    void RefreshAdapterIfDataChanged();
    void CenterOnMe();

    const std::vector<TopRunCell>& contentList() const { return *_contentList; }
    bool refreshRunning() const { return refresh_.running(); }
    int rebuilds() const { return rebuilds_; }
    // The top edge's offset applied last (0: as laid out).
    float topOffset() const { return topOffset_; }
    LayoutValues layout;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    std::shared_ptr<std::vector<TopRunCell>> _contentList = std::make_shared<std::vector<TopRunCell>>();
    std::shared_ptr<TopRunListAdapter> _adapter;
    TopRunNormalStateHelper* _normalStateHelper = nullptr;
    RefreshThrottle refresh_;
    bool _hasBeenInitialized = false;
    bool _isCurrentStateNormal = false;
    bool _hasSetiPhoneXOffsetsIfNecessary = false;
    int rebuilds_ = 0;
    float topOffset_ = 0;
};
