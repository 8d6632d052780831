/*
 * Builds the game-over tournament list from the current week and keeps it up to date while the
 * screen is used. getListContent turns the tournament into a flat list of entries and, in the same
 * pass, works out the positions that CenterOffset later needs. The adapter turns entries into
 * rows, making a row from its template once and refilling it when the list hands it back. onEnable
 * drives the order: refresh, place the top edge, attach the adapter, then scroll to the own row.
 * The screen and the adapter share one entry vector, so a rebuild replaces its contents, not the
 * vector itself.
 */
#include "online/leaderboards/TopRunOnlineGameOverScreen.h"

#include <algorithm>
#include <cstdio>

#include "data/screen/HNotchSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Panel.h"
#include "online/leaderboards/TopRunScreen.h"
#include "online/platform/Corvala.h"
#include "online/social/SocialManager.h"
#include "shop/ads/AdManager.h"
#include "ui/framework/widgets/ScrollUtilities.h"

namespace {

// Searches depth first, the node itself before its children, and returns the first match, so the
// script may sit anywhere inside a row's template.
template <typename T>
T* FindIn(eng::Node* root) {
    if (!root) return nullptr;
    if (T* t = root->get<T>()) return t;
    for (const auto& c : root->children())
        if (T* t = FindIn<T>(c.get())) return t;
    return nullptr;
}

// The rank of -1 marks rows that belong to no band. Band rows carry a rank counted from 1, while
// the tournament's own calls count from 0.
TopRunCell Entry(TopRunCellType type, int rank = -1) {
    TopRunCell c;
    c.cellType = type;
    c.rank = rank;
    return c;
}

}  // namespace

TopRunOnlineGameOverScreen::Rows TopRunOnlineGameOverScreen::getListContent(const Tournament& t,
                                                                            const std::string& self,
                                                                            bool facebookLoggedIn,
                                                                            LayoutValues& layout) {
    Rows out;
    const bool reward = t.HasReward();
    // A sequence id of 0 means there is no week to show. The results row then stays out even if a
    // reward waits, and the offline row takes the place of both.
    if (t.weekSequenceId != 0) {
        if (reward) out.cells.push_back(Entry(TopRunCellType::STATE_RESULTS));
        out.cells.push_back(Entry(TopRunCellType::STATE_NORMAL));
        out.isNormal = true;
    } else {
        out.cells.push_back(Entry(TopRunCellType::STATE_OFFLINE));
    }
    // The rows' places, from the list's top downwards, by the rows' fixed extents.
    layout.scrollViewTopY = reward ? 263.0f : 265.0f;
    // From here y is the running place of the next row and falls as rows are added. Without a
    // reward, an empty first band takes it from 222 to 222 - 15 - 33 = 174. A last band of two
    // other players then goes to 159 and 125, and the height becomes 265 - 125 + 20 = 160.
    float y = reward ? 169.0f : 222.0f;
    const float top = layout.scrollViewTopY;
    for (int r = 0; r < t.rankCount(); ++r) {
        const bool lastBand = r + 1 == t.rankCount();
        // A band without a best score gets no header, yet its players or its empty row are still
        // listed.
        if (t.GetBestScoreForRank(r) > 0) {
            TopRunCell header = Entry(TopRunCellType::HEADER, r + 1);
            // The game-over list heads a band with the band's own best score (the ranking screen heads
            // it with the score it starts above).
            header.bestScore = t.GetBestScoreForRank(r);
            out.cells.push_back(std::move(header));
        }
        const std::vector<TopRun::Internal::Player> players = t.GetPlayersForRank(r);
        y -= 15;
        if (players.empty()) {
            out.cells.push_back(Entry(TopRunCellType::EMPTY_CELL, r + 1));
            // The last band ends the list, so instead of stepping on to another band it fixes the
            // total height. The same choice is made after the last player of a band below.
            if (!lastBand)
                y -= 33;
            else
                layout.allScrollHeight = top - y + 8.75f;
            continue;
        }
        for (std::size_t i = 0; i < players.size(); ++i) {
            TopRunCell row = Entry(TopRunCellType::PLAYER, r + 1);
            // The entry takes its own copy of the player, because the local vector ends with this
            // pass through the loop while the rows are filled later.
            row.player = std::make_shared<TopRun::Internal::Player>(players[i]);
            // The shading restarts in each band, so a band's first row is always dark.
            row.useDarkColour = i % 2 == 0;
            out.cells.push_back(std::move(row));
            // Tells the step within a band from the wider one that leads to the next band: 34
            // against 49 for other players' rows.
            const bool more = i + 1 < players.size();
            // The row finds itself by the key as it fills; the entry leaves `isLocalUser` alone.
            if (!self.empty() && players[i].publicKey == self) {
                if (!facebookLoggedIn) {
                    TopRunCell facebook = Entry(TopRunCellType::FACEBOOK_BUTTON);
                    facebook.noPadding = true;
                    out.cells.push_back(std::move(facebook));
                }
                // Stored before y moves on, so it is the own row's place and not that of the row
                // after it.
                layout.myYPosition = y;
                y -= 55;
                if (more)
                    y -= 24;
                else if (!lastBand)
                    y -= 39;
                else
                    layout.allScrollHeight = top - y + 21;
            } else if (more) {
                y -= 34;
            } else if (!lastBand) {
                y -= 49;
            } else {
                layout.allScrollHeight = top - y + 20;
            }
        }
    }
    return out;
}

float TopRunOnlineGameOverScreen::CenterOffset(const LayoutValues& layout, float visible) {
    // Distance from the list's top down to the own row, less half the view. With top 265, view 300
    // and the row at -200 it is 265 - 150 + 200 = 315; a list 600 high allows 600 - 300 = 300, so
    // 300 is returned.
    const float offset = layout.scrollViewTopY - visible / 2 - layout.myYPosition;
    // The own row is already in the upper half of the view, so the list stays where it starts.
    if (offset < 0) return 0;
    // A list shorter than the view stays at its top.
    return std::max(0.0f, std::min(offset, layout.allScrollHeight - visible));
}

// ---- the adapter ----

TopRunOnlineGameOverScreen::TopRunListAdapter::TopRunListAdapter(
    std::shared_ptr<std::vector<TopRunCell>> list, TopRunOnlineGameOverScreen& screen)
    : ArrayAdapter<TopRunCell>(std::move(list)), _topRunScreen(screen) {}

void TopRunOnlineGameOverScreen::TopRunListAdapter::setNewDataList(std::vector<TopRunCell> list) {
    *_dataList = std::move(list);
    // Has to follow the assignment, since the rows are refilled from the shared vector.
    NotifyDataSetChanged();
}

// Every kind of row needs an id of its own, because GetContainer refills a container it is handed
// without checking that its template fits the entry.
int TopRunOnlineGameOverScreen::TopRunListAdapter::GetModelType(int index) {
    switch ((*_dataList)[static_cast<std::size_t>(index)].cellType) {
        case TopRunCellType::HEADER:
            return RANK_PREFAB_ID;
        case TopRunCellType::PLAYER:
            return PLAYER_PREFAB_ID;
        case TopRunCellType::STATE_NORMAL:
            return NORMAL_STATE_ID;
        case TopRunCellType::STATE_RESULTS:
            return RESULT_STATE_ID;
        case TopRunCellType::STATE_OFFLINE:
            return OFFLINE_STATE_ID;
        case TopRunCellType::FACEBOOK_BUTTON:
            // The plain name is this adapter's id of 7, not the enumerator of the same name in the
            // case above.
            return FACEBOOK_BUTTON;
        default:
            return EMPTY_CELL_ID;
    }
}

eng::Node* TopRunOnlineGameOverScreen::TopRunListAdapter::templateOf(TopRunCellType type) const {
    const TopRunOnlineGameOverScreen& s = _topRunScreen;
    switch (type) {
        case TopRunCellType::HEADER:
            return s._rankHeaderPrefab;
        case TopRunCellType::PLAYER:
            return s._playerPrefab;
        case TopRunCellType::STATE_NORMAL:
            return s._normalState;
        case TopRunCellType::STATE_RESULTS:
            return s._resultState;
        case TopRunCellType::STATE_OFFLINE:
            return s._offlineState;
        case TopRunCellType::FACEBOOK_BUTTON:
            // The log-in row has no node in the layout; GetContainer loads it from its resource
            // before it would ask here.
            return nullptr;
        default:
            return s._emptyCell;
    }
}

// Works in two stages: a missing container is made and its scripts are looked up once, then new
// and reused containers alike are filled from the entry. A missing template is logged and gives
// null. The measuring flag is not used, so a measuring pass fills the row as well.
std::unique_ptr<Container> TopRunOnlineGameOverScreen::TopRunListAdapter::GetContainer(
    std::unique_ptr<Container> container, int dataIndex, bool) {
    const TopRunCell& cell = (*_dataList)[static_cast<std::size_t>(dataIndex)];
    if (!container && cell.cellType == TopRunCellType::FACEBOOK_BUTTON) {
        const auto tpl = eng::Resources::loadTemplate(_topRunScreen._facebookLogInButton);
        if (!tpl) {
            eng::Log::error("TopRunListAdapter: no log-in row at " + _topRunScreen._facebookLogInButton);
            return nullptr;
        }
        // With the container set, the log-in row skips the block below and gets no references
        // there.
        container = std::make_unique<Container>(*tpl);
    }
    if (!container) {
        eng::Node* tpl = templateOf(cell.cellType);
        if (!tpl) {
            eng::Log::error("TopRunListAdapter: the game-over layout has no row template of kind " +
                            std::to_string(static_cast<int>(cell.cellType)));
            return nullptr;
        }
        container = std::make_unique<Container>(*tpl);
        // The scripts found here travel with the container in its tag, which spares a reused row
        // the search.
        auto refs = std::make_shared<TopRunCellReferences>();
        switch (cell.cellType) {
            case TopRunCellType::HEADER:
                refs->rankHeaderScript = container->model->get<RankHeader>();
                break;
            case TopRunCellType::PLAYER:
                // Measured with its hidden pictures, all inside the row: the list may be built while
                // the page is still turning on, when no widget of the row is active yet.
                refs->topRunPlayerCellScript = container->model->get<TopRunPlayerCell>();
                break;
            case TopRunCellType::STATE_NORMAL:
                refs->topRunNormalStateScript = FindIn<TopRunNormalStateHelper>(container->model);
                break;
            case TopRunCellType::STATE_OFFLINE:
                refs->topRunOfflineStateScript = FindIn<TopRunOfflineStateHelper>(container->model);
                break;
            case TopRunCellType::STATE_RESULTS:
            // An empty tag makes the fill stage return early, so these two kinds are shown as
            // their templates stand.
            case TopRunCellType::FACEBOOK_BUTTON:
                // Rows without a binding carry no references.
                refs.reset();
                break;
            default:
                refs->topRunEmptyCellScript = container->model->get<TopRunEmptyCell>();
                break;
        }
        container->tag = std::move(refs);
    }
    const auto* refs = static_cast<const TopRunCellReferences*>(container->tag.get());
    if (!refs) return container;
    switch (cell.cellType) {
        case TopRunCellType::HEADER:
            if (refs->rankHeaderScript) refs->rankHeaderScript->InitHeader(cell.rank, cell.bestScore);
            break;
        case TopRunCellType::PLAYER:
            // Either link can be missing, the script when the template lacks it and the player
            // when the entry was made without one; the row then keeps its present content.
            if (refs->topRunPlayerCellScript && cell.player)
                refs->topRunPlayerCellScript->InitCell(nullptr, nullptr, false, false, *cell.player,
                                                       cell.useDarkColour, cell.rank, cell.isLocalUser);
            break;
        case TopRunCellType::EMPTY_CELL:
            if (refs->topRunEmptyCellScript) refs->topRunEmptyCellScript->InitOldCell(cell.rank);
            break;
        case TopRunCellType::STATE_NORMAL:
            if (refs->topRunNormalStateScript) {
                refs->topRunNormalStateScript->InitNormalState();
                // Gives the screen a link to the live row's script, so that showing the screen
                // again can refresh the week's row without a search. The row itself still belongs
                // to its container.
                _topRunScreen._normalStateHelper = refs->topRunNormalStateScript;
            }
            break;
        case TopRunCellType::STATE_OFFLINE:
            if (refs->topRunOfflineStateScript)
                refs->topRunOfflineStateScript->SetState(RealRankOfflineStateHelper::OfflineState::TryAgain);
            break;
        default:
            break;
    }
    return container;
}

// ---- the list ----

void TopRunOnlineGameOverScreen::onEnable() {
    // Comes before the change is reported, so that a wait left over from an earlier showing does
    // not hold back this one.
    refresh_.Reset();
    // On the first showing there is no adapter yet, so the refresh does nothing and Init builds
    // the list. Later showings rebuild it here, before the adapter is attached again.
    TournamentChanged();
    SetScrollPanelTopAnchor();
    if (_hasBeenInitialized)
        SetAdapterAndScrollToMyPosition();
    else
        Init();
    const Tournament& t = Tournament::Instance();
    // Comes last because it needs the layout values of the build above. With a reward waiting the
    // list stays at its top, where the results row is.
    if (t.weekSequenceId != 0 && !t.HasReward()) CenterOnMe();
}

void TopRunOnlineGameOverScreen::Init() {
    Rows rows = getListContent(Tournament::Instance(), Corvala::_userid(), SocialManager::facebookIsLoggedIn(),
                               layout);
    *_contentList = std::move(rows.cells);
    _isCurrentStateNormal = rows.isNormal;
    // The adapter holds the same vector as the screen, so contentList() also reflects later
    // rebuilds.
    _adapter = std::make_shared<TopRunListAdapter>(_contentList, *this);
    SetScrollPanelTopAnchor();
    SetAdapterAndScrollToMyPosition();
    _hasBeenInitialized = true;
    // Room for the screen's notch, once per list.
    if (!_hasSetiPhoneXOffsetsIfNecessary && _scrollPanel && HNotchSupport::isNotch()) {
        // This adds to the anchor, so running it twice would move the bottom edge twice. The flag
        // is set after the first pass whether or not there is a notch.
        _scrollPanel->bottomAnchor.absolute += static_cast<int>(HNotchSupport::OFFSET_BOTTOM);
        UpdatePanelAnchors(_scrollPanel);
    }
    _hasSetiPhoneXOffsetsIfNecessary = true;
}

void TopRunOnlineGameOverScreen::SetScrollPanelTopAnchor() {
    // An empty advert list means that no room is needed for one: the top edge then sits 39 below
    // the page top instead of 78. It is worked out at each showing, since adverts can arrive in
    // between.
    const float offset = AdManager::Instance().GetNativeads(AdManager::Instance().gameoverNativeAd()).empty()
                             ? _offsetWithoutAd
                             : _offsetFromTop;
    if (!_scrollPanel) return;
    // The top anchor follows the page top; its offset places the list's top edge below it.
    _scrollPanel->topAnchor.absolute = static_cast<int>(offset);
    _scrollPanel->topAnchor.relative = 0;
    UpdatePanelAnchors(_scrollPanel);
    topOffset_ = offset;
}

// Attaches the adapter and refreshes the week's row; the scrolling is left to CenterOnMe.
void TopRunOnlineGameOverScreen::SetAdapterAndScrollToMyPosition() {
    if (!_topRunListView || !_adapter) return;
    _topRunListView->SetAdapter(_adapter);
    // The helper may stem from a build that had a week, so the flag of the latest build decides
    // whether it is used.
    if (_normalStateHelper && _isCurrentStateNormal) _normalStateHelper->InitNormalState();
}

void TopRunOnlineGameOverScreen::TournamentChanged() {
    refresh_.Changed(*this, [this] { RefreshAdapterIfDataChanged(); });
}

// Rebuilds on every call without comparing old and new data; the limit on how often comes from the
// throttle in TournamentChanged. The scroll position is not set here.
void TopRunOnlineGameOverScreen::RefreshAdapterIfDataChanged() {
    if (!_adapter) return;
    Rows rows = getListContent(Tournament::Instance(), Corvala::_userid(), SocialManager::facebookIsLoggedIn(),
                               layout);
    _isCurrentStateNormal = rows.isNormal;
    ++rebuilds_;
    _adapter->setNewDataList(std::move(rows.cells));
}

void TopRunOnlineGameOverScreen::CenterOnMe() {
    if (!_topRunListView || !_scrollPanel) return;
    // The height of the panel's clip region serves as the visible height.
    const float offset = CenterOffset(layout, _scrollPanel->clipRegion.w);
    ScrollListContentBy(_topRunListView->node(), *_scrollPanel, offset);
}

void TopRunOnlineGameOverScreen::remapReferences(const eng::CloneMap& map) {
    _topRunListView = map.map(_topRunListView);
    // Goes through the addresses of the fields, so that each mapped node is written back to its
    // own field.
    for (auto* p : {&_playerPrefab, &_rankHeaderPrefab, &_rankHeaderPrefab_noWidget, &_emptyCell,
                    &_normalState, &_resultState, &_offlineState})
        *p = map.map(*p);
    _scrollPanel = map.map(_scrollPanel);
    _adPrefab = map.map(_adPrefab);
}

void TopRunOnlineGameOverScreen::registerType() {
    using S = TopRunOnlineGameOverScreen;
    // The log-in row's resource name is registered here but absent from remapReferences, being
    // text and not a link to a node.
    eng::TypeRegistry::add<S>(
        "TopRunOnlineGameOverScreen",
        {ENG_FIELD(S, _topRunListView), ENG_FIELD(S, _playerPrefab), ENG_FIELD(S, _rankHeaderPrefab),
         ENG_FIELD(S, _rankHeaderPrefab_noWidget), ENG_FIELD(S, _emptyCell),
         ENG_FIELD(S, _facebookLogInButton),
         ENG_FIELD(S, _normalState), ENG_FIELD(S, _resultState), ENG_FIELD(S, _offlineState),
         ENG_FIELD(S, _adPrefab), ENG_FIELD(S, _scrollPanel)});
}
