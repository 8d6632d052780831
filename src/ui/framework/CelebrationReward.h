#pragma once
// One reward waiting for the celebration. Text form (which holds no ";"): origin, reward type, amount,
// character type and unique id in decimal, joined by ",". A text in another form is kept as it was read,
// so the profile's pending list round-trips unchanged.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "meta/progression/PowerupType.h"

enum class CelebrationRewardOrigin {
    None = 0,
    Notset = 0,
    MysteryBox = 1,
    SuperMysteryBox = 2,
    VideoMysteryBox = 3,
    NewHighScore = 10,
    CharacterEventSuperMysteryBox = 23,
    NormalAward = 30,
    BirthdayBox = 37,
    RedPacket = 40,
};

// Stored in the pending-reward texts: the numbers stay.
enum class CelebrationRewardType {
    _notset = 0,
    coins = 1,
    powerup = 2,
    token = 3,
    trophy = 4,
    medal = 5,
    keys = 6,
    specialBoard = 7,
    character = 8,
    boardToken = 16
};

class CelebrationReward {
  public:
    CelebrationReward() = default;
    CelebrationReward(CelebrationRewardOrigin origin, CelebrationRewardType type, int amount,
                      int characterType, std::int64_t uid)
        : origin(origin), rewardType(type), amount(amount), characterType(characterType), Uid(uid) {}

    void PopulateFromString(std::string_view text);
    std::string ToString() const;

    CelebrationRewardOrigin origin = CelebrationRewardOrigin::None;
    CelebrationRewardType rewardType = CelebrationRewardType::_notset;
    int amount = 0;
    int characterType = 0;
    // The board of a special board or board tokens and the trophy of a trophy, as their numbers.
    int boardType = 0;
    PowerupType powerupType = PowerupType::_notset;
    int trophyType = 0;
    std::int64_t Uid = 0;

  private:
    std::string raw_;  // a text not in the form above, kept as read
};

namespace RewardManager {
// Every reward's text followed by ";", the last ";" removed.
std::string GetStringFromRewards(const std::vector<CelebrationReward>& rewards);
// One reward per non-empty part between ";".
std::vector<CelebrationReward> GetRewardsFromString(std::string_view text);
// Rolls a box of the kind the origin names and queues it for the celebration; kept as a list of origins
// until the celebration lands.
void AddRewardToUnlock(CelebrationRewardOrigin origin);
std::vector<CelebrationRewardOrigin>& QueuedToUnlock();
}  // namespace RewardManager
