#include "meta/profile/ProfileCodecs.h"

#include <gtest/gtest.h>

#include "meta/catalogue/Characters.h"
#include "testkit/LogCapture.h"

TEST(ProfileCodecs, LineFormsReadWhatTheyWriteAndSkipOrDropBadLines) {
    EXPECT_EQ(ProfileCodecs::ListToString({3, 17}), "3\n17\n");
    EXPECT_EQ(ProfileCodecs::StringToList("3\n\n17\r\nx"), (std::vector<int>{3, 17}));
    EXPECT_EQ(ProfileCodecs::SetToString({}), "");
    EXPECT_TRUE(ProfileCodecs::StringToSet("").empty());
    EXPECT_EQ(ProfileCodecs::StringToSet("4\r4\n2"), (std::set<int>{2, 4}));

    const std::map<int, bool> table{{5, true}, {9, false}};
    EXPECT_EQ(ProfileCodecs::DictToString(table), "5\nTrue\n9\nFalse\n");
    EXPECT_EQ(ProfileCodecs::StringToDict("5\nTrue\n9\nFalse\n"), table);
    EXPECT_EQ(ProfileCodecs::StringToDict("5\nTrue\n\n9\nFalse\n"), (std::map<int, bool>{{5, true}}));
    EXPECT_TRUE(ProfileCodecs::StringToDict("5\nmaybe\n9\nFalse\n").empty());
}

TEST(ProfileCodecs, TypedReadsGiveTheDefaultForMissingOrMalformedTexts) {
    ProfileKeyTable t;
    t.Set(ProfileKey::AmountOfCoins, " 42 ");
    t.Set(ProfileKey::HighestScore, "4x2");
    t.Set(ProfileKey::TutorialCompleted, "TRUE");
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

TEST(ProfileCodecs, CommaTablesSkipUnknownNamesAndBadValues) {
    using CT = Characters::CharacterType;
    testkit::LogCapture log;
    EXPECT_EQ(ProfileCodecs::StringToEnumBoolTable<CT>("slick,True,Slick,True,nimble,maybe,lucy"),
              (std::map<CT, bool>{{CT::slick, true}}));
    EXPECT_TRUE(log.has(eng::LogLevel::Error, "Source string could not parse bool"));
    EXPECT_EQ(ProfileCodecs::StringToEnumIntArrayTable<CT>("slick-0,2;;nimble-0;ghost-1"),
              (std::map<CT, std::vector<int>>{{CT::slick, {0, 2}}, {CT::nimble, {0}}}));
    EXPECT_EQ(ProfileCodecs::EnumIntArrayTableToString<CT>({{CT::slick, {0, 2}}, {CT::nimble, {0}}}),
              "slick-0,2;nimble-0");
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
    const auto back = ProfileCodecs::GetRewardsFromString(one + ";;" + one + ";");
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].ToString(), one);
}

namespace {

// A name table with what real tables may come to hold: a value with a second, later name, a name given
// to two values, an entry of an empty name, and a name made of digits.
enum class Tile { grass = 0, sand = 1, rock = 2, blank = 3, seven = 4 };

}  // namespace

template <>
struct Tovrik::Common::EnumNames<Tile> {
    static constexpr std::array<std::pair<Tile, std::string_view>, 6> entries{{{Tile::grass, "grass"},
                                                                               {Tile::sand, "sand"},
                                                                               {Tile::grass, "lawn"},
                                                                               {Tile::rock, "sand"},
                                                                               {Tile::blank, ""},
                                                                               {Tile::seven, "7"}}};
};

namespace {

// What the tables accepted before the sorted index: the name looked up, then its value's own name
// compared with it.
std::optional<Tile> SavedTheOldWay(std::string_view name) {
    const auto key = EnumFromName<Tile>(name);
    if (!key || NameOf(*key) != name) return std::nullopt;
    return key;
}

TEST(ProfileCodecs, SavedEnumTakesExactlyTheNameASaveWrites) {
    const struct {
        std::string_view text;
        std::optional<Tile> saved;
    } cases[] = {
        {"grass", Tile::grass},  {"sand", Tile::sand},  // the first of two values named "sand" wins
        {"7", Tile::seven},                             // a name of digits is a name
        {"", Tile::blank},                              // an entry of an empty name
        {"lawn", std::nullopt},                         // a second name is never the one saved
        {"Grass", std::nullopt}, {"grass ", std::nullopt}, {"0", std::nullopt},   {"2", std::nullopt},
        {"4", std::nullopt},     {"rock", std::nullopt},   {"zzz", std::nullopt}, {"a", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ProfileCodecs::SavedEnum<Tile>(c.text), c.saved) << '"' << c.text << '"';
        EXPECT_EQ(ProfileCodecs::SavedEnum<Tile>(c.text), SavedTheOldWay(c.text)) << '"' << c.text << '"';
    }
}

TEST(ProfileCodecs, EnumTablesKeepTheirKeyRules) {
    testkit::LogCapture log;
    // the bool table refuses a key of no declared name; the int tables take it, as they always did
    EXPECT_EQ(ProfileCodecs::StringToEnumBoolTable<Tile>(",True,grass,False,lawn,True,7,True,1,True"),
              (std::map<Tile, bool>{{Tile::grass, false}, {Tile::seven, true}}));
    EXPECT_EQ(ProfileCodecs::StringToEnumIntTable<Tile>(",3,sand,4,lawn,5,sand,6"),
              (std::map<Tile, int>{{Tile::sand, 6}, {Tile::blank, 3}}));
    EXPECT_EQ(ProfileCodecs::StringToEnumIntArrayTable<Tile>("7-1,2;grass-;Sand-3;grass-4"),
              (std::map<Tile, std::vector<int>>{{Tile::grass, {4}}, {Tile::seven, {1, 2}}}));
    // the saved form of bools before the general one, which still takes any case and blanks around
    EXPECT_EQ(ProfileCodecs::ParseBool("True"), true);
    EXPECT_EQ(ProfileCodecs::ParseBool(" fALSE "), false);
    EXPECT_EQ(ProfileCodecs::ParseBool("Truee"), std::nullopt);
}

}  // namespace
