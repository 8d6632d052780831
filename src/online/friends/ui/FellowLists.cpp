/*
 * Fills three scrolling friend lists by dropping the old rows and cloning a row template once per
 * entry from the friend manager. A reload clears the grid, fills the new rows in list order, then
 * lays the grid out with its first row at the top of the clip region. Where the invite button
 * stands beside the list it is placed after that, since its place is read from a row's position.
 * On the game-over page it is a copy inside the grid and is added before the layout. The collect
 * page sorts first and places its button two frames later.
 */
#include "online/friends/ui/FellowLists.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Widget.h"
#include "online/friends/SocialSystemManager.h"
#include "online/friends/ui/FellowRows.h"
#include "shop/ads/AdManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/widgets/ScrollUtilities.h"

namespace {

// Clones the hidden template under the grid and names the copy by its index, so index 7 becomes
// "007". The copy has to be switched on here because the template it comes from is inactive.
eng::Node& addRow(eng::World& world, eng::Node& prefab, ui::Grid& grid, int index) {
    eng::Node& made = world.clone(prefab, &grid.node(), false);
    char name[16];
    std::snprintf(name, sizeof name, "%03d", index);
    made.setName(name);
    made.activate(true);
    return made;
}

// The first row at the top of the clip region.
void toStart(ui::Grid* grid, ui::Panel* panel, ui::Scroller* view) {
    if (!grid) return;
    grid->reposition();
    if (!panel) return;
    // clipRegion.w is the clip's height and clipRegion.y its centre, so this puts the first row's
    // centre half a cell below the top edge. With centre 0, height 400 and cells of 80 it gives 0
    // + 200 - 40 = 160.
    const float y = panel->clipRegion.y + panel->clipRegion.w / 2 - grid->cellHeight / 2;
    grid->node().xform().setLocalPosition({4.0f, y, 0.0f});
    // Motion left over from the previous list would otherwise carry the fresh one away from its
    // start.
    if (view) view->stopMoving();
}

// `raise`: the collect page sits its button a little higher than the leaderboard does.
void placeInvite(eng::Node* invite, ui::Grid* grid, ui::Panel* panel, int rows, eng::Node& page,
                 float raise) {
    // The button is switched on before the checks below, so with no rows to measure against it
    // still shows, at the place it had.
    if (!invite) return;
    invite->activate(true);
    if (!grid || !panel || rows <= 0) return;
    const int at = InviteButtonRow(rows, panel->clipRegion.w, grid->cellHeight);
    eng::Node* row = nullptr;
    // Counts active children only: rows cleared in this frame may still be children of the grid,
    // and counting them would pick the wrong row. When `at` is -1 nothing matches and the button
    // stays where it is.
    for (int i = 0, active = 0; i < grid->node().childCount() && !row; ++i)
        if (grid->node().child(i)->isActiveSelf() && active++ == at) row = grid->node().child(i);
    if (!row) return;
    // The row lives in the grid's space and the button is placed in the page's, so the position
    // goes through world space. This needs a grid that has already been laid out.
    const eng::Vec3 p = page.xform().inverseTransformPoint(row->xform().position());
    invite->xform().setLocalPosition(
        {p.x, p.y - InviteButtonDrop(panel->clipRegion.w, grid->cellHeight) + raise, p.z});
}

}  // namespace

// With a clip of 450 and cells of 100, four whole rows fit: 3 rows give index 2, and 10 rows give
// min(10, 4) - 1 = 3. A clip lower than one cell gives -1 as well.
int InviteButtonRow(int rows, float clipHeight, float cellHeight) {
    if (rows <= 0 || cellHeight <= 0) return -1;
    const int visible = static_cast<int>(clipHeight / cellHeight);
    return std::min(rows, visible) - 1;
}

// With a clip of 450 and cells of 100 the result is 100 + (450 - 400) = 150: one cell down from
// the row, plus the 50 that no whole row fills.
float InviteButtonDrop(float clipHeight, float cellHeight) {
    if (cellHeight <= 0) return 0;
    const int visible = static_cast<int>(clipHeight / cellHeight);
    return cellHeight + (clipHeight - static_cast<float>(visible) * cellHeight);
}

// ---- leaderboard page ----

void FellowLeaderboardhelper::awake() {
    // Hidden until a fill with at least one fellow has a row to place it under.
    if (inviteButton) inviteButton->activate(false);
}

void FellowLeaderboardhelper::ClearGrid() {
    if (_grid) ClearListRows(_grid->node());
}

int FellowLeaderboardhelper::rowCount() const {
    // Rows of an earlier fill leave at the end of the frame; they are inactive until then.
    return _grid ? ActiveListRows(_grid->node()) : 0;
}

// Ranks are simply the position plus one, so the manager's list must arrive already sorted. An
// empty list skips the layout and the button but still refreshes the two labels.
void FellowLeaderboardhelper::ReloadFellows() {
    ClearGrid();
    const std::vector<GFellow>& list = SocialSystemManager::Instance().SetToLeaderboard();
    if (!list.empty() && FellowRankPrefab && _grid) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            eng::Node& row = addRow(world(), FellowRankPrefab->node(), *_grid, static_cast<int>(i));
            if (auto* cell = row.get<FellowRankCell>())
                cell->InitFellowCell(list[i], static_cast<int>(i) + 1, true);
        }
        // The layout comes first, because the button's place is worked out from where a row stands
        // afterwards.
        toStart(_grid, _scrollPanel, _scrollView);
        ResetInviteButton();
    }
    if (m_periodLabel) m_periodLabel->text = Strings::Get(std::string_view("FRIEND_RANK_PERIOD"));
    if (m_dayLeftLabel)
        m_dayLeftLabel->text = Strings::Get(
            std::string_view("FRIEND_RANK_DAYS_LEFT"),
            {"[B4E0FFFF]" + std::to_string(SocialSystemManager::Instance().SocialSystem.DayLeft) + "[-]"});
}

void FellowLeaderboardhelper::ResetInviteButton() {
    placeInvite(inviteButton, _grid, _scrollPanel, rowCount(), node(), 0.0f);
}

void FellowLeaderboardhelper::registerType() {
    using H = FellowLeaderboardhelper;
    eng::TypeRegistry::add<H>("FellowLeaderboardhelper",
                              {ENG_FIELD(H, FellowRankPrefab), ENG_FIELD(H, inviteButton),
                               ENG_FIELD(H, _grid), ENG_FIELD(H, _scrollPanel), ENG_FIELD(H, _scrollView),
                               ENG_FIELD(H, m_periodLabel), ENG_FIELD(H, m_dayLeftLabel)});
}

// ---- the game-over screen's friends page ----

void FellowLeaderboardhelperForGameOver::awake() {
    // Here the button is only a template; the visible one is the copy that AddInviteButton makes
    // and activates.
    if (inviteButton) inviteButton->activate(false);
}

void FellowLeaderboardhelperForGameOver::ClearGrid() {
    if (_grid) ClearListRows(_grid->node());
}

// The invite copy sits in the same grid, so only active children that carry a FellowRankCell are
// counted.
int FellowLeaderboardhelperForGameOver::rowCount() const {
    int n = 0;
    for (int i = 0; _grid && i < _grid->node().childCount(); ++i) {
        const eng::Node* row = _grid->node().child(i);
        if (row->isActiveSelf() && row->get<FellowRankCell>()) ++n;
    }
    return n;
}

void FellowLeaderboardhelperForGameOver::ReloadList() {
    // The panel's own anchors only, at the top offset set last.
    if (_scrollPanel && _scrollPanel->hasAnchors()) _scrollPanel->updateAnchors();
    // The panel's node may carry a widget with anchors of its own, which are brought up to date
    // before the fill reads the clip region.
    if (auto* widget = _scrollPanel ? _scrollPanel->node().get<ui::Widget>() : nullptr;
        widget && widget->hasAnchors())
        widget->updateAnchors();
    ReloadFellows();
}

// With an empty list the grid stays empty: not even the invite row is added.
void FellowLeaderboardhelperForGameOver::ReloadFellows() {
    ClearGrid();
    const std::vector<GFellow>& list = SocialSystemManager::Instance().SetToLeaderboard();
    if (list.empty() || !FellowRankPrefab || !_grid) return;
    for (std::size_t i = 0; i < list.size(); ++i) {
        eng::Node& row = addRow(world(), FellowRankPrefab->node(), *_grid, static_cast<int>(i));
        if (auto* cell = row.get<FellowRankCell>())
            cell->InitFellowCell(list[i], static_cast<int>(i) + 1, true);
    }
    // Added after the fellows and before toStart, so that the layout inside toStart gives the copy
    // its cell too.
    AddInviteButton();
    toStart(_grid, _scrollPanel, _scrollView);
}

void FellowLeaderboardhelperForGameOver::AddInviteButton() {
    if (!inviteButton || !_grid) return;
    eng::Node& made = world().clone(*inviteButton, &_grid->node(), false);
    made.setName(inviteButton->name());
    made.activate(true);
}

// The advert counts as showing when the list of native ads for the game-over slot is not empty.
int FellowLeaderboardhelperForGameOver::SetScrollPanelTopAnchor(int offsetFromTop) {
    const AdManager& ads = AdManager::Instance();
    return SetGameOverListTop(_scrollPanel, offsetFromTop, !ads.GetNativeads(ads.gameoverNativeAd()).empty(),
                              topOffset_);
}

void FellowLeaderboardhelperForGameOver::registerType() {
    using H = FellowLeaderboardhelperForGameOver;
    eng::TypeRegistry::add<H>("FellowLeaderboardhelperForGameOver",
                              {ENG_FIELD(H, FellowRankPrefab), ENG_FIELD(H, inviteButton),
                               ENG_FIELD(H, _grid), ENG_FIELD(H, _scrollPanel), ENG_FIELD(H, _scrollView)});
}

// ---- collect page ----

void CollectInfoHelper::awake() {
    if (inviteButton) inviteButton->activate(false);
    if (m_giftTip) m_giftTip->activate(false);
}

void CollectInfoHelper::ClearGrid() {
    if (_grid) ClearListRows(_grid->node());
}

// The 16 is added to the offset in place, so the moves add up: a second call would raise the edges
// by 32 in total.
void CollectInfoHelper::Notch() {
    if (_scrollPanel)
        if (auto* widget = _scrollPanel->node().get<ui::Widget>(); widget && widget->bottomAnchor.isSet())
            widget->bottomAnchor.absolute += 16;
    if (_scrollBar && _scrollBar->bottomAnchor.isSet()) _scrollBar->bottomAnchor.absolute += 16;
}

void CollectInfoHelper::ForceUpdateAnchors() {
    UpdatePanelAnchors(_scrollPanel);
}

// The count drops to zero first, so an empty refill leaves placeInvite with no rows to look for.
// The anchors are updated before the fill, because toStart reads the clip region they determine.
void CollectInfoHelper::ReloadList() {
    listCount = 0;
    ForceUpdateAnchors();
    ReloadCollectInfos();
}

void CollectInfoHelper::ReloadCollectInfos() {
    ClearGrid();
    const std::vector<GCollect> sorted = GCollectSort(SocialSystemManager::Instance().GetCollectInfos());
    if (!sorted.empty()) AddFellowIntoGrid(sorted);
}

// Takes the list by value and moves the entries out of it, so the caller's list is untouched. Both
// sorts are stable: entries that tie keep the order they came in.
std::vector<GCollect> CollectInfoHelper::GCollectSort(std::vector<GCollect> gcollect) {
    const auto rankOf = [](const GCollect& c) {
        // Taking a million off puts counted games below every level. Levels 14 and 3 rank as 14
        // and 3, while level 20 with 30 games ranks as -999970 and comes after both.
        return c.CurrentMission < 15 ? c.CurrentMission : c.gamesToCashIn - 1000000;
    };
    std::vector<GCollect> withRewards, without;
    for (auto& c : gcollect) (c.awardList.empty() ? without : withRewards).push_back(std::move(c));
    // front() is valid here because only entries with at least one award went into this list.
    std::stable_sort(withRewards.begin(), withRewards.end(), [](const GCollect& a, const GCollect& b) {
        return static_cast<int>(a.awardList.front().awardT) > static_cast<int>(b.awardList.front().awardT);
    });
    std::stable_sort(without.begin(), without.end(),
                     [&rankOf](const GCollect& a, const GCollect& b) { return rankOf(a) > rankOf(b); });
    for (auto& c : without) withRewards.push_back(std::move(c));
    return withRewards;
}

void CollectInfoHelper::AddFellowIntoGrid(const std::vector<GCollect>& fellows) {
    if (!CollectPrefab || !_grid) return;
    for (std::size_t i = 0; i < fellows.size(); ++i) {
        eng::Node& row = addRow(world(), CollectPrefab->node(), *_grid, static_cast<int>(i));
        if (auto* cell = row.get<CollectHelperCrew>()) cell->InitFellowCell(fellows[i], i % 2 == 0);
    }
    listCount = static_cast<int>(fellows.size());
    toStart(_grid, _scrollPanel, _scrollView);
    // A placement still waiting from an earlier fill is cancelled, so one wait at most is pending
    // and it belongs to the newest rows.
    if (invitePlacing_) stopRoutine(invitePlacing_);
    invitePlacing_ = 0;
    // A page filled while hidden places its button at its next fill.
    if (node().isActiveInTree()) invitePlacing_ = startRoutine(ResetInviteButton());
}

eng::Routine CollectInfoHelper::ResetInviteButton() {
    co_yield eng::EndOfFrame{};
    co_yield eng::EndOfFrame{};
    // Cleared before placing, so that a later fill does not try to stop a routine that has already
    // run.
    invitePlacing_ = 0;
    placeInvite(inviteButton, _grid, _scrollPanel, listCount, node(), 4.0f);
}

// Called by a row of this page, which finds it by walking up its parents once a gift has gone
// through.
void CollectInfoHelper::ShowGiftTip() {
    if (m_giftTip) m_giftTip->activate(true);
}

void CollectInfoHelper::CloseGiftTipHandler() {
    if (m_giftTip) m_giftTip->activate(false);
}

void CollectInfoHelper::registerType() {
    using H = CollectInfoHelper;
    eng::TypeRegistry::add<H>(
        "CollectInfoHelper", {ENG_FIELD(H, CollectPrefab), ENG_FIELD(H, inviteButton), ENG_FIELD(H, _grid),
                              ENG_FIELD(H, _scrollPanel), ENG_FIELD(H, _scrollView), ENG_FIELD(H, _scrollBar),
                              ENG_FIELD(H, m_giftTip)});
}
