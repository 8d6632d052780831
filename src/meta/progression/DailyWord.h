#pragma once
// The daily word's reward row as far as the profile needs it.
#include <vector>

namespace DailyWord {

enum class DailyWordRewardType { Coins = 0, MysteryBox = 1, Other = 2 };

struct DailyWordReward {
    DailyWordRewardType type = DailyWordRewardType::Coins;
    int coins = 0;
    int mysteryBoxType = 0;
};

// The rewards of the row, day 0 first; filled by the progression tables (tests fill it by hand).
inline std::vector<DailyWordReward> rewards{{DailyWordRewardType::Coins, 500, 0}};

// The reward of that day of the row; the last day's for any later day.
inline DailyWordReward GetRewardForDay(int dayIndex) {
    if (rewards.empty()) return {};
    if (dayIndex < 0) dayIndex = 0;
    if (dayIndex >= static_cast<int>(rewards.size())) dayIndex = static_cast<int>(rewards.size()) - 1;
    return rewards[dayIndex];
}

}  // namespace DailyWord
