#pragma once
// The arithmetic the friend lists share, apart from their widgets: where the local player stands
// among friends sorted by score, who has just been overtaken, and how far the lists scroll.
// Pure functions: no state, any thread.
#include <cstdint>
#include <string>
#include <vector>

namespace FriendRanking {

// One row of a ranked list: a friend (its index in the sorted friends) or the local player.
struct Row {
    int32_t rank = 0;
    int friendIndex = -1;  // -1: the local player's row
    bool shaded = false;   // odd ranks are shaded
    bool isLocal() const { return friendIndex < 0; }
};

struct Placement {
    std::vector<Row> rows;
    // Index of the first friend ranked below the local player; the friend count when the player is last.
    int friendIndexOnTopOfPlayer = 0;
};

// Friends' scores highest first. The player goes above the first friend whose score the player's
// reaches, so a tie ranks the player first.
Placement PlaceLocalPlayer(const std::vector<int32_t>& friendScores, int32_t playerScore);

// The row name of a rank: three digits ("007").
std::string RankName(int32_t rank);

// A friend just overtaken: at or above the previous best and below the new one.
inline bool Overtaken(int32_t friendScore, int32_t oldBest, int32_t best) {
    return oldBest <= friendScore && friendScore < best;
}
// A friend whose score the new best reached from below the previous best: the run is worth a brag.
inline bool WorthBragging(int32_t friendScore, int32_t oldBest, int32_t best) {
    return oldBest < friendScore && friendScore <= best;
}

// The brag grid's scroll offset (rows 33 units apart) that makes the row above the local player's the
// first one seen; 0 for short lists and for a player near the top.
float BragGridOffset(int friendIndexOnTopOfPlayer, int friendsCount);

// The game-over leaderboard's panel position for a friend index (see GameOverLeaderboardHandler).
float LeaderboardPosition(int index, float clipHeight, float cellHeight, int friendsCount,
                          bool loginRowShown);

}  // namespace FriendRanking
