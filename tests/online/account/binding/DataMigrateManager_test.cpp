#include "online/account/binding/DataMigrateManager.h"

#include <gtest/gtest.h>

#include "engine/platform/Prefs.h"
#include "online/platform/Corvala.h"
#include "testkit/TempDir.h"

namespace {

TEST(DataMigrateManager, BindingStateComesFromThePreferencesOnEveryRead) {
    testkit::ScopedDataPath data;
    DataMigrateManager& m = DataMigrateManager::Instance();
    EXPECT_FALSE(m.HasBoundPhoneNumber());
    // Written behind the manager's back, as another flow would: seen at the next read.
    eng::Prefs::setString(DataMigrateManager::PREFS_BINDING_PHONE_NUMBER, " ");
    EXPECT_TRUE(m.HasBoundPhoneNumber());  // one blank character counts as bound
    m.BindPhoneNumberUnify("13800000000");
    EXPECT_TRUE(m.HasBindPhoneUnify());
    m.HasShowAlertBindPhoneAfterDailyChallenge(true);
    m.NeedToNotifyClearData(true);
    EXPECT_TRUE(m.NeedToNotifyClearData());

    // The WeChat channel never counts as bound.
    Corvala::SetChannelForTests(Corvala::Channel::CHANNEL_WECHAT);
    EXPECT_FALSE(m.HasBoundPhoneNumber());
    EXPECT_FALSE(m.HasBindPhoneUnify());
    Corvala::SetChannelForTests(Corvala::Channel::CHANNEL_CM);

    // The setters saved the store, except the clear-data flag's.
    eng::Prefs::reload();
    EXPECT_EQ(m.BindPhoneNumberUnify(), "13800000000");
    EXPECT_TRUE(m.HasShowAlertBindPhoneAfterDailyChallenge());
    EXPECT_FALSE(m.NeedToNotifyClearData());
    m.BindingPhoneNumber("");
    EXPECT_FALSE(m.HasBoundPhoneNumber());
}

}  // namespace
