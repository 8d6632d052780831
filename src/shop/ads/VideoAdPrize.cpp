/*
 * Chooses, names and pays the prize of a rewarded video, and rolls the coin amount for the coin
 * offers. A button shows what ChoosePrize returns, keeps that prize and hands it to PayAfterVideo
 * once its video is done; paying turns it into a celebration reward, queues it and opens the
 * popup. What comes next rests on two stored values: the day's flag in the player's daily records
 * and the cycle index in the preference store. The text and icon lookups need only the kind, not a
 * prize.
 */
#include "shop/ads/VideoAdPrize.h"

#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/math/Rng.h"
#include "engine/platform/Prefs.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "meta/progression/MysteryBox.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace UI::VideoAdPrizes {

namespace {
using T = VideoAdPrizeType;

// The roll decides the contents; origin is then overwritten so the reward carries the kind of box
// the video promised.
CelebrationReward CreateMysteryBox(MysteryBox::Type type, CelebrationRewardOrigin origin) {
    CelebrationReward reward = MysteryBox::Roll(type);
    reward.origin = origin;
    return reward;
}

CelebrationReward CreateCurrencyReward(int32_t amount, CelebrationRewardType type) {
    CelebrationReward reward;
    reward.origin = CelebrationRewardOrigin::UnlockItem;
    reward.rewardType = type;
    reward.amount = amount;
    return reward;
}
}  // namespace

// Each call builds and queues a fresh reward. hasBeenRewarded is recorded but not consulted here,
// so call this once per finished video.
void VideoAdPrize::GiveReward() {
    hasBeenRewarded = true;
    CelebrationReward reward = CreateCelebrationReward();
    RewardManager::AddRewardToUnlock(reward, true);
    UIScreenController::QueueMysteryBox();
}

// Box kinds ignore amount and roll their contents on each call, so two calls on the same prize can
// differ. Keys and coins pay exactly amount: 2 keys for the daily prize, 1 for the cycle's key
// prize.
CelebrationReward VideoAdPrize::CreateCelebrationReward() const {
    switch (prizeType) {
        case T::SuperMysteryBox:
            return CreateMysteryBox(MysteryBox::Type::Super, CelebrationRewardOrigin::SuperMysteryBox);
        case T::MysteryBox:
            return CreateMysteryBox(MysteryBox::Type::Normal, CelebrationRewardOrigin::MysteryBox);
        case T::MiniMysteryBox:
            return CreateMysteryBox(MysteryBox::Type::Mini, CelebrationRewardOrigin::MysteryBoxMini);
        case T::Keys:
        case T::DailyVideoPrize:
            return CreateCurrencyReward(amount, CelebrationRewardType::keys);
        case T::Coins:
            return CreateCurrencyReward(amount, CelebrationRewardType::coins);
        case T::NotSet:
            break;
    }
    // The kind's name; a value outside the kinds has none and shows as its number.
    const std::string kind =
        prizeType == T::NotSet ? std::string("NotSet") : std::to_string(static_cast<int32_t>(prizeType));
    eng::Log::error("The prize type " + kind + " was out of range, of the defined prizes");
    return CelebrationReward{};
}

std::string_view VideoAdPrize::GetPrizeTypeAsString() const {
    switch (prizeType) {
        case T::SuperMysteryBox:
            return "SuperMysteryBox";
        case T::MysteryBox:
            return "MysteryBox";
        case T::MiniMysteryBox:
            return "MiniMysteryBox";
        case T::Keys:
        case T::DailyVideoPrize:
            return "Keys";
        case T::Coins:
            return "Coins";
        case T::NotSet:
            break;
    }
    return "NotSet";
}

std::string VideoAdPrize::AsString() const {
    std::string s(GetPrizeTypeAsString());
    // An amount of 1 adds no suffix: the cycle's single key reads "Keys", the daily prize
    // "Keys_2".
    if (amount >= 2) s += "_" + std::to_string(amount);
    return s;
}

const std::array<VideoAdPrize, 5>& VideoPrizeCycle::prizePool() {
    // The stored index points into this order: 0 is the coins, 4 the key. Reordering or inserting
    // entries changes what an index already saved on a device means.
    static const std::array<VideoAdPrize, 5> pool{
        VideoAdPrize{T::Coins, 1000}, VideoAdPrize{T::SuperMysteryBox, 1}, VideoAdPrize{T::MiniMysteryBox, 1},
        VideoAdPrize{T::MysteryBox, 1}, VideoAdPrize{T::Keys, 1}};
    return pool;
}

const VideoAdPrize& VideoPrizeCycle::dailyKeyPrize() {
    static const VideoAdPrize daily{T::DailyVideoPrize, 2};
    return daily;
}

int32_t VideoPrizeCycle::currentVideoPrizeIndex() {
    return eng::Prefs::getInt(std::string(CURRENT_VIDEO_PRIZE_INDEX_KEY), 0);
}

void VideoPrizeCycle::currentVideoPrizeIndex(int32_t index) {
    eng::Prefs::setInt(std::string(CURRENT_VIDEO_PRIZE_INDEX_KEY), index);
    eng::Prefs::save();
}

VideoAdPrize VideoPrizeCycle::ChoosePrize() {
    if (!PlayerInfo::Instance().DailyRecords().lastTimeAVideoForKeysWasSeen()) {
        // Choosing also writes: while the daily prize is open, each call puts the index back to 0,
        // so the prize after the daily keys is the 1000 coins.
        currentVideoPrizeIndex(0);
        return dailyKeyPrize();
    }
    int32_t index = currentVideoPrizeIndex();
    // A negative index (an edited preference file) would read outside the cycle just as a large one.
    if (index < 0 || index >= static_cast<int32_t>(prizePool().size())) {
        index = 0;
        currentVideoPrizeIndex(0);
    }
    return prizePool()[static_cast<std::size_t>(index)];
}

bool VideoPrizeCycle::PayAfterVideo(VideoAdPrize& prize) {
    PlayerInfo& p = PlayerInfo::Instance();
    PlayerInfoDailyRecords& days = p.DailyRecords();
    // Read before the flag is set below; read afterwards it would be false for the daily prize
    // too, and the index would move on.
    const bool daily = !days.lastTimeAVideoForKeysWasSeen();
    {
        PlayerInfo::SaveBatch oneWrite;
        if (daily) days.lastTimeAVideoForKeysWasSeen(true);
        prize.GiveReward();
        p.SaveIfDirty();
    }
    // After the last prize, index 4, this stores 5; ChoosePrize finds 5 outside the five entries
    // and starts again at 0.
    if (!daily) currentVideoPrizeIndex(currentVideoPrizeIndex() + 1);
    return daily;
}

std::string_view GetTitleStringIdForVideoAdPrize(VideoAdPrizeType type) {
    switch (type) {
        case T::SuperMysteryBox:
            return "UPGRADES_SUPER_MYSTERY_BOX";
        case T::MysteryBox:
            return "UPGRADES_MYSTERY_BOX";
        case T::MiniMysteryBox:
            return "MINI_MYSTERY_BOX";
        case T::Keys:
        case T::DailyVideoPrize:
            return "UPGRADES_KEY";
        case T::Coins:
            return "PRIZE_MB_POPUP_COINS";
        case T::NotSet:
            break;
    }
    return "NULL";
}

std::string GetTitleForVideoAdPrize(VideoAdPrizeType type) {
    return Strings::Get(GetTitleStringIdForVideoAdPrize(type));
}

// The numbers are written here, not read from a prize: 1000 coins and 2 daily keys match prizePool
// and dailyKeyPrize and have to be changed together with them.
std::string GetDescriptionForVideoAdPrize(VideoAdPrizeType type) {
    const char* format = nullptr;
    int number = 1;
    switch (type) {
        case T::SuperMysteryBox:
        case T::MysteryBox:
        case T::MiniMysteryBox:
            format = "VIDEO_AD_PRIZE_COUNT_BOXES";
            break;
        case T::Keys:
            format = "VIDEO_AD_PRIZE_COUNT_KEYS";
            break;
        case T::Coins:
            format = "VIDEO_AD_PRIZE_COUNT_COINS";
            number = 1000;
            break;
        case T::DailyVideoPrize:
            format = "VIDEO_AD_PRIZE_COUNT_KEYS";
            number = 2;
            break;
        case T::NotSet:
            return {};
    }
    if (!format) return {};
    // The count and the prize's name, with the chosen language's counter word or space between.
    return Strings::Get(std::string_view(format),
                        {std::to_string(number), Strings::Get(GetTitleStringIdForVideoAdPrize(type))});
}

std::optional<std::string_view> PrizeIconName(VideoAdPrizeType type) {
    switch (type) {
        case T::SuperMysteryBox:
            return "icon_bigSuperMysteryBox";
        case T::MysteryBox:
            return "icon_MysteryBox_big";
        case T::MiniMysteryBox:
            return "icon_big_mini_mysteryBox";
        case T::Coins:
            return "Icon_coin_pouch_larger";
        case T::Keys:
        case T::DailyVideoPrize:
            return "icon_key_cloud";
        case T::NotSet:
            break;
    }
    return std::nullopt;
}

}  // namespace UI::VideoAdPrizes

CoinsForVideoManager& CoinsForVideoManager::instance() {
    static CoinsForVideoManager m;
    return m;
}

// Walks the running sum of the weights until it reaches r's share of the total. The weights add up
// to about 100, so r = 0.7 gives a target near 70; the sums go 35, 63, 84, and the third entry,
// 800 coins, is taken. The target scales with the actual sum, so changed weights need not total
// 100.
const CoinsForVideoManager::Entry* CoinsForVideoManager::MakeRoll(float r) {
    float sum = 0.0f;
    for (const Entry& e : _lootTable) sum += e.weight;
    const float target = sum * r;
    float running = 0.0f;
    for (const Entry& e : _lootTable) {
        running += e.weight;
        if (target <= running) return &e;
    }
    // Float rounding can leave the running total a hair under the target at r = 1.
    return _lootTable.empty() ? nullptr : &_lootTable.back();
}

int32_t CoinsForVideoManager::GetRewardAmount() {
    const Entry* e = MakeRoll(eng::Rng::global().value());
    return e ? e->amount : 0;
}
