/*
 * Loads the keys inside a log capture, checks the length of each value, then searches the captured
 * lines for the values.
 */
#include "data/store/BuildKeys.h"

#include <gtest/gtest.h>

#include "data/store/Globals.h"
#include "testkit/LogCapture.h"

namespace {

TEST(BuildKeys, SecretsComeFromTheKeysFileAndAreNeverLogged) {
    testkit::LogCapture log;
    BuildKeys::Reload();
    const std::pair<std::string_view, size_t> lengths[] = {{BuildKeys::kPlayerData, 51},
                                                           {BuildKeys::kOnlineSettings, 29},
                                                           {BuildKeys::kDailyQuest, 42},
                                                           {BuildKeys::kRequestSalt, 48}};
    // Comparing sizes alone keeps the secrets out of the test source.
    for (auto [name, length] : lengths) EXPECT_EQ(BuildKeys::Get(name).size(), length) << name;
    EXPECT_EQ(Globals::DAILY_QUEST_SECRET(), BuildKeys::Get(BuildKeys::kDailyQuest));
    EXPECT_EQ(BuildKeys::Get("nope"), "");
    // An empty value would be found at position 0 of every line, so a key that failed to load
    // fails here too.
    for (const auto& line : log.lines())
        for (auto [name, length] : lengths)
            EXPECT_EQ(line.text.find(BuildKeys::Get(name)), std::string::npos);
}

}  // namespace
