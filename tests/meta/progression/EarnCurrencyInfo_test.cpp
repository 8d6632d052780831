/*
 * Checks which coin earners are offered, what they pay and that a claim pays once. The claim tests
 * address earners by index through static EarnCurrencyInfo calls and read the outcome from the
 * PlayerInfo singleton, which keeps the claims as text beside the coins. Profile, earner data and
 * online settings are shared by the whole process, so the fixture clears them around the tests.
 */
#include "meta/progression/EarnCurrencyInfo.h"

#include <gtest/gtest.h>

#include "data/device/DeviceUtility.h"
#include "data/device/DeviceUtilityAndroid.h"
#include "data/settings/OnlineSettings.h"
#include "engine/native/Simulator.h"
#include "engine/platform/Application.h"
#include "meta/profile/ProfileFixture.h"
#include "testkit/ScopedAndroidPlatform.h"

namespace {
class EarnersTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        PlayerInfo::Reset();
        EarnCurrencyInfo::ResetProfileData();
    }
    void TearDown() override {
        // Drops a payout override left by a test, so that the next one sees the default reward.
        OnlineSettings::SetForTests({});
        EarnCurrencyInfo::ResetProfileData();
        PlayerInfo::Reset();
    }
};
}  // namespace

TEST_F(EarnersTest, ClaimRecordsHideClaimedEarnersAndTheVideoStays) {
    // The record is a run of name=value pairs, each closed by a semicolon. Earners 2 and 3 are
    // hidden by it, while 0 and 1 have no entry here and stay on offer.
    PlayerInfo::Instance().earnCurrenyData("FacebookNorvak=1.0;TwitterTovrik=1.0;Bogus=3;");
    EXPECT_FALSE(EarnCurrencyInfo::ShouldShowInGUI(2));
    EXPECT_FALSE(EarnCurrencyInfo::ShouldShowInGUI(3));
    EXPECT_TRUE(EarnCurrencyInfo::ShouldShowInGUI(1));
    EXPECT_TRUE(EarnCurrencyInfo::ShouldShowInGUI(0));
    EXPECT_EQ(EarnCurrencyInfo::GetNumberOfVisibleEarners(), 5);
    const int coins = PlayerInfo::Instance().amountOfCoins();
    EarnCurrencyInfo::Trigger(1);
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), coins + 300);
    EXPECT_FALSE(EarnCurrencyInfo::ShouldShowInGUI(1));
    // A second profile filled by Load sees what is in storage and nothing else, so this proves
    // that Trigger itself saved both the coins and the mark.
    PlayerInfo saved;
    saved.Load();
    EXPECT_EQ(saved.amountOfCoins(), coins + 300) << "the claim saves its coins";
    EXPECT_NE(saved.earnCurrenyData().find("FacebookTovrik="), std::string::npos) << "with its mark";
    EarnCurrencyInfo::Trigger(1);
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), coins + 300) << "claimed once";
    EXPECT_NE(PlayerInfo::Instance().earnCurrenyData().find("FacebookTovrik="), std::string::npos);
}

TEST_F(EarnersTest, TheVideoPayoutFollowsTheOnlineSetting) {
    const auto& video = EarnCurrencyInfo::profiles()[0];
    struct Case {
        const char* value;
        int coins;
    };
    // Spaces around the number and a plus sign are accepted. Text, zero and a negative number fall
    // back to the default of 100, so a bad setting can't make the video pay nothing or take coins.
    for (const auto& c : {Case{"250", 250}, Case{" 250 ", 250}, Case{"+250", 250}, Case{"lots", 100},
                          Case{"0", 100}, Case{"-5", 100}}) {
        OnlineSettings::SetForTests({{"videoads_defaultreward", c.value}});
        EXPECT_EQ(video.GetAmountOfCoins(), c.coins) << c.value;
    }
    OnlineSettings::SetForTests({});
    EXPECT_EQ(video.GetAmountOfCoins(), 100);
}

// The phone answers an empty bundle version: the claim is recorded all the same, so the earner pays once,
// also after a restart.
TEST_F(EarnersTest, AClaimMadeWithoutABundleVersionStaysClaimed) {
    using Tovrik::Plugins::DeviceUtility::DeviceUtility;
    using Tovrik::Plugins::DeviceUtility::Internal::DeviceUtilityAndroid;
    native::Simulator::resetAll();
    // Must be declared before the device guard below: locals are destroyed in reverse order, so
    // the guard's reset still runs on the Android platform.
    testkit::ScopedAndroidPlatform android;
    // Forgets the phone's answers before the platform leaves the phone.
    struct Device {
        ~Device() { DeviceUtility::ResetForTests(); }
    } device;
    native::Simulator::forClass(DeviceUtilityAndroid::BRIDGE_CLASS)
        .returns("getBundleVersion", std::string());
    // Reset and Init follow the scripted answer, so the version is asked for anew; the assertion
    // then confirms that it really is empty.
    DeviceUtility::ResetForTests();
    DeviceUtility::Init();
    ASSERT_EQ(DeviceUtility::GetBundleVersion(), "");
    PlayerInfo& p = PlayerInfo::Instance();
    const int coins = p.amountOfCoins();
    ASSERT_TRUE(EarnCurrencyInfo::ShouldShowInGUI(1));
    EarnCurrencyInfo::Trigger(1);
    EXPECT_EQ(p.amountOfCoins(), coins + 300);
    EXPECT_FALSE(EarnCurrencyInfo::ShouldShowInGUI(1));
    EarnCurrencyInfo::Trigger(1);
    EXPECT_EQ(p.amountOfCoins(), coins + 300) << "claimed once";

    // Plays a restart: the state in memory is dropped and Init brings the profile back, so the
    // coins and the claim can come from storage alone.
    PlayerInfo::Reset();
    EarnCurrencyInfo::ResetProfileData();
    PlayerInfo::Instance().Init();
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), coins + 300);
    EXPECT_FALSE(EarnCurrencyInfo::ShouldShowInGUI(1)) << "the claim outlives a restart";
    EarnCurrencyInfo::Trigger(1);
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), coins + 300);
}
