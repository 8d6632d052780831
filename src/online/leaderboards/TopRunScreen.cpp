/*
 * Builds and refreshes the weekly tournament's ranking list and switches the panel above it. Each
 * rebuild goes through getListContent, which derives a state from the Tournament singleton, sets
 * the panels for it, releases portrait data and turns the bands into TopRunCell entries with a
 * content height. Init creates the adapter over the shared entry list, and Show attaches it and
 * scrolls to the layout's place. Later changes pass through the throttle to
 * RefreshAdapterIfDataChanged, which replaces that shared list. The adapter maps each entry's kind
 * to a row template and binds the row, reusing containers it is handed.
 */
#include "online/leaderboards/TopRunScreen.h"

#include <algorithm>
#include <cstdio>

#include "data/screen/HNotchSupport.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Anchor.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "events/activities/ActivityDataManager.h"
#include "online/leaderboards/FriendGhost.h"
#include "online/leaderboards/TopRunAwardPopup.h"
#include "online/leaderboards/TopRunCountdown.h"
#include "online/leaderboards/TopRunOnlineGameOverScreen.h"
#include "online/leaderboards/TopRunRewards.h"
#include "online/social/SocialManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/GlobalColors.h"
#include "ui/framework/widgets/ScrollUtilities.h"
#include "ui/wardrobe/UIModelController.h"

namespace {
// The rows' first y below the list's top (lower while the reward banner shows), and the room the list
// keeps below its last row's step.
float ListTop(bool reward) { return reward ? 316.0f : 367.0f; }
constexpr float kListEndPad = 12;

// This overload serves scripts and widgets, which reach their node through node(); a plain
// eng::Node pointer picks the non-template overload below. Both ignore null, so an element the
// layout leaves out needs no check at the call.
template <typename W>
void show(W* w, bool on) {
    if (w) w->node().activate(on);
}

void show(eng::Node* n, bool on) {
    if (n) n->activate(on);
}

void setText(ui::Label* l, const std::string& text) {
    if (l) l->text = text;
}

ui::Anchor* anchorOf(ui::Widget* w) {
    return w ? w->node().get<ui::Anchor>() : nullptr;
}

// Depth-first search that tests the root itself before its children and returns the first match. A
// null root gives null, so callers can pass an unset panel and test only the result.
template <typename T>
T* Find(eng::Node* root) {
    if (!root) return nullptr;
    if (T* t = root->get<T>()) return t;
    for (const auto& c : root->children())
        if (T* t = Find<T>(c.get())) return t;
    return nullptr;
}

// After a list build: the menu's 3D cameras draw to the screen again, once any portrait render of the
// frame is done.
eng::Routine ClearCameraTargets() {
    co_yield 0.1f;
    co_yield eng::EndOfFrame{};
    // The controller is looked up after the two waits, not before them, so no pointer to it is
    // held while the routine is suspended.
    if (UIScreenController* screens = UIScreenController::Instance())
        for (eng::Camera* camera : {screens->Camera3D, screens->Camera3DClip})
            if (camera) camera->targetTexture = nullptr;
}

}  // namespace

// ---- the normal and offline panels ----

void TopRunNormalStateHelper::InitNormalState() {
    // Runs for the results state as well as the normal one, and may run many times on the same
    // panel, so each branch undoes what the other one changed.
    hasFetchedTournament = false;
    currentTournament = &Tournament::Instance();
    const Tournament& t = *currentTournament;
    currentState = NormalStateType::Ongoing;
    ui::Anchor* week = anchorOf(_weekLabel);
    // A week below 1 means that no numbered week is loaded yet.
    if (t.weekSequenceId < 1) {
        // "Loading" stands further in than the week's text.
        if (week && !hasRecordOffset) {
            pixelOffset = week->pixelOffset.x;
            hasRecordOffset = true;
        }
        if (week) week->pixelOffset = {75, -1};
        setText(_weekLabel, Strings::Get(std::string_view("TOPRUN_OFFLINE_BUTTON_TEXT_LOADING")));
        if (_statusLabel) _statusLabel->setEnabled(false);
    } else {
        // Restores x only if "loading" has moved the label before; otherwise pixelOffset still
        // holds its initial 0 and the layout's position is left alone.
        if (week && hasRecordOffset) week->pixelOffset = {pixelOffset, -1};
        setText(_weekLabel,
                Strings::Get(std::string_view("TOPRUN_STATE_WEEK"), {std::to_string(t.weekSequenceId)}));
        // Needed because the loading branch disables this label.
        if (_statusLabel) _statusLabel->setEnabled(true);
        show(_statusLabel, true);
        // The colour codes are passed as arguments of their own beside the number, so the
        // translated text decides where the coloured part begins and ends.
        setText(_statusLabel, Strings::Get(std::string_view("TOPRUN_STATE_DAYS_LEFT"),
                                           {AWARD_IN_PROGRESS_VALUE_HEX_COLOR, std::to_string(t.daysLeft),
                                            END_COLOR_SYMBOL}));
    }
    // The days left stand at the panel's right edge, the number just left of them.
    if (_statusLabel) {
        _statusLabel->pivot = ui::Pivot::Right;
        if (ui::Anchor* a = anchorOf(_statusLabel)) {
            if (_background) a->container = &_background->node();
            a->side = ui::AnchorSide::Right;
            a->pixelOffset = {-7, -1};
        }
    }
    show(_numberLabel, true);
    if (_numberLabel) {
        _numberLabel->pivot = ui::Pivot::Right;
        if (ui::Anchor* a = anchorOf(_numberLabel)) {
            // Anchored to the days label rather than to the background, so the number moves along
            // when that label does.
            if (_statusLabel) a->container = &_statusLabel->node();
            a->side = ui::AnchorSide::Left;
            a->pixelOffset = {-2, 0};
        }
    }
    if (widget) widget->setSize(t.HasReward() ? 1 : 0, t.HasReward() ? 10 : 0);
}

// Points a cloned panel at its own labels instead of those of the panel it was copied from.
// currentTournament needs no mapping, since it refers to the singleton.
void TopRunNormalStateHelper::remapReferences(const eng::CloneMap& map) {
    _background = map.map(_background);
    // The loop runs over the members' addresses, so that the mapped pointer is written back into
    // each member.
    for (auto* p : {&_weekLabel, &_statusLabel, &_numberLabel}) *p = map.map(*p);
    widget = map.map(widget);
}

void TopRunNormalStateHelper::registerType() {
    using H = TopRunNormalStateHelper;
    eng::TypeRegistry::add<H>(
        "TopRunNormalStateHelper",
        {ENG_FIELD(H, _background), ENG_FIELD(H, _weekLabel), ENG_FIELD(H, _statusLabel),
         ENG_FIELD(H, _numberLabel), ENG_FIELD(H, widget), ENG_FIELD(H, hoursThreshold)});
}

// Only sends the request for the ranking this panel stands for; nothing here waits for the reply.
void TopRunOfflineStateHelper::Retry() {
    if (bFromGreatWall)
        ActivityDataManager::instance().GetGreatWallRank(false);
    else
        SocialManager::instance().GetTopRunRank();
}

void TopRunOfflineStateHelper::registerType() {
    using H = TopRunOfflineStateHelper;
    eng::TypeRegistry::add<H>("TopRunOfflineStateHelper", {OFFLINE_FIELDS(H), ENG_FIELD(H, bFromGreatWall)});
}

// ---- the list ----

TopRunStates TopRunOnlineScreen::StateOf(const Tournament& t) {
    // The reward is tested first, so it wins over a running week: week 12 with an uncollected
    // reward gives RESULTS, week 12 without one NORMAL, and week 0 without one OFFLINE.
    if (t.HasReward()) return TopRunStates::RESULTS;
    return t.weekSequenceId != 0 ? TopRunStates::NORMAL : TopRunStates::OFFLINE;
}

// Walks the bands from the best down and adds one header where due, then the band's players or a
// single empty entry. The y value is not stored in the entries; it only adds up the steps that
// give the content height. With no bands the result is empty and its height stays 0.
TopRunOnlineScreen::Rows TopRunOnlineScreen::BuildRows(const Tournament& t) {
    Rows out;
    const float top = ListTop(t.HasReward());
    float y = top;
    for (int r = 0; r < t.rankCount(); ++r) {
        const bool lastBand = r + 1 == t.rankCount();
        // A band whose upper limit is below 1 gets no header, though its rows are still added. The
        // first band's limit is INT_MAX, so it has one.
        if (t.GetBestScoreForRank(r) >= 1) {
            TopRunCell header;
            header.cellType = r == 0 ? TopRunCellType::HEADER_NO_WIDGET : TopRunCellType::HEADER;
            // Bands are counted from 0 here and shown from 1.
            header.rank = r + 1;
            // The next band's upper limit is this band's lower edge. With thresholds 1000, 500 and
            // 0 the second band holds 501 to 1000 and its header carries 500. Past the last band
            // the lookup returns 0.
            header.bestScore = t.GetBestScoreForRank(r + 1);
            out.cells.push_back(std::move(header));
        }
        y -= 15;
        const std::vector<TopRun::Internal::Player> players = t.GetPlayersForRank(r);
        if (players.empty()) {
            TopRunCell empty;
            empty.cellType = TopRunCellType::EMPTY_CELL;
            empty.rank = r + 1;
            out.cells.push_back(std::move(empty));
            if (!lastBand)
                y -= 33;
            else
                out.allScrollHeight = top - y + kListEndPad + 8.75f;
            continue;
        }
        for (std::size_t i = 0; i < players.size(); ++i) {
            TopRunCell row;
            row.cellType = TopRunCellType::PLAYER;
            // Each entry owns a copy of its player, so entries stay valid when the tournament
            // loads another document. Copies of the entry share that player through the pointer.
            row.player = std::make_shared<TopRun::Internal::Player>(players[i]);
            // The count restarts with each band, so the first row below a header has the dark
            // colour.
            row.useDarkColour = i % 2 == 0;
            row.rank = r + 1;
            out.cells.push_back(std::move(row));
            if (i + 1 < players.size())
                y -= 34;
            else if (!lastBand)
                y -= 49;
            else
                out.allScrollHeight = top - y + kListEndPad + 20;
        }
    }
    return out;
}

TopRunOnlineScreen::TopRunListAdapter::TopRunListAdapter(std::shared_ptr<std::vector<TopRunCell>> list,
                                                         eng::Node* playerCell, eng::Node* headerCell,
                                                         eng::Node* headerCellNoWidget,
                                                         eng::Node* emptyCellPrefab, eng::Node* facebook)
    : ArrayAdapter<TopRunCell>(std::move(list)),
      playerPrefab(playerCell),
      rankHeaderPrefab(headerCell),
      rankHeaderPrefab_noWidget(headerCellNoWidget),
      emptyCell(emptyCellPrefab),
      facebookButton(facebook) {}

// Replaces the contents of the vector, not the pointer to it, so the screen's _contentList shows
// the same new entries. The notification follows the replacement, so that listeners read the new
// data.
void TopRunOnlineScreen::TopRunListAdapter::setNewDataList(std::vector<TopRunCell> list) {
    *_dataList = std::move(list);
    NotifyDataSetChanged();
}

// The kind decides which containers can stand in for each other, so this switch and templateOf
// must pair the kinds alike; otherwise a reused container could lack the script its entry needs.
// The index is not checked and must lie within the list.
int TopRunOnlineScreen::TopRunListAdapter::GetModelType(int index) {
    switch ((*_dataList)[static_cast<std::size_t>(index)].cellType) {
        case TopRunCellType::HEADER:
            return RANK_PREFAB;
        case TopRunCellType::HEADER_NO_WIDGET:
            return RANK_PREFAB_NO_WIDGET;
        case TopRunCellType::EMPTY_CELL:
            return EMPTY_CELL;
        case TopRunCellType::FACEBOOK_BUTTON:
            return FACEBOOK_BUTTON;
        default:
            return PLAYER_PREFAB;
    }
}

eng::Node* TopRunOnlineScreen::TopRunListAdapter::templateOf(TopRunCellType type) const {
    switch (type) {
        case TopRunCellType::HEADER:
            return rankHeaderPrefab;
        case TopRunCellType::HEADER_NO_WIDGET:
            return rankHeaderPrefab_noWidget;
        case TopRunCellType::EMPTY_CELL:
            return emptyCell;
        case TopRunCellType::FACEBOOK_BUTTON:
            return facebookButton;
        default:
            return playerPrefab;
    }
}

// Creates a row only when no container is handed in; a reused one keeps its model and the script
// references in its tag, and just the binding below runs again. Returns null when the layout has
// no template for the kind.
std::unique_ptr<Container> TopRunOnlineScreen::TopRunListAdapter::GetContainer(
    std::unique_ptr<Container> container, int dataIndex, bool) {
    const TopRunCell& cell = (*_dataList)[static_cast<std::size_t>(dataIndex)];
    if (!container) {
        eng::Node* tpl = templateOf(cell.cellType);
        if (!tpl) {
            eng::Log::error("TopRunListAdapter: the layout has no row template of kind " +
                            std::to_string(static_cast<int>(cell.cellType)));
            return nullptr;
        }
        container = std::make_unique<Container>(*tpl);
        auto refs = std::make_shared<TopRunCellReferences>();
        // The scripts are looked up once per created row and kept in the tag. A row normally has
        // one of the three, so the others stay null and the binding tests them.
        refs->rankHeaderScript = container->model->get<RankHeader>();
        refs->topRunEmptyCellScript = container->model->get<TopRunEmptyCell>();
        refs->topRunPlayerCellScript = container->model->get<TopRunPlayerCell>();
        if (refs->topRunPlayerCellScript) {
            char name[16];
            // Pads to three digits, so index 7 gives "007". The name is set at creation only and
            // does not follow the row when it is reused for another index.
            std::snprintf(name, sizeof name, "%03d", dataIndex);
            container->model->setName(name);
            container->includeInactive = false;
        }
        // The log-in row needs no binding and carries no references.
        if (cell.cellType != TopRunCellType::FACEBOOK_BUTTON) container->tag = std::move(refs);
    }
    // The cast relies on the tag holding nothing but TopRunCellReferences. It is null for the
    // log-in row, which is why each binding tests refs first.
    const auto* refs = static_cast<const TopRunCellReferences*>(container->tag.get());
    switch (cell.cellType) {
        case TopRunCellType::HEADER:
        case TopRunCellType::HEADER_NO_WIDGET:
            if (refs && refs->rankHeaderScript) refs->rankHeaderScript->InitHeader(cell.rank, cell.bestScore);
            break;
        case TopRunCellType::FACEBOOK_BUTTON:
            break;
        case TopRunCellType::PLAYER:
            if (refs && refs->topRunPlayerCellScript && cell.player)
                refs->topRunPlayerCellScript->InitCell(nullptr, nullptr, false, false, *cell.player,
                                                       cell.useDarkColour, cell.rank, cell.isLocalUser);
            break;
        default:
            if (refs && refs->topRunEmptyCellScript) refs->topRunEmptyCellScript->InitCell(cell.rank);
            break;
    }
    return container;
}

// ---- the screen ----

TopRunOnlineScreen::Rows TopRunOnlineScreen::getListContent() {
    const Tournament& t = Tournament::Instance();
    SetPanelTargetsDependingOnTheState(StateOf(t));
    ClearRTData();
    Rows rows = BuildRows(t);
    // The routine needs a host that is active in the tree, so nothing is started while the model
    // controller is missing or inactive.
    if (UIModelController* models = UIModelController::Instance();
        models != nullptr && models->hasNode() && models->node().isActiveInTree())
        models->startRoutine(ClearCameraTargets(), "ClearCameraTargets");
    // A copy, because the caller moves the cells out of the returned rows into the adapter's list.
    _topRunContentList = rows.cells;
    return rows;
}

// Fills the shared list before the adapter is built over it. Until this has run _adapter is null,
// and a refresh caused by onEnable does nothing.
void TopRunOnlineScreen::Init() {
    UIScreen::Init();
    Rows rows = getListContent();
    *_contentList = std::move(rows.cells);
    allScrollHeight = rows.allScrollHeight;
    _adapter =
        std::make_shared<TopRunListAdapter>(_contentList, _playerPrefab, _rankHeaderPrefab,
                                            _rankHeaderPrefab_noWidget, _emptyCell, _facebookLogInButton);
    // The award button needs both conditions: a SIM and the online switch for this ranking.
    show(_awardButton, Globals::hasSIM && OnlineSettings::instance().IsToprunOn());
    // Room for the screen's notch, once per screen object.
    if (!_hasSetiPhoneXOffsetsIfNecessary && HNotchSupport::isNotch()) {
        if (_scrollPanel) _scrollPanel->bottomAnchor.absolute += 16;
        if (_topAnchor) {
            _topAnchor->topAnchor.absolute -= 20;
            _topAnchor->bottomAnchor.absolute -= 20;
        }
        if (_scrollBarBackground) _scrollBarBackground->bottomAnchor.absolute += 16;
        _hasSetiPhoneXOffsetsIfNecessary = true;
    }
}

void TopRunOnlineScreen::Show() {
    UIScreen::Show();
    // The models left from portrait renders of an earlier screen go.
    if (UIModelController* models = UIModelController::Instance())
        Globals::DestroyAllChildren(models->RT3DAnchor.get());
    SetScreenTop_UI();
    // Anchors are brought up to date before the adapter is set and before CenterOnMe at the end,
    // which reads the panel's clip height.
    ForceUpdateAnchors();
    if (_topRunListView && _adapter) {
        _topRunListView->SetAdapter(_adapter);
        if (_isCurrentStateNormal && _normalState)
            if (auto* normal = Find<TopRunNormalStateHelper>(_normalState)) normal->InitNormalState();
    }
    eng::Prefs::setString(LAST_SCREEN_KEY, "TopRunUI");
    CenterOnMe();
}

void TopRunOnlineScreen::Hide() {
    UIScreen::Hide();
    ClearRTData();
}

void TopRunOnlineScreen::ClearRTData() {
    rtData.Clear();
}

void TopRunOnlineScreen::SetScrollPanelTopAnchor() {
    // Twelve units lower while a reward waits. Both top edges take the same offset, so the bar
    // stays level with the list; the node they are measured from is set by SetTopAnchorTargets.
    _offsetFromTop = Tournament::Instance().HasReward() ? -17 : -5;
    for (ui::AnchorPoint* a : {_scrollPanel ? &_scrollPanel->topAnchor : nullptr,
                               _scrollBarSprite ? &_scrollBarSprite->topAnchor : nullptr})
        if (a) {
            a->absolute = _offsetFromTop;
            a->relative = 0;
        }
}

void TopRunOnlineScreen::SetScreenTop_UI() {
    setText(_titleLabel, Strings::Get(std::string_view("TOPRUN_SCREEN_TITLE")));
    if (_titleLabel) _titleLabel->color = eng::Color(GlobalColors::TOPRUN_SCREEN_TITLE_COLOUR);
    if (_countryLabel) _countryLabel->color = eng::Color(GlobalColors::TOPRUN_COUNTRY_NAME_COLOUR);
}

void TopRunOnlineScreen::SetTopAnchorTargets(eng::Node* target) {
    if (_scrollPanel) _scrollPanel->topAnchor.target = target;
    if (_scrollBarSprite) _scrollBarSprite->topAnchor.target = target;
}

// Shows one arrangement of the three panels and hangs the list's top edge on the one it follows.
// The results state keeps the normal panel visible too, only lower, with the results panel added.
void TopRunOnlineScreen::SetPanelTargetsDependingOnTheState(TopRunStates state) {
    _isCurrentStateNormal = state == TopRunStates::NORMAL;
    if (state == TopRunStates::OFFLINE) {
        SetTopAnchorTargets(_offlineState);
        show(_resultState, false);
        show(_normalState, false);
        show(_offlineState, true);
        if (auto* offline = Find<TopRunOfflineStateHelper>(_offlineState))
            offline->SetState(RealRankOfflineStateHelper::OfflineState::TryAgain);
        // The steps below place the normal panel, which is hidden in this state.
        return;
    }
    const bool results = state == TopRunStates::RESULTS;
    show(_resultState, results);
    if (auto* w = _normalState ? _normalState->get<ui::Widget>() : nullptr)
        w->topAnchor.absolute = results ? -111 : -9;
    // The panel sits 51 units lower with results, the same distance by which ListTop drops from
    // 367 to 316, so panel and list move together. Only y is replaced; x and z stay as laid out.
    const float h = results ? 363.0f : 414.0f;
    SetTopAnchorTargets(_normalState);
    show(_normalState, true);
    show(_offlineState, false);
    if (auto* normal = Find<TopRunNormalStateHelper>(_normalState)) normal->InitNormalState();
    if (_normalState) {
        const eng::Vec3 p = _normalState->xform().localPosition();
        _normalState->xform().setLocalPosition({p.x, h, p.z});
    }
}

void TopRunOnlineScreen::ResetAndRefresh() {
    // Set before the rebuild, whose ForceUpdateAnchors then applies the new offsets.
    SetScrollPanelTopAnchor();
    // The guard is cleared, so the reply that asked for it is drawn at once; a routine still waiting
    // goes on beside the new one and draws the changes folded into it at its own end.
    refresh_.Reset();
    TournamentChanged();
}

void TopRunOnlineScreen::TournamentChanged() {
    // Hands the rebuild to the throttle as a callback, so it may run later than this call. The
    // lambda captures the screen itself, which is also passed as the first argument.
    refresh_.Changed(*this, [this] { RefreshAdapterIfDataChanged(); });
}

// The rebuild proper: it reads the tournament afresh when it runs, so several changes folded into
// one call are all covered. It does not call CenterOnMe.
void TopRunOnlineScreen::RefreshAdapterIfDataChanged() {
    if (!_adapter) return;
    Rows rows = getListContent();
    allScrollHeight = rows.allScrollHeight;
    ++rebuilds_;
    // The height is stored and the count raised before this, so whatever the notification triggers
    // already sees the new values.
    _adapter->setNewDataList(std::move(rows.cells));
    SetScreenTop_UI();
    ForceUpdateAnchors();
}

void TopRunOnlineScreen::ForceUpdateAnchors() {
    // The panel's edges after the widgets they follow; the scroll bar's too.
    UpdatePanelAnchors(_scrollPanel);
    if (_scrollBarSprite) _scrollBarSprite->updateAnchors();
}

// Puts myYPosition in the middle of the visible area, within the ends of the content. A list
// shorter than the panel stays at the top.
void TopRunOnlineScreen::CenterOnMe() {
    if (!_topRunListView || !_scrollPanel) return;
    const float H = _scrollPanel->clipRegion.w;
    const float d = allScrollHeight - H;
    float c = 0;
    if (d >= 0) {
        // Distance from the content's top to the wanted place, less half a panel. Without a
        // reward, H 400 and myYPosition 0 give 367 + 12 - 200 = 179. With a content height of 500
        // only 100 can be scrolled, so 100 is used; a negative distance becomes 0.
        const float t = ListTop(Tournament::Instance().HasReward()) + kListEndPad - H / 2 - myYPosition;
        c = t < 0 ? 0 : std::min(t, d);
    }
    ScrollListContentBy(_topRunListView->node(), *_scrollPanel, c);
}

void TopRunOnlineScreen::registerType() {
    using S = TopRunOnlineScreen;
    // Lists what the layout fills in, including myYPosition. Values worked out at run time, such
    // as allScrollHeight, are left out.
    eng::TypeRegistry::add<S>(
        "TopRunOnlineScreen",
        {UISCREEN_FIELDS(S), ENG_FIELD(S, _topRunListView), ENG_FIELD(S, _titleLabel),
         ENG_FIELD(S, _countryLabel), ENG_FIELD(S, _playerPrefab), ENG_FIELD(S, _rankHeaderPrefab),
         ENG_FIELD(S, _rankHeaderPrefab_noWidget), ENG_FIELD(S, _emptyCell),
         ENG_FIELD(S, _facebookLogInButton), ENG_FIELD(S, _normalState), ENG_FIELD(S, _resultState),
         ENG_FIELD(S, _offlineState), ENG_FIELD(S, _scrollPanel), ENG_FIELD(S, _awardButton),
         ENG_FIELD(S, _flagSrite), ENG_FIELD(S, _scrollBarSprite), ENG_FIELD(S, _scrollBarPanel),
         ENG_FIELD(S, _topAnchor), ENG_FIELD(S, _scrollBarBackground), ENG_FIELD(S, myYPosition)});
}

namespace topruns {
// One call covers the screen together with the scripts of its rows, panels and popups, and the
// friend ghost types as well.
void registerTypes() {
    TopRunPlayerCell::registerType();
    RankHeader::registerType();
    TopRunEmptyCell::registerType();
    TopRunNormalStateHelper::registerType();
    TopRunOfflineStateHelper::registerType();
    TopRunOnlineScreen::registerType();
    TopRunOnlineGameOverScreen::registerType();
    TopRunResultsButton::registerType();
    TopRunRewardPopup::registerType();
    TopRunAwardItem::registerType();
    TopRunAwardPopup::registerType();
    TopRunPopup::registerType();
    TopRunCountdown::registerType();
    UITopRunTimer::registerType();
    TopRunState::registerType();
    FriendGhostHelper::registerType();
    FriendGhostHandler::registerType();
}
}  // namespace topruns
