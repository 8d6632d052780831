// The settlement of a race: the reply entries as they read (a table of the odd ones), the friend
// room's ranking message, the list completed and ordered, the room kind of a match, and the request
// loop over loopback on the engine's own clock: a good reply settles once (a repeated one changes
// nothing), while a silent, failing, garbled or refusing server, or a race without a match room, gets
// exactly ten sends and then the network banner.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "../../ui/framework/ShippedStrings.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "meta/profile/PlayerInfo.h"
#include "online/social/client/GenericNetworkManager.h"
#include "pvp/core/RealPVPManager.h"
#include "pvp/net/IngameScreen_RealPVP.h"
#include "pvp/opponents/DummyMgr.h"
#include "pvp/realtime/RealPVPNetworkManager.h"
#include "pvp/realtime/RealPVPSettlePlayer.h"
#include "testkit/HttpStub.h"
#include "testkit/LogCapture.h"
#include "testkit/Lookups.h"
#include "testkit/MenuScene.h"
#include "testkit/TempDir.h"
#include "ui/framework/UIScreenController.h"

namespace {

using Json = PvpReply::Json;
using NetDirectorTypes::RuleType;
using NetDirectorTypes::tRoomType;
using testkit::HttpStub;

// One settlement entry and what must come of it. Reading the entry and judging its list are
// separate checks: a row can read a valid place and still make the reply unusable.
struct EntryCase {
    const char* name;
    Json entry;
    // The tens of "pos", counted from 1: "21" is place 2 and "30" place 3. 0 stands for no place.
    int place;
    // The units digit of "pos": 1 is finished, 0 is not, so "11" finished first while 10 is first
    // without finishing.
    bool finished;
    bool vip;
    // The number after the comma in "extraInfo": -1 when there is none, 0 when it is there but
    // cannot be read.
    int treasure;
    // The two halves of "dis" around its '_': "120.5_31.25" gives z 120.5 and time 31.25.
    float z, time;
    bool usable;
};

class SettleEntryRead : public ::testing::TestWithParam<EntryCase> {};

TEST_P(SettleEntryRead, ReadsAsTheRulesSay) {
    const EntryCase& c = GetParam();
    int preRank = -1;
    const RealPVPSettlePlayer p = RealPVPSettlePlayer::Read(c.entry, false, "me", &preRank);
    EXPECT_EQ(p.RankIndex(), c.place);
    EXPECT_EQ(p.Finsh(), c.finished);
    EXPECT_EQ(p.IsVIP(), c.vip);
    EXPECT_EQ(p.TreasureID(), c.treasure);
    EXPECT_FLOAT_EQ(p.PosZ(), c.z);
    EXPECT_FLOAT_EQ(p.RunTime(), c.time);
    // The entry is wrapped in a list of its own, so the verdict rests on this one entry.
    EXPECT_EQ(RealPVPSettlePlayer::ListUsable(Json::array({c.entry})), c.usable);
}

// The names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Entries, SettleEntryRead,
    ::testing::Values(
        EntryCase{"FirstFinished",
                  {{"pos", "11"}, {"dis", "120.5_31.25"}},
                  1,
                  true,
                  false,
                  -1,
                  120.5f,
                  31.25f,
                  true},
        EntryCase{"FirstNotFinished", {{"pos", 10}}, 1, false, false, -1, 0, 0, true},
        EntryCase{"NoPlace", {{"pos", "0"}}, 0, false, false, -1, 0, 0, true},
        EntryCase{"ThirdNotFinished", {{"pos", "30"}}, 3, false, false, -1, 0, 0, true},
        EntryCase{"VipWithTreasure", {{"extraInfo", "1,7"}}, 0, false, true, 7, 0, 0, true},
        EntryCase{"LoneZero", {{"extraInfo", "0"}}, 0, false, false, -1, 0, 0, true},
        EntryCase{"EmptyExtra", {{"extraInfo", ""}}, 0, false, false, -1, 0, 0, true},
        EntryCase{"TreasureUnreadable", {{"extraInfo", "1,x"}}, 0, false, true, 0, 0, 0, true},
        // Without its '_' the distance makes the whole reply unusable; unreadable numbers count 0.
        EntryCase{"DistanceWithoutCut", {{"pos", "21"}, {"dis", "120.5"}}, 2, true, false, -1, 0, 0, false},
        EntryCase{"DistanceNumber", {{"dis", 120}}, 0, false, false, -1, 0, 0, false},
        EntryCase{"DistanceGarbled", {{"dis", "a_b"}}, 0, false, false, -1, 0, 0, true},
        // Each part of the distance that reads sets its own field.
        EntryCase{"OnlyTheDistanceReads", {{"dis", "120.5_b"}}, 0, false, false, -1, 120.5f, 0, true},
        EntryCase{"OnlyTheTimeReads", {{"dis", "a_31.25"}}, 0, false, false, -1, 0, 31.25f, true},
        EntryCase{"PlaceGarbled", {{"pos", "x1"}, {"rank", {1, 2}}}, 0, false, false, -1, 0, 0, true},
        EntryCase{"NoObject", Json::array({1}), 0, false, false, -1, 0, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Both reads share one preRank variable: it keeps its -1 through the other racer's entry, though
// that entry carries a "preRank" too, and changes only when the uid equals the local id.
TEST(SettleEntryPreRank, OnlyTheLocalEntryHandsItsRankBefore) {
    int preRank = -1;
    RealPVPSettlePlayer::Read({{"uid", "other"}, {"preRank", "5"}}, false, "me", &preRank);
    EXPECT_EQ(preRank, -1);
    const RealPVPSettlePlayer own =
        RealPVPSettlePlayer::Read({{"uid", "me"}, {"preRank", "110000000"}}, true, "me", &preRank);
    EXPECT_EQ(preRank, 110000000);
    EXPECT_TRUE(own.IsLeagueMatch());
}

// Builds the ranking message as the reader expects it: finishers under key 3 as "id_time" items,
// racers under key 4 as "id_distance_time" items, both joined by '|'. A finisher's position in its
// string is its place.
rt::Table Ranking(const std::string& finishers, const std::string& racers) {
    rt::Table t;
    t.set(rt::key(3), rt::Value(finishers));
    t.set(rt::key(4), rt::Value(racers));
    return t;
}

// The list keeps the racers' order while the places come from the finishers: b stands first there
// and gets 1, a gets 2, and c, who is not named, gets kNotFinished but keeps its distance of 50.
TEST(FriendRoomRanking, FinishersTakeTheirOrderAndTheRestDidNotFinish) {
    const auto list =
        RealPVPManager::ReadFriendRoomRanking(Ranking("b_18.5|a_20.0", "a_100_20|b_120_18.5|c_50_-1"));
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->size(), 3u);
    EXPECT_EQ((*list)[0].UID(), "a");
    EXPECT_EQ((*list)[0].RankIndex(), 2);
    EXPECT_EQ((*list)[1].RankIndex(), 1);
    EXPECT_TRUE((*list)[1].Finsh());
    EXPECT_EQ((*list)[2].RankIndex(), RealPVPSettlePlayer::kNotFinished);
    EXPECT_FALSE((*list)[2].Finsh());
    EXPECT_FLOAT_EQ((*list)[2].PosZ(), 50.0f);
    // A racer item with a field too few, an unreadable distance or an empty id rejects the whole
    // message, as does an empty string. The finishers stay valid, so the racers alone cause the
    // refusal.
    for (const char* bad : {"a_100", "a_x_1", "_1_2", ""})
        EXPECT_FALSE(RealPVPManager::ReadFriendRoomRanking(Ranking("a", bad)).has_value()) << bad;
    EXPECT_FALSE(RealPVPManager::ReadFriendRoomRanking(rt::Table{}).has_value());
}

// A finisher item names its racer by the whole user id: one id that begins another takes no place of
// the other's.
TEST(FriendRoomRanking, AFinisherIsMatchedByItsWholeId) {
    struct Case {
        const char* finishers;
        const char* racers;
        std::vector<int> places;  // per racer item, 0 not finished
    } cases[] = {
        {"71_20.0", "7_90_-1|71_100_20", {0, 1}},
        {"7_19.0|71_20.0", "7_100_19|71_100_20", {1, 2}},
        {"71_20.0|7_21.0", "7_100_21|71_100_20", {2, 1}},
        {"7x_20.0", "7_90_-1|7x_100_20", {0, 1}},
        {"7", "7_100_20|71_90_-1", {1, 0}},
        {"a_1|a_2", "a_100_1", {1}},
    };
    // In the first row "71" finished and "7" did not; matching by prefix would hand "7" the place.
    // A finisher without a time ("7") still counts, and one named twice ("a_1|a_2") keeps its
    // first place, 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.finishers) + " / " + c.racers);
        const auto list = RealPVPManager::ReadFriendRoomRanking(Ranking(c.finishers, c.racers));
        ASSERT_TRUE(list.has_value());
        std::vector<int> places;
        for (const RealPVPSettlePlayer& p : *list) {
            EXPECT_EQ(p.Finsh(), p.RankIndex() != RealPVPSettlePlayer::kNotFinished) << p.UID();
            // kNotFinished is turned into 0 so that the table can hold plain numbers; the check
            // above ties that value to Finsh() in both directions.
            places.push_back(p.Finsh() ? p.RankIndex() : 0);
        }
        EXPECT_EQ(places, c.places);
    }
}

// The argument counts from 0, unlike RankIndex(), which counts from 1: passing a rank unchanged
// would show the first racer the second's banner. Third place gets Finsh, and 3 and 4 both get
// NoFinsh.
TEST(SettleBanner, PlacesMapToTheirBannersAndNeverToTheRecord) {
    EXPECT_EQ(RealPVPManager::PlaceBanner(0), RealPVPResultState::First);
    EXPECT_EQ(RealPVPManager::PlaceBanner(1), RealPVPResultState::Second);
    EXPECT_EQ(RealPVPManager::PlaceBanner(2), RealPVPResultState::Finsh);
    EXPECT_EQ(RealPVPManager::PlaceBanner(3), RealPVPResultState::NoFinsh);
    EXPECT_EQ(RealPVPManager::PlaceBanner(4), RealPVPResultState::NoFinsh);
    // A place below 0 is no place: no banner, least of all the first's.
    EXPECT_EQ(RealPVPManager::PlaceBanner(-1), RealPVPResultState::None);
    EXPECT_EQ(RealPVPManager::PlaceBanner(-7), RealPVPResultState::None);
}

RealPvpRankPlayer Player(const std::string& uid) {
    RealPvpRankPlayer p;
    p.uid = uid;
    p.nickName = uid;
    return p;
}

// The user ids of a match in the order they are listed, and the room kind expected for the local
// player "me".
struct KindCase {
    const char* name;
    std::vector<std::string> uids;
    tRoomType kind;
};

class MatchRoomKind : public ::testing::TestWithParam<KindCase> {};

TEST_P(MatchRoomKind, FollowsTheOpponentsShown) {
    std::vector<RealPvpRankPlayer> players;
    for (const std::string& u : GetParam().uids) players.push_back(Player(u));
    EXPECT_EQ(RealPVPManager::MatchRoomType(players, "me"), GetParam().kind);
}

// The own id is skipped wherever it stands, then the first two opponents decide. A robot among
// them gives KP1, two humans KP3, one human KP2. With "a", "b", "-10000" the robot comes third and
// does not count, so KP3 stays. A list without opponents falls back to KP2.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MatchRoomKind,
    ::testing::Values(KindCase{"OneHuman", {"me", "a"}, tRoomType::KP2},
                      KindCase{"TwoHumans", {"me", "a", "b"}, tRoomType::KP3},
                      KindCase{"OwnLast", {"a", "b", "me"}, tRoomType::KP3},
                      KindCase{"TwoRobots", {"me", "-10000", "-20000"}, tRoomType::KP1},
                      KindCase{"HumanAndRobot", {"me", "a", "10000"}, tRoomType::KP1},
                      KindCase{"RobotBeyondTheSlots", {"me", "a", "b", "-10000"}, tRoomType::KP3},
                      KindCase{"Alone", {"me"}, tRoomType::KP2}),
    [](const auto& info) { return std::string(info.param.name); });

// The request loop and the result sequence, on the engine's clock against a loopback server.
class SettleLoop : public ::testing::Test {
  protected:
    // banners() compares with the Chinese text, so the strings must be loaded in that language.
    const ShippedStringsIn texts{"chinese"};
    // The managers are singletons that outlive a test, so they are reset here as well as in
    // TearDown. The racers and the room id are set after the reset, which would otherwise be free
    // to drop them.
    void SetUp() override {
        Globals::BaseUrlOverride = stub.url();
        PlayerInfo::Reset();
        PlayerInfo::Instance().corvalaUserId("me");
        RealPVPManager::Instance().ResetForTests();
        RealPVPNetworkManager::Instance().ResetForTests();
        UIScreenController::ResetForTests();
        UIScreenController::detachedSlideIns.clear();
        DummyMgr::ClearDummy();
        stub.route("/photon/getPvpInfo", HttpStub::Reply{200, R"({"code":0,"data":{"isOpen":1}})"});
        RealPVPManager::Instance().PvpRankPlayers = {Player("me"), Player("a"), Player("b")};
        RealPVPManager::Instance().MatchControl.SetRoomID("room9");
    }
    void TearDown() override {
        // Released before anything else, so that replies still held back do not keep the server's
        // threads when the stub is destroyed after this method.
        stub.release();
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        RealPVPManager::Instance().ResetForTests();
        UIScreenController::ResetForTests();
        UIScreenController::detachedSlideIns.clear();
        PlayerInfo::Reset();
    }
    // Engine seconds, in frames of a tenth of a second, giving the loopback replies real time to come.
    void run(double seconds) {
        // Adding 0.1 is inexact in binary, so a long run can take one frame more than ten per
        // second. Callers leave a margin around the moments they check.
        for (double t = 0; t < seconds; t += 0.1) {
            engine.runFrame(0.1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // Real time until the server has seen `count` settlement requests (bounded).
    void awaitSends(std::size_t count) {
        // At most 400 waits of 10 ms, about 4 s. Running out of time is no failure here: the
        // caller's own expectations judge the count.
        for (int i = 0; i < 400 && stub.requestCount("/photon/settleHeart") < count; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Counts the slide-ins still waiting whose type and whole text match, so other tips do not
    // disturb the count.
    static int banners() {
        return UIScreenController::CountWaitingSlideIns(SlideInType::TwoLineTip, "网络异常，\n请检查网络！");
    }

    // Declared before the engine and therefore destroyed after it: the data path stays valid for
    // as long as the engine lives.
    testkit::ScopedDataPath prefs_;
    eng::Engine engine;
    HttpStub stub;
};

TEST_F(SettleLoop, AGoodReplySettlesOnceAndOpensTheScoreScreen) {
    // The places are 1, 2 and 3. The last entry's "dis" has its '_' but no readable numbers, so it
    // counts 0 and leaves the list usable.
    const Json settle = {{"code", 0},
                         {"data",
                          {{"settle",
                            {{{"uid", "a"}, {"pos", "11"}, {"dis", "1200_30.5"}},
                             {{"uid", "me"}, {"pos", "21"}, {"dis", "1200_31"}, {"preRank", "110000000"}},
                             {{"uid", "b"}, {"pos", "30"}, {"dis", "bad_x"}}}}}}};
    stub.route("/photon/settleHeart", HttpStub::Reply{200, settle.dump()});
    RealPVPManager& pvp = RealPVPManager::Instance();
    // The ranking message starts the request loop even with an empty table; the settled list comes
    // from the server's reply.
    pvp.OnRuleMessage(RuleType::kRankList, rt::Table{});
    EXPECT_EQ(pvp.SettleSendNum(), 10);
    // Up to 30 engine seconds, left as soon as a reply has filled the list.
    for (int i = 0; i < 60 && pvp.SettlePlayers().empty(); ++i) run(0.5);
    ASSERT_EQ(pvp.SettlePlayers().size(), 3u);
    // -1 marks a settled race. A loop that used up its sends stops at 0 instead, so the two
    // endings can be told apart.
    EXPECT_EQ(pvp.SettleSendNum(), -1);
    EXPECT_EQ(pvp.SettlePlayers()[0].UID(), "a");
    EXPECT_EQ(pvp.SettlePlayers()[1].UID(), "me");
    EXPECT_EQ(pvp.SettlePlayers()[2].UID(), "b");
    EXPECT_FLOAT_EQ(pvp.SettlePlayers()[2].PosZ(), 0.0f) << "the bad distance counts 0, not the reply";
    EXPECT_EQ(pvp.PvpRankData(), 110000000);
    EXPECT_FALSE(pvp.HasVictory());
    EXPECT_EQ(pvp.SettleSerial(), 1);
    run(3.0);
    EXPECT_EQ(UIScreenController::GetTopScreenName(), "RealPVPResultData") << "the score screen";
    // Cleared so that a second opening of the score screen would show up as a name again.
    UIScreenController::topScreenName.clear();
    // A second ranking of the same race and a repeated reply change nothing.
    const std::size_t sends = stub.requestCount("/photon/settleHeart");
    pvp.OnRuleMessage(RuleType::kRankList, rt::Table{});
    GenericNetworkManager::NetworkResult again;
    again.resultCode = 0;
    again.contentCode = 0;
    again.jsonData = settle;
    // The reply carries the current round, so it is not dropped as a late one: only the race being
    // settled already can make it change nothing.
    RealPVPNetworkManager::Instance().On_StartDrawGoods(again, pvp.SettleRound());
    run(6.0);
    EXPECT_EQ(pvp.SettleSerial(), 1);
    EXPECT_EQ(stub.requestCount("/photon/settleHeart"), sends);
    EXPECT_EQ(UIScreenController::GetTopScreenName(), "") << "opened once";
    EXPECT_EQ(banners(), 0);
}

// A reply is matched to its race by the round number handed over with it. This one is well formed
// and would settle the race if its round were the current one.
TEST_F(SettleLoop, ALateReplyOfAnEarlierRaceSettlesNothing) {
    // The server holds its answer back, so the reply fed in by hand is the only one that could
    // settle.
    stub.route("/photon/settleHeart", HttpStub::Reply{200, "", "text/plain", {}, true});
    RealPVPManager& pvp = RealPVPManager::Instance();
    pvp.OnRuleMessage(RuleType::kRankList, rt::Table{});
    const int earlier = pvp.SettleRound();
    GenericNetworkManager::NetworkResult late;
    late.resultCode = 0;
    late.contentCode = 0;
    late.jsonData = Json{{"code", 0}, {"data", {{"settle", Json::array({{{"uid", "me"}, {"pos", "11"}}})}}}};
    RealPVPNetworkManager::Instance().On_StartDrawGoods(late, earlier - 1);
    EXPECT_TRUE(pvp.SettlePlayers().empty());
    // The dropped reply does not use up a send either.
    EXPECT_EQ(pvp.SettleSendNum(), 10);
}

// One way for the server to be of no use, with what the test may expect of it. The defaults
// describe a server that answers at once, in a race with a match room, with no particular error
// required.
struct FailCase {
    const char* name;
    HttpStub::Reply reply;
    // A silent server holds its worker threads: it sees only as many sends as it has threads.
    bool allSeen = true;
    // The match's room id: a race entered without one is settled (and refused) all the same.
    const char* room = "room9";
    // The error the reply handler logs for each reply it cannot use.
    const char* error = nullptr;
};

// SettleLoop is already a gtest Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class SettleLoopFails : public SettleLoop, public ::testing::WithParamInterface<FailCase> {};

// After 19 engine seconds the tenth send is out but its wait still runs, so the count is 0 and
// there is no banner yet. Three seconds later that wait is over and the banner must be there.
TEST_P(SettleLoopFails, TenSendsThenTheNetworkBanner) {
    stub.route("/photon/settleHeart", GetParam().reply);
    RealPVPManager& pvp = RealPVPManager::Instance();
    // Replaces the room id from SetUp, and has to come before the message that starts the loop.
    pvp.MatchControl.SetRoomID(GetParam().room);
    // Capturing starts before the loop, so the error for the very first reply is caught too.
    testkit::LogCapture log;
    pvp.OnRuleMessage(RuleType::kRankList, rt::Table{});
    run(19.0);
    // The engine's clock runs far ahead of real time, so the last requests may still be on their
    // way to the server.
    awaitSends(10);
    EXPECT_EQ(banners(), 0) << "not before the tenth wait is over";
    EXPECT_EQ(pvp.SettleSendNum(), 0);
    run(3.0);
    // Waits for an eleventh send that must not come. The full waiting time passes, which gives a
    // surplus request the chance to arrive and spoil the count below.
    awaitSends(11);
    if (GetParam().allSeen)
        EXPECT_EQ(stub.requestCount("/photon/settleHeart"), 10u);
    else
        EXPECT_LE(stub.requestCount("/photon/settleHeart"), 10u);
    EXPECT_EQ(banners(), 1);
    EXPECT_EQ(UIScreenController::GetTopScreenName(), "RealPVPSinglePropScreen");
    // More time after the end must neither repeat the banner nor settle the race.
    run(6.0);
    EXPECT_EQ(banners(), 1);
    EXPECT_TRUE(pvp.SettlePlayers().empty());
    if (GetParam().error) {
        EXPECT_TRUE(log.has(eng::LogLevel::Error, GetParam().error));
    }
}

// The rows differ in where the reply fails: no answer, an HTTP error, cut-off JSON, a non-zero
// code, a "settle" that is no list, an entry that spoils its list. All must end alike. The last
// value of the silent Reply holds the answer back, and the false after it sets allSeen.
INSTANTIATE_TEST_SUITE_P(
    Servers, SettleLoopFails,
    ::testing::Values(
        FailCase{"Silent", HttpStub::Reply{200, "", "text/plain", {}, true}, false},
        FailCase{"Failing", HttpStub::Reply{500, "down"}},
        FailCase{"Garbage", HttpStub::Reply{200, "{\"code\":0,\"data\":"}},
        FailCase{"Refusing", HttpStub::Reply{200, R"({"code":1,"data":{"settle":[]}})"}},
        FailCase{"NoList", HttpStub::Reply{200, R"({"code":0,"data":{"settle":"x"}})"}},
        // One entry's distance without its '_' spoils the whole list.
        FailCase{"DistanceWithoutCut",
                 HttpStub::Reply{200, R"({"code":0,"data":{"settle":[{"uid":"me","pos":"11",)"
                                      R"("dis":"1200_30"},{"uid":"a","pos":"21","dis":"1200"}]}})"},
                 true, "room9",
                 "RealPVPManager: a settlement entry's \"dis\" lacks the '_': the reply is not used"},
        // The room's races never end: asked to wait ten times, the banner as for a failure.
        FailCase{"WaitingForever", HttpStub::Reply{200, R"({"code":0,"data":{"wait":1}})"}},
        FailCase{"NoMatchRoom", HttpStub::Reply{200, R"({"code":1})"}, true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
