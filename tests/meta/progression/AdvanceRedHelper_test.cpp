/*
 * Drives the red dot through one pinned server day: CheckRedSpot decides from the clock, the last
 * shown time kept in the profile and the coin balance. The fixture resets the shared PlayerInfo
 * and unpins the clock so that neither leaks into other tests.
 */
#include "meta/progression/AdvanceRedHelper.h"

#include <gtest/gtest.h>

#include "meta/profile/PlayerInfoEvents.h"
#include "meta/profile/ProfileFixture.h"
#include "online/account/clock/ServerTimeManager.h"

namespace {
class RedDotTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        PlayerInfo::Reset();
    }
    void TearDown() override {
        ServerTimeManager::pinnedForTests.reset();
        PlayerInfo::Reset();
    }
};
}  // namespace

TEST_F(RedDotTest, ShowsOnceADayAndOtherwiseWhenTheNextTierIsAffordable) {
    auto& p = PlayerInfo::Instance();
    AdvanceRedHelper dot;
    const long long day = 86400;
    ServerTimeManager::pinnedForTests = 20000 * day + 5;
    p.amountOfCoins(0);
    dot.CheckRedSpot();
    EXPECT_TRUE(dot.IsShown()) << "first check of the day, even with no coins";
    EXPECT_EQ(p.Events().ShowAdvanceRedTime(), static_cast<int>(20000 * day + 5));
    // 80000 is below 86400, so this is still day 20000 and the daily showing is used up.
    ServerTimeManager::pinnedForTests = 20000 * day + 80000;
    dot.CheckRedSpot();
    EXPECT_FALSE(dot.IsShown()) << "the same day needs coins";
    p.amountOfCoins(500);  // exactly the price of tier 1
    dot.CheckRedSpot();
    EXPECT_TRUE(dot.IsShown());
    dot.HideRedSpot();
    EXPECT_FALSE(dot.IsShown());
    // With a million coins, price cannot be the reason for the false below; the tiers are.
    for (auto t : AdvanceRedHelper::powerupPermanent) p._upgradeTiers[t] = 6;
    p.amountOfCoins(1000000);
    EXPECT_FALSE(AdvanceRedHelper::CoinEnoughToUpgrade()) << "all at their top tier";
}
