/*
 * Shows a short view of the challenge ranking in a popup: some rows, the player's own rank and
 * score, and the days left, or one line of text in their place. Show asks for the first page if
 * the manager has none, and Refresh then redraws everything from the manager. Refresh also runs on
 * the manager's notices and on the answer to the request, but only while the popup is active. The
 * asking_ flag links the two: it blocks a second request and makes the wait look like loading
 * rather than offline.
 */
#include "online/leaderboards/RealRankPopup.h"

#include <algorithm>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "online/leaderboards/ChallengeManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {

using State = ChallengeManager::CHALLENGE_ACTIVITY_STATE;

void setText(ui::Label* l, const std::string& text) {
    if (l) l->text = text;
}

void activate(eng::Node* n, bool on) {
    if (n) n->activate(on);
}

// A missing row, child or label component gives null, which setText ignores, so a row template may
// leave out a column.
ui::Label* labelOf(eng::Node* row, const char* child) {
    eng::Node* n = row ? row->findChild(child) : nullptr;
    return n ? n->get<ui::Label>() : nullptr;
}

}  // namespace

// The activity is tested first, so rows of an activity that has ended are not shown even if they
// are still loaded. Loaded rows then win over a lost connection: (false, true, true) gives Rows,
// while (false, false, true) gives Offline.
RealRankPopup::View RealRankPopup::ViewFor(bool connected, bool loaded, bool activity) {
    if (!activity) return connected ? View::NoActivity : View::Offline;
    if (loaded) return View::Rows;
    return connected ? View::Loading : View::Offline;
}

void RealRankPopup::Init() {
    UIPopUpScreen::Init();
    // The callback holds a Ref, so it can tell when the popup is gone. A notice that arrives while
    // the popup is hidden is dropped, which loses nothing because Show redraws.
    stateChanged_ =
        ChallengeManager::Instance().mCallBack.subscribeScoped([self = eng::Ref<RealRankPopup>(this)] {
            if (self && self->node().isActiveInTree()) self->Refresh();
        });
}

void RealRankPopup::Show() {
    UIPopUpScreen::Show();
    ChallengeManager& m = ChallengeManager::Instance();
    // The first page, once: a popup shown again uses what the manager holds.
    if (!m.HasLoadRealRank && !asking_ && m.ActivityState != State::None) {
        // Set before the request, so that an answer arriving during the call itself still finds
        // the flag set and clears it last.
        asking_ = true;
        m.ReqRealRankData(
            [self = eng::Ref<RealRankPopup>(this)](bool ok) {
                // The connection flag is shared, so it is updated even when the popup no longer
                // exists; only the lines after the check touch the popup. A failed answer clears
                // asking_, and the next Show may ask again.
                ChallengeManager::IsNetworkConnected = ok;
                if (!self) return;
                self->asking_ = false;
                if (self->node().isActiveInTree()) self->Refresh();
            },
            true, 0, ChallengeManager::kFirstPageEnd);
    }
    // Draws at once without waiting for the answer: with a request under way and nothing loaded,
    // this shows the loading text.
    Refresh();
}

void RealRankPopup::Refresh() {
    const ChallengeManager& m = ChallengeManager::Instance();
    const bool challenge = m.ActivityState == State::ChanllengeActivity;
    const bool activity = m.ActivityState != State::None;
    // A request under way counts as connected, since the shared flag may still be false from an
    // earlier failure.
    view_ = ViewFor(ChallengeManager::IsNetworkConnected || asking_, m.HasLoadRealRank, activity);
    std::string title =
        Strings::Get(std::string_view(challenge ? "REALRANK_SCREEN_TITLE" : "HIGH_SCORE_SCREEN_TITLE"));
    // The server's title replaces the translated one only for a challenge, while connected, and
    // when it is not empty. Any other state, None included, keeps the high-score title.
    if (ChallengeManager::IsNetworkConnected && challenge && m.HasAnnouncement() &&
        !m.ChallengeAnnouncement().Title().empty())
        title = m.ChallengeAnnouncement().Title();
    setText(titleLabel, title);
    const bool rowsShown = view_ == View::Rows;
    activate(listRoot, rowsShown);
    activate(meRoot, rowsShown);
    if (daysLabel) daysLabel->node().activate(rowsShown && m.ChallengeLeaderboard().DaysLeft() > 0);
    // The label's node may only be taken from a label that exists; activate itself accepts null.
    activate(stateLabel ? &stateLabel->node() : nullptr, !rowsShown);
    switch (view_) {
        case View::Rows:
            Fill();
            break;
        case View::Loading:
            setText(stateLabel, Strings::Get(std::string_view("TOPRUN_OFFLINE_BUTTON_TEXT_LOADING")));
            break;
        case View::Offline:
            setText(stateLabel, Strings::Get(std::string_view("MONTH_CARD_NETWORK_PROBLEM_RIGHT")));
            break;
        case View::NoActivity:
            setText(stateLabel, Strings::Get(std::string_view("NOACTIVITY")));
            break;
    }
}

void RealRankPopup::Fill() {
    const auto& board = ChallengeManager::Instance().ChallengeLeaderboard();
    setText(daysLabel,
            Strings::Get(std::string_view("REALRANK_POPUP_DAYS_LEFT"), {std::to_string(board.DaysLeft())}));
    const auto& me = board.Me();
    // A rank of 0 or less shows the "not ranked" text instead of a number.
    setText(meRankLabel, me.Rank() > 0 ? std::to_string(me.Rank())
                                       : Strings::Get(std::string_view("REALRANK_POPUP_NOT_RANKED")));
    setText(meScoreLabel, std::to_string(me.Score()));
    const auto& players = board.ChallengePlayers();
    // The number of rows is fixed by the layout. With 10 rows and 7 players the last 3 rows are
    // hidden; with 30 players only the first 10 are shown. An empty entry hides its own row, and
    // later players keep theirs.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        eng::Node* row = rows[i];
        const bool filled = i < players.size() && players[i] != nullptr;
        activate(row, filled);
        if (!filled) continue;
        const auto& p = *players[i];
        setText(labelOf(row, "Rank"), std::to_string(p.Rank()));
        setText(labelOf(row, "Name"), p.Name());
        setText(labelOf(row, "Score"), std::to_string(p.Score()));
    }
}

void RealRankPopup::OnClickSeeAll() {
    // The popup is closed before the full ranking screen is pushed, so it is not left open over
    // that screen.
    UIScreenController::ClosePopup();
    UIScreenController::PushScreen("RealRankUI");
}

void RealRankPopup::OnClickCloseButton() {
    UIScreenController::ClosePopup();
}

void RealRankPopup::registerType() {
    using P = RealRankPopup;
    eng::TypeRegistry::add<P>("RealRankPopup",
                              {UISCREEN_FIELDS(P), ENG_FIELD(P, rows), ENG_FIELD(P, titleLabel),
                               ENG_FIELD(P, daysLabel), ENG_FIELD(P, meRankLabel), ENG_FIELD(P, meScoreLabel),
                               ENG_FIELD(P, stateLabel), ENG_FIELD(P, listRoot), ENG_FIELD(P, meRoot)});
}
