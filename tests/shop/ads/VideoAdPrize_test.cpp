/*
 * Covers the prizes paid for watching videos: the cycle that picks them, the rewards and texts
 * each kind gives, and the weighted coin roll. The cycle pays a key prize for the day's first
 * video, then walks five prizes by an index that both kinds of button share. Setup chooses and
 * shows the prize, OnClick plays the video, and the reward arrives some frames later. The cycle
 * tests therefore depend on the order of their calls, while the tables and the roll are checked
 * without buttons.
 */
#include "shop/ads/VideoAdPrize.h"

#include <map>

#include "engine/math/Rng.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "shop/ads/AdsFixture.h"
#include "shop/ads/VideoButtons.h"
#include "testkit/LogCapture.h"

namespace {
using UI::VideoAdPrizes::VideoAdPrize;
using UI::VideoAdPrizes::VideoAdPrizeType;
using UI::VideoAdPrizes::VideoPrizeCycle;
using PT = VideoAdPrizeType;
}  // namespace

TEST_F(AdsTest, TheCyclePaysTheDailyKeysFirstThenEachPrizeInTurnOnOneSharedIndex) {
    tutorialDone();
    phone({Corvala::videoAd_01});
    PrizeCycleVideoButton shop(PrizeCycleVideoButton::Kind::ShopItem);
    PrizeCycleVideoButton quick(PrizeCycleVideoButton::Kind::QuickButton);
    // The prize is taken from Setup before the click, because a finished video can move the shared
    // index. The difference of one shows that each video pays exactly once.
    const auto watch = [&](PrizeCycleVideoButton& b) {
        const VideoAdPrize shown = b.Setup();
        const int before = waitingRewards();
        b.OnClick();
        frames();
        EXPECT_EQ(waitingRewards(), before + 1) << shown.AsString();
        return shown;
    };
    // The first video of the day: 2 keys, the index stays at 0.
    EXPECT_EQ(watch(quick), VideoPrizeCycle::dailyKeyPrize());
    EXPECT_EQ(lastReward().rewardType, CelebrationRewardType::keys);
    EXPECT_EQ(lastReward().amount, 2);
    EXPECT_EQ(VideoPrizeCycle::currentVideoPrizeIndex(), 0);
    // Then the five prizes, alternating buttons: each video moves the other button's prize on too.
    const PT order[] = {PT::Coins, PT::SuperMysteryBox, PT::MiniMysteryBox, PT::MysteryBox, PT::Keys};
    // Even steps use the shop button and odd ones the quick button. At i = 1 the quick button
    // shows the second prize, although it has not paid a cycle prize itself.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(watch(i % 2 ? quick : shop).prizeType, order[i]) << i;
    EXPECT_EQ(lastReward().rewardType, CelebrationRewardType::keys);
    EXPECT_EQ(lastReward().amount, 1);
    // After the fifth prize the index stays at 5, one past the last. The next Setup brings it back
    // to 0 and shows the coins, before any video is played.
    EXPECT_EQ(VideoPrizeCycle::currentVideoPrizeIndex(), 5);
    EXPECT_EQ(shop.Setup(), (VideoAdPrize{PT::Coins, 1000}));
    EXPECT_EQ(VideoPrizeCycle::currentVideoPrizeIndex(), 0);
    // A new day starts with the keys again.
    SetNow(2024, 5, 6);
    // The daily keys come before the index is considered, so they return on a new day wherever the
    // cycle stands.
    EXPECT_EQ(quick.Setup(), VideoPrizeCycle::dailyKeyPrize());
}

TEST_F(AdsTest, AStoredIndexOutsideTheCycleStartsItAgain) {
    // Marks today's key video as seen; otherwise ChoosePrize would answer with the daily keys and
    // not look at the index.
    PlayerInfo::Instance().DailyRecords().lastTimeAVideoForKeysWasSeen(true);
    // 5 is the value a finished cycle leaves behind, while 7 and -3 lie further out. Each is
    // replaced by 0 in the store as well, not just for this choice.
    for (int stored : {5, 7, -3}) {
        VideoPrizeCycle::currentVideoPrizeIndex(stored);
        EXPECT_EQ(VideoPrizeCycle::ChoosePrize(), (VideoAdPrize{PT::Coins, 1000})) << stored;
        EXPECT_EQ(VideoPrizeCycle::currentVideoPrizeIndex(), 0) << stored;
    }
    // An index inside the range is used as it is, counted from zero: 3 is the fourth prize.
    VideoPrizeCycle::currentVideoPrizeIndex(3);
    EXPECT_EQ(VideoPrizeCycle::ChoosePrize().prizeType, PT::MysteryBox);
}

TEST(VideoAdPrize, NamesRewardsAndTexts) {
    struct Case {
        VideoAdPrize prize;
        const char* asString;
        CelebrationRewardType type;
        CelebrationRewardOrigin origin;
        const char* titleId;
    };
    using O = CelebrationRewardOrigin;
    using T = CelebrationRewardType;
    // The daily prize is named "Keys_2" after what it pays, not after its kind. In these rows an
    // amount of 2 or 1000 appears in the name and an amount of 1 does not.
    const Case cases[] = {
        {{PT::DailyVideoPrize, 2}, "Keys_2", T::keys, O::UnlockItem, "UPGRADES_KEY"},
        {{PT::Keys, 1}, "Keys", T::keys, O::UnlockItem, "UPGRADES_KEY"},
        {{PT::Coins, 1000}, "Coins_1000", T::coins, O::UnlockItem, "PRIZE_MB_POPUP_COINS"},
        {{PT::SuperMysteryBox, 1},
         "SuperMysteryBox",
         T::_notset,
         O::SuperMysteryBox,
         "UPGRADES_SUPER_MYSTERY_BOX"},
        {{PT::NotSet, 0}, "NotSet", T::_notset, O::Notset, "NULL"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.prize.AsString(), c.asString);
        EXPECT_EQ(UI::VideoAdPrizes::GetTitleStringIdForVideoAdPrize(c.prize.prizeType), c.titleId)
            << c.asString;
        // Rows with the type _notset are compared by name and title id only.
        if (c.type != T::_notset) {
            const CelebrationReward r = c.prize.CreateCelebrationReward();
            EXPECT_EQ(r.rewardType, c.type) << c.asString;
            EXPECT_EQ(r.amount, c.prize.amount) << c.asString;
            EXPECT_EQ(r.origin, c.origin) << c.asString;
        }
    }
    // An undefined kind pays nothing: an empty reward the keeper refuses; the log names the kind.
    testkit::LogCapture log;
    // 42 matches no defined kind, so the log shows the bare number, while NotSet is logged by its
    // name.
    const CelebrationReward none = VideoAdPrize{static_cast<PT>(42), 1}.CreateCelebrationReward();
    EXPECT_EQ(none.origin, O::Notset);
    EXPECT_EQ(none.rewardType, T::_notset);
    VideoAdPrize{PT::NotSet, 0}.CreateCelebrationReward();
    EXPECT_TRUE(log.has(eng::LogLevel::Error, "The prize type NotSet was out of range, of the defined prizes"));
    EXPECT_TRUE(log.has(eng::LogLevel::Error, "The prize type 42 was out of range, of the defined prizes"));
    // A kind without an icon gives an empty optional, so callers must test it before reading the
    // name.
    EXPECT_FALSE(UI::VideoAdPrizes::PrizeIconName(PT::NotSet));
    EXPECT_EQ(*UI::VideoAdPrizes::PrizeIconName(PT::DailyVideoPrize), "icon_key_cloud");
    EXPECT_TRUE(UI::VideoAdPrizes::GetDescriptionForVideoAdPrize(PT::NotSet).empty());
}

TEST(CoinsForVideoManager, RollsFollowTheWeights) {
    CoinsForVideoManager& m = CoinsForVideoManager::instance();
    // Both ends of the range must land on an entry. The first share includes 0.35 and ends before
    // 0.36, where the next amount begins.
    EXPECT_EQ(m.MakeRoll(0.0f)->amount, 500);
    EXPECT_EQ(m.MakeRoll(1.0f)->amount, 10000);
    EXPECT_EQ(m.MakeRoll(0.35f)->amount, 500);
    EXPECT_EQ(m.MakeRoll(0.36f)->amount, 600);
    float sum = 0;
    for (const auto& e : m.lootTable()) {
        sum += e.weight;
        EXPECT_EQ(e.itemType, CelebrationRewardType::coins);
        EXPECT_EQ(e.upgradeType, PowerupType::_notset);
    }
    // The weights are percentages, and the division by 100 below relies on this sum.
    EXPECT_NEAR(sum, 100.0f, 1e-3f);
    // Seeded, so the counts are the same on every run; the bounds are about five standard deviations.
    eng::Rng::global().seed(127);
    constexpr int kRolls = 200000;
    // Counted by amount, so the comparison below needs each amount to appear only once in the
    // table.
    std::map<int32_t, int> counts;
    for (int i = 0; i < kRolls; ++i) ++counts[m.GetRewardAmount()];
    for (const auto& e : m.lootTable()) {
        const double p = e.weight / 100.0;
        // Expected count and spread of a binomial draw. A weight of 35 would give 70,000 expected
        // and a deviation of about 213, so a bound near 1,068.
        const double expected = p * kRolls, spread = 5 * std::sqrt(kRolls * p * (1 - p)) + 1;
        // An amount that was never rolled reads as 0 here and is still compared with its expected
        // count.
        EXPECT_NEAR(counts[e.amount], expected, spread) << e.amount;
    }
}
