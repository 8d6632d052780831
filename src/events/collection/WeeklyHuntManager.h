#pragma once
#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "engine/core/Event.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/models/WeeklyHuntPrize.h"
#include "meta/progression/PowerupType.h"
#include "ui/celebration/CelebrationReward.h"

// The weekly hunt as far as the profile and the track's collectibles use it: whether a period is open,
// its token count and target. Stand-in state until the hunt lands; tests set it directly.
class WeeklyHuntManager {
  public:
    static inline std::set<Rovurirediz::BoardType> awardedThisPeriod;
    // A hunt period is active and its prize is that board.
    static bool IsBoardAwardedInCurrentPeriod(Rovurirediz::BoardType b) {
        return awardedThisPeriod.contains(b);
    }

    static inline bool periodActive = false;
    // The end of the active period, in ticks of 100 ns since 0001-01-01.
    static inline long long periodEndTicks = 0;
    static bool IsHuntStillActive() { return periodActive; }
    static long long GetEndTimeForActivePeriodTicks() { return periodEndTicks; }
    static inline int tokensCollected = 0;
    static inline int tokenTarget = 0;

    // A period is active and fewer tokens were collected in it than its target.
    static bool IsAnyPeriodActive() { return periodActive && tokensCollected < tokenTarget; }
    // The same test for tokens lying on the track.
    static bool CanSpawnToken() { return IsAnyPeriodActive(); }
    // Counts one token; raises ItemCountUpdated after the count is stored.
    static void ItemPickedUp() {
        ++tokensCollected;
        ItemCountUpdated().invoke();
    }
    // The active period's tokens: needed and collected.
    struct HuntPrizeData {
        int itemsToColect = 0;
        int itemsCollected = 0;
    };
    // One prize of a period, copied on every read.
    struct PrizeData {
        int prizeTitle = 0;
        int prizeTitleShort = 0;
        int amount = 0;
        ::CelebrationRewardOrigin CelebrationRewardOrigin = ::CelebrationRewardOrigin::Notset;
        CelebrationRewardType rewardType = CelebrationRewardType::_notset;
        PowerupType powerupType = PowerupType::_notset;
        int characterType = 0;
        Rovurirediz::BoardType boardType{};
        int trophyType = 0;
    };
    // The kind a prize is shown as: the two weekly boxes by their origin, the four hunt boards, keys
    // and coins by their type, then the three power-ups; NotAvailable for anything else. A special
    // board of no hunt logs "Unknown BoardType" and is tried as a power-up.
    static WeeklyHuntPrize DeterminePrize(const PrizeData& prize);

    // Tokens collected in each of the four hunt periods, and each period's target.
    static inline std::array<int, 4> itemsCollectedPerPeriod{};
    static inline std::array<int, 4> periodTargets{100, 100, 100, 100};
    static std::array<int, 4> GetItemsCollected() { return itemsCollectedPerPeriod; }
    // Raises each period's count to the given one, capped at its target; a list of any other length
    // than four changes nothing. Counts never fall.
    static void SetItemsCollected(const std::vector<int>& counts) {
        if (counts.size() != itemsCollectedPerPeriod.size()) return;
        for (std::size_t i = 0; i < counts.size(); ++i) {
            const int target = std::max(periodTargets[i], 0);
            itemsCollectedPerPeriod[i] =
                std::max(itemsCollectedPerPeriod[i], std::clamp(counts[i], 0, target));
        }
    }

    static int GetActivePeriode() { return 0; }
    static HuntPrizeData GetPrizeDataForPeriod(int) { return {tokenTarget, tokensCollected}; }
    static eng::Event<>& ItemCountUpdated() {
        static eng::Event<> e;
        return e;
    }
    static void ResetForTests() {
        periodActive = false;
        periodEndTicks = 0;
        tokensCollected = 0;
        tokenTarget = 0;
        itemsCollectedPerPeriod = {};
        periodTargets = {100, 100, 100, 100};
        ItemCountUpdated().clear();
    }
};
