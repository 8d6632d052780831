/*
 * Switches the league hub between its match tab and its hall of fame, and opens the rules and the
 * prize lists. Showing the screen picks the stage by the server time and goes to the match tab;
 * both tab buttons run through SelectTab, which keeps the panels, the title and the button looks
 * in step. The prize buttons share ShowPrizes, which takes a stage's awards from LeagueMatchMgr.
 */
#include "pvp/league/LeagueMatchMainUI.h"

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "framework/analytics/EventLog.h"
#include "online/account/clock/ServerTimeManager.h"
#include "pvp/league/LeagueMatchReward.h"
#include "pvp/league/LeagueMatchUI.h"
#include "pvp/rooms/LeagueMatchMgr.h"
#include "ui/framework/UIScreenController.h"

namespace {

void Show(eng::Node* n, bool on) {
    if (n) n->activate(on);
}

// A tab button shows its "Selected" child while its tab is open.
void Look(eng::Node* button, bool selected) {
    if (!button) return;
    if (eng::Node* s = button->findChild("Selected")) s->activate(selected);
}

}  // namespace

void LeagueMatchMainUI::Show() {
    UIScreen::Show();
    // Without a config no stage can be chosen, so the tabs stay as they were.
    if (!LeagueMatchMgr::Instance().hasConfig()) return;
    if (matchUI)
        matchUI->ShowMatchType(LeagueMatchUI::ChosenStage(ServerTimeManager::instance().ServerTime()));
    SelectTab(true);
}

// The leading :: reaches the helper above; inside the class, plain Show would find the screen's
// own method, which takes no arguments.
void LeagueMatchMainUI::SelectTab(bool match) {
    ::Show(objMatch, match);
    ::Show(objHallOfFame, !match);
    ::Show(_conMatchTitle, match);
    Look(_btnMatch, match);
    Look(_btnFinalRank, !match);
}

void LeagueMatchMainUI::ClickMatchBtn() {
    SelectTab(true);
}

void LeagueMatchMainUI::ClickHallOfFame() {
    EventLog::LogStr(EventLogType::LeagueMatch, "MatchRank", "3");
    SelectTab(false);
}

void LeagueMatchMainUI::OnClickRule_1() {
    EventLog::LogStr(EventLogType::LeagueMatch, "MatchAwardUI", "1");
    UIScreenController::QueuePopup("RealPVPLeagueMatchRule");
}

namespace {

// The stage counts from 0 but is logged from 1, so stage 2 logs "3". Logging comes before the
// checks, so a press counts even without a config.
void ShowPrizes(LeagueMatchReward* list, int stage) {
    EventLog::LogStr(EventLogType::LeagueMatch, "MatchAwardUI", std::to_string(stage + 1));
    const LeagueMatchConfig* c = LeagueMatchMgr::Instance().GetMacthConfig(stage);
    if (!list || !c) return;
    // Stands in when a stage has no awards, so SetRewardData is called either way; being static,
    // it can be passed without a copy.
    static const std::vector<LeagueMatchConfig::MatchAward> none;
    list->SetRewardData(c->matchAward ? *c->matchAward : none);
}

}  // namespace

void LeagueMatchMainUI::OnClickRule_2() {
    ShowPrizes(matchRule_2, 1);
}

void LeagueMatchMainUI::OnClickRule_3() {
    ShowPrizes(matchRule_3, 2);
}

void LeagueMatchMainUI::GoToFrontUI() {
    UIScreenController::PushScreen("FrontUI");
}

// A new pointer field needs its line here as well as its entry in registerType.
void LeagueMatchMainUI::remapReferences(const eng::CloneMap& map) {
    _conMatchTitle = map.map(_conMatchTitle);
    objMatch = map.map(objMatch);
    objHallOfFame = map.map(objHallOfFame);
    _btnMatch = map.map(_btnMatch);
    _btnFinalRank = map.map(_btnFinalRank);
    matchUI = map.map(matchUI);
    matchRule_1 = map.map(matchRule_1);
    matchRule_2 = map.map(matchRule_2);
    matchRule_3 = map.map(matchRule_3);
}

void LeagueMatchMainUI::registerType() {
    using T = LeagueMatchMainUI;
    eng::TypeRegistry::add<T>("LeagueMatchMainUI",
                              {UISCREEN_FIELDS(T), ENG_FIELD(T, _conMatchTitle), ENG_FIELD(T, objMatch),
                               ENG_FIELD(T, objHallOfFame), ENG_FIELD(T, _btnMatch),
                               ENG_FIELD(T, _btnFinalRank), ENG_FIELD(T, matchUI), ENG_FIELD(T, matchRule_1),
                               ENG_FIELD(T, matchRule_2), ENG_FIELD(T, matchRule_3)});
}
