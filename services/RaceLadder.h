#pragma once
// The prop race season's ladder as the services keep it: three major ranks of three small ranks of
// three stars, and points toward the next star. A place is packed in one rank value, as the game
// decodes it: major × 100000000 + small × 10000000 + stars × 10000 + points. A settled race moves a
// player's rank by the rules the game's result screen shows: the place's stars first (a lost star is
// spared at the bottom and below the protected rank), then the place's points, the finish's and the
// victory's, where a full bar of points is one more star and the rest of them is not kept.
#include <cstdint>

#include "pvp/realtime/RealPvpUtil.h"

namespace services::ladder {

constexpr int kRanks = 3;
constexpr int kSmallRanks = 3;
constexpr int kStars = 3;
constexpr int kIntegralMax = 100;
// Points of the first three places, of finishing, and of being the only one to finish.
constexpr int kPlacePoints[] = {30, 20, 10};
constexpr int kFinishPoints = 5;
constexpr int kVictoryPoints = 10;
// Stars of the first three places.
constexpr int kPlaceStars[] = {1, 1, -1};
// Below this major rank no star is lost.
constexpr int kUnDrop = 2;
// Where every player starts a season: the lowest rank, its first small rank, no star, no points.
constexpr std::int64_t kStartRank = 100000000 + 10000000;

struct Place {
    int major = 1, small = 1, stars = 0, points = 0;

    static Place Of(std::int64_t rank) {
        // Decoded as the game decodes it; a value the ladder cannot hold starts at its bottom.
        const int v = rank < 0 || rank > 999999999 ? 0 : static_cast<int>(rank);
        Place p;
        p.major = RealPvpUtil::GetRankLv(v);
        p.small = RealPvpUtil::GetRankSmallLv(v);
        p.stars = RealPvpUtil::GetRankLevelStar(v);
        p.points = RealPvpUtil::GetRankLevelIntergral(v);
        if (p.major < 1 || p.major > kRanks) p.major = 1;
        if (p.small < 1 || p.small > kSmallRanks) p.small = 1;
        if (p.stars < 0 || p.stars > kStars) p.stars = 0;
        if (p.points < 0 || p.points >= kIntegralMax) p.points = 0;
        return p;
    }
    std::int64_t Packed() const {
        return std::int64_t{major} * 100000000 + std::int64_t{small} * 10000000 +
               std::int64_t{stars} * 10000 + points;
    }

    // One star won (+1) or lost (-1).
    void AddStar(int star) {
        stars += star;
        if (stars < 0) {
            small -= 1;
            if (small >= 1) {
                stars = kStars;
            } else if (major <= 1) {
                small = 1;
                stars = 0;
            } else {
                major -= 1;
                small = kSmallRanks;
                stars = kStars;
            }
            return;
        }
        if (stars <= kStars) return;
        small += 1;
        if (small <= kSmallRanks) {
            stars = 1;
        } else if (major < kRanks) {
            major += 1;
            small = 1;
            stars = 1;
        } else {
            small = kSmallRanks;
            stars = kStars;
        }
    }
};

// The rank after a race finished in that place (1 first), finished or not, and won alone or not.
inline std::int64_t Advance(std::int64_t rank, int place, bool finished, bool victory) {
    Place p = Place::Of(rank);
    int stars = place >= 1 && place <= 3 ? kPlaceStars[place - 1] : 0;
    if (stars < 0 && (p.major < kUnDrop || (p.major == 1 && p.stars == 0 && p.small <= 1))) stars = 0;
    for (; stars > 0; --stars) p.AddStar(1);
    for (; stars < 0; ++stars) p.AddStar(-1);
    const int points = (place >= 1 && place <= 3 ? kPlacePoints[place - 1] : 0) +
                       (finished ? kFinishPoints : 0) + (victory ? kVictoryPoints : 0);
    p.points += points;
    if (p.points >= kIntegralMax) {
        p.points = 0;
        p.AddStar(1);
    }
    return p.Packed();
}

}  // namespace services::ladder
