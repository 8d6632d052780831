// The weekly tournament model: a document read whole before it replaces the week, the ranks and who
// belongs to each, the player's own entry, last week's result and the reward rule over the device
// preferences and the cloud-bound account.
#include "online/leaderboards/Tournament.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/store/Globals.h"
#include "engine/platform/Prefs.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "meta/profile/PlayerInfoPvp.h"
#include "online/account/binding/DataMigrateManager.h"
#include "online/leaderboards/TopRunCountdown.h"
#include "testkit/TempDir.h"

namespace {

using Json = MyJsonData::Json;

// Joins one player object by hand. The nick is the id with an n in front, and extra is spliced in
// raw before the closing brace, so it must start with its own comma: Entry("a", 5,
// R"(,"topRank":2)") gives userid a, score 5, nick na, topRank 2.
std::string Entry(const std::string& id, int score, const std::string& extra = "") {
    return R"({"userid":")" + id + R"(","score":)" + std::to_string(score) + R"(,"nick":"n)" + id + "\"" +
           extra + "}";
}

// Builds a whole weekly document around the player objects in info. The rest text lands after the
// list object closes, at the top level, so it too must bring its leading comma; that is where
// oldlist goes. The week sent is 42, which the model keeps as 41.
Json Doc(const std::string& info, const std::string& rest = "",
         const std::string& scores = "500000,250000,100000,10000,0") {
    // The parse result is dereferenced without a check, so the spliced pieces must add up to valid
    // JSON.
    return *MyJsonData::Parse(R"({"week":42,"limitTime":3600,"day":2,"list":{"scores":[)" + scores +
                              R"(],"info":[)" + info + "]}" + rest + "}");
}

// Members are built in the order they are declared, so the scoped data path is in place before
// Instance() is first asked for here. t is a reference to the shared instance: assigning
// Tournament{} to it wipes that instance for whoever else holds it.
struct TournamentTest : ::testing::Test {
    testkit::ScopedDataPath data;
    Tournament& t = Tournament::Instance();

    // The preferences and profile are cleared before Init, which sets up the offline week. The
    // user id "me" is what makes an Entry("me", ...) the player's own entry, and hasSIM must be
    // true or trophy ranks would all read as 5.
    void SetUp() override {
        eng::Prefs::discard();
        PlayerInfo::Reset();
        PlayerInfo::Instance().corvalaUserId("me");
        Globals::hasSIM = true;
        t = Tournament{};
        t.Init();
    }
    // The countdown, the SIM flag and the profile are shared by the whole process, so they are put
    // back here. A countdown left running would break the next test that expects none to have
    // started.
    void TearDown() override {
        Globals::hasSIM.Unpin();
        TopRunCountdown::StopCountdown();
        t = Tournament{};
        PlayerInfo::Reset();
    }
    std::vector<std::string> Ids(int rank) const {
        std::vector<std::string> ids;
        for (const auto& p : t.GetPlayersForRank(rank)) ids.push_back(p.publicKey);
        return ids;
    }
};

TEST_F(TournamentTest, TheDefaultWeekIsOfflineWithFiveRanks) {
    EXPECT_TRUE(t.IsOffLine());
    EXPECT_EQ(t.daysLeft, 7);
    EXPECT_EQ(t.bestScores, (std::vector<std::int32_t>{500000, 250000, 100000, 10000, 0}));
    // A rank's best score is the threshold of the rank above it: rank 1 tops out at 500000, which
    // is bestScores[0]. The top rank has nothing above it and gets the largest int, and an index
    // past the last rank gives 0.
    const int best[] = {2147483647, 500000, 250000, 100000, 10000};
    for (int r = 0; r < 5; ++r) EXPECT_EQ(t.GetBestScoreForRank(r), best[r]) << r;
    EXPECT_EQ(t.GetBestScoreForRank(5), 0);
    // Nobody in the lowest rank: it is not counted.
    EXPECT_EQ(t.rankCount(), 4);
    EXPECT_FALSE(TopRunCountdown::HasCountdownStarted());
}

TEST_F(TournamentTest, WeekNumbersAreOneLowerFromTwoOn) {
    // Weeks 1 and 2 both end up as 1, since the lowering starts at two; 43 becomes 42. Only 0
    // stays 0, and 0 is what marks the offline week.
    for (auto [sent, kept] : std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 1}, {43, 42}}) {
        ASSERT_TRUE(t.LoadData(*MyJsonData::Parse(R"({"week":)" + std::to_string(sent) +
                                                  R"(,"list":{"scores":[0],"info":[]}})")));
        EXPECT_EQ(t.weekSequenceId, kept) << sent;
        EXPECT_EQ(t.IsOffLine(), kept == 0);
    }
}

TEST_F(TournamentTest, RankMembershipFollowsTheThresholds) {
    ASSERT_TRUE(t.LoadData(Doc(Entry("a", 600000) + "," + Entry("b", 500000) + "," + Entry("c", 250001) +
                               "," + Entry("d", 250000) + "," + Entry("e", 100001) + "," + Entry("f", 10001) +
                               "," + Entry("g", 10000) + "," + Entry("h", 0))));
    // A player belongs to the first rank whose threshold the score exceeds, so a score equal to a
    // threshold falls one rank lower: 500000 goes to rank 1, while 250001 is still rank 1 and
    // 250000 is rank 2. The last rank takes the remainder, including h with 0, which does not
    // exceed its threshold of 0.
    const std::vector<std::vector<std::string>> expected = {{"a"}, {"b", "c"}, {"d", "e"}, {"f"}, {"g", "h"}};
    for (int r = 0; r < 5; ++r) EXPECT_EQ(Ids(r), expected[static_cast<std::size_t>(r)]) << r;
    EXPECT_EQ(t.rankCount(), 5);
    EXPECT_EQ(t.FindParticipantScoreByPublicKey("d"), 250000);
    // An unknown key gives 0, the same answer as for a listed player who scored 0, so a caller
    // cannot tell the two apart.
    EXPECT_EQ(t.FindParticipantScoreByPublicKey("zz"), 0);

    // One threshold: one rank holding everybody.
    ASSERT_TRUE(t.LoadData(Doc(Entry("a", 7) + "," + Entry("b", 900000), "", "0")));
    EXPECT_EQ(t.rankCount(), 1);
    // The document named a first; players come back by falling score, whatever order they were
    // sent in.
    EXPECT_EQ(Ids(0), (std::vector<std::string>{"b", "a"}));
}

TEST_F(TournamentTest, EntriesAreReadWithTheirDefaults) {
    // The profile says VIP 1 and the document below says 0 for the same player, so the later check
    // on Me() shows which of the two wins.
    PlayerInfo::Instance().DailyRecords().SuperVIP(1);
    ASSERT_TRUE(t.LoadData(Doc(Entry("a", 5, R"(,"role":"0","Character":"","trophyRank":3,"topRank":2)") +
                               "," + Entry("b", 4, R"(,"trophyRank":9)") + "," +
                               Entry("me", 3, R"(,"role":"http://x/p.png","SuperVIP":0,"UsingFrame":4)"))));
    const auto& list = t.ListPlayers();
    ASSERT_EQ(list.size(), 3u);
    // Role "0" and a missing role both resolve to the same default name.
    EXPECT_EQ(list[0].roleName, "slick");
    EXPECT_EQ(list[1].roleName, "slick");
    EXPECT_EQ(list[0].characterType, Characters::CharacterType{});
    EXPECT_EQ(list[0].TrophyRank, 3);
    EXPECT_EQ(list[0].rankOfLastWeek, 2);
    // The player's own entry: "me" unless a nickname was chosen, VIP from the profile, no frame.
    EXPECT_EQ(t.Me().publicKey, "me");
    EXPECT_EQ(t.Me().name, "Me");
    EXPECT_EQ(t.Me().superVIP, 1);
    EXPECT_EQ(t.Me().UsingFrame, 0);
    EXPECT_EQ(t.scoreOfThisWeek, 3);
    // The nickname sent for the own entry is stored in the profile even though Me() still shows
    // "Me"; the stored name is displayed once hadChangeNickName is set, as "Runner" is further
    // down.
    EXPECT_EQ(PlayerInfo::Instance().playerNickName(), "nme");

    // Without a SIM card every trophy rank is 5.
    Globals::hasSIM = false;
    ASSERT_TRUE(t.LoadData(Doc(Entry("a", 5, R"(,"trophyRank":3)"))));
    EXPECT_EQ(t.ListPlayers()[0].TrophyRank, 5);

    PlayerInfo::Instance().hadChangeNickName(true);
    PlayerInfo::Instance().playerNickName("Runner");
    ASSERT_TRUE(t.LoadData(Doc(Entry("me", 3))));
    EXPECT_EQ(t.Me().name, "Runner");
}

TEST_F(TournamentTest, ANicknameIsTakenAsItCameAndAnEmptyOneStaysEmpty) {
    PlayerInfo::Instance().playerNickName("old");
    ASSERT_TRUE(t.LoadData(
        Doc(R"({"userid":"u12345678","score":9,"nick":""},{"userid":"me","score":1},)" + Entry("b", 4))));
    ASSERT_EQ(t.ListPlayers().size(), 3u);
    EXPECT_EQ(t.ListPlayers()[0].name, "");
    EXPECT_EQ(t.ListPlayers()[1].name, "nb");
    // The player's own nickname follows the server's, empty too: nothing is made up for the profile.
    EXPECT_EQ(PlayerInfo::Instance().playerNickName(), "");
}

TEST_F(TournamentTest, ADocumentThatCannotBeReadChangesNothing) {
    ASSERT_TRUE(t.LoadData(Doc(Entry("a", 300000) + "," + Entry("me", 20))));
    const char* bad[] = {
        R"({"week":9})",
        R"({"week":9,"list":{"info":[]}})",
        R"({"week":9,"list":{"scores":[],"info":[]}})",
        R"({"week":9,"list":{"scores":["x",1],"info":[]}})",
        R"({"week":9,"list":{"scores":[1]}})",
        R"({"week":9,"list":{"scores":[1],"info":[1,2]}})",
        // Rising bounds: a player would stand in two ranks.
        R"({"week":9,"list":{"scores":[500000,250000,1000000000,1,0],"info":[{"userid":"b","score":260000}]}})",
        // One player named twice.
        R"({"week":9,"list":{"scores":[0],"info":[{"userid":"a","score":1},{"userid":"a","score":9}]}})",
        R"([1,2])",
    };
    // These texts are all well-formed JSON, so it is the content that gets refused. The state to
    // preserve is two players, week 41 and 3600 seconds; a week taken over before the rest was
    // checked would show up as 8.
    for (const char* text : bad) {
        const auto doc = Json::parse(text);
        EXPECT_FALSE(t.LoadData(doc)) << text;
        EXPECT_EQ(t.weekSequenceId, 41) << text;
        EXPECT_EQ(t.ListPlayers().size(), 2u) << text;
        EXPECT_EQ(t.limitedTime, 3600) << text;
    }
}

TEST_F(TournamentTest, LastWeekIsKeptUntilADocumentBringsItAgain) {
    ASSERT_TRUE(t.LoadData(Doc(Entry("me", 1),
                               R"(,"oldlist":{"info":[{"userid":"x","score":10},)"
                               R"({"userid":"me","score":300,"topRank":2},{"userid":"y","score":500}]})")));
    EXPECT_TRUE(t.hasReward);
    EXPECT_EQ(t.scoreOfLastWeek, 300);
    EXPECT_EQ(t.rankOfLastWeek, 2);
    // Counts the others who scored below the player's own 300 last week: x with 10 is beaten, y
    // with 500 is not.
    EXPECT_EQ(t.GetAmountOfFriendsBeatenLastWeek(), 1);
    // This document has neither an oldlist nor an entry for the player, so last week's result and
    // the player's own score stay as the first document left them.
    ASSERT_TRUE(t.LoadData(Doc(Entry("a", 1))));
    EXPECT_TRUE(t.hasReward);
    EXPECT_EQ(t.rankOfLastWeek, 2);
    EXPECT_EQ(t.scoreOfThisWeek, 1);
    // The offline week after an unreadable reply keeps them, and the player's week, but pays nothing.
    t.Init();
    EXPECT_TRUE(t.IsOffLine());
    EXPECT_EQ(t.rankOfLastWeek, 2);
    EXPECT_EQ(t.scoreOfThisWeek, 1);
    EXPECT_EQ(t.Me().publicKey, "me");
    EXPECT_FALSE(t.HasReward());
    ASSERT_TRUE(t.LoadData(Doc("", R"(,"oldlist":{"info":[{"userid":"x","score":10}]})")));
    // An oldlist that does not name the player replaces the kept result, and the reward goes with
    // it.
    EXPECT_FALSE(t.hasReward);
}

TEST_F(TournamentTest, TheRewardRuleReadsThePreferencesAndTheBoundAccount) {
    ASSERT_TRUE(t.LoadData(Doc("", R"(,"oldlist":{"info":[{"userid":"me","score":300,"topRank":1}]})")));
    ASSERT_EQ(t.weekSequenceId, 41);
    struct Case {
        const char* what;
        bool collectedHere;
        bool bound;
        int lastCollected;
        int profileWeek;  // the week the profile marks collected
        bool expected;
    };
    // Last week is 40 here and the current one 41. The device key carries last week's number,
    // while the last collected week and the profile's mark are compared with the current one: 41
    // blocks the reward, 40 does not.
    const Case cases[] = {
        {"waiting", false, false, 0, 0, true},
        {"collected on this device", true, false, 0, 0, false},
        {"bound, collected elsewhere this week", false, true, 41, 0, false},
        {"bound, collected an older week", false, true, 40, 0, true},
        {"bound and collected here", true, true, 0, 0, false},
        {"marked in the profile only", false, false, 0, 41, false},
        {"the profile marks an older week", false, false, 0, 40, true},
    };
    for (const Case& c : cases) {
        // The last collected week can only go up, so without this wipe the 41 of the third case
        // would survive the 40 written by the fourth and turn its answer to false.
        eng::Prefs::deleteAll();
        PlayerInfo::Instance().HasUnlockedRestore(c.bound);
        PlayerInfo::Instance().Set<PlayerInfo::Key::TopRunRewardCollectedWeek>(c.profileWeek);
        if (c.collectedHere) eng::Prefs::setInt("ToprunReward40", 1);
        Tournament::LastTimeCollectedReward(c.lastCollected);
        EXPECT_EQ(t.HasReward(), c.expected) << c.what;
    }
    // Clears the week 40 that the last case left in the profile, so the checks below depend on the
    // preferences alone.
    PlayerInfo::Instance().Set<PlayerInfo::Key::TopRunRewardCollectedWeek>(0);
    // Writing false marks last week collected; writing true does nothing.
    eng::Prefs::deleteAll();
    PlayerInfo::Instance().HasUnlockedRestore(false);
    t.HasReward(true);
    EXPECT_TRUE(t.HasReward());
    t.HasReward(false);
    EXPECT_EQ(eng::Prefs::getInt("ToprunReward40"), 1);
    EXPECT_FALSE(t.HasReward());
}

TEST_F(TournamentTest, TheCollectedWeekOnlyRises) {
    Tournament::LastTimeCollectedReward(42);
    // The lower week is dropped without an error; both the getter and the stored preference still
    // hold 42.
    Tournament::LastTimeCollectedReward(7);
    EXPECT_EQ(Tournament::LastTimeCollectedReward(), 42);
    EXPECT_EQ(eng::Prefs::getInt("ToprunLastTimeCollectedReward"), 42);
}

TEST_F(TournamentTest, ATimeLimitStartsTheCountdownAndNoneStopsIt) {
    ASSERT_TRUE(t.LoadData(Doc("")));
    EXPECT_TRUE(TopRunCountdown::HasCountdownStarted());
    EXPECT_EQ(t.limitedTime, 3600);
    ASSERT_TRUE(
        t.LoadData(*MyJsonData::Parse(R"({"week":3,"limitTime":0,"list":{"scores":[0],"info":[]}})")));
    // The first document started the countdown, so this shows that a limit of 0 stops a running
    // one, not merely that none was begun.
    EXPECT_FALSE(TopRunCountdown::HasCountdownStarted());
}

}  // namespace
