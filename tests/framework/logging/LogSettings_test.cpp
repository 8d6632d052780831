/*
 * Checks that a category's formatted log calls leave the log capture empty and that newly built
 * settings objects start with their expected defaults.
 */
#include "framework/logging/LogSettings.h"

#include <gtest/gtest.h>

#include "framework/logging/LogCategory.h"
#include "testkit/LogCapture.h"

using namespace NORVAK::Components::Logging;

namespace {
// Smallest concrete category: it hands 4 to the base constructor, which the first test reads back
// through CategoryId.
struct NetCategory : LogCategory {
    NetCategory() : LogCategory(4) {}
    std::vector<std::string> GetCallstackPrefixes() const override { return {"Net"}; }
};
}  // namespace

TEST(LogCategory, LogOperationsWriteNothing) {
    testkit::LogCapture logs;
    NetCategory category;
    category.LogFormat("{0}", {"a"});
    category.LogWarningFormat(nullptr, 2, "{0}", {"b"});
    category.LogErrorFormat(3, "{0}", {"c"});
    EXPECT_TRUE(logs.lines().empty());
    EXPECT_EQ(category.CategoryId, 4);
}

TEST(LogSettings, StartsWithItsDefaultsAndNoUploadSettings) {
    LogSettings settings;
    EXPECT_FLOAT_EQ(settings.MemoryBudget, 0.1f);
    EXPECT_TRUE(settings.Categories.empty());
    EXPECT_EQ(settings.Ftp, nullptr);
    // Only the placeholder is required here, so the rest of the path can change without failing
    // the test.
    EXPECT_NE(settings.LogsPathWin.find("{0}"), std::string::npos);
    LogFTPSettings ftp;
    EXPECT_TRUE(ftp.StoreLogsWithFtp);
    EXPECT_EQ(ftp.FtpBuffers, 3);
    EXPECT_NE(ftp.StoreLogsFtpUri.find("/Logs/Kestle/{0}/{1}"), std::string::npos);
}
