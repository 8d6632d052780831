/*
 * Checks which daily-task rows reach the dictionary for each channel, that a row of an unsupported
 * kind is dropped with one logged error, and that the committed tables match their generator. The
 * loading tests share the one ConfigData instance, whose Init reads the table again on each call,
 * so a replaced channel or text loader has to be put back.
 */
#include "events/holiday/ConfigData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "data/store/DataConfigReader.h"
#include "engine/core/Log.h"
#include "online/platform/Corvala.h"
#include "testkit/LogCapture.h"
#include "velmor_source_dir.h"

namespace {

TEST(ConfigData, ReadsTheDailyTaskTableOfTheEdition) {
    ASSERT_TRUE(ConfigData::Instance().Init());
    EXPECT_EQ(ConfigData::Instance().DailyTaskConfigDic.count("d101"), 1u);
    // The channel counts when Init runs, hence the second Init.
    Corvala::SetChannelForTests(Corvala::Channel::CHANNEL_JL);
    ASSERT_TRUE(ConfigData::Instance().Init());
    EXPECT_EQ(ConfigData::Instance().DailyTaskConfigDic.size(), 8u);
    EXPECT_EQ(ConfigData::Instance().DailyTaskConfigDic.count("m101"), 1u);
    Corvala::ResetForTests();
}

TEST(ConfigData, LeavesOutATaskOfAKindWithoutMissionRules) {
    const auto previous =
        DataConfigReader::SetTextLoader([](const std::string&) -> std::optional<std::string> {
            // A caption line and the column names come before the rows.
            return "Daily tasks\nTaskID,TaskType,BigType,SubType,Condition,AwardType,AwardNum,TaskDesc\n"
                   "d1,EarnCoin,1,1,500,Key,1,coins\nd2,RealPvp,1,2,3,Key,1,races\n";
        });
    testkit::LogCapture log;
    EXPECT_TRUE(ConfigData::Instance().Init());
    DataConfigReader::SetTextLoader(previous);
    EXPECT_EQ(ConfigData::Instance().DailyTaskConfigDic.count("d1"), 1u);
    EXPECT_EQ(ConfigData::Instance().DailyTaskConfigDic.count("d2"), 0u) << "RealPvp has no mission rules";
    EXPECT_EQ(log.count(eng::LogLevel::Error), 1);
    // Loads the real table again, so the made-up rows do not stay in the shared instance.
    ConfigData::Instance().Init();
}

}  // namespace

// The daily-task and holiday tables are the table tool's output, committed.
TEST(ConfigData, CommittedTablesMatchTheirTool) {
    const std::string cmd =
        "python3 \"" + std::string(VELMOR_SOURCE_DIR) + "/tools/gen_daily_tables.py\" --check";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "run tools/gen_daily_tables.py and commit its output";
}
