/*
 * Fills a scrolling grid with a header row about the player followed by one row per listed player,
 * and keeps it in step with ChallengeManager, whose leaderboard both classes read. A manager event
 * leads to a data request if nothing is loaded yet, then to a build that empties the grid, chooses
 * the list by the player's rank, clones the rows and scrolls to the player one frame later. The
 * header's button calls back into the list, which rebuilds the grid with the other selection. The
 * handler's currentRankType records which selection stands, and further pages are appended only
 * while it is 1. When there is no connection, the build subscribes to the network event and starts
 * over once that fires.
 */
#include "online/leaderboards/GameOverChallengeHandler.h"

#include <cmath>
#include <cstdio>

#include "data/store/Globals.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Sprite.h"
#include "framework/scene/TransformExtensions.h"
#include "meta/profile/PlayerInfo.h"
#include "online/leaderboards/ChallengeManager.h"
#include "online/leaderboards/ChallengeRankHelper.h"
#include "online/social/SocialManager.h"
#include "shop/ads/AdManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/widgets/ScrollUtilities.h"

namespace {

using State = ChallengeManager::CHALLENGE_ACTIVITY_STATE;

// Widgets left unassigned are skipped, so callers pass their pointers without testing them.
void show(eng::Node* n, bool on) {
    if (n) n->activate(on);
}

// Changes only the height: x and z are read back first, because the position can only be set as a
// whole.
void setY(eng::Node* n, float y) {
    if (!n) return;
    eng::Vec3 p = n->xform().localPosition();
    p.y = y;
    n->xform().setLocalPosition(p);
}

// Pads to three digits, so 7 gives "007"; 1000 stays "1000", since the width is a minimum. Sixteen
// bytes hold every int with its terminator.
std::string RowName(int position) {
    char name[16];
    std::snprintf(name, sizeof name, "%03d", position);
    return name;
}

}  // namespace

// ---- header ------------------------------------------------------------------------------------------

void RealRankStates::awake() {
    // The callback goes through a Ref and tests it, so an event that arrives when the reference is
    // null does nothing.
    stateChanged_ =
        ChallengeManager::Instance().mCallBack.subscribeScoped([self = eng::Ref<RealRankStates>(this)] {
            if (self) self->OnChanllengeActivityStateChanged();
        });
}

void RealRankStates::onDestroy() {
    stateChanged_.reset();
}

// Lays the header out from three inputs: the activity state, whether the rank is above 30, and
// whether the button caused this pass. Rank 0 falls on the "30 or less" side. It runs on each
// state event and at the start of initMe, so it sets positions outright and can be repeated
// without drift.
void RealRankStates::OnChanllengeActivityStateChanged() {
    const ChallengeManager& m = ChallengeManager::Instance();
    const int R = m.ChallengeLeaderboard().Me().Rank();
    const bool B = changeRankDataFromButton;
    float container = 10.0f;
    if (m.ActivityState != State::ChanllengeActivity) {
        // The button is left out when the player is within the first 30 and did not ask for a
        // switch: rank 12 hides it, rank 31 shows it, and a pass caused by the button shows it for
        // both.
        const bool hide = R <= 30 && !B;
        if (Globals::hasSIM) {
            if (hide) setY(normalState, -10.0f);
        } else {
            show(normalState, false);
            if (hide) setY(normalState, 0.0f);
            container = 3.0f;
        }
        show(goSeeTop30Button, !hide);
    } else {
        // The exact opposite of the hide condition above. During the activity it also decides the
        // heights, since a visible button needs room: with a reward the two blocks sit at 71 and
        // 30 instead of 25 and -15.
        const bool button = R > 30 || B;
        const bool reward = ChallengeManager::HasReward();
        show(goSeeTop30Button, button);
        show(resultState, reward);
        show(normalState, true);
        if (reward) {
            setY(resultState, button ? 71.0f : 25.0f);
            setY(normalState, button ? 30.0f : -15.0f);
        } else if (!button) {
            // With the button visible and no reward, normalState keeps the height it already has.
            setY(normalState, -10.0f);
        }
    }
    setY(_meStateContainer, container);
    if (labelSeeTop30Button)
        labelSeeTop30Button->text =
            currentRankType == 1 && B
                ? Strings::Get(std::string_view("SEE_AROUND_ME_30"))
                : Strings::Get(std::string_view("SEE_TOP_30"),
                               {std::to_string(GameOverChallengeHandler::defaultRankPlayerTopNum)});
    // A pass that the button did not cause returns to selection 0, so the next click asks for the
    // top list.
    if (!B) currentRankType = 0;
}

// Fills a header with the player's own entry. The handler is stored first, because the button
// needs it to switch lists; passing null keeps the earlier one. The sequence is whatever number
// belongs in the title: the caller passes the board's sequence during the activity and its month
// otherwise.
void RealRankStates::initMe(const Chall::Interface::IChallengePlayer& player, int sequence, int daysLeft,
                            GameOverChallengeHandler* handler) {
    if (handler) gameOverChallengeHandler = handler;
    OnChanllengeActivityStateChanged();
    if (_medal) _medal->setEnabled(false);
    const int rank = player.Rank();
    if (_numberLabel) _numberLabel->text = std::to_string(rank);
    // Moves the content right as the rank gets wider. From two digits on, each further digit adds
    // 12 units: 42 gives 7.6, 420 gives 19.6 and 4200 gives 31.6. The tests run from the largest
    // bound down, so the first match is the right one. One digit keeps 14.1, because the number
    // label itself stands 13 units further right in that case.
    float x = 14.1f;
    if (rank > 9999999)
        x = 79.6f;
    else if (rank > 999999)
        x = 67.6f;
    else if (rank > 99999)
        x = 55.6f;
    else if (rank > 9999)
        x = 43.6f;
    else if (rank > 999)
        x = 31.6f;
    else if (rank > 99)
        x = 19.6f;
    else if (rank > 9)
        x = 7.6f;
    if (meContent) {
        eng::Vec3 p = meContent->xform().localPosition();
        p.x = x;
        meContent->xform().setLocalPosition(p);
    }
    if (_numberLabel)
        _numberLabel->node().xform().setLocalPosition({rank > 9 ? -145.0f : -132.0f, -16.0f, 0.0f});
    const PlayerInfo& profile = PlayerInfo::Instance();
    // A nickname the player has changed locally wins over the name in the leaderboard entry.
    if (_name) _name->text = profile.hadChangeNickName() ? profile.playerNickName() : player.Name();
    if (_score) _score->text = std::to_string(player.Score());
    if (_1background) _1background->color = eng::Color(Globals::ME_ITEM_BACKGROUND_COLOR);
    if (spriteProfile) spriteProfile->spriteName = Chall::Internal::PortraitOr(player.Profile());
    const ChallengeManager& m = ChallengeManager::Instance();
    if (_weekLabel)
        _weekLabel->text = Strings::Get(
            std::string_view(m.ActivityState != State::ChanllengeActivity ? "HIGH_SCORE_MONTH"
                                                                          : "CHALLENGERANK_WEEK"),
            {std::to_string(sequence)});
    // Copies the finished text, so it has to come after the week label is set; without a week
    // label the result label keeps its old text.
    if (_resultWeekLabel && _weekLabel) _resultWeekLabel->text = _weekLabel->text;
    if (_statusLabel) {
        _statusLabel->setEnabled(true);
        // The days-left text takes three arguments in order: the opening colour code, the number
        // and the closing colour code.
        _statusLabel->text = m.EnteredRewardTime ? Strings::Get(std::string_view("ACTIVITY_OVER"))
                                                 : Strings::Get(std::string_view("TOPRUN_STATE_DAYS_LEFT"),
                                                                {AWARD_IN_PROGRESS_VALUE_HEX_COLOR,
                                                                 std::to_string(daysLeft), END_COLOR_SYMBOL});
    }
}

// Toggles between the two selections. The flag is raised before the handler runs and lowered
// afterwards, so a layout pass that reads it in between keeps the button visible whatever the rank
// and leaves currentRankType alone.
void RealRankStates::OnClickSeeTop30Button() {
    changeRankDataFromButton = true;
    // The list rebuilds itself and this header with it: look the list up before, not after.
    GameOverChallengeHandler* handler = gameOverChallengeHandler;
    if (currentRankType == 0) {
        currentRankType = 1;
        if (handler) handler->ChangeToRankTop30();
    } else {
        currentRankType = 0;
        if (handler) handler->ChangeToRankAroundMe30();
    }
    changeRankDataFromButton = false;
}

// Passes every widget pointer through the clone map, so that a header cloned from the template
// writes to its own labels and not to the template's. A new widget pointer must be added here as
// well as in registerType.
void RealRankStates::remapReferences(const eng::CloneMap& map) {
    for (auto* p : {&_weekLabel, &_resultWeekLabel, &_statusLabel, &_numberLabel, &_name, &_score,
                    &labelSeeTop30Button})
        *p = map.map(*p);
    for (auto* p : {&_medal, &_1background, &spriteProfile}) *p = map.map(*p);
    for (auto* p : {&normalState, &resultState, &meContent, &_meStateContainer, &goSeeTop30Button})
        *p = map.map(*p);
    gameOverChallengeHandler = map.map(gameOverChallengeHandler);
}

// ---- list --------------------------------------------------------------------------------------------

void GameOverChallengeHandler::awake() {
    ChallengeManager& m = ChallengeManager::Instance();
    // Both events share one callback: a change of state and a change of the list each cause a full
    // rebuild.
    auto rebuild = [self = eng::Ref<GameOverChallengeHandler>(this)] {
        if (self) self->OnChallengeActivityStateChanged();
    };
    stateChanged_ = m.mCallBack.subscribeScoped(rebuild);
    listChanged_ = m.mListChange.subscribeScoped(rebuild);
}

void GameOverChallengeHandler::start() {
    // Dragging can load more rows only if the first page is smaller than the top list, so
    // otherwise nothing is subscribed.
    if (defaultNum < defaultRankPlayerTopNum && scrollView)
        dragFinished_ =
            scrollView->onDragReleased.subscribeScoped([self = eng::Ref<GameOverChallengeHandler>(this)] {
                if (self) self->OnDragFinished();
            });
}

void GameOverChallengeHandler::onDestroy() {
    stateChanged_.reset();
    listChanged_.reset();
    dragFinished_.reset();
    reconnects_.clear();
}

void GameOverChallengeHandler::OnChallengeActivityStateChanged() {
    InitializeLeaderboard();
}

// Builds at once from data already loaded, or requests the first page and builds when the answer
// arrives. A failed request builds too: the result goes into IsNetworkConnected, and that is what
// leads the build into its offline branch.
void GameOverChallengeHandler::InitializeLeaderboard() {
    ChallengeManager& m = ChallengeManager::Instance();
    if (m.HasLoadRealRank) return DoInitializeLeaderboard();
    m.ReqRealRankData(
        [self = eng::Ref<GameOverChallengeHandler>(this)](bool ok) {
            ChallengeManager::IsNetworkConnected = ok;
            if (self) self->DoInitializeLeaderboard();
        },
        true, 0, ChallengeManager::kFirstPageEnd);
}

// The grid is emptied before any early return, so rows of an earlier state never stay under the
// offline button or the "no activity" text. An empty or absent list leaves the grid with neither
// rows nor header.
void GameOverChallengeHandler::DoInitializeLeaderboard() {
    if (_leaderboardGrid) _leaderboardGrid->node().activate(true);
    ClearGrid();
    const ChallengeManager& m = ChallengeManager::Instance();
    if (!ChallengeManager::IsNetworkConnected) {
        // One more subscription for every offline build; each call of the event takes one away.
        reconnects_.push_back(SocialManager::challengeConnectNetworkEventHandler().subscribeScoped(
            [self = eng::Ref<GameOverChallengeHandler>(this)] {
                if (self) self->ConnectNetwork();
            }));
        show(noChallengeLabel ? &noChallengeLabel->node() : nullptr, false);
        AddButtonsToGrid();
        return;
    }
    if (m.ActivityState == State::None) {
        if (noChallengeLabel) {
            noChallengeLabel->text = Strings::Get(std::string_view("NOACTIVITY"));
            noChallengeLabel->node().activate(true);
        }
        return;
    }
    show(noChallengeLabel ? &noChallengeLabel->node() : nullptr, false);
    const Chall::Interface::IChallengeLeaderboard& board = m.ChallengeLeaderboard();
    // Rank 31 and beyond starts with the players around the player, which may be null; rank 30 or
    // less, 0 included, starts with the top list.
    const Chall::Interface::PlayerList* list =
        board.Me().Rank() > 30 ? board.ChallengePlayersAroundMe30() : &board.ChallengePlayers();
    if (list && !list->empty()) {
        AddFriendsIntoGrid(*list, 0, true, true);
        StartCenterOnMe();
    }
}

void GameOverChallengeHandler::ClearGrid() {
    if (!_leaderboardGrid) return;
    eng::Node& grid = _leaderboardGrid->node();
    // Runs from the last child to the first, so removing a child cannot shift one still to be
    // visited. Each row is deactivated before it is destroyed, which makes rowCount leave it out
    // even if it is still attached.
    for (int i = grid.childCount() - 1; i >= 0; --i) {
        eng::Node* row = grid.child(i);
        row->activate(false);
        world().destroy(*row);
    }
    _friendsCount = 0;
}

// Counts active children that carry a ChallengeRankHelper, so other kinds of row in the grid are
// left out.
int GameOverChallengeHandler::rowCount() const {
    if (!_leaderboardGrid) return 0;
    int n = 0;
    const eng::Node& grid = _leaderboardGrid->node();
    for (int i = 0; i < grid.childCount(); ++i)
        if (grid.child(i)->isActiveSelf() && grid.child(i)->get<ChallengeRankHelper>()) ++n;
    return n;
}

// Clones a row for each player from index "from" to the end; "from" must not exceed the list's
// size, because the count is an unsigned subtraction. A full build passes 0 with both flags set. A
// further page passes the old size with both clear, so it gets no second header and the scroll
// position stays: with 10 rows shown and 20 players loaded, indices 10 to 19 are added.
void GameOverChallengeHandler::AddFriendsIntoGrid(const Chall::Interface::PlayerList& friends,
                                                  std::size_t from, bool resetPosition, bool isInitTable) {
    if (!_leaderboardGrid) return;
    ChallengeManager& m = ChallengeManager::Instance();
    const bool challenge = m.ActivityState == State::ChanllengeActivity;
    eng::Node& grid = _leaderboardGrid->node();
    if (isInitTable && RealRankStatesTemplate) {
        // The header is cloned before the rows because its place in the grid comes from child
        // order.
        eng::Node& header = world().clone(RealRankStatesTemplate->node(), &grid, false);
        header.setName("000");
        header.activate(true);
        const Chall::Interface::IChallengeLeaderboard& board = m.ChallengeLeaderboard();
        if (auto* states = header.get<RealRankStates>())
            states->initMe(board.Me(), challenge ? board.Sequence() : board.Month(), board.DaysLeft(), this);
    }
    // Rows are named by their place among the players passed: appended rows start from "001" again
    // (the grid keeps its children's order, whatever their names).
    if (challengeRank)
        for (std::size_t i = from; i < friends.size(); ++i) {
            eng::Node& row = world().clone(challengeRank->node(), &grid, false);
            row.setName(RowName(static_cast<int>(i - from) + 1));
            row.activate(true);
            if (auto* helper = row.get<ChallengeRankHelper>()) helper->InitFriend(friends[i]);
        }
    // Counts the players this call added. GetPositionOnGrid reads it through ScrollGridToUser
    // below, so it must be set before that call.
    _friendsCount = static_cast<int>(friends.size() - from);
    _leaderboardGrid->reposition();
    if (resetPosition) {
        // The grid returns to its fixed start first, since CenterOnMe later adds an offset to this
        // position. The scroll view is reset last, after the panel has moved.
        grid.xform().setLocalPosition({0.0f, challenge ? -85.0f : -48.0f, 0.0f});
        ScrollGridToUser();
        if (scrollView) ResetScrollToStart(*scrollView);
    }
}

// Gives the panel height that brings row "index" into place. With cells of 100, a clip of 450 and
// 20 players, base is 365 and r is 5. Index 4 has enough rows after it and gives 365 + 300 = 665.
// Index 18 does not, so the position stops at the list's end: 365 + 1600 + 50 = 2015, where 50
// makes up for the half row in the clip. An index below 2, or a list that fits, gives 365 + 50 =
// 415. Each login button shown adds one more cell.
float GameOverChallengeHandler::GetPositionOnGrid(int index, float clipHeight) const {
    // Cell heights are whole units; a half rounds to the even neighbour.
    const int c = _leaderboardGrid ? static_cast<int>(std::nearbyint(_leaderboardGrid->cellHeight)) : 0;
    // Also keeps the divisions below from dividing by zero.
    if (c <= 0) return clipHeight * 0.5f + 140.0f;
    const int r = static_cast<int>(std::ceil(clipHeight / static_cast<float>(c)));
    const int b = (_hasShownFBButton ? c : 0) + (_hasShownGCButton ? c : 0);
    const float base = clipHeight * 0.5f + 140.0f;
    if (index >= 2 && _friendsCount > r) {
        if (_friendsCount - index + 1 >= r) return base + static_cast<float>((index - 1) * c + b);
        return base + static_cast<float>((_friendsCount - r + 1) * c) -
               static_cast<float>(c) * (clipHeight / static_cast<float>(c) - static_cast<float>(r)) +
               static_cast<float>(b);
    }
    return base + static_cast<float>(b + c / 2);
}

void GameOverChallengeHandler::ScrollGridToUser() {
    if (!_leaderboardGrid) return;
    eng::Node* parent = _leaderboardGrid->node().parent();
    ui::Panel* P = parent ? ui::Panel::of(*parent) : nullptr;
    if (!P) return;
    const float pos = GetPositionOnGrid(_friendIndexOnTopOfPlayer, P->clipRegion.w);
    eng::Xform& t = P->node().xform();
    const float old = t.localPosition().y;
    t.setLocalPosition({0.0f, pos, 0.0f});
    // The panel moves; its anchors hold the clip window where the screen put it.
    const eng::Vec2 offset = P->clipOffset();
    // The window is shifted against the panel's own movement, less 5 units: moving from 5 to 440
    // lowers the offset by 430.
    P->setClipOffset({offset.x, offset.y - (pos - old - 5.0f)});
    if (P->hasAnchors()) P->updateAnchors();
}

void GameOverChallengeHandler::StartCenterOnMe() {
    if (!node().isActiveInTree()) return;
    // One centring at a time: the list rebuilt twice in a frame starts from its top place again, and a
    // second routine would move it down the list twice.
    stopRoutines("CenterOnMe");
    startRoutine(CenterOnMe(), "CenterOnMe");
}

// Scrolls so that the player's row stands in the middle of the window. With cells of 100, a window
// of 500 and 30 players, rank 12 lies at 1100 and gives 1100 - 250 + 50 = 900. Rank 29 would give
// 2600 and is held at 2500, so no gap opens below the last row; rank 2 would be negative and
// becomes 0.
eng::Routine GameOverChallengeHandler::CenterOnMe() {
    // The grid lays its rows out first.
    co_yield eng::NextFrame{};
    if (!_leaderboardGrid || !_scrollPanel) co_return;
    const Chall::Interface::IChallengeLeaderboard& board =
        ChallengeManager::Instance().ChallengeLeaderboard();
    const int rank = board.Me().Rank();
    const float h = _scrollPanel->clipRegion.w;
    const float c = _leaderboardGrid->cellHeight;
    float y = 0.0f;
    std::size_t n = 0;
    if (rank <= 30) {
        y = c * static_cast<float>(rank - 1);
        n = board.ChallengePlayers().size();
    } else {
        if (!board.ChallengePlayersAroundMe30()) co_return;
        // Beyond rank 30 the target is a fixed 16 cells down, because the rank says nothing about
        // a place in the list around the player.
        y = c * 16.0f;
        n = board.ChallengePlayersAroundMe30()->size() + 1;
    }
    float d = y - h / 2 + c / 2;
    const float most = static_cast<float>(n) * c - h;
    if (d < 0)
        d = 0;
    else if (d > most)
        d = most;
    // Adds to the current position, so it relies on the build having put the grid back at its
    // start. Rank 0 gets no extra lift.
    Tovrik::Common::Extensions::TransformExtensions::OffsetLocalPosY(_leaderboardGrid->node().xform(),
                                                                     d + (rank != 0 ? kRankedLift : 0.0f));
}

// Shows the players already loaded and sends no request. Setting currentRankType to 1 is what
// allows OnDragFinished to load further pages. The list stays at its top, with no centring on the
// player.
void GameOverChallengeHandler::ChangeToRankTop30() {
    ClearGrid();
    currentRankType = 1;
    show(noChallengeLabel ? &noChallengeLabel->node() : nullptr, false);
    const Chall::Interface::IChallengeLeaderboard& board =
        ChallengeManager::Instance().ChallengeLeaderboard();
    if (!board.ChallengePlayers().empty()) AddFriendsIntoGrid(board.ChallengePlayers(), 0, true, true);
    UpdatePanelAnchors(_scrollPanel);
    if (ChallengeManager::Instance().ActivityState == State::HighScoreActivity && _leaderboardGrid) {
        Tovrik::Common::Extensions::TransformExtensions::OffsetLocalPosY(_leaderboardGrid->node().xform(),
                                                                         28.0f);
    }
}

void GameOverChallengeHandler::ChangeToRankAroundMe30() {
    ClearGrid();
    // Leaving selection 1 also makes a page still on its way drop its rows: its callback checks
    // this value before adding any.
    currentRankType = 0;
    show(noChallengeLabel ? &noChallengeLabel->node() : nullptr, false);
    const Chall::Interface::IChallengeLeaderboard& board =
        ChallengeManager::Instance().ChallengeLeaderboard();
    if (const auto* list = board.ChallengePlayersAroundMe30(); list && !list->empty())
        AddFriendsIntoGrid(*list, 0, true, true);
    UpdatePanelAnchors(_scrollPanel);
    if (ChallengeManager::Instance().ActivityState == State::HighScoreActivity && _leaderboardGrid) {
        Tovrik::Common::Extensions::TransformExtensions::OffsetLocalPosY(_leaderboardGrid->node().xform(),
                                                                         28.0f);
    }
    StartCenterOnMe();
}

// Asks for the next page when a drag ends at the bottom of the top list. The loaded count must be
// at least "lower" and still under "upper": with limits of 10 and 30, 10 or 29 rows may load more,
// 30 may not. A player ranked within "upper" never triggers it; rank 0 does not count as ranked
// here.
void GameOverChallengeHandler::OnDragFinished() {
    const int lower = defaultNum < defaultRankPlayerTopNum ? defaultNum : 10;
    const int upper = defaultNum < defaultRankPlayerTopNum ? defaultRankPlayerTopNum : 30;
    ChallengeManager& m = ChallengeManager::Instance();
    const std::size_t L = m.ChallengeLeaderboard().ChallengePlayers().size();
    const int rank = m.ChallengeLeaderboard().Me().Rank();
    if (L < static_cast<std::size_t>(lower) || L >= static_cast<std::size_t>(upper) || currentRankType != 1)
        return;
    if (!(rank == 0 || rank > upper) || m_loadingMoreFlag) return;
    // more rows only once the list has been dragged to its end
    if (scrollView && !scrollView->bottomEdgeInView()) return;
    // Stops a second drag from requesting the same page while the first answer is pending. The
    // count is kept because the answer uses it to find where the new rows begin.
    m_loadingMoreFlag = true;
    m_lastRealRankCount = L;
    const int start = static_cast<int>(L);
    m.ReqRealRankData(
        [self = eng::Ref<GameOverChallengeHandler>(this)](bool ok) {
            if (!self) return;
            // Cleared before the result is examined, so a failed or empty answer still lets the
            // next drag try again.
            self->m_loadingMoreFlag = false;
            const auto& list = ChallengeManager::Instance().ChallengeLeaderboard().ChallengePlayers();
            if (!ok || list.size() <= self->m_lastRealRankCount || self->currentRankType != 1) return;
            self->AddFriendsIntoGrid(list, self->m_lastRealRankCount, false, false);
        },
        false, start, start + ChallengeManager::kPageStep);
}

// Used by the offline build, where the login row may be the grid's only content; the panel is
// refreshed after the grid has been moved.
void GameOverChallengeHandler::AddButtonsToGrid() {
    AddButtonsIfNecessary();
    if (!_leaderboardGrid) return;
    _leaderboardGrid->node().xform().setLocalPosition({0.0f, -20.0f, 0.0f});
    if (eng::Node* parent = _leaderboardGrid->node().parent())
        if (ui::Panel* panel = ui::Panel::of(*parent)) panel->refresh();
}

void GameOverChallengeHandler::AddButtonsIfNecessary() {
    const Globals::LogInState login = Globals::GetLoginState();
    const bool consolidated =
        (SocialManager::consolidationState() & SocialManager::FACEBOOK_CONSOLIDATED) != 0;
    // The login row needs the player to be logged out of Facebook, and either a stored login state
    // without Facebook or an account not yet consolidated. loginFBPrefab is only tested for
    // presence; the row itself is cloned from facebookLoginNoBonusPrefab.
    if (SocialManager::loginState != SocialManager::FacebookState::LoggedIn && loginFBPrefab &&
        ((login != Globals::LogInState::Facebook && login != Globals::LogInState::Both) || !consolidated) &&
        facebookLoginNoBonusPrefab && _leaderboardGrid) {
        eng::Node& row = world().clone(*facebookLoginNoBonusPrefab, &_leaderboardGrid->node(), false);
        row.setName("00loginFB");
        row.activate(true);
        // GetPositionOnGrid adds one cell for this row while the flag is set.
        _hasShownFBButton = true;
        Tovrik::Common::Extensions::TransformExtensions::OffsetLocalPosY(row.xform(), 100.0f);
        return;
    }
    _hasShownFBButton = false;
}

// Removes one subscription before rebuilding, since a rebuild that is still offline adds a new
// one; the other order would take away the one just added.
void GameOverChallengeHandler::ConnectNetwork() {
    if (!reconnects_.empty()) reconnects_.pop_back();
    InitializeLeaderboard();
}

// The panel's top depends on whether any native ad is held for the game-over place, as well as on
// the offset passed in.
int GameOverChallengeHandler::SetScrollPanelTopAnchor(int offsetFromTop) {
    const AdManager& ads = AdManager::Instance();
    return SetGameOverListTop(_scrollPanel, offsetFromTop, !ads.GetNativeads(ads.gameoverNativeAd()).empty(),
                              topOffset_);
}

// Covers the same pointers as registerType, so a cloned list works on its own grid, panel and
// templates; keep the two in step.
void GameOverChallengeHandler::remapReferences(const eng::CloneMap& map) {
    _leaderboardGrid = map.map(_leaderboardGrid);
    challengeRank = map.map(challengeRank);
    RealRankStatesTemplate = map.map(RealRankStatesTemplate);
    facebookLoginNoBonusPrefab = map.map(facebookLoginNoBonusPrefab);
    loginFBPrefab = map.map(loginFBPrefab);
    noChallengeLabel = map.map(noChallengeLabel);
    scrollView = map.map(scrollView);
    _scrollPanel = map.map(_scrollPanel);
}

void RealRankStates::registerType() {
    using H = RealRankStates;
    // Only the widgets are registered. The handler pointer is left out because initMe supplies it
    // when the header is filled.
    eng::TypeRegistry::add<H>(
        "RealRankStates",
        {ENG_FIELD(H, _weekLabel), ENG_FIELD(H, _resultWeekLabel), ENG_FIELD(H, _statusLabel),
         ENG_FIELD(H, _numberLabel), ENG_FIELD(H, _name), ENG_FIELD(H, _score), ENG_FIELD(H, _medal),
         ENG_FIELD(H, _1background), ENG_FIELD(H, spriteProfile), ENG_FIELD(H, normalState),
         ENG_FIELD(H, resultState), ENG_FIELD(H, meContent), ENG_FIELD(H, _meStateContainer),
         ENG_FIELD(H, goSeeTop30Button), ENG_FIELD(H, labelSeeTop30Button)});
}

void GameOverChallengeHandler::registerType() {
    using H = GameOverChallengeHandler;
    eng::TypeRegistry::add<H>(
        "GameOverChallengeHandler",
        {ENG_FIELD(H, _leaderboardGrid), ENG_FIELD(H, challengeRank), ENG_FIELD(H, RealRankStatesTemplate),
         ENG_FIELD(H, facebookLoginNoBonusPrefab), ENG_FIELD(H, loginFBPrefab),
         ENG_FIELD(H, noChallengeLabel), ENG_FIELD(H, scrollView), ENG_FIELD(H, _scrollPanel)});
}
