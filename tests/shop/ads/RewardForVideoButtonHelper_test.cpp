/*
 * Covers the shop menu's video tag and the free stuff buttons. The tag depends on a ready video
 * and on the stored time of the last click, compared by UTC day. A button takes an offer in Init,
 * shows its amount, and on OnClick plays a video whose finish, a few frames later, puts a reward
 * in RewardManager. Both tests mark the tutorial as completed first and run on the simulated
 * phone.
 */
#include "shop/ads/RewardForVideoButtonHelper.h"

#include "framework/analytics/EventLog.h"
#include "shop/ads/AdsFixture.h"

namespace {
using UI::FreeStuff::RewardForVideoButton;
using UI::FreeStuff::VideoButtonPayload;
// 2024-05-05 23:59:00 UTC and the next midnight.
constexpr int64_t kLateEvening = 1'714'953'540;
// Exactly 19,849 days of 86,400 seconds after the epoch, so the 60 seconds between the two
// constants cross into a new UTC day.
constexpr int64_t kMidnight = 1'714'953'600;
}  // namespace

TEST_F(AdsTest, TheShopTagHidesUntilTheNextUtcDayAndNeedsAVideo) {
    tutorialDone();
    struct Case {
        const char* name;
        std::set<std::string> ready;
        int64_t clickedAt;  // 0: never
        int64_t now;
        bool shown;
    };
    // A click hides the tag for the rest of its calendar day, not for 24 hours: one made at 23:59
    // no longer counts a minute later. A new day alone is not enough, as the last row has no video
    // ready.
    const Case cases[] = {
        {"never clicked, shop video ready", {Corvala::videoAd_01}, 0, kLateEvening, true},
        {"an offer's video ready", {Corvala::videoAd_15}, 0, kLateEvening, true},
        {"no video anywhere", {}, 0, kLateEvening, false},
        {"clicked the same day", {Corvala::videoAd_01}, kLateEvening - 3600, kLateEvening, false},
        {"back at midnight", {Corvala::videoAd_01}, kLateEvening, kMidnight, true},
        {"back at midnight without videos", {}, kLateEvening, kMidnight, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The click time lives in the preferences, so without this a click from one case would
        // hide the tag in the next.
        eng::Prefs::deleteAll();
        phone(c.ready);
        if (c.clickedAt) RewardForVideoButtonHelper::OnClickShopMenu(c.clickedAt);
        EXPECT_EQ(RewardForVideoButtonHelper::ShouldShowShopVideoTag(c.now), c.shown);
    }
    // The click is kept across a restart of the preference store.
    RewardForVideoButtonHelper::OnClickShopMenu(kLateEvening);
    eng::Prefs::reload();
    // The time is stored as an int; 1,714,953,540 still fits in 32 signed bits.
    EXPECT_EQ(eng::Prefs::getInt(RewardForVideoButtonHelper::SHOW_SHOP_VIDEO_TAG_TIME_KEY), kLateEvening);
}

TEST_F(AdsTest, AFreeStuffButtonShowsAndPaysTheAmountOfItsSetUp) {
    tutorialDone();
    const auto& offers = RewardForVideoButtonHelper::rewards();
    ASSERT_EQ(offers.size(), 4u);
    phone({Corvala::videoAd_16, Corvala::videoAd_14});
    struct Case {
        std::size_t offer;
        CelebrationRewardType type;
        PowerupType upgrade;
    };
    for (const Case& c : {Case{0, CelebrationRewardType::coins, PowerupType::_notset},
                          Case{2, CelebrationRewardType::powerup, PowerupType::scorebooster}}) {
        SCOPED_TRACE(c.offer);
        // Empties the waiting list, so that the count of exactly 1 below holds for the second
        // offer too.
        RewardManager::ResetForTests();
        RewardForVideoButton button;
        button.Init(offers[c.offer]);
        EXPECT_EQ(button.backgroundSprite, "icon_background_normal");
        // The amount in the text, the cached one and the one paid must agree, so the player gets
        // what the button promised.
        EXPECT_NE(button.descriptionText.find(std::to_string(button.cachedRewardAmount())),
                  std::string::npos);
        button.OnClick();
        frames();
        // Stops the test if nothing was paid, because lastReward() reads the back of the list,
        // which must not be empty.
        ASSERT_EQ(waitingRewards(), 1);
        EXPECT_EQ(lastReward().rewardType, c.type);
        EXPECT_EQ(lastReward().powerupType, c.upgrade);
        EXPECT_EQ(lastReward().amount, button.cachedRewardAmount());
        EXPECT_EQ(lastReward().origin, CelebrationRewardOrigin::UnlockItem);
    }
    // A payload's own background wins over the default.
    VideoButtonPayload own = offers[1];
    // This changes a copy; the shared offer table keeps its own background.
    own.iconBackgroundName = "icon_background_gold";
    RewardForVideoButton button;
    button.Init(own);
    EXPECT_EQ(button.backgroundSprite, "icon_background_gold");
    EXPECT_EQ(button.cachedRewardAmount(), 3);
}
