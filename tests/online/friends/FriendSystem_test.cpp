// The friend system on the phone: the loaders of the server's replies, the leaderboard, the collect list
// of friend rewards with its cache, the activity friends' cache and the call-back record.
#include <gtest/gtest.h>

#include "data/store/BinaryWriter.h"
#include "data/store/BuildKeys.h"
#include "data/store/FileUtil.h"
#include "data/store/Globals.h"
#include "engine/platform/Culture.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/WallClock.h"
#include "events/activities/CollectGreatWallManager.h"
#include "events/activities/SpecificActivity.h"
#include "framework/text/ProfileClock.h"
#include "meta/profile/PlayerInfo.h"
#include "online/account/clock/ServerTimeManager.h"
#include "online/friends/FellowCaches.h"
#include "online/friends/SocialSystemManager.h"
#include "online/friends/ui/FellowLists.h"
#include "testkit/LogCapture.h"
#include "testkit/TempDir.h"

using Tovrik::Common::FileUtil;
using Type = GCollect::AwardType;

namespace {

class FriendSystem : public ::testing::Test {
  protected:
    void SetUp() override {
        PlayerInfo::Reset();
        PlayerInfo::Instance().dontSaveData = true;
        PlayerInfo::Instance().corvalaUserId("me");
        PlayerInfo::Instance()._stats = std::make_unique<Statistics>();
        SocialSystemManager::ResetForTests();
        Globals::hasSIM = true;
        CollectGreatWallManager::Instance().IsNetworkConnected = true;
        ServerTimeManager::pinnedForTests = 1767000000;
    }
    void TearDown() override {
        Globals::hasSIM.Unpin();
        CollectGreatWallManager::Instance().IsNetworkConnected = false;
        ServerTimeManager::pinnedForTests.reset();
        SocialSystemManager::ResetForTests();
        PlayerInfo::Reset();
    }
    SocialSystemManager& m() { return SocialSystemManager::Instance(); }
    // A friend list reply's "data" with the fellows (id, grade, games, award).
    static MyJsonData::Json List(std::initializer_list<std::tuple<const char*, int, int, int>> fellows) {
        MyJsonData::Json list = MyJsonData::Json::array();
        for (const auto& [id, grade, games, award] : fellows)
            list.push_back({{"userId", id},
                            {"nick", std::string("N") + id},
                            {"grade", grade},
                            {"games", games},
                            {"award", award},
                            {"score", grade * 100}});
        return {{"week", 3}, {"day", 4}, {"list", list}};
    }
    void Load(const MyJsonData::Json& data, bool refresh = true) {
        ASSERT_TRUE(m().LoadFellowRankData(&data, refresh));
    }
    testkit::ScopedDataPath data;
};

TEST_F(FriendSystem, TheFriendListFillsTheFellowsAndCountsOutTheOwnEntry) {
    const auto data = MyJsonData::Parse(R"({"week":7,"day":2,"list":[
        {"userId":"me","nick":"server name","role":"0","score":10,"SuperVIP":1,"UsingFrame":4},
        {"userId":"a","nick":"Ann","role":"","score":30,"Character":"3","trophyRank":2},
        {"userId":"b","nick":"Bo","role":"lucy","score":20},
        {"userId":"c","nick":"Cy","score":5,"Character":""}]})");
    int changes = 0;
    m().mListChange.subscribe([&] { ++changes; });
    ASSERT_TRUE(m().LoadFellowRankData(&*data, false));
    const GSocialSystem& s = m().SocialSystem;
    EXPECT_EQ(s.Week, 7);
    EXPECT_EQ(s.DayLeft, 2);
    ASSERT_EQ(s.GFellows.size(), 4u);
    EXPECT_EQ(m().fellowAmount, 3);
    EXPECT_EQ(PlayerInfo::Instance()._stats->Get(Stat::FriendCount), 3);
    EXPECT_EQ(changes, 1);
    // The role rule, the character and the trophy rank as the SIM rule reads them.
    EXPECT_EQ(s.GFellows[0].Profile, "slick");
    EXPECT_EQ(s.GFellows[1].Profile, "slick");
    EXPECT_EQ(s.GFellows[2].Profile, "lucy");
    EXPECT_EQ(static_cast<int>(s.GFellows[1].characterType), 3);
    EXPECT_EQ(static_cast<int>(s.GFellows[3].characterType), 0);
    EXPECT_EQ(s.GFellows[1].TrophyRank, 2);
    EXPECT_EQ(s.GFellows[2].TrophyRank, 5) << "a missing key reads 5";
    // The own entry: the local name in both places, the server's frame in the list, the local one as Me.
    EXPECT_EQ(s.GFellows[0].Name, s.Me.Name);
    EXPECT_NE(s.Me.Name, "server name");
    EXPECT_EQ(s.GFellows[0].UsingFrame, 4);
    EXPECT_EQ(s.Me.UsingFrame, 0);
    // The activity friends: one per friend, the own entry left out.
    EXPECT_EQ(m().activtyList.size(), 3u);

    // Without a SIM card every fellow's trophy rank is 5.
    Globals::hasSIM = false;
    ASSERT_TRUE(m().LoadFellowRankData(&*data, false));
    for (const GFellow& f : m().SocialSystem.GFellows) EXPECT_EQ(f.TrophyRank, 5);
}

TEST_F(FriendSystem, ARepliesWithoutAListOrWithABadEntryKeepTheFellows) {
    Load(List({{"me", 1, 0, 0}, {"a", 2, 0, 0}}), false);
    int changes = 0;
    m().mListChange.subscribe([&] { ++changes; });
    const auto noList = MyJsonData::Parse(R"({"week":9,"day":1})");
    ASSERT_TRUE(m().LoadFellowRankData(&*noList, false));
    EXPECT_EQ(m().SocialSystem.Week, 9);
    EXPECT_EQ(m().SocialSystem.GFellows.size(), 2u);
    EXPECT_EQ(m()._leaderboard.size(), 2u) << "the leaderboard stays";
    EXPECT_EQ(changes, 1);
    // A damaged list keeps what it read before the bad entry, and the leaderboard and the screens follow;
    // the count and the statistic stay, and nothing more is logged.
    testkit::LogCapture log;
    const auto bad = MyJsonData::Parse(R"({"list":[{"userId":"x","nick":""},5,{"userId":"y"}]})");
    EXPECT_TRUE(m().LoadFellowRankData(&*bad, false));
    ASSERT_EQ(m().SocialSystem.GFellows.size(), 1u);
    EXPECT_EQ(m().SocialSystem.GFellows[0].Id, "x");
    EXPECT_EQ(m().SocialSystem.GFellows[0].Name, "") << "the nickname as the server sent it";
    EXPECT_EQ(m()._leaderboard.size(), 1u);
    EXPECT_EQ(m().fellowAmount, 1);
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(log.contains("friend list"));
    ASSERT_EQ(m().activtyList.size(), 2u) << "the activity friend read before the bad entry stays";
    EXPECT_EQ(m().activtyList[1].userid, "x");
    // A list without even the own entry counts minus one.
    const auto empty = MyJsonData::Parse(R"({"list":[]})");
    EXPECT_TRUE(m().LoadFellowRankData(&*empty, false));
    EXPECT_EQ(m().fellowAmount, -1);
    // Requests read so far stay too.
    const auto requests = MyJsonData::Parse(R"({"list":[{"userId":"r1"},[],{"userId":"r2"}]})");
    EXPECT_TRUE(m().LoadRequestListData(&*requests));
    ASSERT_EQ(m().SocialSystem.GFellowRequestInfos.size(), 1u);
    EXPECT_EQ(m().SocialSystem.GFellowRequestInfos[0].Id, "r1");
    EXPECT_FALSE(m().LoadFellowRankData(nullptr, false));
}

// Requests and a searched user read the trophy rank only with a SIM card and the key, else 0; a
// request without "type" was made from elsewhere; the searched user keeps the id that was searched.
TEST_F(FriendSystem, RequestsAndASearchedUserReadTheirOwnKeys) {
    struct Case {
        bool sim;
        const char* request;
        int addType, trophy;
    };
    for (const Case& c : {Case{true, R"({"userId":"r","trophyRank":3,"type":4})", 4, 3},
                          Case{true, R"({"userId":"r"})", 1, 0},
                          Case{false, R"({"userId":"r","trophyRank":3,"type":3})", 3, 0}}) {
        SCOPED_TRACE(c.request);
        Globals::hasSIM = c.sim;
        int changes = 0;
        auto sub = m().mRequestListChange.subscribeScoped([&] { ++changes; });
        const auto data = MyJsonData::Parse(std::string(R"({"list":[)") + c.request + "]}");
        ASSERT_TRUE(m().LoadRequestListData(&*data));
        ASSERT_EQ(m().SocialSystem.GFellowRequestInfos.size(), 1u);
        const GFellow& r = m().SocialSystem.GFellowRequestInfos[0];
        EXPECT_EQ(r.AddType, c.addType);
        EXPECT_EQ(r.TrophyRank, c.trophy);
        EXPECT_EQ(changes, 1);

        m().checkId = "4242";
        const auto found = MyJsonData::Parse(R"({"nick":"Zed","role":"0","trophyRank":6,"hscore":77})");
        ASSERT_TRUE(m().LoadCheckIdData(&*found));
        EXPECT_EQ(m().SocialSystem.CheckIdInfo.Id, "4242");
        EXPECT_EQ(m().SocialSystem.CheckIdInfo.Profile, "slick");
        EXPECT_EQ(m().SocialSystem.CheckIdInfo.Score, 77);
        EXPECT_EQ(m().SocialSystem.CheckIdInfo.TrophyRank, c.sim ? 6 : 0);
    }
}

// A friend already among the activity friends takes a new nickname in place: no second entry and no
// rewrite of the activity friends' cache.
TEST_F(FriendSystem, ARenamedActivityFriendIsUpdatedInPlace) {
    Load(List({{"me", 1, 0, 0}, {"a", 2, 0, 0}}), false);
    ASSERT_EQ(m().activtyList.size(), 1u);
    CachedActivityFData::DeleteFile();
    auto renamed = List({{"me", 1, 0, 0}, {"a", 2, 0, 0}});
    renamed["list"][1]["nick"] = "Anna";
    Load(renamed, false);
    ASSERT_EQ(m().activtyList.size(), 1u);
    EXPECT_EQ(m().activtyList[0].name, "Anna");
    EXPECT_FALSE(CachedActivityFData::Load()) << "nothing new, nothing saved";
}

TEST_F(FriendSystem, OnlyANewPageStateIsAnnounced) {
    using State = SocialSystemManager::SOCIAL_SYSTEM_STATE;
    int changes = 0;
    m().mCallBack.subscribe([&] { ++changes; });
    EXPECT_EQ(m().SocialSystemState(), State::None);
    m().SocialSystemState(State::None);
    EXPECT_EQ(changes, 0);
    m().SocialSystemState(State::FellowCollect);
    m().SocialSystemState(State::FellowCollect);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(m().SocialSystemState(), State::FellowCollect);
}

TEST_F(FriendSystem, TheLeaderboardSortsByScoreBestFirst) {
    Load(List({{"me", 5, 0, 0}, {"a", 9, 0, 0}, {"b", 7, 0, 0}}), false);
    const auto& board = m().SetToLeaderboard();
    ASSERT_EQ(board.size(), 3u);
    EXPECT_EQ(board[0].Id, "a");
    EXPECT_EQ(board[1].Id, "b");
    EXPECT_EQ(board[2].Id, "me");
}

TEST_F(FriendSystem, NearbyPlayersAreAskedForOnceAndMatchedInTheirOrder) {
    m().checkIDList = {"A"};
    for (
        const char* contents :
        {R"([{"playerId":"A","distance":1},{"playerId":"B","distance":0.0125},{"playerId":"C","distance":2}])",
         R"([{"playerId":"B","distance":0.0125},{"playerId":"C","distance":2},{"playerId":"A","distance":1}])"}) {
        const auto data = MyJsonData::Parse(std::string(R"({"contents":)") + contents + "}");
        EXPECT_EQ(m().LoadNearIdAndDistance(&*data), "B,C");
        ASSERT_EQ(m().NearList.size(), 2u);
        EXPECT_EQ(m().NearList[0].Distance, 12) << "12.5 m rounds to even";
    }
    // The platform's ids are kept as they come; a bad entry ends the search with the players before it.
    const auto odd = MyJsonData::Parse(R"({"contents":[{"playerId":" D ","distance":1},{"playerId":""}]})");
    EXPECT_EQ(m().LoadNearIdAndDistance(&*odd), " D ,");
    const auto broken =
        MyJsonData::Parse(R"({"contents":[{"playerId":"G","distance":1},7,{"playerId":"H"}]})");
    EXPECT_EQ(m().LoadNearIdAndDistance(&*broken), "");
    ASSERT_EQ(m().NearList.size(), 1u);
    EXPECT_EQ(m().NearList[0].Id, "G");
    // C listed before B: only C, with its own distance.
    const auto back = MyJsonData::Parse(
        R"({"contents":[{"playerId":"B","distance":0.0125},{"playerId":"C","distance":2}]})");
    m().LoadNearIdAndDistance(&*back);
    int arrivals = 0;
    m().GetSearchNearBySuccessEvent.subscribe([&] { ++arrivals; });
    const auto reply = MyJsonData::Json::parse(R"([{"uid":"C","nick":"Cy"},{"uid":"B"}])");
    ASSERT_TRUE(m().CheckNearInfos(&reply));
    ASSERT_EQ(m().SocialSystem.CheckNearInfos.size(), 1u);
    EXPECT_EQ(m().SocialSystem.CheckNearInfos.front().Id, "C");
    EXPECT_EQ(m().SocialSystem.CheckNearInfos.front().Distance, 2000);
    EXPECT_EQ(arrivals, 1);
    // A player not among the nearby ones runs the position to the end: nobody after it is matched.
    const auto unknownFirst = MyJsonData::Json::parse(R"([{"uid":"Z"},{"uid":"B"}])");
    ASSERT_TRUE(m().CheckNearInfos(&unknownFirst));
    EXPECT_EQ(m().SocialSystem.CheckNearInfos.size(), 1u);
    m().SocialSystem.CheckNearInfos.clear();
    // A second search queues behind what the screen has not taken out.
    ASSERT_TRUE(m().CheckNearInfos(&reply));
    const auto again = MyJsonData::Json::parse(R"([{"uid":"B"}])");
    ASSERT_TRUE(m().CheckNearInfos(&again));
    ASSERT_EQ(m().SocialSystem.CheckNearInfos.size(), 2u);
    EXPECT_EQ(m().SocialSystem.CheckNearInfos.front().Id, "C");
}

// The collect list's rewards over a friend's levels and runs: first seen at (grade, games), then seen
// again at the later figures with the server's count of collected key rewards.
TEST_F(FriendSystem, FriendRewardsFollowLevelsAndRunsOnce) {
    const struct Case {
        const char* what;
        int grade0, games0, grade1, games1, award;
        std::vector<Type> rewards;
        int gamesToCashIn;
    } cases[] = {
        {"level 3 to 16, nothing collected", 3, 0, 16, 0, 0, {Type::Key3, Type::Key5, Type::Key8}, 0},
        {"level 3 to 16, two collected", 3, 0, 16, 0, 2, {Type::Key8}, 0},
        {"level 4 to 5", 4, 0, 5, 10, 0, {Type::Key3}, 0},
        {"level 14 twice, 60 runs", 14, 100, 14, 160, 0, {Type::Coin}, 60},
        {"coin phase, 49 runs", 15, 0, 15, 49, 3, {}, 49},
        {"level 12, runs do not count yet", 12, 0, 12, 500, 1, {}, 0},
        {"runs dropping on the server", 15, 300, 15, 200, 3, {}, 0},
        {"first sight earns nothing", 0, 0, 0, 0, 0, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SocialSystemManager::ResetForTests();
        CachedFellowData::DeleteFile();
        Load(List({{"me", 1, 0, 0}, {"f", c.grade0, c.games0, 0}}));
        if (c.grade0 || c.games0) Load(List({{"me", 1, 0, 0}, {"f", c.grade1, c.games1, c.award}}));
        ASSERT_EQ(m()._collectInfos.size(), 1u) << "the own entry gets none";
        const GCollect& f = m()._collectInfos[0];
        std::vector<Type> got;
        for (const auto& a : f.awardList) got.push_back(a.awardT);
        EXPECT_EQ(got, c.rewards);
        EXPECT_EQ(f.gamesToCashIn, c.gamesToCashIn);
        EXPECT_GE(f.games, c.games0) << "seen games never go down";
    }
    // 49 counted and 100 more runs: one coin reward, the counter kept until it is collected.
    SocialSystemManager::ResetForTests();
    CachedFellowData::DeleteFile();
    Load(List({{"me", 1, 0, 0}, {"f", 15, 0, 3}}));
    Load(List({{"me", 1, 0, 0}, {"f", 15, 49, 3}}));
    Load(List({{"me", 1, 0, 0}, {"f", 15, 149, 3}}));
    EXPECT_EQ(m()._collectInfos[0].gamesToCashIn, 149);
    ASSERT_EQ(m()._collectInfos[0].awardList.size(), 1u);
    const int coins = PlayerInfo::Instance().amountOfCoins();
    const int paid = m().CollectCoinAward("f");
    EXPECT_GE(paid, 50);
    EXPECT_LE(paid, 300);
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), coins + paid);
    EXPECT_EQ(m()._collectInfos[0].gamesToCashIn, 0);
    EXPECT_EQ(m().CollectCoinAward("f"), 0) << "a second tap pays nothing";
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), coins + paid);
}

TEST_F(FriendSystem, ThePageSortsRewardsFirstThenLevelsThenRuns) {
    auto entry = [](const char* id, int cm, int cash, std::vector<Type> rewards) {
        GCollect c;
        c.userid = id;
        c.CurrentMission = cm;
        c.gamesToCashIn = cash;
        for (Type t : rewards) c.awardList.push_back({t, 0});
        return c;
    };
    const auto sorted = CollectInfoHelper::GCollectSort(
        {entry("coinPhase", 20, 30, {}), entry("coin", 15, 0, {Type::Coin}), entry("low", 2, 0, {}),
         entry("key8", 15, 0, {Type::Key8, Type::Coin}), entry("high", 12, 0, {}),
         entry("key3", 5, 0, {Type::Key3})});
    std::vector<std::string> ids;
    for (const auto& c : sorted) ids.push_back(c.userid);
    EXPECT_EQ(ids, (std::vector<std::string>{"key8", "key3", "coin", "high", "low", "coinPhase"}));
}

TEST_F(FriendSystem, TheFellowsCacheKeepsRecordsWholeAndInOrder) {
    std::vector<GCollect> list;
    for (int i = 0; i < 12; ++i) {
        GCollect c;
        c.userid = i == 3 ? "a,b%2C" : "u" + std::to_string(i);
        c.games = i;
        c.CurrentMission = i + 1;
        if (i == 5) c.awardList = {{Type::Key3, 3}, {Type::Coin, 0}};
        if (i == 7) c.lastPokeTime = Tovrik::DateTime::FromParts(2026, 3, 9, 17, 5, 3);
        list.push_back(c);
    }
    ASSERT_TRUE(CachedFellowData::Save(list));
    auto back = CachedFellowData::Load();
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 12u);
    for (int i = 0; i < 12; ++i) EXPECT_EQ((*back)[i].games, i) << "numeric order: 10 after 9";
    EXPECT_EQ((*back)[3].userid, "a,b%2C");
    EXPECT_EQ((*back)[5].awardList, list[5].awardList);
    EXPECT_EQ((*back)[7].lastPokeTime, list[7].lastPokeTime);
    EXPECT_EQ((*back)[0].lastPokeTime, Tovrik::DateTime::MinValue());
    // A record without a comma keeps the plain layout.
    EXPECT_EQ(CachedFellowData::RecordText(list[5]).substr(0, 11), "u5,5,0,0,6,");
    EXPECT_EQ(CachedFellowData::RecordText(list[5]).substr(CachedFellowData::RecordText(list[5]).size() - 8),
              ",101,104");

    // The poke time reads back when the device's culture changed, and a culture's text of an older
    // build still reads.
    eng::Culture::setName("de-DE");
    back = CachedFellowData::Load();
    eng::Culture::setName("");
    ASSERT_TRUE(back);
    EXPECT_EQ((*back)[7].lastPokeTime, list[7].lastPokeTime);
    EXPECT_TRUE(CachedFellowData::ParseFriend("0", "x,1,2,3,4,3/9/2026 5:07:03 PM,101"));

    // A record that does not read is skipped; the others load.
    EXPECT_FALSE(CachedFellowData::ParseFriend("0", "x,nope,0,0,0,01/01/0001 00:00:00"));
    EXPECT_FALSE(CachedFellowData::ParseFriend("0", "x,1,2"));

    // Texts without a comma are written as they stand, "%" included, and read back so.
    GActivity a;
    a.userid = "1001";
    a.profile = "https://cdn.example/a%20b%2C.png";
    a.name = "100%";
    a.askState = 1;
    EXPECT_EQ(CachedActivityFData::RecordText(a), "1001,https://cdn.example/a%20b%2C.png,100%,1,0,");
    GActivity comma = a;
    comma.name = "Ann, Bo";
    ASSERT_TRUE(CachedActivityFData::Save({a, comma}));
    const auto friends = CachedActivityFData::Load();
    ASSERT_TRUE(friends);
    ASSERT_EQ(friends->size(), 2u);
    EXPECT_EQ((*friends)[0].profile, a.profile);
    EXPECT_EQ((*friends)[0].name, "100%");
    EXPECT_EQ((*friends)[1].name, "Ann, Bo");
    EXPECT_EQ((*friends)[1].askState, 1);
}

TEST_F(FriendSystem, AFailedCacheWriteKeepsTheOlderCacheAndItsFlag) {
    Load(List({{"me", 1, 0, 0}, {"a", 4, 0, 0}}));
    Load(List({{"me", 1, 0, 0}, {"a", 5, 0, 0}}));
    ASSERT_EQ(m()._collectInfos[0].awardList.size(), 1u);
    eng::Prefs::deleteKey(CachedFellowData::PLAYERPREFS_KEY);
    auto previous = FileUtil::SetWriteHook(
        [](FileUtil::WriteStep, const std::string&) { throw Tovrik::Common::IoError("disk full"); });
    testkit::LogCapture log;
    m()._collectInfos[0].awardList.clear();
    m().SaveNewData();
    FileUtil::SetWriteHook(previous);
    EXPECT_TRUE(log.contains("Error saving leaderboard: "));
    EXPECT_TRUE(eng::Prefs::hasKey(CachedFellowData::PLAYERPREFS_KEY)) << "the flag is set all the same";
    const auto cached = CachedFellowData::Load();
    ASSERT_TRUE(cached && cached->size() == 1u) << "the older cache still reads";
    EXPECT_EQ((*cached)[0].awardList.size(), 1u);
    // Saving nothing removes the cache and says why nothing was written.
    m()._collectInfos.clear();
    m().SaveNewData();
    EXPECT_FALSE(CachedFellowData::Exists());
    EXPECT_FALSE(CachedFellowData::Load());
    EXPECT_TRUE(log.contains("Couldn't save leaderboard, friend list was null or empty. Save aborted."));
    // The flag's removal is on disk at once: a stop right after it cannot bring the removed cache back.
    eng::Prefs::discard();
    EXPECT_FALSE(CachedFellowData::Exists());
    ASSERT_TRUE(CachedActivityFData::Save({{"1001", "slick", "Ann", 1, 0, 1}}));
    testkit::LogCapture activityLog;
    m().activtyList.clear();
    m().SaveNewActivityFData();
    EXPECT_FALSE(CachedActivityFData::Exists());
    EXPECT_TRUE(activityLog.contains("Save aborted."));
}

// A cache file written with the given records, as the store keeps it.
void WriteFellowCacheRecords(const std::string& path, const char* flag,
                             std::initializer_list<std::pair<const char*, const char*>> records) {
    FileUtil::StringStringDictionary entries;
    for (const auto& [key, value] : records) entries[key] = value;
    Tovrik::Common::BinaryWriter writer;
    FileUtil::WriteStringStringDictionary(writer, entries);
    const std::string& payload = writer.buffer();
    FileUtil::Save(path, payload, BuildKeys::Get(BuildKeys::kPlayerData), 0,
                   static_cast<int32_t>(payload.size()), 1, 5);
    eng::Prefs::setString(flag, "01/01/2026 00:00:00");
}

// A record that does not read ends the reading with the cache's line; those before it come back.
TEST_F(FriendSystem, ACacheRecordThatDoesNotReadEndsTheLoad) {
    WriteFellowCacheRecords(CachedFellowData::GetSavePath(), CachedFellowData::PLAYERPREFS_KEY,
                            {{"0", "a,1,0,3,6,01/01/0001 00:00:00,101"},
                             {"1", "b,nope,0,0,0,01/01/0001 00:00:00"},
                             {"2", "c,1,0,3,6,01/01/0001 00:00:00"}});
    testkit::LogCapture log;
    auto fellows = CachedFellowData::Load();
    ASSERT_TRUE(fellows);
    ASSERT_EQ(fellows->size(), 1u);
    EXPECT_EQ((*fellows)[0].userid, "a");
    EXPECT_TRUE(log.contains("Error loading leaderboard: "));

    WriteFellowCacheRecords(CachedActivityFData::GetSavePath(), CachedActivityFData::PLAYERPREFS_KEY,
                            {{"0", "1001,slick,Ann,1,0,"}, {"1", "1002,slick"}, {"2", "1003,slick,Bo,0,0,"}});
    auto activity = CachedActivityFData::Load();
    ASSERT_TRUE(activity);
    ASSERT_EQ(activity->size(), 1u);
    EXPECT_TRUE(log.contains("leaderboard: no such file"));

    // Deleting forgets the cache though older slot files stay; the next save reads again.
    CachedFellowData::DeleteFile();
    EXPECT_FALSE(CachedFellowData::Load());
    GCollect c;
    c.userid = "d";
    ASSERT_TRUE(CachedFellowData::Save({c}));
    ASSERT_TRUE(CachedFellowData::Load());
    EXPECT_EQ(CachedFellowData::Load()->at(0).userid, "d");
}

TEST_F(FriendSystem, ActivityFriendsComeBackFromTheirCache) {
    ASSERT_TRUE(CachedActivityFData::Save({{"1001", "slick", "Ann, the fast", 1, 0, 1}}));
    EXPECT_TRUE(CachedActivityFData::ParseFriend("0", "7,slick,Bo,x,1,")->askState == 0);
    m().GetActivityF();
    ASSERT_EQ(m().activtyList.size(), 1u);
    EXPECT_EQ(m().activtyList[0].name, "Ann, the fast");
    EXPECT_EQ(m().activtyList[0].askState, 1);
    EXPECT_EQ(m().activtyList[0].handleState, 0);
    // While the great-wall activity is not reached, nothing is written.
    CollectGreatWallManager::Instance().IsNetworkConnected = false;
    m().RefreshActivityF();
    m().GetActivityF();
    EXPECT_EQ(m().activtyList[0].askState, 1);
    CollectGreatWallManager::Instance().IsNetworkConnected = true;
    m().RefreshActivityF();
    m().GetActivityF();
    EXPECT_EQ(m().activtyList[0].askState, 0);
}

TEST_F(FriendSystem, AFriendIsCalledBackOncePerServerDayByWholeId) {
    EXPECT_TRUE(m().CanCallFriend(""));
    m().CallFriend("");
    EXPECT_FALSE(eng::Prefs::hasKey("CallFriendKey_Value" + PlayerInfo::Instance().corvalaUserId()));
    m().CallFriend("1001");
    EXPECT_FALSE(m().CanCallFriend("1001"));
    EXPECT_TRUE(m().CanCallFriend("100")) << "a part of a called id is not called";
    EXPECT_TRUE(m().CanCallFriend("1002"));
    // A new run on the same day reads the record; on the next day it is gone.
    SocialSystemManager::ResetForTests();
    EXPECT_FALSE(m().CanCallFriend("1001"));
    SocialSystemManager::ResetForTests();
    ServerTimeManager::pinnedForTests = *ServerTimeManager::pinnedForTests + 86400;
    EXPECT_TRUE(m().CanCallFriend("1001"));
    EXPECT_FALSE(eng::Prefs::hasKey("CallFriendKey_Value" + PlayerInfo::Instance().corvalaUserId()));
}

TEST_F(FriendSystem, RemovingAFriendDropsItsEntryAndRewritesTheCache) {
    // A collect activity runs, so the friend's activity entry goes too.
    SpecificActivity::Instance().IsActivityFinished = false;
    Load(List({{"me", 1, 0, 0}, {"a", 4, 0, 0}, {"b", 4, 0, 0}}));
    m().removeInfo = {"a", "Na"};
    m().RemoveData();
    ASSERT_EQ(m()._collectInfos.size(), 1u);
    EXPECT_EQ(m()._collectInfos[0].userid, "b");
    EXPECT_EQ(CachedFellowData::Load()->size(), 1u);
    EXPECT_EQ(m().activtyList.size(), 1u);
    m().removeInfo = {"zz", ""};
    m().RemoveData();
    EXPECT_EQ(m()._collectInfos.size(), 1u);
    SpecificActivity::Instance().IsActivityFinished = true;
}

}  // namespace
