/*
 * Captures log output to check when the debug logger writes and how its text comes out. The
 * switches are static and outlive a test, so the tests that set one put it back to nullptr; the
 * first check for an empty log relies on that.
 */
#include "framework/analytics/CDebugLog.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/analytics/SDebug.h"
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

TEST(CDebugLog, ReadsTheSettingsSwitchOnEveryCallUnlessOneIsSetBeforeIt) {
    testkit::LogCapture logs;
    bool setting = true;
    CDebugLog::SetSettingsSwitch([&] { return setting; });
    CDebugLog::instance().CDLog("on");
    // The switch holds a reference to setting, so the change counts from the next call.
    setting = false;
    CDebugLog::instance().CDLog("off");
    CDebugLog::SetSwitch([] { return true; });
    CDebugLog::instance().CDLog("forced");
    CDebugLog::SetSwitch(nullptr);
    CDebugLog::SetSettingsSwitch(nullptr);
    EXPECT_TRUE(logs.has(eng::LogLevel::Info, "see log --- on"));
    EXPECT_FALSE(logs.has(eng::LogLevel::Info, "see log --- off"));
    EXPECT_TRUE(logs.has(eng::LogLevel::Info, "see log --- forced"));
}

TEST(SDebug, FormatsAndDropsAssertions) {
    testkit::LogCapture logs;
    SDebug::LogAssertion("never");
    EXPECT_TRUE(logs.lines().empty());
    // Placeholders go by index, so {1} gives b; {2} has no argument and stays as text.
    SDebug::LogErrorFormat("{1}-{0}-{2}", {"a", "b"});
    EXPECT_TRUE(logs.has(eng::LogLevel::Error, "b-a-{2}"));
}
