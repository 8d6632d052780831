#pragma once
// What the next month-card banner shows: the rewards it lists, or a network error in their place.
#include <optional>
#include <string>
#include <vector>

class UISlideInMonthCard {
  public:
    // Reward kinds: 1 keys, 2 hoverboards, 3 coins, 7 super mystery boxes, 8 treasure keys.
    struct Award {
        int kind = 0;
        int amount = 0;
        bool operator==(const Award&) const = default;
    };
    static inline std::optional<std::vector<Award>> listAwards;
    // Shown instead of the title and rewards when no rewards are listed; cleared once shown.
    static inline std::string strNetError;
};
