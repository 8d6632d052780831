/*
 * Checks that a capture takes over the log sink for its lifetime, matches level and text together,
 * and hands messages back afterwards.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include "testkit/LogCapture.h"

TEST(Log, CaptureSeesEveryChannelAndRestoresThePreviousSink) {
    int outer = 0;
    eng::LogSink before = eng::Log::setSink([&](eng::LogLevel, std::string_view) { ++outer; });
    {
        testkit::LogCapture capture;
        eng::Log::info("a");
        eng::Log::warning("b");
        eng::Log::error("c");
        eng::Log::exception("d");
        EXPECT_TRUE(capture.has(eng::LogLevel::Error, "c"));
        EXPECT_FALSE(capture.has(eng::LogLevel::Info, "c"));
        EXPECT_EQ(capture.count(eng::LogLevel::Exception), 1);
        EXPECT_EQ(outer, 0);
    }
    eng::Log::info("after");
    EXPECT_EQ(outer, 1);
    // The sink set above refers to a local, so it must not stay installed after the return.
    eng::Log::setSink(std::move(before));
}
