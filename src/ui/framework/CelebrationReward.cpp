/*
 * Converts celebration rewards to and from text, and keeps a process-wide queue of reward origins
 * to unlock. One reward is five comma-separated integers, and a list joins rewards with
 * semicolons. Text that does not fit is kept as it came and written back unchanged, so a load and
 * save does not lose it.
 */
#include "ui/framework/CelebrationReward.h"

#include <charconv>

void CelebrationReward::PopulateFromString(std::string_view text) {
    std::int64_t parts[5] = {};
    std::size_t start = 0;
    int n = 0;
    bool ok = true;
    while (ok && n < 5) {
        auto comma = text.find(',', start);
        const auto end = comma == std::string_view::npos ? text.size() : comma;
        const auto part = text.substr(start, end - start);
        auto [p, ec] = std::from_chars(part.data(), part.data() + part.size(), parts[n]);
        // A part must be a number to its last character, so "12x", a space or an empty part fails
        // the whole text.
        ok = !part.empty() && ec == std::errc{} && p == part.data() + part.size();
        ++n;
        if (comma == std::string_view::npos) break;
        start = comma + 1;
        // A comma after the fifth part means more text follows: "1,2,50,0,7" is read,
        // "1,2,50,0,7," is not.
        if (n == 5) ok = false;  // more than five parts
    }
    if (!ok || n != 5) {
        // The numeric fields keep their earlier values here.
        raw_ = std::string(text);
        return;
    }
    // Clearing the kept text makes ToString write the fields again.
    raw_.clear();
    origin = static_cast<CelebrationRewardOrigin>(parts[0]);
    rewardType = static_cast<CelebrationRewardType>(parts[1]);
    amount = static_cast<int>(parts[2]);
    characterType = static_cast<int>(parts[3]);
    Uid = parts[4];
}

std::string CelebrationReward::ToString() const {
    if (!raw_.empty()) return raw_;
    return std::to_string(static_cast<int>(origin)) + "," + std::to_string(static_cast<int>(rewardType)) +
           "," + std::to_string(amount) + "," + std::to_string(characterType) + "," + std::to_string(Uid);
}

std::vector<CelebrationRewardOrigin>& RewardManager::QueuedToUnlock() {
    static std::vector<CelebrationRewardOrigin> queued;
    return queued;
}

void RewardManager::AddRewardToUnlock(CelebrationRewardOrigin origin) {
    QueuedToUnlock().push_back(origin);
}

std::string RewardManager::GetStringFromRewards(const std::vector<CelebrationReward>& rewards) {
    std::string out;
    for (const auto& r : rewards) out += r.ToString() + ";";
    // Drops the last separator; an empty list gives an empty string.
    if (!out.empty()) out.pop_back();
    return out;
}

std::vector<CelebrationReward> RewardManager::GetRewardsFromString(std::string_view text) {
    std::vector<CelebrationReward> rewards;
    std::size_t start = 0;
    while (start <= text.size()) {
        auto semi = text.find(';', start);
        if (semi == std::string_view::npos) semi = text.size();
        // Empty pieces are skipped, so ";;" yields no rewards.
        if (semi > start) {
            CelebrationReward r;
            r.PopulateFromString(text.substr(start, semi - start));
            rewards.push_back(r);
        }
        start = semi + 1;
    }
    return rewards;
}
