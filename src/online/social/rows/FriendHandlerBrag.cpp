/*
 * Builds the ranked friend rows, gathers the friends the player has overtaken and keeps the list
 * scrolled to the player's own row. ShowFriendList drives the main path: it selects a grid, has
 * AddFriendsIntoGrid make the rows and fill the brag list, sends the notice, and leaves the final
 * scroll to a routine a few frames later. The steps share _currentGrid, _friendIndexOnTopOfPlayer,
 * _friendsCount and appliedScroll_, so the rows must be placed before the last scroll is computed.
 * Filling a grid does not empty it first; ClearEverything does that and also hides the panels, so
 * it belongs before a redraw.
 */
#include "online/social/rows/FriendHandlerBrag.h"

#include <algorithm>

#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Anchor.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Widget.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoSocial.h"
#include "online/platform/Corvala.h"
#include "online/social/Friend.h"
#include "online/social/SocialManager.h"
#include "online/social/rows/FriendRanking.h"
#include "online/social/rows/FriendRows.h"
#include "run/control/GameStats.h"
#include "ui/framework/widgets/Scaling.h"
#include "ui/ingame/GameOverPosterPopup.h"

namespace {
void show(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
eng::Node* nodeOf(ui::Grid* grid) {
    return grid ? &grid->node() : nullptr;
}
// Looks only at the grid's direct parent, where the clipping panel is expected; a panel higher up
// is not found and the callers then skip their scrolling.
ui::Panel* clipPanelOf(ui::Grid* grid) {
    if (!grid || !grid->node().parent()) return nullptr;
    return grid->node().parent()->get<ui::Panel>();
}
void destroyChildren(eng::Node* parent) {
    FriendRows::DestroyChildren(parent);
}
// Widgets find their panel as they are drawn; a static panel above them is told to look again.
void reattachWidgets(eng::Node* under) {
    if (!under) return;
    if (ui::Panel* panel = ui::Panel::of(*under)) panel->refresh();
}
}  // namespace

// May return null after logging, so callers have to check the result.
FriendHandlerBrag* FriendHandlerBrag::instance() {
    if (!_instance) eng::Log::error("FriendHandlerBrag _instance was null when you tried to access it!");
    return _instance;
}

void FriendHandlerBrag::awake() {
    _instance = this;
}

void FriendHandlerBrag::onDestroy() {
    // The test protects a newer list: if another object woke before this one is destroyed, that
    // one stays registered.
    if (_instance == this) _instance = nullptr;
}

// Leaving the game-over screen ends the brag offer: the brag counts as done.
void FriendHandlerBrag::onDisable() {
    MovedAwayFromGameOverScreenClicked();
}

bool FriendHandlerBrag::AreFacebookFriendsConsolidated() {
    // Tests a single bit of a mask, so the answer does not depend on whether the other network is
    // consolidated too.
    return (SocialManager::consolidationState() & SocialManager::FACEBOOK_CONSOLIDATED) != 0;
}

bool FriendHandlerBrag::AreGamecenterFriendsConsolidated() {
    return (SocialManager::consolidationState() & SocialManager::GAMECENTER_CONSOLIDATED) != 0;
}

// Redraws offer the same friends again, so a friend already listed is skipped. Equality is that of
// the shared pointers: two Friend objects for one person count as two entries.
void FriendHandlerBrag::AddBragFriend(const std::shared_ptr<Friend>& friendRef) {
    if (std::find(_bragList.begin(), _bragList.end(), friendRef) == _bragList.end())
        _bragList.push_back(friendRef);
}

void FriendHandlerBrag::RemoveBragFriend(const std::shared_ptr<Friend>& friendRef) {
    _bragList.erase(std::remove(_bragList.begin(), _bragList.end(), friendRef), _bragList.end());
}

// Makes one row per placement entry under the current grid and notes on the way who was overtaken.
// Without a grid no rows are made, but the placement, the friend count and canWeBrag are still
// worked out. Rows already in the grid stay, so it has to be cleared beforehand.
void FriendHandlerBrag::AddFriendsIntoGrid(const std::vector<std::shared_ptr<Friend>>& friends) {
    PlayerInfo& profile = PlayerInfo::Instance();
    // The profile and the social manager may hold different scores for the player; the higher one
    // decides the rank.
    const int32_t best = std::max(profile.highestScore(), SocialManager::instance().localUserScore());
    const int32_t old = profile.oldHighestScore();
    std::vector<int32_t> scores;
    scores.reserve(friends.size());
    // A null friend counts as score 0 but keeps its slot, so that indices in scores and friends
    // stay aligned for row.friendIndex.
    for (const auto& f : friends) scores.push_back(f ? f->score : 0);
    const FriendRanking::Placement placement = FriendRanking::PlaceLocalPlayer(scores, best);
    const auto tpl = friendRowTemplate.empty() ? nullptr : eng::Resources::loadTemplate(friendRowTemplate);
    eng::Node* parent = nodeOf(_currentGrid);
    for (const FriendRanking::Row& row : placement.rows) {
        eng::Node* made = nullptr;
        if (parent) {
            // With no template the row is a bare node, and the helper component is added below if
            // the node has none.
            made = tpl ? &world().clone(*tpl, parent) : &world().create("row", parent);
            made->setName(FriendRanking::RankName(row.rank));
        }
        FriendHelperBrag* helper = made ? made->get<FriendHelperBrag>() : nullptr;
        if (made && !helper) helper = &made->add<FriendHelperBrag>();
        if (row.isLocal()) {
            if (helper) helper->InitLocalUser(row.rank, row.shaded);
            // Only the row placed in a friend's turn has its place; the last row is laid out by the grid.
            if (made && row.friendIndex < 0 &&
                placement.friendIndexOnTopOfPlayer < static_cast<int>(friends.size()))
                made->xform().setLocalPosition(
                    {0.0f, static_cast<float>(placement.friendIndexOnTopOfPlayer) * height, 0.0f});
            continue;
        }
        const std::shared_ptr<Friend>& f = friends[static_cast<std::size_t>(row.friendIndex)];
        // The row of rank r is looked up at index r - 1, so rank - 2 is the row just before it:
        // rank 4 looks at rows[2]. If that is the player's row, this friend gets no position here.
        // The rank > 1 test keeps rank 1 from indexing -1. Otherwise y is index times pitch:
        // friendIndex 2 at the default height of 33 gives 66.
        if (made && !(row.rank > 1 && placement.rows[static_cast<std::size_t>(row.rank - 2)].isLocal()))
            made->xform().setLocalPosition({0.0f, static_cast<float>(row.friendIndex) * height, 0.0f});
        const int32_t score = f ? f->score : 0;
        // This method only raises canWeBrag; it is lowered in
        // SetPropertiesWhenCurrentGridIsCachedPlayers.
        if (FriendRanking::WorthBragging(score, old, best)) canWeBrag = true;
        if (helper) helper->InitFriend(f, row.rank, row.shaded);
        if (f && FriendRanking::Overtaken(score, old, best) && _currentGrid) AddBragFriend(f);
    }
    _friendIndexOnTopOfPlayer = placement.friendIndexOnTopOfPlayer;
    // An empty list leaves the earlier count in place.
    if (!friends.empty()) _friendsCount = static_cast<int>(friends.size());
}

void FriendHandlerBrag::SetCurrentGridWhenLoginStateBoth() {
    _currentGrid = OnlineBothNoBragGrid;
    show(OnlineBothNoBragParent, true);
    // The grid is laid out before scrolling. In ShowFriendList this scroll still uses the player
    // index of the previous fill; UpdatePanelAfterFrames later applies the new one.
    if (_currentGrid) _currentGrid->reposition();
    _ScrollGridToUser(clipPanelOf(_currentGrid));
}

void FriendHandlerBrag::SetCurrentGridWhenLoginStateGameCenter() {
    _currentGrid = OnlineGameCenterGrid;
    show(OnlineGameCenterParent, true);
    const bool needed = !SocialManager::facebookIsLoggedIn() || !AreFacebookFriendsConsolidated();
    // The login button is offered unless the player is both logged in to Facebook and
    // consolidated. Both template names must be set, even though only one of them is loaded. Each
    // call that gets this far adds a button; ClearEverything removes them.
    if (needed && !facebookLoginWithBonusTemplate.empty() && !facebookLoginWithoutBonusTemplate.empty() &&
        FacebookLoginButtonParent) {
        const bool paid = PlayerInfo::Instance().Social().hasPayedOutFacebook();
        if (const auto tpl = eng::Resources::loadTemplate(paid ? facebookLoginWithoutBonusTemplate
                                                               : facebookLoginWithBonusTemplate)) {
            eng::Node& button = world().clone(*tpl, FacebookLoginButtonParent);
            button.setName("facebookLoginButton");
            const bool gameCenterButton =
                GameCenterLoginButtonParent && GameCenterLoginButtonParent->childCount() > 0;
            // With a Game Center button present the Facebook one goes below it, at -(18 + 40) =
            // -58; alone it sits at -18.
            button.xform().setLocalPosition({0.0f,
                                             gameCenterButton
                                                 ? -(THREE_QUARTERS_LOGIN_BAR_HEIGHT + DISTANCE_BETWEEN_GC_FB)
                                                 : -THREE_QUARTERS_LOGIN_BAR_HEIGHT,
                                             0.0f});
        }
    }
    if (_currentGrid) _currentGrid->reposition();
    _ScrollGridToUser(clipPanelOf(_currentGrid));
}

// Unlike the other two selections, this one neither lays out the grid nor scrolls it.
void FriendHandlerBrag::SetCurrentGridWhenLoginStateFacebook() {
    _currentGrid = OnlineFacebookGrid;
    show(OnlineFacebookParent, true);
}

// The order matters: the first call shows the Game Center panel and its login button, the second
// makes OnlineBothNoBragGrid the current grid. Both panels end up shown.
void FriendHandlerBrag::SetCurrentGridWhenUsingCachedLeaderboard() {
    SetCurrentGridWhenLoginStateGameCenter();
    SetCurrentGridWhenLoginStateBoth();
}

void FriendHandlerBrag::ShowFriendList() {
    const std::vector<std::shared_ptr<Friend>> friends = SocialManager::instance().FriendsSortedByScore();
    const Globals::LogInState state = Globals::GetLoginState();
    const bool facebook = state == Globals::LogInState::Facebook || state == Globals::LogInState::Both;
    if (facebook && AreFacebookFriendsConsolidated()) {
        SetCurrentGridWhenLoginStateBoth();
    } else if (SocialManager::instance().facebookState() == SocialManager::FacebookState::LoggingIn) {
        // A Facebook login in progress ends here with the Game Center panel shown and no rows
        // added. The branch is not reached when the login state already includes Facebook and its
        // friends are consolidated.
        SetCurrentGridWhenLoginStateGameCenter();
        eng::Log::error("Tried to show friends while offline.");
        return;
    }
    SetCurrentGridWhenLoginStateBoth();
    AddFriendsIntoGrid(friends);
    SetPropertiesWhenCurrentGridIsOnlineBothNoBragGrid(_currentGrid == OnlineBothNoBragGrid);
    // Has to follow AddFriendsIntoGrid, which sets canWeBrag and fills the list that is sent.
    if (canWeBrag) BragNotifyFriends();
    // A pending update from an earlier draw is dropped, so that only the latest one scrolls.
    stopRoutines("UpdatePanelAfterFrames");
    // A list redrawn while hidden (its popup just closed) is scrolled when it is drawn next.
    if (node().isActiveInTree()) startRoutine(UpdatePanelAfterFrames(5), "UpdatePanelAfterFrames");
}

void FriendHandlerBrag::SetPropertiesWhenCurrentGridIsOnlineBothNoBragGrid(bool restrictWithinBounds) {
    if (!_currentGrid) return;
    _currentGrid->reposition();
    if (ui::Panel* panel = clipPanelOf(_currentGrid)) {
        // The panel comes back to y 0 and its clip region moves the other way: the view stays put.
        eng::Node& n = panel->node();
        eng::Vec3 p = n.xform().localPosition();
        // Position and clip offset keep their sum: y 66 with clip -66 becomes 0 and 0.
        // appliedScroll_ is zeroed with them; otherwise the next scroll would take back a shift
        // that is already gone.
        panel->clipRegion.y += p.y;
        p.y = 0.0f;
        n.xform().setLocalPosition(p);
        appliedScroll_ = 0.0f;
        if (restrictWithinBounds)
            if (auto* scroller = n.get<ui::Scroller>()) {
                scroller->stopMoving();
                scroller->moveRelative(scroller->constrainOffset());
            }
    }
    reattachWidgets(nodeOf(_currentGrid));
}

void FriendHandlerBrag::SetPropertiesWhenCurrentGridIsOnlineBothNoBragGrid() {
    if (!_currentGrid) return;
    _currentGrid->sorting = ui::GridSorting::None;
    _currentGrid->reposition();
    if (heightResizerBothNoBrag) {
        // Height and position are both derived from the stored initial values, so repeated calls
        // do not add up: an initial height of 200 gives 160 every time. RearrangeWidgets comes
        // last, once both are set.
        heightResizerBothNoBrag->setStaticObjectsHeight(initialHeightBothGrid - 40.0f);
        if (OnlineBothNoBragParent)
            OnlineBothNoBragParent->xform().setLocalPosition(initialPositionBothGrid +
                                                             eng::Vec3{0.0f, 37.0f, 0.0f});
        heightResizerBothNoBrag->RearrangeWidgets();
    }
}

// Cached rows offer no brag. With Game Center the static height grows by 40 and the parent drops
// 46 below its initial y; without it the height is unchanged and the drop is 6.
void FriendHandlerBrag::SetPropertiesWhenCurrentGridIsCachedPlayers(bool hasGameCenter) {
    canWeBrag = false;
    if (heightResizerBothNoBrag)
        heightResizerBothNoBrag->setStaticObjectsHeight(hasGameCenter ? initialHeightBothGrid + 40.0f
                                                                      : initialHeightBothGrid);
    if (OnlineBothNoBragParent)
        OnlineBothNoBragParent->xform().setLocalPosition(initialPositionBothGrid -
                                                         eng::Vec3{0.0f, hasGameCenter ? 46.0f : 6.0f, 0.0f});
    if (_currentGrid) _currentGrid->reposition();
    if (heightResizerBothNoBrag) heightResizerBothNoBrag->RearrangeWidgets();
}

float FriendHandlerBrag::_GetPositionOnGrid(int index) const {
    return FriendRanking::BragGridOffset(index, _friendsCount);
}

void FriendHandlerBrag::_ScrollGridToUser(ui::Panel* panel) {
    if (!panel) return;
    const float offset = _GetPositionOnGrid(_friendIndexOnTopOfPlayer);
    // The scroll of an earlier call is taken back first: each call scrolls from the top.
    const float step = offset - appliedScroll_;
    appliedScroll_ = offset;
    eng::Node& n = panel->node();
    n.xform().setLocalPosition(n.xform().localPosition() + eng::Vec3{0.0f, step, 0.0f});
    panel->clipRegion.y -= step;
}

eng::Routine FriendHandlerBrag::UpdatePanelAfterFrames(int frames) {
    for (int i = 0; i < frames; ++i) co_yield eng::NextFrame{};
    // The grid is read after the wait, so a switch made in the meantime is respected. A count of 0
    // goes straight to the update.
    if (ui::Panel* panel = clipPanelOf(_currentGrid)) {
        panel->refresh();
        _ScrollGridToUser(panel);
    }
}

void FriendHandlerBrag::BragNotifyFriends() {
    PlayerInfo& profile = PlayerInfo::Instance();
    GameStats* stats = GameStats::Instance();
    // An equal score is not a new best: 500 against 500 sends nothing, 500 against 800 does. Only
    // the profile's scores count here, whereas canWeBrag may rest on the social manager's. The
    // done flag lives in GameStats, so redrawing this list does not reset it.
    if (!stats || profile.oldHighestScore() >= profile.highestScore() || stats->bragNotifyDone) return;
    SocialManager::instance().BragNotify(profile.oldHighestScore(), &_bragList);
    stats->bragNotifyDone = true;
}

// The message goes out first, while the rows that receive it still exist. ClearEverything then
// removes them, since ShowFriendList would otherwise add a second set.
void FriendHandlerBrag::CompletedBrag() {
    if (eng::Node* grid = nodeOf(_currentGrid)) grid->post("CompletedBragging", {}, eng::MessageScope::Down);
    _bragList.clear();
    PlayerInfo::Instance().Social().BragCompleted();
    ClearEverything();
    ShowFriendList();
}

void FriendHandlerBrag::MovedAwayFromGameOverScreenClicked() {
    PlayerInfo::Instance().Social().BragCompleted();
    _bragList.clear();
}

void FriendHandlerBrag::ClearAllGrids() {
    destroyChildren(nodeOf(OnlineBothNoBragGrid));
    destroyChildren(nodeOf(OnlineFacebookGrid));
    destroyChildren(nodeOf(OnlineGameCenterGrid));
}

// Touches only what is displayed: _currentGrid, _bragList, canWeBrag and appliedScroll_ keep their
// values.
void FriendHandlerBrag::ClearEverything() {
    ClearAllGrids();
    show(OnlineBothNoBragParent, false);
    show(OnlineFacebookParent, false);
    show(OnlineGameCenterParent, false);
    show(OfflineParent, false);
    if (gettingLabel) gettingLabel->node().activate(false);
    destroyChildren(FacebookLoginButtonParent);
    destroyChildren(GameCenterLoginButtonParent);
}

void FriendHandlerBrag::ShowGettingReadyLabel() {
    ClearEverything();
    // Has to come after ClearEverything, which hides this label as well.
    if (gettingLabel) gettingLabel->node().activate(true);
}

void FriendHandlerBrag::GoOffline(bool enableButtons) {
    ClearEverything();
    // ClearEverything has just hidden the panel, so it stays hidden when the version check fails.
    if (OfflineParent && Corvala::Version_Halvex()) {
        OfflineParent->activate(true);
        // Screens up to 320 wide get the panel at 80 percent size with its anchor offset changed;
        // wider ones keep the layout's values.
        if (eng::Screen::width() <= 320) {
            OfflineParent->xform().setLocalScale({0.8f, 0.8f, 1.0f});
            if (auto* anchor = OfflineParent->get<ui::Anchor>()) anchor->relativeOffset = {0.0f, 0.42f};
        }
    }
    reattachWidgets(OfflineParent);
    if (OfflineParent)
        if (auto* helper = OfflineParent->get<GameOverOfflineHelper>()) {
            if (enableButtons)
                helper->EnableButtons();
            else
                helper->DisableButtons();
        }
    PlayerInfoSocial& social = PlayerInfo::Instance().Social();
    // Bonuses already paid out are hidden; this method does not show them again.
    if (social.hasPayedOutFacebook()) show(facebookBonus, false);
    if (social.hasPayedOutGameCenter()) show(gameCenterBonus, false);
}

// Links set in the layout must each be listed, or a clone would drive the source's panels.
// _currentGrid is not among them, as the SetCurrentGrid methods choose it at run time.
void FriendHandlerBrag::remapReferences(const eng::CloneMap& map) {
    facebookBonus = map.map(facebookBonus);
    gameCenterBonus = map.map(gameCenterBonus);
    OfflineParent = map.map(OfflineParent);
    OnlineFacebookParent = map.map(OnlineFacebookParent);
    OnlineGameCenterParent = map.map(OnlineGameCenterParent);
    OnlineBothNoBragParent = map.map(OnlineBothNoBragParent);
    OnlineFacebookGrid = map.map(OnlineFacebookGrid);
    OnlineGameCenterGrid = map.map(OnlineGameCenterGrid);
    OnlineBothNoBragGrid = map.map(OnlineBothNoBragGrid);
    FacebookLoginButtonParent = map.map(FacebookLoginButtonParent);
    GameCenterLoginButtonParent = map.map(GameCenterLoginButtonParent);
    gettingLabel = map.map(gettingLabel);
    heightResizerBothNoBrag = map.map(heightResizerBothNoBrag);
}

// Run-time state such as canWeBrag, the friend count and the applied scroll is not registered.
void FriendHandlerBrag::registerType() {
    using H = FriendHandlerBrag;
    eng::TypeRegistry::add<H>("FriendHandlerBrag", {ENG_FIELD(H, friendRowTemplate),
                                                    ENG_FIELD(H, facebookLoginWithBonusTemplate),
                                                    ENG_FIELD(H, facebookLoginWithoutBonusTemplate),
                                                    ENG_FIELD(H, gameCenterLoginWithBonusTemplate),
                                                    ENG_FIELD(H, gameCenterLoginWithoutBonusTemplate),
                                                    ENG_FIELD(H, facebookBonus),
                                                    ENG_FIELD(H, gameCenterBonus),
                                                    ENG_FIELD(H, OfflineParent),
                                                    ENG_FIELD(H, OnlineFacebookParent),
                                                    ENG_FIELD(H, OnlineGameCenterParent),
                                                    ENG_FIELD(H, OnlineBothNoBragParent),
                                                    ENG_FIELD(H, OnlineFacebookGrid),
                                                    ENG_FIELD(H, OnlineGameCenterGrid),
                                                    ENG_FIELD(H, OnlineBothNoBragGrid),
                                                    ENG_FIELD(H, FacebookLoginButtonParent),
                                                    ENG_FIELD(H, GameCenterLoginButtonParent),
                                                    ENG_FIELD(H, gettingLabel),
                                                    ENG_FIELD(H, heightResizerBothNoBrag),
                                                    ENG_FIELD(H, initialPositionBothGrid),
                                                    ENG_FIELD(H, initialHeightBothGrid),
                                                    ENG_FIELD(H, initializedPosition),
                                                    ENG_FIELD(H, preBragPopupString),
                                                    ENG_FIELD(H, height)});
}
