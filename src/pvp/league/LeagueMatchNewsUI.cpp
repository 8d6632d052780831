/*
 * Picks which stage result the player should hear about and fills the popup that tells it.
 * ShowIfNeeded fetches the configuration, derives nType from the manager's scores and pushes the
 * popup; Show then reads that static nType as the index into the panel, score and context lists.
 * Whoever pushes the popup must therefore set nType first.
 */
#include "pvp/league/LeagueMatchNewsUI.h"

#include <string>
#include <string_view>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "pvp/league/LeagueMatchUI.h"
#include "pvp/rooms/LeagueMatchMgr.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

void LeagueMatchNewsUI::ShowIfNeeded() {
    if (!LeagueMatchMgr::RealPvpLeagueOpen() || showifNeed == 1) return;
    LeagueMatchMgr::GetMatchConfig(1, [] {
        LeagueMatchMgr& m = LeagueMatchMgr::Instance();
        const LeagueMatchConfig* final = m.GetMacthConfig(2);
        // The flag is tested again here because a second call may have passed the outer test
        // before this callback ran.
        if (!final || showifNeed == 1) return;
        // Set before the scores are looked at, so a player without news is not checked again in
        // this process either.
        showifNeed = 1;
        // A place in the final outranks the missed final. With a condition of 30, second-stage
        // rank 31 gives news 1, while rank 30 gives none.
        if (m.matchScore[2] >= 1)
            nType = 2;
        else if (m.matchScore[1] > final->condition)
            nType = 1;
        else
            return;
        UIScreenController::PushPopup("RealPVPLeagueMatchNewsUI");
    });
}

void LeagueMatchNewsUI::Show() {
    UIPopUpScreen::Show();
    for (eng::Node* n : matchOBJ)
        if (n) n->activate(false);
    // A negative nType becomes a huge index here and fails the size tests below.
    const std::size_t t = static_cast<std::size_t>(nType);
    if (t < matchOBJ.size() && matchOBJ[t]) matchOBJ[t]->activate(true);
    LeagueMatchMgr& m = LeagueMatchMgr::Instance();
    if ((nType == 1 || nType == 2) && t < matchScore.size() && matchScore[t])
        matchScore[t]->text = std::to_string(m.matchScore[t]);
    if ((nType == 0 || nType == 1) && t < matchContext.size() && matchContext[t]) {
        if (const LeagueMatchConfig* next = m.GetMacthConfig(nType + 1)) {
            const LeagueMatchUI::Wall w = LeagueMatchUI::WallOf(next->beginTime);
            const std::string date = Strings::Get(
                std::string_view("LEAGUE_MATCH_DATE_TIME"),
                {std::to_string(w.month), std::to_string(w.day), LeagueMatchUI::HHmm(next->beginTime)});
            // The label's own text is the format: its placeholder is filled at the first showing, and a
            // later showing of the cached popup finds none left.
            std::string text;
            if (Strings::Format(matchContext[t]->text, {date}, text)) matchContext[t]->text = text;
        }
    }
}

void LeagueMatchNewsUI::OnClose() {
    UIScreenController::ClosePopup();
}

void LeagueMatchNewsUI::remapReferences(const eng::CloneMap& map) {
    for (auto*& n : matchOBJ) n = map.map(n);
    for (auto*& l : matchScore) l = map.map(l);
    for (auto*& l : matchContext) l = map.map(l);
}

void LeagueMatchNewsUI::registerType() {
    using T = LeagueMatchNewsUI;
    eng::TypeRegistry::add<T>("LeagueMatchNewsUI", {UISCREEN_FIELDS(T), ENG_FIELD(T, matchOBJ),
                                                    ENG_FIELD(T, matchScore), ENG_FIELD(T, matchContext)});
}
