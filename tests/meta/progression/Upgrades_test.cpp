/*
 * Pins the powerup upgrade table and the rules that read it: row values, tier and mission-skip
 * prices, and the offer to raise a low tier by watching a video. The first two tests read the
 * static table alone and need no setup. The video test runs on a fixture that resets the profile,
 * the preferences and the settings, because the offer depends on the stored tiers, a setting, an
 * available video and a finished tutorial.
 */
#include "meta/progression/Upgrades.h"

#include <gtest/gtest.h>

#include "data/settings/OnlineSettings.h"
#include "engine/platform/Prefs.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "meta/profile/ProfileFixture.h"
#include "shop/ads/VelmorAdManager.h"
#include "testkit/VideoAds.h"

TEST(Upgrades, TheTableHoldsItsRows) {
    const auto& t = Upgrades::upgrades;
    EXPECT_EQ(t.size(), 31u);
    using P = PowerupType;
    // A Row lists its values in the order the checks below read them, so a new field has to be
    // added at the same position in each row of the list.
    struct Row {
        PowerupType type;
        int tiers;
        std::vector<float> durations;
        float speed, landSpeed;
        int spawn, meters, range;
        std::vector<int32_t> prices;
        int step, weight, currency;
    };
    const std::vector<int32_t> tierPrices{0, 500, 1500, 3000, 10000, 30000, 60000};
    const std::vector<float> tiered{10, 11.5f, 13.4f, 15.8f, 19, 24, 30};
    for (const Row& r : {
             Row{P::hoverboard, 0, {30}, 0, 0, 0, 0, 0, {300}, 0, 0, 0},
             Row{P::headstart500, 0, {250}, 0, 0, 0, 0, 0, {2000000000}, 0, 0, 0},
             Row{P::supermysterybox, 0, {}, 0, 0, 0, 0, 0, {2}, 0, 0, 1},
             Row{P::mysterybox, 0, {}, 0, 0, 12, 99999, 0, {500}, 0, 0, 0},
             Row{P::jetpack, 7, {8, 9, 10.5f, 12.5f, 15, 19, 25}, 0, 0, 14, 1000, 0, tierPrices, 0, 0, 0},
             Row{P::coinmagnet, 7, tiered, 0, 0, 29, 0, 2, tierPrices, 0, 0, 0},
             Row{P::saveMeToken, 0, {}, 0, 0, 2, 1000, 0, {1500000000}, 0, 0, 0},
             Row{P::skipmission2, 0, {}, 0, 0, 0, 0, 0, {1500}, 100, 0, 0},
             Row{P::letters, 0, {}, 0, 0, 1500000000, 0, 0, {}, 0, 0, 0},
             Row{P::headstart, 0, {6}, 400, 0.01f, 0, 0, 0, {2000}, 0, 0, 0},
             Row{P::mysteryPowerup, 7, tiered, 0, 0, 23, 0, 0, tierPrices, 0, 0, 0},
             Row{P::doubleCoinsMysteryPowerup, 0, {15}, 0, 0, 0, 0, 0, {0}, 0, 16, 0},
             Row{P::unmatchedex, 0, {20}, 0, 0, 0, 0, 0, {0}, 0, 0, 0},
         }) {
        SCOPED_TRACE(std::string(NameOf(r.type)));
        const Upgrade& u = t.at(r.type);
        EXPECT_EQ(u.numberOfTiers, r.tiers);
        EXPECT_EQ(u.durations, r.durations);
        EXPECT_EQ(u.speed, r.speed);
        EXPECT_EQ(u.landSpeed, r.landSpeed);
        EXPECT_EQ(u.spawnProbability, r.spawn);
        EXPECT_EQ(u.minimumMeters, r.meters);
        EXPECT_EQ(u.coinmagnetRange, r.range);
        EXPECT_EQ(u.pricesRaw, r.prices);
        EXPECT_EQ(u.levelPriceMultiplyer, r.step);
        EXPECT_EQ(u.weight, r.weight);
        EXPECT_EQ(u.currencyType, r.currency);
        // The icon name is derived from the currency instead of being listed: currency 1 goes with
        // the key icon, and a row with currency 0 must leave the name empty.
        EXPECT_EQ(u.currencyIconName, r.currency == 1 ? "icon_key" : "");
    }
    EXPECT_EQ(t.at(P::headstart2000).nameTwoLines, "UPGRADES_MEGAHEADSTART_TWO_LINES");
    EXPECT_EQ(t.at(P::scorebooster).iconName, "icon_upgrades_scorebooster");
    for (auto missing : {P::_notset, P::pogostick, P::shield}) EXPECT_FALSE(t.contains(missing));
}

TEST(Upgrades, SkipPricesRiseWithTheMissionSetUpToTheStoryline) {
    // The price is the base plus 100 for each mission set, with the set held between 0 and 29. Set
    // 3 gives 1500 + 300 = 1800, set -1 counts as 0 and gives 1500, and set 60 counts as 29 and
    // gives 4400.
    const Upgrade& skip = Upgrades::upgrades.at(PowerupType::skipmission1);
    EXPECT_EQ(skip.getPrice(0, 3), 1800);
    EXPECT_EQ(skip.getPrice(0, -1), 1500);
    EXPECT_EQ(skip.getPrice(0, 60), 1500 + 100 * 29);
    const Upgrade& jetpack = Upgrades::upgrades.at(PowerupType::jetpack);
    EXPECT_EQ(jetpack.getPrice(6, 40), 60000) << "no step on tiered prices";
    // Seven tier prices have indexes 0 to 6, so tier 7 has no entry and yields -1. Callers must
    // treat -1 as no price, not as an amount.
    EXPECT_EQ(jetpack.getPrice(7, 0), -1) << "past the top tier";
    EXPECT_EQ(Upgrades::upgrades.at(PowerupType::letters).getPrice(0, 0), -1) << "no prices";
}

class VideoUpgradeTest : public ProfileTest {
  protected:
    // The tutorial flag is set last because PlayerInfo::Reset would otherwise come after it and
    // take the profile it was written to.
    void SetUp() override {
        ProfileTest::SetUp();
        PlayerInfo::Reset();
        eng::Prefs::deleteAll();
        OnlineSettings::SetForTests({{"VideoUpgradePowerup", "true"}});
        testkit::OfferVideos({Upgrades::kVideoUpgradePlacement});
        PlayerInfo::Instance().Prompts().IsTutorialCompleted(true);
    }
    void TearDown() override {
        testkit::NoVideos();
        OnlineSettings::SetForTests({});
        PlayerInfo::Reset();
    }
};

TEST_F(VideoUpgradeTest, OneLowTierPowerupOffersTheVideoUntilItPassesTierOne) {
    auto& p = PlayerInfo::Instance();
    // These three are moved to tier 2 so that coinmagnet, put at tier 1, becomes the choice. Tier
    // 2 is already too high for the offer, as the jetpack check shows.
    for (auto t : {PowerupType::jetpack, PowerupType::supersneakers, PowerupType::doubleMultiplier})
        p._upgradeTiers[t] = 2;
    p._upgradeTiers[PowerupType::coinmagnet] = 1;
    EXPECT_FALSE(Upgrades::CanThisPowerupSkipWithVideo(PowerupType::jetpack));
    EXPECT_TRUE(Upgrades::CanThisPowerupSkipWithVideo(PowerupType::coinmagnet));
    EXPECT_EQ(Upgrades::currentSkipForVideoPowerupType(), PowerupType::coinmagnet);
    Upgrades::VideoIncreasePowerupTier(PowerupType::coinmagnet);
    EXPECT_EQ(p.Powerups().GetCurrentTier(PowerupType::coinmagnet), 2);
    EXPECT_GT(Upgrades::lastSkipVideoPowerupTime(), 0);
    EXPECT_FALSE(Upgrades::CanThisPowerupSkipWithVideo(PowerupType::coinmagnet));
    // The current choice alone does not prove that an offer stands, so CanThisPowerupSkipWithVideo
    // has to be asked as well.
    EXPECT_EQ(Upgrades::currentSkipForVideoPowerupType(), PowerupType::coinmagnet)
        << "no candidate left: the stored choice stays";
}
