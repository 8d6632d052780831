#pragma once
// One reward waiting for the celebration. Until the celebration's reward record lands, a reward keeps its
// own text form as read (which holds no ";"), so the profile's pending list round-trips unchanged.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CelebrationReward {
  public:
    void PopulateFromString(std::string_view text) { text_ = std::string(text); }
    std::string ToString() const { return text_; }
    std::int64_t Uid = 0;

  private:
    std::string text_;
};

namespace RewardManager {
// Every reward's text followed by ";", the last ";" removed.
std::string GetStringFromRewards(const std::vector<CelebrationReward>& rewards);
// One reward per non-empty part between ";".
std::vector<CelebrationReward> GetRewardsFromString(std::string_view text);
}  // namespace RewardManager
