// The season ladder without a server: rank values, the threshold tables in their stored order, the
// star and point steps, the best time, rank names, the season window and the mode's gates.
#include <gtest/gtest.h>

#include <string>

#include "../../ui/framework/ShippedStrings.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/platform/Prefs.h"
#include "framework/text/ProfileClock.h"
#include "framework/text/TimeUtility.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoPvp.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "online/platform/Corvala.h"
#include "pvp/core/RealPVPManager.h"
#include "pvp/realtime/RealPvpUtil.h"
#include "testkit/TempDir.h"
#include "ui/framework/UIScreenController.h"

namespace {

using Json = PvpReply::Json;
using Tovrik::Common::TimeUtility;

// The profile and the PVP manager are process-wide singletons, so both are reset before and after
// a test; otherwise the rank, season or settings of one test would reach the next. The prefs_
// member is built before SetUp and destroyed after TearDown, so the resets run while it still
// stands.
class LadderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        PlayerInfo::Reset();
        RealPVPManager::Instance().ResetForTests();
        UIScreenController::ResetForTests();
    }
    void TearDown() override {
        OnlineSettings::SetForTests({});
        RealPVPManager::Instance().ResetForTests();
        PlayerInfo::Reset();
    }
    static RealPvpDataControl& data() { return RealPVPManager::Instance().DataControl(); }
    // A ladder of three major ranks (1, 2, 7) of the given shape.
    static void ladder(int smallRanks, int stars, int newRankOfTwo = 7) {
        // The ids jump from 2 to 7, so a move up has to follow newRank and a move down preRank;
        // adding one to rank 2 would land on a rank that is not in the list. Passing 0 for
        // newRankOfTwo makes rank 2 the end of the ladder.
        Json list = Json::array();
        // Numbers come both as JSON numbers and as strings: this rank id is "1" and the next one
        // 2, and integralMax is mixed the other way round.
        list.push_back({{"rank", "1"},
                        {"rankName", "Bronze"},
                        {"smallRank", smallRanks},
                        {"stars", stars},
                        {"integralMax", 100},
                        {"preRank", 0},
                        {"newRank", 2}});
        list.push_back({{"rank", 2},
                        {"rankName", "Silver"},
                        {"smallRank", smallRanks},
                        {"stars", stars},
                        {"integralMax", "100"},
                        {"preRank", 1},
                        {"newRank", newRankOfTwo}});
        // The last rank keeps its own shape and leaves out newRank and integralMax, so a record
        // with missing fields has to load too.
        list.push_back({{"rank", 7}, {"rankName", "Gold"}, {"smallRank", 4}, {"stars", 5}, {"preRank", 2}});
        data().SetPvpRankConfigData(list);
    }
    static void at(int rank, int small, int stars, int points = 0) {
        // Packs the four parts by decimal place: at(1, 1, 1, 80) gives 110010080. Points must stay
        // below 10000 and small below 10, or they carry into the part above.
        data().PvpRankData(rank * 100000000 + small * 10000000 + stars * 10000 + points);
    }
    testkit::ScopedDataPath prefs_;
};

TEST(RealPvpUtil, RankValuesDecodeIntoTheirFourParts) {
    // This is 230010250: rank 2, small rank 3, one star, 250 points.
    const int v = 2 * 100000000 + 3 * 10000000 + 1 * 10000 + 250;
    EXPECT_EQ(RealPvpUtil::GetRankLv(v), 2);
    EXPECT_EQ(RealPvpUtil::GetRankSmallLv(v), 3);
    EXPECT_EQ(RealPvpUtil::GetRankLevelStar(v), 1);
    EXPECT_EQ(RealPvpUtil::GetRankLevelIntergral(v), 250);
    EXPECT_EQ(RealPvpUtil::GetRankLv(0), 1) << "never below the first rank";
    // This is 503020015. The stars have three digits of their own, so 302 stars leave the small
    // rank at 0 instead of spilling into it.
    const int unchecked = 5 * 100000000 + 302 * 10000 + 15;
    EXPECT_EQ(RealPvpUtil::GetRankSmallLv(unchecked), 0);
    EXPECT_EQ(RealPvpUtil::GetRankLevelStar(unchecked), 302);
    // The theme index takes the last three digits: 41 * 1000 + 2 = 41002, and the two getters
    // below split it again.
    EXPECT_EQ(RealPvpUtil::GetRoleData(41, 2), 41002);
    EXPECT_EQ(RealPvpUtil::GetCharactType(41002), 41);
    EXPECT_EQ(RealPvpUtil::GetCharactTypeThemeIndex(41002), 2);
}

// Lookups walk the keys in the order the reply gave them: the value of the last key not above.
TEST(ThresholdTable, LooksUpByTheStoredKeyOrder) {
    const ThresholdTable rising = ThresholdTable::FromJson(Json::parse(R"({"2":"10","3":20,"5":"50"})"));
    // The descending order is the point here. For 9 the walk passes 5 and then 2, and the last
    // match wins, giving 10; with sorted keys it would give 50. For 3 it has to walk on past the
    // larger key 5 to find 2.
    const ThresholdTable falling = ThresholdTable::FromJson(Json::parse(R"({"5":50,"2":10})"));
    const ThresholdTable repeated =
        ThresholdTable::FromJson(Json::parse(R"({"0":9,"1":2,"x":4,"1":3})"), true);
    // The rows hold references to the three tables above, which therefore have to outlive them.
    const struct {
        const ThresholdTable& table;
        int argument, value;
    } cases[] = {
        {rising, 1, 0},
        {rising, 2, 10},
        {rising, 4, 20},
        {rising, 9, 50},
        {falling, 9, 10},
        {falling, 3, 10},
        {falling, 1, 0},
        // the key 0 skipped (and "x" reads as 0), the later value of a repeated key kept
        {repeated, 0, 0},
        {repeated, 1, 3},
    };
    for (const auto& c : cases) EXPECT_EQ(c.table.Lookup(c.argument), c.value) << c.argument;
    // A reply that is an array instead of an object gives an empty table.
    EXPECT_EQ(ThresholdTable::FromJson(Json::array({1, 2})).entries().size(), 0u);
}

// The manager's list freshness reads the player's rank value as it stands: a loaded list is kept until
// the player moves on the ladder.
TEST_F(LadderTest, ARankListIsAskedForAgainOnceThePlayersRankValueMoves) {
    RealPVPManager& pvp = RealPVPManager::Instance();
    // 110000000 is rank 1, small rank 1, with no stars. The list's own score below is the same
    // value, which is what makes the list count as fresh.
    pvp.PvpRankData(110000000);
    RealPvpListPlayerConfig self;
    self._rank = 4;
    self._score = 110000000;
    pvp.RankControl().SetRankInfo_All(self, {self});
    EXPECT_FALSE(pvp.NeedGetRankListData_All());
    EXPECT_EQ(pvp.RankControl().allRank, 4);
    EXPECT_TRUE(pvp.NeedGetRankListData_Region()) << "not loaded";
    // One star more adds 10000, so the value no longer equals the score stored with the list.
    pvp.PvpRankData(110010000);
    EXPECT_TRUE(pvp.NeedGetRankListData_All());
}

TEST_F(LadderTest, TheRankStarTableIsZeroUntilTheSeasonGivesOne) {
    RealPVPManager& pvp = RealPVPManager::Instance();
    EXPECT_EQ(pvp.GetRankStarByIndex(1), 0);
    // Values again mix strings and numbers, and a place may cost stars.
    const Json stars = Json::parse(R"({"1":2,"2":"1","3":-1,"0":5})");
    pvp.SetRankStarConfig(&stars);
    // Place 9 is past the last key and takes the -1 of key 3. Place 0 gives 0 although the table
    // has 5 for "0", so the key 0 is skipped here.
    for (auto [place, change] : {std::pair{0, 0}, {1, 2}, {2, 1}, {3, -1}, {9, -1}})
        EXPECT_EQ(pvp.GetRankStarByIndex(place), change) << place;
}

TEST_F(LadderTest, StarStepsMoveAlongTheLadder) {
    using D = RealPvpDataControl;
    // A star gained on a full small rank counts as the first star of the next one: 2.2 with 3 of 3
    // stars becomes 2.3 with 1. A star lost at 0 lands on a full small rank below: 2.2 with 0
    // becomes 2.1 with 3. At either end of the ladder the player stays put. kNoStarLost is the
    // code both for a star lost within the small rank (2 to 1) and for a step of 0.
    const struct {
        int small, stars, newRankOfTwo;  // the ladder
        int rank, atSmall, atStars;      // the player before
        int step;
        int code, rankAfter, smallAfter, starsAfter;
        int predicted;
    } cases[] = {
        {3, 3, 7, 2, 1, 1, 1, D::kStarGained, 2, 1, 2, D::kStarGained},
        {3, 3, 7, 2, 2, 3, 1, D::kSmallRankUp, 2, 3, 1, D::kSmallRankUp},
        {3, 3, 7, 2, 3, 3, 1, D::kMajorRankUp, 7, 1, 1, D::kMajorRankUp},
        {3, 3, 0, 2, 3, 3, 1, D::kLadderTop, 2, 3, 3, D::kLadderTop},
        {3, 3, 7, 2, 2, 2, -1, D::kNoStarLost, 2, 2, 1, D::kNoStarLost},
        {3, 3, 7, 2, 2, 0, -1, D::kSmallRankDown, 2, 1, 3, D::kSmallRankDown},
        {3, 3, 7, 2, 1, 0, -1, D::kMajorRankDown, 1, 3, 3, D::kMajorRankDown},
        {3, 3, 7, 1, 1, 0, -1, D::kLadderBottom, 1, 1, 0, D::kLadderBottom},
        {3, 3, 7, 2, 1, 1, 0, D::kNoStarLost, 2, 1, 1, D::kNoStarLost},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "rank " << c.rank << "." << c.atSmall << " with " << c.atStars
                                          << " stars, step " << c.step);
        // Rebuilt for each row, as one row ends the ladder at rank 2 and the row before has moved
        // the player.
        ladder(c.small, c.stars, c.newRankOfTwo);
        at(c.rank, c.atSmall, c.atStars);
        // The prediction has to come first, because AddRankStar moves the player. It must not move
        // anything itself: with one star and a step of 1 the row expects 2 stars afterwards, not
        // 3.
        EXPECT_EQ(data().CheckStateByStar(c.step), c.predicted);
        EXPECT_EQ(data().AddRankStar(c.step), c.code);
        EXPECT_EQ(data().PvpRank(), c.rankAfter);
        EXPECT_EQ(data().PvpSmallRank(), c.smallAfter);
        EXPECT_EQ(data().PvpRankStar(), c.starsAfter);
    }
}

TEST_F(LadderTest, PointsMakeAStarAndDropTheSurplus) {
    ladder(3, 3);
    // One star and 80 points, where a star of this ladder costs 100 points.
    at(1, 1, 1, 80);
    EXPECT_EQ(data().AddRankIntergral(10), RealPvpDataControl::kPointsOnly);
    EXPECT_EQ(data().PvpRankIntergral(), 90);
    // 90 + 30 = 120 reaches the 100 of integralMax, so the points turn into the second star.
    EXPECT_EQ(data().AddRankIntergral(30), RealPvpDataControl::kStarGained);
    EXPECT_EQ(data().PvpRankIntergral(), 0) << "not 20";
    EXPECT_EQ(data().PvpRankStar(), 2);
    EXPECT_FLOAT_EQ(data().PvpRankIntergralProgress(), 0.0f);
}

TEST_F(LadderTest, ReachingTheSixthRankMarksTheSeasonsKingOnce) {
    Json list = Json::array();
    // With one small rank of one star, a player at 5.1 with a star is full, and a single step
    // reaches rank 6.
    list.push_back({{"rank", 5}, {"rankName", "Five"}, {"smallRank", 1}, {"stars", 1}, {"newRank", 6}});
    list.push_back({{"rank", 6}, {"rankName", "Six"}, {"smallRank", 1}, {"stars", 1}, {"preRank", 5}});
    data().SetPvpRankConfigData(list);
    // The season id has to be set before the step, because the mark is kept under it and is looked
    // up by the same id below.
    data().ActivityID("S9");
    PlayerInfo& profile = PlayerInfo::Instance();
    // The count is compared with its value before the step, so the test does not depend on where
    // the statistic starts.
    const int before = profile.Rewards().StatCount(Stat::PVP_King);
    at(5, 1, 1);
    EXPECT_EQ(data().AddRankStar(1), RealPvpDataControl::kMajorRankUp);
    EXPECT_EQ(profile.Rewards().StatCount(Stat::PVP_King), before + 1);
    EXPECT_FALSE(profile.Pvp().CanAddMissionSaveData_RealPVP("S9"));
    // A second check in the same season finds the mark stored and leaves the count alone.
    data().CheckRealPVPKing_Mission();
    EXPECT_EQ(profile.Rewards().StatCount(Stat::PVP_King), before + 1) << "one mark a season";
}

TEST_F(LadderTest, OnlyAShorterPositiveTimeIsANewBest) {
    data().SetBestTime(RealPvpDataControl::kNoBestTime);
    EXPECT_FALSE(data().IsNewHightTime(0.0f)) << "no race time, even against no record";
    EXPECT_FALSE(data().IsNewHightTime(-3.0f));
    // The call is more than a question: a better time is stored at once, as BestTime shows on the
    // next line.
    EXPECT_TRUE(data().IsNewHightTime(42.5f));
    EXPECT_FLOAT_EQ(data().BestTime(), 42.5f);
    // An equal time is no improvement, and NewRecord is false after it.
    EXPECT_FALSE(data().IsNewHightTime(42.5f));
    EXPECT_FALSE(data().NewRecord());
    EXPECT_TRUE(data().IsNewHightTime(40.0f));
    EXPECT_TRUE(data().NewRecord());
}

TEST_F(LadderTest, RankNamesCountTheNumeralsDown) {
    EXPECT_EQ(data().CurrentRankName(), "") << "no records yet";
    // With four small ranks the index 1 is the lowest and reads Ⅳ, and the index 4 is the highest
    // and reads Ⅰ.
    ladder(4, 3);
    // English joins the name and its numeral with a space.
    EXPECT_EQ(data().RankName(1, 1), "Bronze Ⅳ");
    EXPECT_EQ(data().RankName(1, 4), "Bronze Ⅰ");
    EXPECT_EQ(data().RankName(1, 9), "Bronze") << "an index outside the numerals adds nothing";
    // The last argument set to false leaves the numeral out.
    EXPECT_EQ(data().RankName(data().GetConfig(1), 1, false), "Bronze");
    EXPECT_EQ(data().GetConfig(99)->rankName(), "Bronze") << "an unknown id falls back to the first";
}

// A rank's name is the season reply's (the server answers in the player's language), followed by the
// numeral of its small rank as the chosen language joins them.
TEST_F(LadderTest, RankNamesAreTheSeasonRepliesWithTheSmallRanksNumeral) {
    struct Case {
        const char* language;
        const char* serverName;
        int rank, small;
        const char* name;
    };
    // The numeral depends on how many small ranks there are: with three, index 1 reads Ⅲ and index
    // 3 reads Ⅰ. A rank with a single small rank shows its name alone.
    for (const Case& c :
         {Case{"english", "Silver", 2, 1, "Silver Ⅲ"}, Case{"english", "Silver", 2, 3, "Silver Ⅰ"},
          Case{"english", "Mythic", 9, 1, "Mythic"}, Case{"chinese", "白银", 2, 1, "白银Ⅲ"}}) {
        // The list holds just this row's rank, with one small rank for rank 9 and three for the
        // others.
        data().SetPvpRankConfigData(Json::array({{{"rank", c.rank},
                                                  {"rankName", c.serverName},
                                                  {"smallRank", c.rank == 9 ? 1 : 3},
                                                  {"stars", 3}}}));
        ShippedStringsIn table(c.language);
        EXPECT_EQ(data().RankName(c.rank, c.small), c.name) << c.language << " " << c.serverName;
        // The numeral is joined on when the name is asked for; the stored record keeps the
        // server's text.
        EXPECT_EQ(data().GetConfig(c.rank)->rankName(), c.serverName);
    }
}

TEST_F(LadderTest, ThePreviousSeasonsAwardWaitsUntilItsMarkIsStored) {
    // The user id is part of the key that marks an award as collected, so it has to be set before
    // that key is built below.
    PlayerInfo::Instance().corvalaUserId("u42");
    EXPECT_FALSE(data().HasGetPrfSeasonArard()) << "previous id 0";
    data().ActivityID("S8");
    data().PreId("S8");
    EXPECT_FALSE(data().HasGetPrfSeasonArard()) << "the same season";
    data().PreId("S7");
    EXPECT_TRUE(data().HasGetPrfSeasonArard());
    // The key also names the season, so a mark for S7 says nothing about the award of another
    // season.
    eng::Prefs::setInt(RealPvpDataControl::SeasonAwardKey(Corvala::_userid(), "S7"), 1);
    EXPECT_FALSE(data().HasGetPrfSeasonArard());
}

// The season holds from its start moment to its end moment, both included, as the online settings'
// server time says; no server time: closed.
TEST_F(LadderTest, TheSeasonWindowHoldsFromItsStartToItsEndMoment) {
    const int64_t start = 1700000000;       // 2023-11-15 06:13:20 China time
    const int64_t end = start + 5 * 86400;  // 2023-11-20 06:13:20
    // The start is given as a number and the end as a string, and both have to be read.
    data().SetPvpInfo(Json{{"starttime", start}, {"endtime", std::to_string(end)}, {"title", "S1"}});
    auto text = [](int64_t t) { return ProfileClock::GeneralDateTime(TimeUtility::FromUnixTime(t)); };
    // The edges are tested one second to either side. The row on the evening of 11/20 is closed
    // although the end falls on that day: the end is a moment, 06:13:20, not the close of the day.
    const struct {
        std::string serverTime;
        bool open;
    } cases[] = {
        {text(start - 1), false},
        {text(start), true},
        {text(start + 86400), true},
        {text(end), true},
        {text(end + 1), false},
        {"11/20/2023 23:59:59", false},
        {"", false},
        {"not a date", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.serverTime);
        // The server time reaches the window as text in the settings, so an empty or unreadable
        // text counts as no time and closes the season.
        OnlineSettings::SetForTests({{"share_systime", c.serverTime}});
        EXPECT_EQ(RealPVPManager::Instance().SeasonOpenByTime(), c.open);
    }
    // The label shows the days alone and drops the time of day.
    EXPECT_EQ(data().Season_Time(), "2023.11.15-2023.11.20");
    EXPECT_EQ(data().Season_Name(), "S1");
}

TEST_F(LadderTest, TheModeOpensWithItsSwitchItsSeasonAndEnoughPlay) {
    const int64_t now = 1700000000;
    data().SetPvpInfo(Json{{"starttime", now - 100}, {"endtime", now + 100}});
    const std::string time = ProfileClock::GeneralDateTime(TimeUtility::FromUnixTime(now));
    PlayerInfo& profile = PlayerInfo::Instance();
    // With no completed mission, the number of games played decides alone.
    profile.Missions().missionCompletedSum(0);
    profile.playGames(2);
    // The limit itself is enough: 2 games against a limit of 2. IsRealPvpOn is left out and the
    // mode still opens, so a missing switch counts as on.
    OnlineSettings::SetForTests({{"share_systime", time}, {"PvpPlayGamesLimit", "2"}});
    EXPECT_TRUE(RealPVPManager::Instance().IsRealPvpOpen());
    profile.playGames(1);
    EXPECT_FALSE(RealPVPManager::Instance().IsRealPvpOpen());
    // A completed mission stands in for the missing game: one game is still below the limit of 2.
    profile.Missions().missionCompletedSum(1);
    EXPECT_TRUE(RealPVPManager::Instance().IsRealPvpOpen());
    // The switch set to "false" closes the mode although the season is running and a mission is
    // completed.
    OnlineSettings::SetForTests({{"share_systime", time}, {"IsRealPvpOn", "false"}});
    EXPECT_FALSE(RealPVPManager::Instance().IsRealPvpOpen());
}

TEST_F(LadderTest, EachRaceKindGoesBackToItsOwnLobby) {
    using NetDirectorTypes::tLeagueType;
    // The kinds 0 and -1 have screens of their own; the 7 is cast like the rest and ends at the
    // league screen with 1.
    const struct {
        int kind;
        const char* screen;
    } cases[] = {{0, "RealPVPSinglePropScreen"},
                 {-1, "PvpSelection"},
                 {1, "RealPVPLeagueMatch"},
                 {7, "RealPVPLeagueMatch"}};
    for (const auto& c : cases) {
        // Cleared in each round, so the name read below was put there by this call and not by the
        // row before.
        UIScreenController::topScreenName.clear();
        RealPVPManager::BackToRealPvpMain(static_cast<tLeagueType>(c.kind));
        EXPECT_EQ(UIScreenController::GetTopScreenName(), c.screen) << c.kind;
    }
    EXPECT_EQ(RealPVPManager::GetFrameTexture(12), "PVP_dwk_12");
    EXPECT_EQ(RealPVPManager::GetFrameTexture(0), "PVP_dwk_0");
}

// The PVP web servers come from the build's settings by server mode; mode 1 stays HTTPS whatever the
// SDK's commitUID flag says; a loopback stand-in set for the game server answers for them all.
TEST(RealPVPManager, TheWebBaseAddressFollowsTheServerMode) {
    // These statics are shared by the whole process, so they are saved here and put back at the
    // end. The checks between are EXPECTs, which do not return early and skip the restore.
    const std::string override = Globals::BaseUrlOverride;
    const int32_t mode = Corvala::isTestServer;
    const bool commit = Corvala::commitUID;
    // An override would answer for each mode and hide the table, so it is cleared first and tried
    // by itself afterwards.
    Globals::BaseUrlOverride.clear();
    // An empty base means that the mode has no PVP address of its own and the game server's
    // address is expected instead, as for 0 and the unknown 9.
    const struct {
        int mode;
        bool commitUID;
        std::string base;
    } cases[] = {
        {-1, false, "http://pvp-test.velmor.net"},
        {1, false, "https://pvp.velmor.net"},
        {1, true, "https://pvp.velmor.net"},
        {2, false, "http://10.0.0.16:8080"},
        {3, false, "https://pvp2.velmor.net"},
        {0, false, ""},
        {9, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        Corvala::isTestServer = c.mode;
        Corvala::commitUID = c.commitUID;
        EXPECT_EQ(RealPVPManager::BASE_URL(), c.base.empty() ? Globals::BASE_URL() : c.base);
    }
    Globals::BaseUrlOverride = "http://127.0.0.1:9";
    EXPECT_EQ(RealPVPManager::BASE_URL(), "http://127.0.0.1:9");
    Globals::BaseUrlOverride = override;
    Corvala::isTestServer = mode;
    Corvala::commitUID = commit;
}

TEST(RealPvpRankControl, RegionNamesAreTheChosenLanguagesAndFallBackToTheCatchAll) {
    struct Case {
        const char* language;
        int index;
        const char* name;
    };
    // Index 34 still has a name of its own; 35 and -1 lie outside the names and give the
    // catch-all.
    for (const Case& c :
         {Case{"chinese", 34, "台湾省"}, Case{"chinese", 35, "其他地区"}, Case{"chinese", -1, "其他地区"},
          Case{"english", 19, "Guangdong"}, Case{"english", 35, "Other regions"}}) {
        ShippedStringsIn table(c.language);
        EXPECT_EQ(RealPvpRankControl::AreaName(c.index), c.name) << c.language << " " << c.index;
    }
}

}  // namespace
