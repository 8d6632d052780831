/*
 * Lays out the ranking screen from the challenge manager's state and fills its list with cloned
 * rows. Show, the two manager signals and the reconnect handler all end in
 * SetPanelTargetsDependingOnTheState, which picks the offline, no-activity or ranking layout and,
 * in the last, builds one of the two lists and scrolls to the player. The switch button and the
 * paging on drag go by currentRankType, which the list builders set, so the grid should be filled
 * through them. Anchors are evaluated from the top block downwards, since each block hangs on the
 * one before it.
 */
#include "online/leaderboards/RealRankScreen.h"

#include <algorithm>
#include <cstdio>

#include "data/screen/HNotchSupport.h"
#include "data/store/Globals.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "framework/scene/TransformExtensions.h"
#include "online/leaderboards/ChallengeManager.h"
#include "online/leaderboards/ChallengePopups.h"
#include "online/leaderboards/ChallengeRankHelper.h"
#include "online/leaderboards/GameOverChallengeHandler.h"
#include "online/leaderboards/RealRankBlocks.h"
#include "online/leaderboards/RealRankPopup.h"
#include "online/platform/ChallengeScreen.h"
#include "online/social/SocialManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/GlobalColors.h"
#include "ui/framework/widgets/ScrollUtilities.h"
#include "ui/wardrobe/UIModelController.h"

namespace {

using State = ChallengeManager::CHALLENGE_ACTIVITY_STATE;

// Links to layout nodes may be null, so the layout code can pass any of them here without a test
// of its own.
void show(eng::Node* n, bool on) {
    if (n) n->activate(on);
}

// The text's key says 30, but the number filled in is defaultRankPlayerTopNum, so the label is
// built with 100.
std::string SeeTopText() {
    return Strings::Get(std::string_view("SEE_TOP_30"),
                        {std::to_string(RealRankScreen::defaultRankPlayerTopNum)});
}

}  // namespace

void RealRankScreen::Init() {
    UIScreen::Init();
    // This handler needs no visibility test because OnActivityStateChanged makes it, while the
    // list handler below makes its own. A hidden screen ignores both signals and catches up in
    // Show, which lays out from the manager's state.
    stateChanged_ =
        ChallengeManager::Instance().mCallBack.subscribeScoped([self = eng::Ref<RealRankScreen>(this)] {
            if (self) self->OnActivityStateChanged();
        });
    listChanged_ =
        ChallengeManager::Instance().mListChange.subscribeScoped([self = eng::Ref<RealRankScreen>(this)] {
            if (self && self->node().isActiveInTree()) self->SetPanelTargetsDependingOnTheState();
        });
    if (labelSeeTop30Button) labelSeeTop30Button->text = SeeTopText();
    // A notched screen keeps the list's bottom 16 units clear and moves the top block 20 units down,
    // once per screen object, and not while the top bar's ranking popup is on screen.
    if (HNotchSupport::isNotch() && !_hasSetiPhoneXOffsetsIfNecessary &&
        UIScreenController::GetCurrentPopupName() != "RealRankPopup") {
        if (_scrollPanel) _scrollPanel->bottomAnchor.absolute += 16;
        if (_topAnchor) {
            // Both edges move by the same 20 units, so the block is shifted without changing its
            // height.
            _topAnchor->bottomAnchor.absolute -= 20;
            _topAnchor->topAnchor.absolute -= 20;
        }
        // The offsets are added to the anchors' present values, so a second pass would bring them
        // to 32 and 40 units; the flag prevents that.
        _hasSetiPhoneXOffsetsIfNecessary = true;
    }
}

// Paging needs a gap between the first list size and the cap. With 30 and 100 the gap exists, so
// the drag handler is connected whenever the list view is linked.
void RealRankScreen::start() {
    if (defaultNum < defaultRankPlayerTopNum && _realRankListView)
        dragFinished_ =
            _realRankListView->onDragReleased.subscribeScoped([self = eng::Ref<RealRankScreen>(this)] {
                if (self) self->OnDragFinished();
            });
}

void RealRankScreen::onEnable() {
    UIScreen::onEnable();
    SetScrollPanelTopAnchor();
}

// Sets only the distance to the followed block. Which block that is, the anchor's target, is
// chosen in SetPanelTargetsDependingOnTheState and stays untouched here.
void RealRankScreen::SetScrollPanelTopAnchor() {
    if (!_scrollPanel) return;
    _scrollPanel->topAnchor.relative = 0;
    _scrollPanel->topAnchor.absolute = _offsetFromTop;
}

void RealRankScreen::ForceUpdateAnchors() {
    UpdatePanelAnchors(_scrollPanel);
}

void RealRankScreen::onDestroy() {
    stateChanged_.reset();
    listChanged_.reset();
    dragFinished_.reset();
    reconnects_.clear();
}

// With a ranking already loaded the screen is laid out at once from the manager; otherwise the
// layout waits for the answer to the first-page request, whether that succeeds or fails.
void RealRankScreen::Show() {
    UIScreen::Show();
    if (labelSeeTop30Button) labelSeeTop30Button->text = SeeTopText();
    ChallengeManager& m = ChallengeManager::Instance();
    if (m.HasLoadRealRank) {
        SetScreenTop_UI();
        SetPanelTargetsDependingOnTheState();
    } else {
        m.ReqRealRankData(
            [self = eng::Ref<RealRankScreen>(this)](bool ok) {
                // The connection flag is static and belongs to the manager, so it is recorded
                // before the test for a screen that has gone meanwhile. It must also be set before
                // the layout below, which reads it first.
                ChallengeManager::IsNetworkConnected = ok;
                if (!self) return;
                self->SetScreenTop_UI();
                self->SetPanelTargetsDependingOnTheState();
            },
            true, 0, ChallengeManager::kFirstPageEnd);
    }
    eng::Prefs::setString(LAST_SCREEN_KEY, "RealRankUI");
}

void RealRankScreen::Hide() {
    UIScreen::Hide();
    // The rows take their portraits from the portrait cache and keep no renders of their own; the
    // models other screens left under the portrait anchor go with the screen.
    if (UIModelController* models = UIModelController::Instance())
        Globals::DestroyAllChildren(models->RT3DAnchor.get());
}

void RealRankScreen::OnActivityStateChanged() {
    if (!node().isActiveInTree()) return;
    SetScreenTop_UI();
    SetPanelTargetsDependingOnTheState();
}

void RealRankScreen::SetScreenTop_UI() {
    const ChallengeManager& m = ChallengeManager::Instance();
    // Anything but the challenge state takes the high-score title and hides the prize icon,
    // State::None included.
    const bool challenge = m.ActivityState == State::ChanllengeActivity;
    if (_titleLabel) {
        // The standard title is written first, so an offline screen or one without an announcement
        // falls back to it instead of keeping an earlier server title.
        _titleLabel->text =
            Strings::Get(std::string_view(challenge ? "REALRANK_SCREEN_TITLE" : "HIGH_SCORE_SCREEN_TITLE"));
        // The placeholder announcement's title is never shown: only one the server sent.
        if (ChallengeManager::IsNetworkConnected && challenge && m.HasAnnouncement())
            _titleLabel->text = m.ChallengeAnnouncement().Title();
        _titleLabel->color = eng::Color(GlobalColors::TOPRUN_SCREEN_TITLE_COLOUR);
    }
    if (_prizeIcon) _prizeIcon->node().activate(challenge);
    if (_treasureLabel) _treasureLabel->text = Strings::Get(std::string_view("COINSUI_TEXT"));
}

// Picks the layout in a fixed order: offline, then no activity, then the ranking. The connection
// is tested first, so a failed request leads to the retry block even while the manager still holds
// an activity.
void RealRankScreen::SetPanelTargetsDependingOnTheState() {
    ChallengeManager& m = ChallengeManager::Instance();
    // Rank 0 passes as a low rank in the tests below: it hides the switch button and selects the
    // top list, just as ranks 1 to 30 do.
    const int R = m.ChallengeLeaderboard().Me().Rank();
    if (!ChallengeManager::IsNetworkConnected) {
        if (_scrollPanel) _scrollPanel->topAnchor.target = _offlineState;
        show(_realRankstate, true);
        show(_noRealRank ? &_noRealRank->node() : nullptr, false);
        for (eng::Node* n : {_resultState, _normalState, _meState}) show(n, false);
        show(_offlineState, true);
        // The rows of the last list stay under the offline block until the next list is built.
        if (_offlineState)
            if (auto* offline = _offlineState->findInTree<RealRankOfflineStateHelper>(true))
                offline->SetState(RealRankOfflineStateHelper::OfflineState::TryAgain);
        // One more subscription for every offline layout; each call of the event takes one away.
        reconnects_.push_back(SocialManager::challengeConnectNetworkEventHandler().subscribeScoped(
            [self = eng::Ref<RealRankScreen>(this)] {
                if (self) self->ConnectNetwork();
            }));
        // The list panel's top now follows the offline block, so its edges have to be placed again
        // before leaving.
        ForceUpdateAnchors();
        return;
    }
    if (m.ActivityState == State::None) {
        if (_noRealRank) {
            _noRealRank->text = Strings::Get(std::string_view("NOACTIVITY"));
            _noRealRank->node().activate(true);
        }
        show(_realRankstate, false);
        return;
    }
    show(_realRankstate, true);
    if (_noRealRank) _noRealRank->node().activate(false);
    // Without the own-rank widget the list hangs on the own-rank node itself. The edges are not
    // placed until ForceUpdateAnchors further down, after the blocks above have settled.
    if (_scrollPanel) _scrollPanel->topAnchor.target = _meWidget ? &_meWidget->node() : _meState;
    show(goSeeTop30Button, R > 30);
    ui::Widget* normalWidget = _normalState ? _normalState->get<ui::Widget>() : nullptr;
    if (m.ActivityState == State::ChanllengeActivity || Globals::hasSIM) {
        if (_meWidget) {
            // The same limit that shows the switch button lowers this edge by 40 units: from 0 to
            // -40 here, and from 30 to -10 in the other branch.
            _meWidget->bottomAnchor.absolute = R <= 30 ? 0 : -40;
            _meWidget->topAnchor.absolute = 30;
        }
        if (normalWidget && ChallengeManager::HasReward()) {
            normalWidget->topAnchor.absolute = -61;
            normalWidget->bottomAnchor.absolute = -86;
        }
        // Both edges hang on the normal block, so the own-rank block moves along with it when the
        // reward offsets above apply.
        if (_meWidget) _meWidget->topAnchor.target = _meWidget->bottomAnchor.target = _normalState;
        show(_resultState, ChallengeManager::HasReward());
        show(_normalState, true);
        show(_offlineState, false);
        if (_normalState)
            if (auto* normal = _normalState->findInTree<RealRankNormalStateHelper>(true))
                normal->InitNormalState();
    } else {
        if (_meWidget) {
            _meWidget->bottomAnchor.absolute = R <= 30 ? 30 : -10;
            _meWidget->topAnchor.absolute = 60;
        }
        for (eng::Node* n : {_normalState, _offlineState, _resultState}) show(n, false);
    }
    // The own-rank room's edges follow the normal block as it stands now.
    if (normalWidget) normalWidget->updateAnchors();
    // Has to come after the normal block's update, because these edges may hang on it, and before
    // ForceUpdateAnchors, because the list's top hangs on this widget.
    if (_meWidget) _meWidget->updateAnchors();
    show(_meState, true);
    if (_meRank) _meRank->InitCell();
    // The player's own cell is filled by now, so it shows even without a list. An empty top list
    // ends the layout here, before the grid or its scroll position is touched.
    if (m.ChallengeLeaderboard().ChallengePlayers().empty()) return;
    ForceUpdateAnchors();
    // Ranks up to 30 are looked up in the top list, higher ones in the list around the player:
    // rank 30 builds the top list, rank 31 the other. CenterOnMe splits at the same limit, so the
    // two must change together.
    if (R < 31)
        AddListOfRealRank();
    else
        AddListOfRealRankAroundMe30();
    CenterOnMe();
}

void RealRankScreen::ConnectNetwork() {
    // The used subscription goes before the new layout, because a layout that is still offline
    // adds one again.
    if (!reconnects_.empty()) reconnects_.pop_back();
    SetPanelTargetsDependingOnTheState();
}

void RealRankScreen::AddListOfRealRank() {
    ClearGrid();
    const auto& list = ChallengeManager::Instance().ChallengeLeaderboard().ChallengePlayers();
    if (!list.empty()) AddPlayersIntoGrid(list, 0, true);
    // Set even when the list was empty, since the switch button and the paging go by the list that
    // was asked for.
    currentRankType = 1;
}

void RealRankScreen::AddListOfRealRankAroundMe30() {
    ClearGrid();
    const auto* list = ChallengeManager::Instance().ChallengeLeaderboard().ChallengePlayersAroundMe30();
    // This list comes as a pointer and may be null, unlike the top list; the grid is then left
    // cleared.
    if (list && !list->empty()) AddPlayersIntoGrid(*list, 0, true);
    currentRankType = 0;
}

// Adds the players from index `from` onwards and leaves the rows already in the grid alone. A full
// build passes 0 after ClearGrid; paging passes the old count, so when a list grows from 30 to 35
// only indexes 30 to 34 are cloned.
void RealRankScreen::AddPlayersIntoGrid(const Chall::Interface::PlayerList& players, std::size_t from,
                                        bool resetPosition) {
    if (!_challengeRank || !_grid) return;
    // Each call names its rows from "000"; the grid keeps them in the order they were added.
    int index = 0;
    for (std::size_t i = from; i < players.size(); ++i) {
        eng::Node& made = world().clone(_challengeRank->node(), &_grid->node(), false);
        char name[16];
        std::snprintf(name, sizeof name, "%03d", index++);
        made.setName(name);
        made.activate(true);
        if (auto* row = made.get<ChallengeRankHelper>()) row->InitFriend(players[i]);
    }
    // One pass after the loop places all rows, the earlier ones included.
    _grid->reposition();
    // An appended page skips this, so the list stays where the player dragged it.
    if (resetPosition && _scrollPanel) {
        // The grid lays its rows out downwards from its own position: the first row's centre goes
        // half a row below the clip region's top, and the view scrolls back to the list's start.
        const float top = _scrollPanel->clipRegion.y + _scrollPanel->clipRegion.w / 2 - _grid->cellHeight / 2;
        // With a clip region at y 0, a height (w) of 400 and cells of 60, top is 0 + 200 - 30 =
        // 170.
        _grid->node().xform().setLocalPosition({4.0f, top, 0.0f});
        if (_realRankListView) ResetScrollToStart(*_realRankListView);
    }
}

void RealRankScreen::ClearGrid() {
    if (_grid) ClearListRows(_grid->node());
}

int RealRankScreen::rowCount() const {
    return _grid ? ActiveListRows(_grid->node()) : 0;
}

// Moves the grid so that the player's row comes to the middle of the view, as far as the ends of
// the list allow. Callers run it after a list builder, whose fill puts the grid back at the list's
// start.
void RealRankScreen::CenterOnMe() {
    if (!_grid || !_scrollPanel) return;
    const Chall::Interface::IChallengeLeaderboard& board =
        ChallengeManager::Instance().ChallengeLeaderboard();
    const int R = board.Me().Rank();
    const float H = _scrollPanel->clipRegion.w;
    const float c = _grid->cellHeight;
    float target = 0.0f;
    std::size_t rows = 0;
    if (R < 31) {
        // The first ten ranks stay at the list's start, and so does rank 0, which has no row to
        // look for.
        if (R < 11) return;
        target = c * static_cast<float>(R - 1);
        rows = board.ChallengePlayers().size();
    } else {
        if (!board.ChallengePlayersAroundMe30()) return;
        // Here the position is not searched for: the row at index 15, the sixteenth, is taken as
        // the middle of the list.
        target = c * 15.0f;
        rows = board.ChallengePlayersAroundMe30()->size();
    }
    // The half cell aims at the row's centre, the half view brings it to the middle. Rank 20 with
    // cells of 60 and a view of 400 gives 1140 + 30 - 200 = 970.
    float offset = target + c / 2 - H / 2;
    // Keeps the view from running past the list's ends. With 30 such rows the limit is 1800 - 400
    // = 1400, so rank 30, which works out at 1570, stops at 1400.
    if (offset < 0)
        offset = 0;
    else if (offset > c * static_cast<float>(rows) - H)
        offset = c * static_cast<float>(rows) - H;
    Tovrik::Common::Extensions::TransformExtensions::OffsetLocalPosY(_grid->node().xform(), offset);
}

// The label names the list that the next press would bring. Only the list around the player is
// centred; the top list stays at its first row, where the fill has put it.
void RealRankScreen::OnClickSeeTop30Button() {
    if (currentRankType == 1) {
        AddListOfRealRankAroundMe30();
        if (labelSeeTop30Button) labelSeeTop30Button->text = SeeTopText();
        CenterOnMe();
    } else {
        AddListOfRealRank();
        if (labelSeeTop30Button)
            labelSeeTop30Button->text = Strings::Get(std::string_view("SEE_AROUND_ME_30"));
    }
}

void RealRankScreen::GoToTreasure() {
    // Closing comes before queueing, so that it acts on the popup already up and not on the one
    // being asked for.
    UIScreenController::CloseTopPopup();
    UIScreenController::QueuePopup("CoinsUI_quick");
}

// Fetches the next page of the top list. With the present constants lower is 30 and upper is 100:
// fewer than 30 players held means no paging, and at 100 the cap is reached. The list around the
// player is not paged.
void RealRankScreen::OnDragFinished() {
    const int lower = defaultNum < defaultRankPlayerTopNum ? defaultNum : 10;
    const int upper = defaultNum < defaultRankPlayerTopNum ? defaultRankPlayerTopNum : 30;
    ChallengeManager& m = ChallengeManager::Instance();
    const std::size_t N = m.ChallengeLeaderboard().ChallengePlayers().size();
    const int R = m.ChallengeLeaderboard().Me().Rank();
    if (N < static_cast<std::size_t>(lower) || N >= static_cast<std::size_t>(upper) || currentRankType != 1)
        return;
    // Paging serves only players who are unranked (0) or beyond rank 100; for ranks 1 to 100 the
    // list stays as loaded. The flag keeps a second drag from asking for the same page again.
    if (!(R == 0 || R > upper) || m_loadingMoreFlag) return;
    // more rows only once the list has been dragged to its end
    if (_realRankListView && !_realRankListView->bottomEdgeInView()) return;
    // Set before the request, since the callback is what clears it.
    m_loadingMoreFlag = true;
    // Remembered because the manager's list will have grown by the time of the answer; this count
    // is the index of the first new row. With 30 players held the request starts at 30.
    m_lastRealRankCount = N;
    const int start = static_cast<int>(N);
    m.ReqRealRankData(
        [self = eng::Ref<RealRankScreen>(this)](bool ok) {
            // A failed page leaves the connection flag alone, unlike the request in Show, so the
            // rows stay instead of giving way to the offline block.
            if (!self) return;
            // Cleared before the outcome is looked at, so a failed or empty page can be asked for
            // again by the next drag.
            self->m_loadingMoreFlag = false;
            const auto& list = ChallengeManager::Instance().ChallengeLeaderboard().ChallengePlayers();
            // A switch to the other list meanwhile keeps what it shows.
            if (!ok || list.size() <= self->m_lastRealRankCount || self->currentRankType != 1) return;
            self->AddPlayersIntoGrid(list, self->m_lastRealRankCount, false);
        },
        false, start, start + ChallengeManager::kPageStep);
}

void NoRealRank::Show() {
    UIScreen::Show();
    if (content) content->text = Strings::Get(std::string_view("NOACTIVITY"));
}

void RealRankScreen::registerType() {
    using S = RealRankScreen;
    // UISCREEN_FIELDS stands for the base screen's fields; the rest are this class's links into
    // the layout. The list type, paging state and subscriptions are run-time state and are not
    // registered.
    eng::TypeRegistry::add<S>("RealRankScreen", {UISCREEN_FIELDS(S),
                                                 ENG_FIELD(S, _noRealRank),
                                                 ENG_FIELD(S, _realRankListView),
                                                 ENG_FIELD(S, _titleLabel),
                                                 ENG_FIELD(S, _rankAwardLabel),
                                                 ENG_FIELD(S, _prizeIcon),
                                                 ENG_FIELD(S, _realRankstate),
                                                 ENG_FIELD(S, _normalState),
                                                 ENG_FIELD(S, _resultState),
                                                 ENG_FIELD(S, _offlineState),
                                                 ENG_FIELD(S, _meState),
                                                 ENG_FIELD(S, _meRank),
                                                 ENG_FIELD(S, _meWidget),
                                                 ENG_FIELD(S, _treasureButton),
                                                 ENG_FIELD(S, _treasureLabel),
                                                 ENG_FIELD(S, _challengeRank),
                                                 ENG_FIELD(S, _scrollPanel),
                                                 ENG_FIELD(S, _topAnchor),
                                                 ENG_FIELD(S, _grid),
                                                 ENG_FIELD(S, goSeeTop30Button),
                                                 ENG_FIELD(S, labelSeeTop30Button)});
}

void NoRealRank::registerType() {
    using S = NoRealRank;
    eng::TypeRegistry::add<S>("NoRealRank", {UISCREEN_FIELDS(S), ENG_FIELD(S, content)});
}

namespace challengescreens {
void registerTypes() {
    ChallengeRankHelper::registerType();
    RealRankNormalStateHelper::registerType();
    RealRankOfflineStateHelper::registerType();
    ChallengeOffline::registerType();
    RealRankPlayerCell::registerType();
    RealRankResultButton::registerType();
    RealRankScreen::registerType();
    RealRankPopup::registerType();
    NoRealRank::registerType();
    challengepopups::registerTypes();
    ChallengeScreen::registerType();
    GameOverChallengeHandler::registerType();
    RealRankStates::registerType();
}
}  // namespace challengescreens
