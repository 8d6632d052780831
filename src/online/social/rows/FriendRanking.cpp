/*
 * Works out ranks and scroll positions from plain numbers. The index found by PlaceLocalPlayer is
 * the one BragGridOffset takes.
 */
#include "online/social/rows/FriendRanking.h"

#include <cmath>
#include <cstdio>

namespace FriendRanking {

Placement PlaceLocalPlayer(const std::vector<int32_t>& friendScores, int32_t playerScore) {
    Placement out;
    out.rows.reserve(friendScores.size() + 1);
    int32_t rank = 1;
    bool placed = false;
    const auto add = [&](int friendIndex) { out.rows.push_back({rank, friendIndex, rank % 2 == 1}); };
    for (std::size_t i = 0; i < friendScores.size(); ++i) {
        // With scores 90, 70, 50 and a player at 70, the ranks run 90, player, 70, 50 and the
        // index is 1.
        if (!placed && playerScore >= friendScores[i]) {
            add(-1);
            ++rank;
            out.friendIndexOnTopOfPlayer = static_cast<int>(i);
            placed = true;
        }
        add(static_cast<int>(i));
        ++rank;
    }
    if (!placed) {
        add(-1);
        out.friendIndexOnTopOfPlayer = static_cast<int>(friendScores.size());
    }
    return out;
}

std::string RankName(int32_t rank) {
    char name[16];
    std::snprintf(name, sizeof name, "%03d", static_cast<int>(rank));
    return name;
}

float BragGridOffset(int friendIndexOnTopOfPlayer, int friendsCount) {
    constexpr float ROW = 33.0f;
    if (friendIndexOnTopOfPlayer < 2 || friendsCount < 5) return 0.0f;
    int k = friendIndexOnTopOfPlayer;
    // Keeps the end of the list from scrolling too far: of 10 friends, index 9 becomes 7 and gives
    // 198 units.
    if (k + 3 > friendsCount) k = friendsCount - 3;
    return ROW * static_cast<float>(k - 1);
}

float LeaderboardPosition(int index, float clipHeight, float cellHeight, int friendsCount,
                          bool loginRowShown) {
    const float h = std::round(cellHeight);
    // Also keeps the divisions below from dividing by zero.
    if (h <= 0.0f) return clipHeight * 0.5f + 140.0f;
    const int visible = static_cast<int>(std::ceil(clipHeight / h));
    const float base = clipHeight * 0.5f + 140.0f;
    const float offset = loginRowShown ? h : 0.0f;
    if (index >= 2 && friendsCount > visible) {
        float d = static_cast<float>(index - 1) * h;
        // Near the end the shift is capped. With clip 100, cell 30 and 10 friends, 4 rows count as
        // visible, and index 9 moves 230 units instead of 240.
        if (friendsCount - index + 1 < visible)
            d = static_cast<float>(friendsCount - visible + 1) * h -
                h * (clipHeight / h - static_cast<float>(visible));
        return base + d + offset;
    }
    return base + offset + static_cast<float>(static_cast<int>(h) / 2);
}

}  // namespace FriendRanking
