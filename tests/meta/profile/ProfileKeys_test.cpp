/*
 * Walks the key enum by number and checks that each value has a unique name that parses back to
 * it, and that lookups by name are exact.
 */
#include "meta/profile/ProfileKeys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(ProfileKeys, TableHoldsEveryKeyOnceWithItsName) {
    EXPECT_EQ(kProfileKeyCount, 440u);
    std::set<std::string> names;
    int neverWritten = 0;
    for (std::size_t i = 0; i < kProfileKeyCount; ++i) {
        const auto key = static_cast<ProfileKey>(i);
        const char* name = ToString(key);
        // Stops the test on a null name, because building a std::string from it below would be
        // undefined.
        ASSERT_NE(name, nullptr);
        EXPECT_TRUE(names.insert(name).second) << name;
        EXPECT_EQ(ParseProfileKey(name), key) << name;
        if (CodeOf(key) == ProfileValueCode::none) ++neverWritten;
    }
    // 429 written keys: the file's key table holds at most that many entries
    EXPECT_EQ(neverWritten, 11);
}

TEST(ProfileKeys, NamesMatchExactlyIncludingCase) {
    EXPECT_EQ(ParseProfileKey("AmountOfCoins"), ProfileKey::AmountOfCoins);
    EXPECT_EQ(ParseProfileKey("amountofcoins"), std::nullopt);
    EXPECT_EQ(ParseProfileKey("AmountOfCoins "), std::nullopt);
    EXPECT_EQ(ParseProfileKey(""), std::nullopt);
    EXPECT_EQ(ParseProfileKey("LuckyHOliday_ReceiveAwardIndexSet"),
              ProfileKey::LuckyHOliday_ReceiveAwardIndexSet);
    // Keys run from 0 to 439, so 440 is the first value past the end.
    EXPECT_EQ(ToString(static_cast<ProfileKey>(440)), nullptr);
}
