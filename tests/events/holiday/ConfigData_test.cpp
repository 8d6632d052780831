#include "events/holiday/ConfigData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "online/platform/Corvala.h"
#include "velmor_source_dir.h"

namespace {

TEST(ConfigData, ReadsTheDailyTaskTableOfTheEdition) {
    ASSERT_TRUE(ConfigData::Instance().Init());
    EXPECT_EQ(ConfigData::Instance().DailyTaskConfigDic.count("d101"), 1u);
    Corvala::SetChannelForTests(Corvala::Channel::CHANNEL_JL);
    ASSERT_TRUE(ConfigData::Instance().Init());
    EXPECT_EQ(ConfigData::Instance().DailyTaskConfigDic.size(), 8u);
    EXPECT_EQ(ConfigData::Instance().DailyTaskConfigDic.count("m101"), 1u);
    Corvala::ResetForTests();
}

}  // namespace

// The daily-task and holiday tables are the table tool's output, committed.
TEST(ConfigData, CommittedTablesMatchTheirTool) {
    const std::string cmd =
        "python3 \"" + std::string(VELMOR_SOURCE_DIR) + "/tools/gen_daily_tables.py\" --check";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "run tools/gen_daily_tables.py and commit its output";
}
