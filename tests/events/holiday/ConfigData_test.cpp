#include "events/holiday/ConfigData.h"

#include <gtest/gtest.h>

#include "online/platform/Corvala.h"

namespace {

TEST(ConfigData, ReadsTheDailyTaskTableOfTheEdition) {
    ASSERT_TRUE(ConfigData::Instance().Init());
    EXPECT_EQ(ConfigData::Instance().DailyTaskConfigDic.count("watch1"), 1u);
    Corvala::SetChannelForTests(Corvala::Channel::CHANNEL_JL);
    ASSERT_TRUE(ConfigData::Instance().Init());
    EXPECT_EQ(ConfigData::Instance().DailyTaskConfigDic.size(), 1u);
    EXPECT_EQ(ConfigData::Instance().DailyTaskConfigDic.count("mno1"), 1u);
    Corvala::ResetForTests();
}

}  // namespace
