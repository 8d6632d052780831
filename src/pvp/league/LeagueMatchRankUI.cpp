/*
 * Shows the second stage's ranking from the league manager's shared leaderboard. Show either draws
 * a ranking that is already loaded or requests one, and both ways end in
 * SetPanelTargetsDependingOnTheState, which fills the own row, picks the list by rank and centres
 * it. Fill rebuilds the rows and sets the grid's position, and CentreOnMe then shifts the grid
 * from there, so that order must hold. nextTime limits how often a loaded ranking is requested
 * again, and currentRankType tells the button which list is on screen.
 */
#include "pvp/league/LeagueMatchRankUI.h"

#include <cstdio>

#include "data/store/Globals.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Scroller.h"
#include "framework/scene/TransformExtensions.h"
#include "online/account/clock/ServerTimeManager.h"
#include "online/leaderboards/ChallengeRankHelper.h"
#include "online/leaderboards/RealRankBlocks.h"
#include "pvp/league/LeagueMatchUI.h"
#include "pvp/rooms/LeagueMatchMgr.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/ScrollUtilities.h"
#include "ui/wardrobe/UIModelController.h"

// With cells of 100 and a clip of 600, rank 20 among 50 rows wants 1900 and gives 50 + 1900 - 300
// = 1650. Rank 1 gives -250, which becomes 0, and rank 30 of 30 rows gives 2650, cut to 3000 - 600
// = 2400. From rank 31 on the own row is taken to be the sixteenth, so the offset is 15 cells
// whatever the rank.
float LeagueMatchRankUI::CentreShift(int ownRank, int rows, float cellHeight, float clipHeight) {
    const float wanted = ownRank < 31 ? cellHeight * static_cast<float>(ownRank - 1) : cellHeight * 15.0f;
    float shift = cellHeight / 2 + (wanted - clipHeight / 2);
    if (shift < 0)
        shift = 0;
    else if (shift > cellHeight * static_cast<float>(rows) - clipHeight)
        shift = cellHeight * static_cast<float>(rows) - clipHeight;
    return shift;
}

// defaultRankPlayerTopNum only feeds this text; the rank limits 30 and 31 used below are fixed and
// do not follow it.
std::string LeagueMatchRankUI::SeeTopText() const {
    return Strings::Get(std::string_view("SEE_TOP_30"), {std::to_string(defaultRankPlayerTopNum)});
}

void LeagueMatchRankUI::Init() {
    UIPopUpScreen::Init();
    if (labelSeeTop30Button) labelSeeTop30Button->text = SeeTopText();
}

void LeagueMatchRankUI::Show() {
    UIPopUpScreen::Show();
    // A cached popup may have been left on the other list, so the label goes back to offering the
    // top.
    if (labelSeeTop30Button) labelSeeTop30Button->text = SeeTopText();
    LeagueMatchMgr& m = LeagueMatchMgr::Instance();
    if (const LeagueMatchConfig* second = m.GetMacthConfig(1)) {
        // Both times are in seconds, so 300 is five minutes: an end at 20:00 prints 20:00 and
        // 20:05.
        if (_timetxt)
            _timetxt->text = Strings::Get(
                std::string_view("LEAGUE_RANKING_CLOSES"),
                {LeagueMatchUI::HHmm(second->endTime), LeagueMatchUI::HHmm(second->endTime + 300)});
        if (_noRankListInfo) _noRankListInfo->node().activate(false);
    } else if (_noRankListInfo) {
        _noRankListInfo->node().activate(true);
    }
    const int64_t now = ServerTimeManager::instance().ServerTime();
    // The popup may be gone when the ranking arrives, so the callbacks hold this reference and
    // test it before use.
    const eng::Ref<LeagueMatchRankUI> self(this);
    // Key 20 must match as well, because the final's prize claim requests a ranking with key 3
    // through the same manager.
    if (m.HasLoadRealRank && nextTime < now && m.lastRequestMatchKey() == 20) {
        // The cached popup keeps its rows until the newer ranking comes.
        nextTime = now + 60;
        m.ReqRealRankData(
            [self](bool ok) {
                // Stored before the redraw, which reads it and returns at once on a failed
                // request, leaving the old rows in place.
                LeagueMatchMgr::Instance().IsNetworkConnected = ok;
                if (LeagueMatchRankUI* s = self.get()) s->SetPanelTargetsDependingOnTheState();
                // The hub's second-stage panel prints the rank and its prize, so it is redrawn
                // too, even when this popup no longer exists.
                if (LeagueMatchUI* hub = LeagueMatchUI::Instance.get()) hub->updateMatchInfo(1);
            },
            20, true, 0);
        return;
    }
    // Reached while nextTime has not yet passed: the loaded ranking is drawn without a new
    // request.
    if (m.HasLoadRealRank && m.lastRequestMatchKey() == 20) {
        SetPanelTargetsDependingOnTheState();
        return;
    }
    nextTime = now + 10;
    m.ReqRealRankData(
        [self](bool ok) {
            LeagueMatchMgr::Instance().IsNetworkConnected = ok;
            LeagueMatchRankUI* s = self.get();
            if (!s) return;
            s->SetPanelTargetsDependingOnTheState();
            if (s->_noRankListInfo) s->_noRankListInfo->node().activate(false);
        },
        20, true, 0);
    if (_noRankListInfo) _noRankListInfo->node().activate(true);
}

void LeagueMatchRankUI::SetPanelTargetsDependingOnTheState() {
    LeagueMatchMgr& m = LeagueMatchMgr::Instance();
    if (!m.IsNetworkConnected) return;
    const Chall::Interface::IChallengeLeaderboard& board = m.ChallengeLeaderboard();
    const int r = board.Me().Rank();
    if (goSeeTop30Button) goSeeTop30Button->activate(r > 30);
    if (_meState) _meState->activate(true);
    if (_meRank) _meRank->InitCell(board.Me());
    // With no players loaded the own row is still filled, but the list keeps its rows and is not
    // moved.
    if (board.ChallengePlayers().empty()) return;
    // Rank 0 also lands here and gets the top of the ranking.
    if (r < 31)
        Fill(board.ChallengePlayers(), 1);
    else
        FillAroundMe();
    CentreOnMe();
}

void LeagueMatchRankUI::FillAroundMe() {
    // A missing list is passed on as an empty one, so Fill still clears the old rows and records
    // type 0.
    const Chall::Interface::IChallengeLeaderboard& board = LeagueMatchMgr::Instance().ChallengeLeaderboard();
    Fill(board.ChallengePlayersAroundMe30() ? *board.ChallengePlayersAroundMe30()
                                            : Chall::Interface::PlayerList{},
         0);
}

void LeagueMatchRankUI::Fill(const Chall::Interface::PlayerList& players, int type) {
    // Recorded before the widget test, so the button keeps toggling even when no rows can be made.
    currentRankType = type;
    if (!_grid || !_challengeRank) return;
    eng::Node& grid = _grid->node();
    ClearListRows(grid);
    int index = 0;
    for (const auto& p : players) {
        eng::Node& made = world().clone(_challengeRank->node(), &grid, false);
        char name[16];
        // Three digits keep the names in list order when compared as text: 002 comes before 010.
        std::snprintf(name, sizeof name, "%03d", index++);
        made.setName(name);
        made.activate(true);
        if (auto* row = made.get<ChallengeRankHelper>()) row->InitFriend(p);
    }
    if (players.empty()) return;
    _grid->reposition();
    if (_scrollPanel) {
        // The division is between integers, so 30 and 31 players both give 15 rows of offset.
        const float rows = static_cast<float>(players.size() / 2);
        grid.xform().setLocalPosition({4.0f, _scrollPanel->clipRegion.y + rows * _grid->cellHeight, 0.0f});
    }
    if (_realRankListView) ResetScrollToStart(*_realRankListView);
}

int LeagueMatchRankUI::rowCount() const {
    return _grid ? ActiveListRows(_grid->node()) : 0;
}

void LeagueMatchRankUI::CentreOnMe() {
    if (!_grid || !_scrollPanel) return;
    // The rank decides the offset together with the rows now in the grid, so the list must have
    // been filled before this call.
    const int r = LeagueMatchMgr::Instance().ChallengeLeaderboard().Me().Rank();
    Tovrik::Common::Extensions::TransformExtensions::OffsetLocalPosY(
        _grid->node().xform(), CentreShift(r, rowCount(), _grid->cellHeight, _scrollPanel->clipRegion.w));
}

void LeagueMatchRankUI::OnClickSeeTop30Button() {
    const Chall::Interface::IChallengeLeaderboard& board = LeagueMatchMgr::Instance().ChallengeLeaderboard();
    // Only the list around the player is centred on the own row; the top list stays at its start,
    // where Fill put it. The label names the list that the next click brings.
    if (currentRankType == 1) {
        FillAroundMe();
        if (labelSeeTop30Button) labelSeeTop30Button->text = SeeTopText();
        CentreOnMe();
    } else {
        Fill(board.ChallengePlayers(), 1);
        if (labelSeeTop30Button)
            labelSeeTop30Button->text = Strings::Get(std::string_view("SEE_AROUND_ME_30"));
    }
}

void LeagueMatchRankUI::Hide() {
    UIPopUpScreen::Hide();
    // The rows' portraits come from the portrait cache; what was rendered for them is let go here.
    if (UIModelController* models = UIModelController::Instance())
        if (eng::Node* anchor = models->RT3DAnchor.get()) Globals::DestroyAllChildren(anchor);
}

void LeagueMatchRankUI::OnClose() {
    UIScreenController::ClosePopup();
}

void LeagueMatchRankUI::remapReferences(const eng::CloneMap& map) {
    // Each widget pointer is exchanged for its counterpart in the clone; a field left out would go
    // on pointing at the source layout.
    _realRankListView = map.map(_realRankListView);
    _meState = map.map(_meState);
    _meRank = map.map(_meRank);
    _challengeRank = map.map(_challengeRank);
    _scrollPanel = map.map(_scrollPanel);
    _grid = map.map(_grid);
    _timetxt = map.map(_timetxt);
    _noRankListInfo = map.map(_noRankListInfo);
    goSeeTop30Button = map.map(goSeeTop30Button);
    labelSeeTop30Button = map.map(labelSeeTop30Button);
}

void LeagueMatchRankUI::registerType() {
    using T = LeagueMatchRankUI;
    // currentRankType and nextTime are running state and are not registered with the layout's
    // fields.
    eng::TypeRegistry::add<T>(
        "LeagueMatchRankUI",
        {UISCREEN_FIELDS(T), ENG_FIELD(T, _realRankListView), ENG_FIELD(T, _meState), ENG_FIELD(T, _meRank),
         ENG_FIELD(T, _challengeRank), ENG_FIELD(T, _scrollPanel), ENG_FIELD(T, _grid),
         ENG_FIELD(T, _timetxt), ENG_FIELD(T, _noRankListInfo), ENG_FIELD(T, defaultRankPlayerTopNum),
         ENG_FIELD(T, goSeeTop30Button), ENG_FIELD(T, labelSeeTop30Button)});
}
