/*
 * Pins the text forms in which profile values are stored and read back. Lists and sets take one
 * value per line, tables a key line followed by a value line, and rewards are joined by
 * semicolons. Writers are held to an exact text, while readers pass over bad input, fall back to
 * the caller's default or return an empty optional.
 */
#include "meta/profile/ProfileCodecs.h"

#include <gtest/gtest.h>

TEST(ProfileCodecs, LineFormsReadWhatTheyWriteAndSkipOrDropBadLines) {
    EXPECT_EQ(ProfileCodecs::ListToString({3, 17}), "3\n17\n");
    // The blank line is skipped, the \r does not spoil 17, and x is dropped without losing the
    // values before it.
    EXPECT_EQ(ProfileCodecs::StringToList("3\n\n17\r\nx"), (std::vector<int>{3, 17}));
    EXPECT_EQ(ProfileCodecs::SetToString({}), "");
    EXPECT_TRUE(ProfileCodecs::StringToSet("").empty());
    // A lone \r ends a line too, so this reads 4, 4, 2 and the set folds the repeated 4.
    EXPECT_EQ(ProfileCodecs::StringToSet("4\r4\n2"), (std::set<int>{2, 4}));

    const std::map<int, bool> table{{5, true}, {9, false}};
    EXPECT_EQ(ProfileCodecs::DictToString(table), "5\nTrue\n9\nFalse\n");
    EXPECT_EQ(ProfileCodecs::StringToDict("5\nTrue\n9\nFalse\n"), table);
    // Unlike in a list, a blank line here costs the pair after it: just 5 survives.
    EXPECT_EQ(ProfileCodecs::StringToDict("5\nTrue\n\n9\nFalse\n"), (std::map<int, bool>{{5, true}}));
    EXPECT_TRUE(ProfileCodecs::StringToDict("5\nmaybe\n9\nFalse\n").empty());
}

TEST(ProfileCodecs, TypedReadsGiveTheDefaultForMissingOrMalformedTexts) {
    ProfileKeyTable t;
    t.Set(ProfileKey::AmountOfCoins, " 42 ");
    t.Set(ProfileKey::HighestScore, "4x2");
    t.Set(ProfileKey::TutorialCompleted, "TRUE");
    // 256 is one above the largest byte, so the read gives the default 7 and does not wrap to 0.
    t.Set(ProfileKey::InviteNewPlayerAward1Index, "256");
    t.Set(ProfileKey::LastEventID, "-9000000000");
    t.Set(ProfileKey::CollectedItemNum, "1,x");
    EXPECT_EQ(ProfileCodecs::LoadInt(t, ProfileKey::AmountOfCoins, -1), 42);
    EXPECT_EQ(ProfileCodecs::LoadInt(t, ProfileKey::HighestScore, -1), -1);
    EXPECT_EQ(ProfileCodecs::LoadInt(t, ProfileKey::DailyWord, -1), -1);
    EXPECT_TRUE(ProfileCodecs::LoadBool(t, ProfileKey::TutorialCompleted, false));
    EXPECT_EQ(ProfileCodecs::LoadByte(t, ProfileKey::InviteNewPlayerAward1Index, 7), 7);
    EXPECT_EQ(ProfileCodecs::LoadLong(t, ProfileKey::LastEventID, 0), -9000000000LL);
    EXPECT_EQ(ProfileCodecs::LoadIntArray(t, ProfileKey::CollectedItemNum, {}), std::nullopt);
    EXPECT_EQ(ProfileCodecs::ParseIntStrict("+1"), std::nullopt);
    EXPECT_EQ(ProfileCodecs::ParseIntLenient("+1"), 1);
    EXPECT_EQ(ProfileCodecs::ParseIntLenient("2147483648"), std::nullopt);
}

TEST(ProfileCodecs, UnsettledDuelPartsSplitAtTheirMark) {
    EXPECT_EQ(ProfileCodecs::SplitPvp(ProfileCodecs::JointPvp("12", true)),
              (std::vector<std::string>{"12", "True"}));
}

TEST(ProfileCodecs, RewardListsJoinOnSemicolonsWithNoneAtTheEnd) {
    CelebrationReward keys;
    keys.rewardType = CelebrationRewardType::keys;
    keys.amount = 3;
    const std::string one = keys.ToString();
    EXPECT_EQ(ProfileCodecs::GetStringFromRewards({keys, keys, keys}), one + ";" + one + ";" + one);
    EXPECT_EQ(ProfileCodecs::GetStringFromRewards({}), "");
    // The doubled and the closing semicolon leave empty pieces, which yield no reward: two come
    // back, not four.
    const auto back = ProfileCodecs::GetRewardsFromString(one + ";;" + one + ";");
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].ToString(), one);
}

TEST(ProfileCodecs, BoolsReadTheSavedFormAndAnyCaseAroundBlanks) {
    EXPECT_EQ(ProfileCodecs::ParseBool("True"), true);
    EXPECT_EQ(ProfileCodecs::ParseBool(" fALSE "), false);
    EXPECT_EQ(ProfileCodecs::ParseBool("Truee"), std::nullopt);
}
