#include "ui/framework/Strings.h"

#include <gtest/gtest.h>

#include "testkit/LogCapture.h"

TEST(Strings, LoadsEnglishOnFirstUseAndBracketsMissingIds) {
    Strings::Unload();
    std::vector<std::string> loaded;
    Strings::SetLoader([&](const std::string& language) {
        loaded.push_back(language);
        return Strings::Table{{"LOCAL_NOTIFICATION_MESSAGE_COINS", "You have {0} coins"}};
    });
    testkit::LogCapture log;
    EXPECT_EQ(Strings::Get(StringID::TIME_SHORTFORM_DAY), "[TIME_SHORTFORM_DAY]");
    EXPECT_TRUE(
        log.has(eng::LogLevel::Warning,
                "Strings not loaded. Loading default language. Tried to get string: TIME_SHORTFORM_DAY"));
    EXPECT_EQ(loaded, std::vector<std::string>{"english"});
    EXPECT_EQ(Strings::Get(StringID::LOCAL_NOTIFICATION_MESSAGE_COINS, {"50"}), "You have 50 coins");
    EXPECT_EQ(Strings::Get("LOCAL_NOTIFICATION_MESSAGE_COINS"), "You have {0} coins");
    EXPECT_EQ(log.count(eng::LogLevel::Warning), 1);
    Strings::SetLoader({});
    Strings::Unload();
}
