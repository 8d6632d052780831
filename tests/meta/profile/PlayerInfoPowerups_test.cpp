/*
 * The tests check powerup stocks, upgrade prices, powerup durations and the score multiplier as a
 * PlayerInfo computes them. Stocks and tiers live in the profile, but the results also draw on
 * shared state: the upgrade table, the plus-multiplier switch and the GameStats instance. A test
 * that changes any of these puts it back at its end, because the next test would otherwise
 * calculate with it.
 */
#include "meta/profile/PlayerInfoPowerups.h"

#include "PlayerInfoRecords_support.h"
#include "meta/progression/Upgrades.h"
#include "run/character/modifiers/PlusMultiplier.h"
#include "run/control/GameStats.h"

// A stock has no lower bound: taking one from an empty stock leaves it below 0 and is told as any
// other use; a type without a stock changes nothing.
TEST_F(ProfileTest, StocksHaveNoLowerBoundAndHeadstartsConvert) {
    PlayerInfo p;
    auto& u = p.Powerups();
    // Storing 0 gives the hoverboard a stock, though an empty one. The jetpack gets none, and that
    // difference decides whether UseUpgrade does anything below.
    p._upgradeAmounts[PowerupType::hoverboard] = 0;
    std::vector<std::pair<PowerupType, int>> events;
    u.onPowerupAmountChanged.subscribe([&](PowerupType t, int n) { events.emplace_back(t, n); });
    // Version and ride count are compared with their values before the calls, so the test does not
    // depend on where they start.
    const int version = p.Get<ProfileKey::DataVersionId>();
    const int rides = u.hoverboard_used_num;
    u.UseUpgrade(PowerupType::jetpack);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(p.dirty());
    // Going from 0 to -1 still has every effect of a normal use: one event with the new amount,
    // one version step, one more ride and a dirty profile.
    u.UseUpgrade(PowerupType::hoverboard);
    EXPECT_EQ(u.GetUpgradeAmount(PowerupType::hoverboard), -1);
    EXPECT_EQ(events, (std::vector<std::pair<PowerupType, int>>{{PowerupType::hoverboard, -1}}));
    EXPECT_EQ(p.Get<ProfileKey::DataVersionId>(), version + 1);
    EXPECT_EQ(u.hoverboard_used_num, rides + 1);
    EXPECT_TRUE(p.dirty());
    // A negative increase is taken as it is, so the amount ends at -4 and is not held at 0.
    u.IncreaseUpgradeAmount(PowerupType::scorebooster, -4);
    EXPECT_EQ(u.GetUpgradeAmount(PowerupType::scorebooster), -4);
    u.IncreaseUpgradeAmount(PowerupType::headstart500, 4);
    // The conversion is one for one, 4 small headstarts into 4 large ones, and it empties the
    // small stock so a second call would have nothing left to convert.
    u.ConvertHeadstartsToMegaHeadstarts();
    EXPECT_EQ(u.GetUpgradeAmount(PowerupType::headstart2000), 4);
    EXPECT_EQ(u.GetUpgradeAmount(PowerupType::headstart500), 0);
    auto back = SaveAndReload(p);
    EXPECT_EQ(back->Powerups().GetUpgradeAmount(PowerupType::headstart2000), 4);
}

// The shared table is replaced by three rows, so the count depends on nothing but the prices set
// here.
TEST_F(ProfileTest, AffordableUpgradesCompareEachPriceWithItsOwnCurrency) {
    auto& table = Upgrades::upgrades;
    table.clear();
    auto row = [](int tiers, std::vector<int32_t> prices, int32_t currency) {
        Upgrade u;
        u.numberOfTiers = tiers;
        u.pricesRaw = std::move(prices);
        u.currencyType = currency;
        return u;
    };
    table[PowerupType::jetpack] = row(3, {100, 200, 300}, Upgrade::kCoins);
    table[PowerupType::mysterybox] = row(0, {5}, Upgrade::kKeys);
    // Three tiers but only two prices: the price list sets the end. Tier 1 is the index of the
    // last price, so nothing is left to buy although 1000 coins would cover it.
    table[PowerupType::coinmagnet] = row(3, {100, 200}, Upgrade::kCoins);
    PlayerInfo p;
    p._upgradeTiers[PowerupType::coinmagnet] = 1;  // at its last price: fully upgraded
    p.amountOfCoins(1000);
    p.amountOfKeys(4);
    // Only the jetpack counts. Comparing the key price of 5 with the 1000 coins would make it 2,
    // which is the right answer only once there are 5 keys.
    EXPECT_EQ(p.Powerups().GetNumberOfAffordableUpgrades(), 1) << "4 keys do not buy a 5-key box";
    p.amountOfKeys(5);
    EXPECT_EQ(p.Powerups().GetNumberOfAffordableUpgrades(), 2);
    // The duration test reads the shipped values from this same table. EXPECT does not leave the
    // test on failure, so this line is reached even after a failed check; an ASSERT above it could
    // skip it.
    table = Upgrades::DefaultTable();
}

// Stored tiers outside the table are pulled to its ends: jetpack tier 9 gives the 25 seconds of
// tier 6, and coinmagnet tier -3 gives the first value. The hoverboard lasts 30 at either tier,
// and types without a duration give 0.
TEST_F(ProfileTest, PowerupDurationsFollowTheShippedTableAndClampTheTier) {
    struct Case {
        PowerupType type;
        int tier;  // -1: no stored tier
        float expected;
    };
    for (auto [type, tier, expected] :
         {Case{PowerupType::jetpack, -1, 8.0f}, Case{PowerupType::jetpack, 3, 12.5f},
          Case{PowerupType::jetpack, 6, 25.0f}, Case{PowerupType::jetpack, 9, 25.0f},
          Case{PowerupType::supersneakers, 2, 13.4f}, Case{PowerupType::coinmagnet, -3, 10.0f},
          Case{PowerupType::doubleMultiplier, 40, 30.0f}, Case{PowerupType::hoverboard, -1, 30.0f},
          Case{PowerupType::hoverboard, 4, 30.0f}, Case{PowerupType::headstart, -1, 6.0f},
          Case{PowerupType::doubleJump, -1, 15.0f}, Case{PowerupType::unmatchedex, -1, 20.0f},
          Case{PowerupType::pogostick, -1, 0.0f}, Case{PowerupType::shield, -1, 0.0f},
          Case{PowerupType::scorebooster, -1, 0.0f}}) {
        PlayerInfo p;
        // Because -1 stands for "nothing stored", the case below the range has to use another
        // negative number, -3.
        if (tier != -1) p._upgradeTiers[type] = tier;
        EXPECT_FLOAT_EQ(p.Powerups().GetPowerupDuration(type), expected)
            << NameOf(type) << " at tier " << tier;
    }
}

TEST_F(ProfileTest, ScoreMultiplierSumsItsSources) {
    PlayerInfo p;
    EXPECT_EQ(p.Powerups().rawMultiplier(), 0);
    EXPECT_EQ(p.Powerups().scoreMultiplier(), 1);
    PlusMultiplier::plusMultiplierEnabled = true;
    // The plus multiplier adds 10 to the base of 1. Doubling comes last, so the next step is 2 x
    // 11 = 22 and not 2 x 1 + 10 = 12.
    EXPECT_EQ(p.Powerups().scoreMultiplier(), 11);
    p.Powerups().doubleScore(true);
    EXPECT_EQ(p.Powerups().scoreMultiplier(), 22);
    PlusMultiplier::plusMultiplierEnabled = false;
    // The base grows with the mission set but stops at 30, so set 40 gives 30. Both other sources
    // are switched off first, or they would be part of the sum.
    p.Ref<ProfileKey::CurrentMissionSet>() = 40;
    p.Powerups().doubleScore(false);
    EXPECT_EQ(p.Powerups().scoreMultiplier(), 30);
    EXPECT_EQ(p.Powerups().rawMultiplier(), 30);
}

TEST_F(ProfileTest, ScoreBoosterTiersAndCharacterDayAddToTheBase) {
    auto& stats = *GameStats::Instance();
    struct Case {
        bool booster;
        int tier;
        bool characterDay;
        int expected;  // at mission set 2: base 3
    };
    // An active booster adds 5, except for 6 at tier 2 and 7 at tier 3; tier 4 falls back to 5.
    // Without the booster the tier is ignored. A character day adds another 5, so the last case is
    // 3 + 7 + 5 = 15.
    for (auto [booster, tier, characterDay, expected] :
         {Case{false, 3, false, 3}, Case{true, 0, false, 8}, Case{true, 1, false, 8}, Case{true, 2, false, 9},
          Case{true, 3, false, 10}, Case{true, 4, false, 8}, Case{false, 0, true, 8},
          Case{true, 3, true, 15}}) {
        // GameStats is shared by all cases, so each one sets all three values, including those
        // that are off.
        stats.set_scoreBoosterActivated(booster);
        stats.set_scoreBoosterTier(tier);
        stats.set_characterDayEventActivated(characterDay);
        PlayerInfo p;
        p.Ref<ProfileKey::CurrentMissionSet>() = 2;
        EXPECT_EQ(p.Powerups().scoreMultiplier(), expected)
            << "booster " << booster << " tier " << tier << " character day " << characterDay;
        p.Powerups().doubleScore(true);
        EXPECT_EQ(p.Powerups().scoreMultiplier(), 2 * expected) << "the whole sum is doubled";
    }
    // The last case leaves tier 3 and the character day switched on, and both would raise
    // multipliers in later tests.
    stats.Reset();
    stats.set_scoreBoosterTier(0);
    stats.set_characterDayEventActivated(false);
}
