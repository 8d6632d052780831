#include "framework/analytics/CDebugLog.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/analytics/SDebug.h"
#include "framework/events/Layers.h"
#include "testkit/LogCapture.h"

TEST(CDebugLog, WritesOnlyWhileSwitchIsOn) {
    testkit::LogCapture logs;
    CDebugLog::instance().CDLogException(std::runtime_error("e"));
    EXPECT_TRUE(logs.lines().empty());
    CDebugLog::SetSwitch([] { return true; });
    CDebugLog::instance().CDWLog("x");
    CDebugLog::SetSwitch(nullptr);
    EXPECT_TRUE(logs.has(eng::LogLevel::Warning, "see log --- x"));
}

TEST(SDebug, FormatsAndDropsAssertions) {
    testkit::LogCapture logs;
    SDebug::LogAssertion("never");
    EXPECT_TRUE(logs.lines().empty());
    SDebug::LogErrorFormat("{1}-{0}-{2}", {"a", "b"});
    EXPECT_TRUE(logs.has(eng::LogLevel::Error, "b-a-{2}"));
}

TEST(Layers, UnknownLayerReadsMinusOneAndLogsOnce) {
    testkit::LogCapture logs;
    Layers::Init();
    EXPECT_EQ(Layers::Instance().Default, 0);
    EXPECT_EQ(Layers::Instance().Ramp, -1);
    int rampLines = 0;
    for (const auto& l : logs.lines()) rampLines += l.text == "Could not find layer 'Ramp'.";
    EXPECT_EQ(rampLines, 1);
}
