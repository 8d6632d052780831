// The facade's road to the platform's score competition, its leaderboards and achievements, the friend
// leaderboard and the game data records kept on the platform.
#include <exception>
#include <string>

#include "online/platform/Corvala.h"
#include "online/platform/CorvalaBridge.h"
#include "ui/front/FrontScreen.h"

using corvala_detail::activity;
using corvala_detail::debugInfo;
using corvala_detail::gatedCall;

namespace {

// A query of the platform: off the phone true (with its line); a failure logged and answered false.
bool guardedQuery(const char* method, const char* offLine) {
    // The gate has to be asked first: without it a missing activity would raise, and the query
    // would answer false off the phone instead of true.
    if (!Corvala::IsEnabled()) {
        debugInfo(offLine);
        return true;
    }
    try {
        return activity().call<bool>(method);
    } catch (const std::exception& e) {
        debugInfo(e.what());
        return false;
    }
}

}  // namespace

// gatedCall takes only a fixed text for its off-phone line. A line that carries values is
// therefore built here behind a check of its own, and gatedCall gets null.
void Corvala::CompetitionHall(const std::string& highestscore) {
    if (!IsEnabled()) {
        debugInfo("CompetitionHall ------------" + highestscore);
        return;
    }
    gatedCall(false, "", nullptr, "CompetitionHall", highestscore);
}

void Corvala::JIXING_SCORE(const std::string& currScore, const std::string& level) {
    if (!IsEnabled()) {
        debugInfo("JIXING_SCORE ------------currScore:" + currScore + " level:" + level);
        return;
    }
    gatedCall(false, "", nullptr, "JIXING_SCORE", currScore, level);
}

// Differs from SendCometitionScore by one capital letter and in how it fails: here a failure is
// logged and the caller goes on. The debug line joins score and text directly, so 120 and "abc"
// end in "120abc".
void Corvala::sendCometitionScore(int32_t score, const std::string& text) {
    if (!IsEnabled()) {
        debugInfo("sendCometitionScore ignore " + std::to_string(score) + text);
        return;
    }
    gatedCall(false, "", nullptr, "sendCometitionScore", score, text);
}

// Off the phone it only logs and cannot fail on the bridge; on the phone the caller must be ready
// for an exception, also for the one activity() raises.
void Corvala::SendCometitionScore(int32_t score, const std::string& text) {
    if (!IsEnabled()) {
        debugInfo("sendCometitionScore ignore " + std::to_string(score) + text);
        return;
    }
    // Unguarded: a failure reaches the caller.
    activity().call("sendCometitionScore", score, text);
}

void Corvala::showCompetitionLeaderboard() {
    gatedCall(false, "", "showCompetitionLeaderboard ignore ", "showCompetitionLeaderboard");
}

void Corvala::ShowCompetitionLeaderboard() {
    showCompetitionLeaderboard();
}

void Corvala::showCompetitionTipWindow() {
    gatedCall(false, "", "showCompetitionTipWindow ignore ", "showCompetitionTipWindow");
}

// Unlike the lower-case method this also marks the tip as showing, on the phone only. The mark is
// set before the call, and as gatedCall swallows a failure, it stays true even if the call failed.
void Corvala::ShowCompetitionTipWindow() {
    if (IsEnabled()) FrontScreen::isChallengeTipShowing = true;
    showCompetitionTipWindow();
}

bool Corvala::isCompetitionAvailable() {
    return guardedQuery("isCompetitionAvailable", "isCompetitionAvailable ignore ");
}

bool Corvala::IsCompetitionAvailable() {
    return isCompetitionAvailable();
}

bool Corvala::HasActiveCompetition() {
    return guardedQuery("hasActiveCompetition", "hasActiveCompetition ignore ");
}

void Corvala::AcceptPrize() {
    gatedCall(false, "", "AcceptPrize ignore ", "acceptPrize");
}

// Only sends the request: nothing is returned, and off the phone it does nothing and logs nothing.
void Corvala::getFriendLeaderboard() {
    gatedCall(false, "", nullptr, "getFriendLeaderboard");
}

void Corvala::ShowAchievements() {
    gatedCall(false, "", nullptr, "showAchievements");
}

void Corvala::ShowLeaderboards() {
    gatedCall(false, "", nullptr, "showLeaderboards");
}

void Corvala::ShowLeaderboard(const std::string& leaderboardIdentifier) {
    gatedCall(false, "", nullptr, "showLeaderboard", leaderboardIdentifier);
}

void Corvala::ReportScore(int32_t score, const std::string& leaderboardIdentifier) {
    gatedCall(false, "", nullptr, "reportScore", score, leaderboardIdentifier);
}

// The percentage is handed on as given, with no range check or scaling.
void Corvala::UpdateAchievement(float percentage, const std::string& achievementIdentifier) {
    gatedCall(false, "", nullptr, "updateAchievement", percentage, achievementIdentifier);
}

// Off the phone and after a failure the answer is the four-letter text "null", not an empty
// string, so a caller testing empty() would miss it.
std::string Corvala::GetExpectLeaderboard(int32_t score) {
    if (!IsEnabled()) return "null";
    try {
        return activity().call<std::string>("getExpectLeaderboard", score);
    } catch (const std::exception& e) {
        debugInfo(e.what());
        return "null";
    }
}

void Corvala::InitGameCenter() {
    gatedCall(false, "", nullptr, "InitGameCenter");
}

// The record is taken by value because the coroutine outlives the call: its frame keeps a copy
// through the wait, where a reference could point to a string already gone.
eng::Routine Corvala::SubmitGameDataRecord(std::string jsonDataRecord, float deleyTime) {
    co_yield eng::ScaledSeconds{deleyTime};
    // Asked after the wait, so what counts is the state at sending time, not the one when the
    // routine was started.
    if (IsEnabled()) gatedCall(false, "", nullptr, "submitGameDataRecord", jsonDataRecord);
}

// The routine ends once the request is sent; it yields no record to whoever runs it.
eng::Routine Corvala::GetGameDataRecord(float deleyTime) {
    co_yield eng::ScaledSeconds{deleyTime};
    if (IsEnabled()) gatedCall(false, "", nullptr, "getGameDataRecord");
}
