/*
 * Checks the text and fields of a route log record, and that the logging switches are off by
 * default.
 */
#include "run/routes/log/RoutesLogData.h"

#include "framework/EngineFixture.h"

using NORVAK::Velmor::Routes::Log::RoutesLogData;

class RoutesLogDataTest : public EngineFixture {};

// The record carries its type's name and its time stamp, seconds since the scene was loaded.
TEST_F(RoutesLogDataTest, MessageNamesTheTypeAndTheTimeStamp) {
    // 90 frames of 1/60 second bring the scene clock to 1.5, the value expected in the message.
    // The record's arguments are kept but do not appear in that text.
    frames(90, 1.0 / 60.0);
    RoutesLogData d(RoutesLogType::SECTION_ADDED, {"Route", "Section_Start", "540"});
    EXPECT_FLOAT_EQ(d.TimeStamp(), eng::Time::timeSinceSceneLoad());
    EXPECT_EQ(d.Message(), "[RoutesLogData (RoutesLogType=SECTION_ADDED,TimeStamp=1.5)]");
    EXPECT_EQ(d.ToString(), d.Message());
    EXPECT_EQ(d.RoutesLogType(), RoutesLogType::SECTION_ADDED);
    EXPECT_EQ(d.Args().size(), 3u);
}

TEST(RoutesLogManagerBridge, SwitchesStartOff) {
    EXPECT_FALSE(RoutesLogManagerBridge::IsLogging());
    EXPECT_EQ(RoutesLogManagerBridge::ForcedZBuildValue(), 0);
}
