#pragma once
// What a rewarded video pays. A prize turns into a celebration reward that the celebration popup
// reveals and pays; the two video buttons that show a changing prize (the shop's video item and the
// quick video button) share one cycle: once a day 2 keys first, then coins, a super box, a mini box, a
// box and a key in turn, the position kept in the preference store under one key for both. The
// coins-for-a-video offers roll their amount from a fixed weighted table.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "meta/progression/PowerupType.h"
#include "ui/celebration/CelebrationReward.h"

namespace UI::VideoAdPrizes {

enum class VideoAdPrizeType : int32_t {
    NotSet = 0,
    SuperMysteryBox = 1,
    MysteryBox = 2,
    MiniMysteryBox = 3,
    Keys = 4,
    Coins = 5,
    DailyVideoPrize = 6,
};

class VideoAdPrize {
  public:
    VideoAdPrize(VideoAdPrizeType type, int32_t amount) : prizeType(type), amount(amount) {}

    VideoAdPrizeType prizeType = VideoAdPrizeType::NotSet;
    int32_t amount = 0;
    bool hasBeenRewarded = false;

    // Marks the prize given, queues its reward (saved to disk) and opens the celebration popup.
    void GiveReward();
    // The reward the prize pays; an empty one (refused by the reward keeper) for an undefined kind.
    CelebrationReward CreateCelebrationReward() const;
    // "Coins_1000", "Keys_2", "SuperMysteryBox": the kind, and the amount from 2 up.
    std::string AsString() const;
    // The daily prize reads as keys.
    std::string_view GetPrizeTypeAsString() const;

    bool operator==(const VideoAdPrize& o) const { return prizeType == o.prizeType && amount == o.amount; }
};

// The shared cycle and the daily first prize.
class VideoPrizeCycle {
  public:
    static constexpr std::string_view CURRENT_VIDEO_PRIZE_INDEX_KEY = "currentVideoPrizeIndex";
    static const std::array<VideoAdPrize, 5>& prizePool();
    static const VideoAdPrize& dailyKeyPrize();

    // The stored position; writing it saves the preference store at once.
    static int32_t currentVideoPrizeIndex();
    static void currentVideoPrizeIndex(int32_t index);

    // The prize to show now: the daily keys while no key video was seen today (the index back to 0),
    // else the cycle's prize at the index (an index past the end back to 0).
    static VideoAdPrize ChoosePrize();
    // After the button's own video finished, paying the prize: the day's flag and the queued prize reach
    // the profile in one write, and the index moves on only after it (a stop before leaves the next video
    // on the same prize, never a video unpaid or paid twice). True when this was the daily prize.
    static bool PayAfterVideo(VideoAdPrize& prize);
};

// The title and description of a prize, as the shop's video item shows them.
std::string_view GetTitleStringIdForVideoAdPrize(VideoAdPrizeType type);
std::string GetTitleForVideoAdPrize(VideoAdPrizeType type);
std::string GetDescriptionForVideoAdPrize(VideoAdPrizeType type);
// The icon's sprite name of a kind; nothing for NotSet or an undefined kind.
std::optional<std::string_view> PrizeIconName(VideoAdPrizeType type);

}  // namespace UI::VideoAdPrizes

// One entry of the weighted table the coins for a video are rolled from: its relative chance, what it
// gives and how much (the power-up for a power-up reward).
struct NotEnoughCoinsLootTableEntry {
    CelebrationRewardType itemType = CelebrationRewardType::coins;
    float weight = 0;
    int32_t amount = 1;
    PowerupType upgradeType = PowerupType::_notset;
};

// The coin amounts of the coins-for-a-video offers: twelve weighted entries, the weights in percent.
class CoinsForVideoManager {
  public:
    using Entry = NotEnoughCoinsLootTableEntry;

    static CoinsForVideoManager& instance();
    // Rolls anew on every call.
    int32_t GetRewardAmount();
    // The walk for one uniform draw r in [0, 1]; nothing for an empty table.
    const Entry* MakeRoll(float r);
    const std::array<Entry, 12>& lootTable() const { return _lootTable; }

  private:
    std::array<Entry, 12> _lootTable{{{CelebrationRewardType::coins, 35.0f, 500},
                                      {CelebrationRewardType::coins, 28.0f, 600},
                                      {CelebrationRewardType::coins, 21.0f, 800},
                                      {CelebrationRewardType::coins, 8.0f, 1000},
                                      {CelebrationRewardType::coins, 3.0f, 1500},
                                      {CelebrationRewardType::coins, 2.0f, 2000},
                                      {CelebrationRewardType::coins, 1.0f, 2500},
                                      {CelebrationRewardType::coins, 0.6f, 3000},
                                      {CelebrationRewardType::coins, 0.5f, 4000},
                                      {CelebrationRewardType::coins, 0.4f, 5000},
                                      {CelebrationRewardType::coins, 0.3f, 7000},
                                      {CelebrationRewardType::coins, 0.2f, 10000}}};
};
