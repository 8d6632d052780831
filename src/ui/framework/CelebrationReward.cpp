#include "ui/framework/CelebrationReward.h"

std::string RewardManager::GetStringFromRewards(const std::vector<CelebrationReward>& rewards) {
    std::string out;
    for (const auto& r : rewards) out += r.ToString() + ";";
    if (!out.empty()) out.pop_back();
    return out;
}

std::vector<CelebrationReward> RewardManager::GetRewardsFromString(std::string_view text) {
    std::vector<CelebrationReward> rewards;
    std::size_t start = 0;
    while (start <= text.size()) {
        auto semi = text.find(';', start);
        if (semi == std::string_view::npos) semi = text.size();
        if (semi > start) {
            CelebrationReward r;
            r.PopulateFromString(text.substr(start, semi - start));
            rewards.push_back(r);
        }
        start = semi + 1;
    }
    return rewards;
}
