/*
 * Fills two score-ranked friend grids, one on the game-over screen and one on the online
 * leaderboard screen, and then puts their scroll panels in place. A fill empties the grid, makes
 * rows from templates, repositions the grid and then places or refreshes the panel; that order
 * matters because the placement depends on counts and indices which the fill has just set. The
 * friends and the login state come from SocialManager, and the stored scores from PlayerInfo. The
 * subscription to friend changes captures the view itself, so it is held in a scoped connection
 * and reset when the view is disabled or hidden.
 */
#include "online/social/gamecenter/FriendsLeaderboardViews.h"

#include <algorithm>
#include <cmath>

#include "data/screen/HNotchSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Anchor.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Sprite.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoSocial.h"
#include "online/social/Friend.h"
#include "online/social/SocialManager.h"
#include "online/social/rows/FriendRanking.h"
#include "online/social/rows/FriendRows.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {
// The higher of the stored record and the hub's score counts, so neither source can pull the
// player's row down: with 1200 stored and 1500 in the hub, the row is ranked by 1500.
int32_t playerScore() {
    return std::max(PlayerInfo::Instance().highestScore(), SocialManager::instance().localUserScore());
}
// An empty path gives null without asking the loader. Callers keep the returned pointer in a local
// while they pass its raw pointer on, so the template outlives the fill.
std::shared_ptr<const eng::Template> templateAt(const std::string& path) {
    return path.empty() ? nullptr : eng::Resources::loadTemplate(path);
}
}  // namespace

// ---- the game-over friends grid ----

ui::Panel* GameOverLeaderboardHandler::clipPanel() const {
    // The panel is looked up on the grid's parent at each call and nothing is cached. Null means
    // there is no grid, no parent or no panel there, and each caller has to test for it.
    if (!_leaderboardGrid || !_leaderboardGrid->node().parent()) return nullptr;
    return _leaderboardGrid->node().parent()->get<ui::Panel>();
}

void GameOverLeaderboardHandler::start() {
    // On a notched screen the node above the panel is moved, not the panel itself, whose position
    // PlacePanel overwrites. The 16 pixels are added to the current offset, so a second run would
    // shift it by 32.
    if (!HNotchSupport::isNotch()) return;
    if (ui::Panel* panel = clipPanel())
        if (eng::Node* holder = panel->node().parent())
            if (auto* anchor = holder->get<ui::Anchor>()) anchor->pixelOffset.y += 16.0f;
}

void GameOverLeaderboardHandler::onEnable() {
    friendsChanged_ = SocialManager::FriendsChanged().subscribeScoped([this] { InitializeLeaderboard(); });
    // The event only reports later changes, so the friends already known are filled in here.
    InitializeLeaderboard();
}

void GameOverLeaderboardHandler::onDisable() {
    friendsChanged_.reset();
}

bool GameOverLeaderboardHandler::AreFacebookFriendsConsolidated() {
    return (SocialManager::consolidationState() & SocialManager::FACEBOOK_CONSOLIDATED) != 0;
}

bool GameOverLeaderboardHandler::AreGamecenterFriendsConsolidated() {
    return (SocialManager::consolidationState() & SocialManager::GAMECENTER_CONSOLIDATED) != 0;
}

void GameOverLeaderboardHandler::OpenFriendsLeaderboard() {
    UIScreenController::PushScreen(SocialManager::loginState == SocialManager::FacebookState::LoggedIn
                                       ? LeaderboardOnlineScreen::Name
                                       : "LeaderboardUI_offline");
}

void GameOverLeaderboardHandler::AddBragFriend(const std::shared_ptr<Friend>& friendRef) {
    // Every fill offers its overtaken friends again, so duplicates are dropped here. The
    // comparison is by pointer: two Friend objects with equal contents would both be kept.
    if (std::find(_bragList.begin(), _bragList.end(), friendRef) == _bragList.end())
        _bragList.push_back(friendRef);
}

void GameOverLeaderboardHandler::RemoveBragFriend(const std::shared_ptr<Friend>& friendRef) {
    _bragList.erase(std::remove(_bragList.begin(), _bragList.end(), friendRef), _bragList.end());
}

void GameOverLeaderboardHandler::InitializeLeaderboard() {
    if (!_leaderboardGrid) return;
    _leaderboardGrid->node().activate(true);
    // Rows of the last fill go first, since both branches below only append.
    ClearGrid();
    const std::vector<std::shared_ptr<Friend>> friends = SocialManager::instance().FriendsSortedByScore();
    if (!friends.empty())
        AddFriendsIntoGrid(friends);
    else
        AddButtonsToGrid();
}

void GameOverLeaderboardHandler::ClearGrid() {
    // The count is reset even without a grid, so GetPositionOnGrid does not work with rows that
    // are gone.
    if (_leaderboardGrid) FriendRows::DestroyChildren(&_leaderboardGrid->node());
    _friendsCount = 0;
}

void GameOverLeaderboardHandler::AddFriendsIntoGrid(const std::vector<std::shared_ptr<Friend>>& friends) {
    if (!_leaderboardGrid) return;
    // A trace of every fill, not a fault: at information level, as the login row's below.
    eng::Log::info("AddFriendsIntoGrid friengs.count = " + std::to_string(friends.size()));
    const int32_t score = playerScore();
    const auto tpl = templateAt(friendNoBragPrefab);
    const FriendRanking::Placement placement =
        FriendRows::FillRanked<FriendHelperBrag>(_leaderboardGrid->node(), tpl.get(), friends, score);
    // Kept for ScrollGridToUser, which turns this index into a panel position.
    _friendIndexOnTopOfPlayer = placement.friendIndexOnTopOfPlayer;
    const int32_t old = PlayerInfo::Instance().oldHighestScore();
    // The list grows across fills: nothing here takes out a friend added by an earlier one. Null
    // entries are skipped.
    for (const auto& f : friends)
        if (f && FriendRanking::Overtaken(f->score, old, score)) AddBragFriend(f);
    // Must be set before ScrollGridToUser below, because GetPositionOnGrid passes the count on.
    _friendsCount = static_cast<int>(friends.size());
    _leaderboardGrid->reposition();
    _leaderboardGrid->node().xform().setLocalPosition({0.0f, 16.0f, 0.0f});
    // Only the first fill with friends scrolls to the player. Later ones, such as those set off by
    // a friends change, leave the panel where it is, so the list does not jump under the user's
    // finger.
    if (!_hasFirstResetGrid) {
        _hasFirstResetGrid = true;
        ScrollGridToUser();
    }
    if (ui::Panel* panel = clipPanel()) panel->refresh();
}

void GameOverLeaderboardHandler::AddButtonsToGrid() {
    if (!_leaderboardGrid) return;
    eng::Log::info("AddButtonsToGrid");
    AddButtonsIfNecessary();
    _leaderboardGrid->reposition();
    _leaderboardGrid->node().xform().setLocalPosition({0.0f, -5.0f, 0.0f});
    ScrollGridToTop();
    if (ui::Panel* panel = clipPanel()) panel->refresh();
}

void GameOverLeaderboardHandler::AddButtonsIfNecessary() {
    // Cleared before the early returns, so the flag is true only if this call really added the
    // row.
    _hasShownFBButton = false;
    if (!_leaderboardGrid || SocialManager::loginState == SocialManager::FacebookState::LoggedIn) return;
    // Both template names must be set although only one is used: a layout that lacks either shows
    // no login row.
    if (facebookLoginNoBonusPrefab.empty() || loginFBPrefab.empty()) return;
    // Once the Facebook reward is paid out, the row without a bonus is shown.
    const bool paid = PlayerInfo::Instance().Social().hasPayedOutFacebook();
    const auto tpl = templateAt(paid ? facebookLoginNoBonusPrefab : loginFBPrefab);
    if (!tpl) return;
    FriendRows::AddRow(_leaderboardGrid->node(), tpl.get(), "00loginFB");
    _hasShownFBButton = true;
}

float GameOverLeaderboardHandler::GetPositionOnGrid(int index, float clipHeight) const {
    // Without a grid the cell height counts as zero, so the call still gives a result.
    const float cell = _leaderboardGrid ? _leaderboardGrid->cellHeight : 0.0f;
    return FriendRanking::LeaderboardPosition(index, clipHeight, cell, _friendsCount, _hasShownFBButton);
}

void GameOverLeaderboardHandler::PlacePanel(float y, float margin) {
    ui::Panel* panel = clipPanel();
    if (!panel) return;
    eng::Node& n = panel->node();
    // The rest position is taken once, before the first move. Taken later, it would include an
    // earlier placement and the offsets would add up.
    if (!restTaken_) {
        restY_ = n.xform().localPosition().y;
        restClipY_ = panel->clipOffset().y;
        restTaken_ = true;
    }
    // A scroll still running would carry the panel away from the place set below.
    if (auto* scroller = n.get<ui::Scroller>()) scroller->stopMoving();
    n.xform().setLocalPosition({0.0f, y, 0.0f});
    // Measured from where the layout put the panel, not from where it stands now: a second fill
    // lands where the first did.
    eng::Vec2 offset = panel->clipOffset();
    // The clip offset moves against the panel, so the visible window stays put while the content
    // shifts. With a rest at y 100, a rest offset of 0, a target of 300 and margin 5, the offset
    // becomes 0 - (300 - 100 - 5) = -195.
    offset.y = restClipY_ - (y - restY_ - margin);
    panel->setClipOffset(offset);
}

void GameOverLeaderboardHandler::ScrollGridToUser() {
    eng::Log::info("------when------------------");
    ui::Panel* panel = clipPanel();
    if (!panel) return;
    PlacePanel(GetPositionOnGrid(_friendIndexOnTopOfPlayer, panel->clipRegion.w), 5.0f);
}

void GameOverLeaderboardHandler::ScrollGridToTop() {
    ui::Panel* panel = clipPanel();
    if (!panel) return;
    // The target depends on the clip height alone: a height of 400 gives y 470, whatever the grid
    // holds.
    PlacePanel(panel->clipRegion.w + 70.0f, 25.0f);
}

void GameOverFriendsHandler::registerType() {
    eng::TypeRegistry::add<GameOverFriendsHandler>("GameOverFriendsHandler", {});
}

void GameOverLeaderboardHandler::registerType() {
    using H = GameOverLeaderboardHandler;
    eng::TypeRegistry::add<H>("GameOverLeaderboardHandler",
                              {ENG_FIELD(H, _leaderboardGrid), ENG_FIELD(H, friendNoBragPrefab),
                               ENG_FIELD(H, facebookLoginNoBonusPrefab), ENG_FIELD(H, loginFBPrefab)});
}

// ---- the online friends leaderboard ----

void LeaderboardOnlineScreen::awake() {
    UIScreen::awake();
}

void LeaderboardOnlineScreen::Show() {
    UIScreen::Show();
    // Subscribed before the scores are requested, so a change which that request brings about is
    // not missed. The reload below shows what is known already.
    friendsChanged_ = SocialManager::FriendsChanged().subscribeScoped([this] { ReloadFriends(); });
    SocialManager::instance().getSinaFriendScores();
    ReloadFriends();
}

void LeaderboardOnlineScreen::Hide() {
    UIScreen::Hide();
    // The connection is dropped before the rows, so no friends change can refill the grid of a
    // hidden screen.
    friendsChanged_.reset();
    UnloadFriends();
}

void LeaderboardOnlineScreen::UnloadFriends() {
    if (_grid) FriendRows::DestroyChildren(&_grid->node());
}

void LeaderboardOnlineScreen::ReloadFriends() {
    if (ui::Panel* own = node().get<ui::Panel>()) own->isStatic = false;
    UnloadFriends();
    if (!_grid) return;
    eng::Node& grid = _grid->node();
    if (SocialManager::loginState != SocialManager::FacebookState::LoggedIn && !FacebookLoginPrefab.empty() &&
        !FacebookLoginNoBonusPrefab.empty()) {
        const bool paid = PlayerInfo::Instance().Social().hasPayedOutFacebook();
        if (const auto tpl = templateAt(paid ? FacebookLoginNoBonusPrefab : FacebookLoginPrefab)) {
            const std::string name = FriendRanking::RankName(1) + "fb";
            // The login row sits inside a holder made without a template. The grid places the
            // holder, so the row keeps its own shift of -22 when the grid is repositioned.
            eng::Node& holder = FriendRows::AddRow(grid, nullptr, name);
            eng::Node& row = FriendRows::AddRow(holder, tpl.get(), name);
            row.xform().setLocalPosition({0.0f, -HALF_LOGIN_BAR_HEIGHT, 0.0f});
        }
    }
    playerHighScore = playerScore();
    const auto tpl = templateAt(FriendPrefab);
    FriendRows::FillRanked<FriendHelperHighScore>(
        grid, tpl.get(), SocialManager::instance().FriendsSortedByScore(), playerHighScore);
    if (title) title->text = Strings::Get(std::string_view("TOPRUN_HALVEX_GAMEOVER_TAB"));
    // Sorting is switched off before the reposition, so the grid does not reorder the rows just
    // added.
    _grid->sorting = ui::GridSorting::None;
    _grid->reposition();
    if (_scrollPanel) {
        ui::Panel* panel = _scrollPanel->node().get<ui::Panel>();
        // Take comes before Restore, so that even the first rebuild has a rest to go back to.
        rest_.Take(panel);
        rest_.Restore(panel);
    }
}

eng::Routine LeaderboardOnlineScreen::MoveScrollBarAtTop(int delayFrames) {
    // Waits one frame per count; with zero or less it goes on at once.
    for (int i = 0; i < delayFrames; ++i) co_yield eng::NextFrame{};
    // The bar is only tested for being set. The move itself is made by the panel, through the rest
    // that ReloadFriends took.
    if (!_scrollBar) {
        eng::Log::error("Scroll bar not set in FriendsUI_Online prefab");
        co_return;
    }
    if (_scrollPanel) rest_.Restore(_scrollPanel->node().get<ui::Panel>());
}

void LeaderboardOnlineScreen::remapReferences(const eng::CloneMap& map) {
    // A cloned screen would otherwise go on pointing at the widgets of the one it was copied from.
    title = map.map(title);
    _grid = map.map(_grid);
    _scrollBar = map.map(_scrollBar);
    _scrollPanel = map.map(_scrollPanel);
}

void LeaderboardOnlineScreen::registerType() {
    using S = LeaderboardOnlineScreen;
    eng::TypeRegistry::add<S>(
        "LeaderboardOnlineScreen",
        {UISCREEN_FIELDS(S), ENG_FIELD(S, FriendPrefab), ENG_FIELD(S, FacebookLoginPrefab),
         ENG_FIELD(S, FacebookLoginNoBonusPrefab), ENG_FIELD(S, title), ENG_FIELD(S, _grid),
         ENG_FIELD(S, _scrollBar), ENG_FIELD(S, _scrollPanel)});
}
