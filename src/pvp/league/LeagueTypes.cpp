/*
 * Gathers the type registration of the league's screens, popups and their row components into one
 * call, so that start-up code need not know the single classes.
 */
#include "pvp/league/LeagueTypes.h"

#include "pvp/league/HLeagueMatchHallOfFame.h"
#include "pvp/league/LeagueMatchContact.h"
#include "pvp/league/LeagueMatchMainUI.h"
#include "pvp/league/LeagueMatchNewsUI.h"
#include "pvp/league/LeagueMatchRankUI.h"
#include "pvp/league/LeagueMatchReward.h"
#include "pvp/league/LeagueMatchUI.h"
#include "pvp/league/RealPVPLeagueFinalMatchScreen.h"

namespace league {
// Each class supplies its own name and field list in its registerType; this function only calls
// them in turn and passes nothing between them. Nothing here finds classes by itself, so a new
// league script needs its own line.
void registerTypes() {
    LeagueMatchInfo::registerType();
    LeagueMatchRewardItem::registerType();
    LeagueMatchAwardRow::registerType();
    LeagueMatchUI::registerType();
    LeagueMatchMainUI::registerType();
    LeagueMatchNewsUI::registerType();
    LeagueMatchPhoneNumber::registerType();
    LeagueMatchCheckPopup::registerType();
    RealPVPLeagueFinalMatchScreen::registerType();
    RealPVPLeagueMatchRule::registerType();
    LeagueMatchRankUI::registerType();
    HHallOfFameHeader::registerType();
    HHallOfFameItem::registerType();
    HLeagueMatchHallOfFame::registerType();
    LeagueMatchRewardData::registerType();
    LeagueMatchReward::registerType();
}
}  // namespace league
