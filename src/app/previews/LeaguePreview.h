#pragma once
// The league's screens opened by name (`velmor --open RealPVPLeagueMatch`) show a sample league of
// today: the preliminary running with 40 points and the first tier claimed, a ticker of three races
// and a final of five rounds tonight. `RealPVPLeagueMatch.Second` shows the second stage running with
// rank 2, `RealPVPLeagueMatch.Final` the final's panel between rounds, `RealPVPLeagueMatch.Ended` the
// ended final with its prize to claim; `RealPVPLeagueMatchNewsUI.Ended` the news of a final rank;
// `RealPVPLeagueFinalMatch` the final's lobby at 21:07, counting down to the third round;
// `RealPVPLeagueMatch.Fame` the hall of fame after the final; `RealPVPLeagueMatchRankUI` the second
// stage's ranking with the player eighth.
#include <string>

namespace leaguepreview {
// The layout a sample name opens (the name itself when it is no league sample).
std::string LayoutOf(const std::string& name);
void Prepare(const std::string& name);
// Once the screen is up: `RealPVPLeagueMatch.Fame` opens the hall of fame's tab on the final's ranking,
// `RealPVPLeagueMatch.Prizes` the final's prize list.
void Finish(const std::string& name);
}  // namespace leaguepreview
