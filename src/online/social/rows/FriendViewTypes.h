#pragma once
// The layout types of the friend views: the ranked and crew rows, the brag list, the friends and
// leaderboard screens online and offline, the game-over friends grid, the brag popup, its share
// buttons and banner.
namespace friendviews {
void registerTypes();
}
