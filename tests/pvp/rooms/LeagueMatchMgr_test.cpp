// The league manager: the stage and entry rules on the server clock, the configuration read once (and
// asked again after a bad reply), the ticker and the rank cache against a loopback server with every kind
// of reply, and the signed web calls and prize claims against the local services' own league over TLS.
#include "pvp/rooms/LeagueMatchMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "../../ui/framework/ShippedStrings.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/net/NetClock.h"
#include "engine/platform/Prefs.h"
#include "engine/rt/Value.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPvp.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "online/account/clock/ServerTimeManager.h"
#include "online/platform/Corvala.h"
#include "online/transport/TrustedCertificates.h"
#include "pvp/core/RealPVPManager.h"
#include "pvp/home/RealPVPResultScreens.h"
#include "pvp/league/LeagueFinalLobby.h"
#include "pvp/league/LeagueMatchUI.h"
#include "pvp/realtime/RealPVPNetworkManager.h"
#include "run/control/PvpDirector.h"
#include "services/GameApi.h"
#include "services/HttpServer.h"
#include "services/Store.h"
#include "testkit/GameCredentials.h"
#include "testkit/HttpStub.h"
#include "testkit/LogCapture.h"
#include "testkit/Lookups.h"
#include "testkit/ShortTransferLimit.h"
#include "testkit/TempDir.h"
#include "testkit/TestCa.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {

using Json = MyJsonData::Json;
using testkit::HttpStub;

// 30 December 2026, 00:00 UTC+8: the local services' league of that day opens then.
constexpr int64_t kDay = 1798560000;
constexpr int64_t kHour = 3600;
// The services number their leagues by the day (UTC+8).
constexpr int64_t kLeagueId = (kDay + 8 * kHour) / 86400;

GenericNetworkManager::NetworkResult Good(const std::string& text) {
    GenericNetworkManager::NetworkResult r;
    r.resultCode = 0;
    r.jsonData = Json::parse(text);
    r.contentCode = MyJsonData::GetInt(*r.jsonData, "code");
    return r;
}

// Three stages: the preliminary to 20:00 (30 points open the second stage), the second stage to 20:50
// (rank 3 or better reaches the final), the final from 21:00 to 21:30.
std::string Stages(int points, int secondRank, int finalRank, int matchKey = 11) {
    const std::string pre =
        R"({"beginTime":)" + std::to_string(kDay) + R"(,"endTime":)" + std::to_string(kDay + 20 * kHour) +
        R"(,"freeTime":3,"matchAward":[{"range":"10-10","awards":[{"type":"Currencys",)"
        R"("award":"treasureTickLegend","num":2}]},{"range":"30-30","awards":[{"type":"Currencys",)"
        R"("award":"treasureTickHero","num":1}]},{"range":"60-60"},{"range":"90-90"},{"range":"99-99"}]})";
    const std::string second =
        R"({"beginTime":)" + std::to_string(kDay + 20 * kHour) + R"(,"endTime":)" +
        std::to_string(kDay + 20 * kHour + 3000) +
        R"(,"condition":30,"matchAward":[{"range":"1-3","awards":[{"type":"Currencys",)"
        R"("award":"treasureTickLegend","num":5}]}]})";
    const std::string final = R"({"beginTime":)" + std::to_string(kDay + 21 * kHour) + R"(,"endTime":)" +
                              std::to_string(kDay + 21 * kHour + 1800) +
                              R"(,"condition":3,"matchAward":[{"range":"1-1","awards":[{"type":"Currencys",)"
                              R"("award":"treasureTickLegend","num":3}]}]})";
    return R"({"code":0,"data":{"matchConfig":{"id":77,"rankConfig":[)" + pre + "," + second + "," + final +
           R"(],"userInfo":{"states":0,"detail":{"1":)" + std::to_string(points) + R"(,"2":)" +
           std::to_string(secondRank) + R"(,"3":)" + std::to_string(finalRank) + R"(},"matchKey":)" +
           std::to_string(matchKey) + "}}}}";
}

class LeagueTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Prefs::discard();
        PlayerInfo::Reset();
        PlayerInfo::Instance().corvalaUserId("u1");
        PlayerInfo::Instance().channelId("ch3");
        LeagueMatchMgr::Instance().ResetForTests();
        RealPVPManager::Instance().ResetForTests();
        UIScreenController::ResetForTests();
        UIScreenController::detachedSlideIns.clear();
        ServerTimeManager::pinnedForTests = kDay + 10 * kHour;
        // The races here are league races.
        engine.world().create("PvpDirector").add<PvpDirector>().m_leagueType =
            NetDirectorTypes::tLeagueType::League;
    }
    void TearDown() override {
        ServerTimeManager::pinnedForTests.reset();
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        LeagueMatchMgr::Instance().ResetForTests();
        RealPVPManager::Instance().ResetForTests();
        UIScreenController::ResetForTests();
        UIScreenController::detachedSlideIns.clear();
        PlayerInfo::Reset();
    }
    static LeagueMatchMgr& mgr() { return LeagueMatchMgr::Instance(); }
    static void configure(const std::string& reply) {
        std::string error;
        ASSERT_TRUE(mgr().ReadConfigReply(Good(reply), error)) << error;
    }
    bool pumpUntil(const std::function<bool()>& done, double ahead = 0) {
        // At most 6000 frames (the clock's lead) and 20 s of real time.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (int i = 0; i < 6000 && std::chrono::steady_clock::now() < until; ++i) {
            if (done()) return true;
            net::NetClock::advanceForTesting(ahead);
            engine.runFrame(0.001);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return done();
    }
    // The end of a league race as the game meets it: the room's final ranking, naming the league,
    // starts the settlement heartbeat against the base address in use. True once the race settled.
    bool settleLeagueRace(const std::string& room, rt::Value kind = rt::Value(std::string("1"))) {
        RealPVPManager& pvp = RealPVPManager::Instance();
        pvp.MatchControl.SetRoomID(room);
        rt::Table ranking;
        ranking.set(rt::key(2), std::move(kind));
        pvp.OnRuleMessage(NetDirectorTypes::RuleType::kRankList, ranking);
        return pumpUntil([&pvp] { return pvp.SettleSendNum() == -1; });
    }
    static int closedBanners() {
        int n = 0;
        for (const std::string& p : UIScreenController::detachedSlideInPayloads())
            n += p == Strings::Get(std::string_view(LeagueMatchMgr::CLOSED_TEXT));
        return n;
    }
    testkit::ScopedDataPath data;
    eng::Engine engine;
};

TEST_F(LeagueTest, TheMatchKeyNamesTheStage) {
    const struct {
        int key;
        LeagueState state;
    } cases[] = {{11, LeagueState::preliminary}, {20, LeagueState::second},
                 {31, LeagueState::final},       {35, LeagueState::final},
                 {39, LeagueState::final},       {45, LeagueState::preliminary},
                 {0, LeagueState::preliminary},  {-20, LeagueState::preliminary}};
    for (const auto& c : cases) {
        mgr().matchKey = c.key;
        EXPECT_EQ(mgr().CurrentState(), c.state) << c.key;
    }
}

TEST_F(LeagueTest, OnlyAPlayerStillInTheFinalWithARoundLeftPlaysTheNextRound) {
    mgr().matchKey = 32;
    EXPECT_FALSE(mgr().PlaysNextFinalRound(mgr().matchKey)) << "no configuration: no final";
    configure(R"({"code":0,"data":{"matchConfig":{"id":5,"rankConfig":[{},{},{"circleNum":3}]}}})");
    const struct {
        int key, states;
        bool fightMax, plays;
    } cases[] = {{32, 0, false, true}, {33, 0, false, true},  {34, 0, false, false}, {32, 2, false, false},
                 {32, 0, true, false}, {20, 0, false, false}, {30, 0, false, true},  {41, 0, false, false}};
    for (const auto& c : cases) {
        mgr().matchKey = c.key;
        mgr().states = c.states;
        mgr().isFinalFightMax = c.fightMax;
        EXPECT_EQ(mgr().PlaysNextFinalRound(mgr().matchKey), c.plays)
            << c.key << " " << c.states << " " << c.fightMax;
    }
}

// A final round's settlement marks the last round: its winner's key names a round beyond the final's,
// its others' the last round itself with no more rounds to play; an earlier round's loser, or a winner
// with rounds to come, is not at the end. A stage change leaves the mark as it was.
TEST_F(LeagueTest, TheSettlementMarksTheFinalsLastRound) {
    configure(R"({"code":0,"data":{"matchConfig":{"id":5,"rankConfig":[{},{},{"circleNum":5}]}}})");
    const struct {
        int before, after, states;
        bool was, last;
    } cases[] = {
        {35, 36, 2, false, true},  {35, 35, 2, false, true}, {34, 35, 0, false, false},
        {32, 32, 2, false, false}, {31, 32, 0, true, false}, {20, 31, 0, true, true},
    };
    HttpStub stub;
    Globals::BaseUrlOverride = stub.url();
    int race = 0;
    for (const auto& c : cases) {
        mgr().matchKey = c.before;
        mgr().isFinalFightMax = c.was;
        stub.route(LeagueMatchMgr::SETTLE_URL,
                   HttpStub::Reply{200, R"({"code":0,"data":{"settle":[{"uid":"u1","matchKey":)" +
                                            std::to_string(c.after) + R"(,"states":)" +
                                            std::to_string(c.states) + "}]}}"});
        ASSERT_TRUE(settleLeagueRace("room" + std::to_string(++race)));
        EXPECT_EQ(mgr().matchKey, c.after);
        EXPECT_EQ(mgr().isFinalFightMax, c.last) << c.before << " to " << c.after << " states " << c.states;
    }
}

// The room names the race kind as text or as a number of any width: each settles as a league race.
TEST_F(LeagueTest, TheRankingNamesTheLeagueAsTextOrAnyNumber) {
    configure(R"({"code":0,"data":{"matchConfig":{"id":5,"rankConfig":[{},{},{"circleNum":5}]}}})");
    HttpStub stub;
    Globals::BaseUrlOverride = stub.url();
    stub.route(
        LeagueMatchMgr::SETTLE_URL,
        HttpStub::Reply{200, R"({"code":0,"data":{"settle":[{"uid":"u1","matchKey":32,"states":0}]}})"});
    const rt::Value kinds[] = {rt::Value(std::string("1")), rt::Value(std::int16_t{1}),
                               rt::Value(std::int64_t{1}), rt::Value(1.0)};
    int race = 0;
    for (const rt::Value& kind : kinds) {
        SCOPED_TRACE(race);
        mgr().matchKey = 31;
        ASSERT_TRUE(settleLeagueRace("kind" + std::to_string(++race), kind));
        EXPECT_EQ(mgr().matchKey, 32);
    }
}

// The heartbeat goes out up to ten times: a reply that comes after its race settled (the same round's,
// late, or an earlier race's) still brings its key, state and scores, but its list opens no second
// result: the race's result and what it pays come once.
TEST_F(LeagueTest, ASettlementReplyAfterItsRaceSettledOpensNoSecondResult) {
    configure(R"({"code":0,"data":{"matchConfig":{"id":5,"rankConfig":[{},{},{"circleNum":5}]}}})");
    HttpStub stub;
    Globals::BaseUrlOverride = stub.url();
    stub.route(LeagueMatchMgr::SETTLE_URL,
               HttpStub::Reply{200, R"({"code":0,"data":{"settle":[{"uid":"u1","matchKey":32,"states":0}],)"
                                    R"("detail":{"3":1}}})"});
    mgr().matchKey = 31;
    ASSERT_TRUE(settleLeagueRace("room1"));
    ASSERT_EQ(mgr().matchKey, 32);
    RealPVPManager& pvp = RealPVPManager::Instance();
    ASSERT_EQ(pvp.SettlePlayers().size(), 1u);
    const auto late = Good(R"({"code":0,"data":{"settle":[{"uid":"u1","matchKey":31,"states":2},)"
                           R"({"uid":"u9","matchKey":31,"states":2}],"detail":{"3":9}}})");
    const int round = pvp.SettleRound();
    for (const int r : {round, round - 1}) {
        mgr().matchKey = 32;
        mgr().On_StartDrawGoods(late, r);
        EXPECT_EQ(mgr().matchKey, 31) << r;
        EXPECT_EQ(mgr().states, 2) << r;
        EXPECT_EQ(mgr().matchScore[2], 9) << r;
        EXPECT_EQ(pvp.SettlePlayers().size(), 1u) << "the race's own list stays";
    }
}

TEST_F(LeagueTest, CanJoinMatchFollowsScoresRanksAndTheStageTimes) {
    EXPECT_EQ(mgr().CanJoinMatch(0), -1) << "no configuration";
    const int64_t during = kDay + 10 * kHour, afterPre = kDay + 20 * kHour + 60,
                  afterSecond = kDay + 21 * kHour;
    const struct {
        int stage, points, rank;
        int64_t now;
        int expected;
    } cases[] = {
        {0, 0, 0, afterSecond, 1}, {1, 31, 0, during, 1},   {1, 30, 0, during, 0},
        {1, 30, 0, afterPre, -1},  {1, 0, 0, during, 0},    {2, 30, 3, afterSecond, 1},
        {2, 30, 4, during, 0},     {2, 31, 4, afterPre, 0}, {2, 31, 4, afterSecond, -1},
        {2, 30, 0, afterPre, -1},  {2, 10, 0, during, 0},   {3, 99, 1, during, -1},
        {-1, 99, 1, during, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " points " << c.points << " rank " << c.rank
                                        << " at " << (c.now - kDay) / 60 << " min");
        mgr().ResetForTests();
        configure(Stages(c.points, c.rank, 0));
        ServerTimeManager::pinnedForTests = c.now;
        EXPECT_EQ(mgr().CanJoinMatch(c.stage), c.expected);
    }
}

TEST_F(LeagueTest, TheRedDotAsksForAnUnclaimedPrizeOfAnEndedStage) {
    configure(Stages(40, 2, 0));
    EXPECT_FALSE(LeagueMatchMgr::IsNeedRedTip()) << "the second stage still to come";
    ServerTimeManager::pinnedForTests = kDay + 20 * kHour + 3001;
    EXPECT_TRUE(LeagueMatchMgr::IsNeedRedTip());
    PlayerInfo::Instance().Pvp().leagueMatch1GotAward()[5] = 1;
    EXPECT_FALSE(LeagueMatchMgr::IsNeedRedTip());
    ServerTimeManager::pinnedForTests = kDay + 22 * kHour;
    EXPECT_TRUE(LeagueMatchMgr::IsNeedRedTip()) << "the finalist's final prize";
    PlayerInfo::Instance().Pvp().leagueMatch1GotAward()[6] = 1;
    EXPECT_FALSE(LeagueMatchMgr::IsNeedRedTip());
}

TEST_F(LeagueTest, ANewLeagueResetsTheClaimsAndEntriesAndSavesThem) {
    PlayerInfoPvp& pvp = PlayerInfo::Instance().Pvp();
    pvp.leagueMatch1GotAward().assign(7, 1);
    pvp.leaguieMatch1Times(4);
    pvp.leagueMatchID(5);
    configure(Stages(0, 0, 0));
    EXPECT_EQ(mgr().matchid, 77);
    PlayerInfo::Reset();
    PlayerInfo::Instance().Init();
    EXPECT_EQ(PlayerInfo::Instance().Pvp().leagueMatch1GotAward(), std::vector<int>(7, -1));
    EXPECT_EQ(PlayerInfo::Instance().Pvp().leaguieMatch1Times(), 0);
    EXPECT_EQ(PlayerInfo::Instance().Pvp().leagueMatchID(), 77);
    // The same league again keeps what the player did in it.
    PlayerInfo::Instance().Pvp().leaguieMatch1Times(2);
    mgr().ResetForTests();
    configure(Stages(0, 0, 0));
    EXPECT_EQ(PlayerInfo::Instance().Pvp().leaguieMatch1Times(), 2);
}

// A part that fails stops the reading with what was applied before it (the rows read stay); the
// callback waits for a good one. Elements of "rankConfig" that are no objects are passed over, and the
// stages without a row admit nobody.
TEST_F(LeagueTest, MalformedConfigurationsStopWhereTheyFail) {
    const struct {
        const char* reply;
        bool read, fetched, configured;
        std::size_t rows;
    } cases[] = {
        {R"({"code":0,"data":{"matchConfig":{"id":1,"rankConfig":[{},{}]}}})", true, true, true, 2},
        {R"({"code":0,"data":{"matchConfig":{"id":1,"rankConfig":[1,{},"x",{},null,{}]}}})", true, true, true,
         3},
        {R"({"code":0,"data":{"matchConfig":{"rankConfig":[{},{},{}]}}})", false, true, false, 0},
        {R"({"code":0,"data":{"matchConfig":{"id":1,"rankConfig":[{},{"beginTime":null},{}]}}})", false, true,
         true, 1},
        {R"({"code":0,"data":{"matchConfig":{"id":1,"rankConfig":[{},{},{}],"userInfo":{}}}})", false, true,
         true, 3},
        {R"({"code":0,"data":{"limitFunction":"1"}})", true, true, false, 0},
        {R"({"code":0})", true, false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        mgr().ResetForTests();
        std::string error;
        EXPECT_EQ(mgr().ReadConfigReply(Good(c.reply), error), c.read) << error;
        EXPECT_EQ(mgr().hadGetMatchConfigData, c.fetched);
        EXPECT_EQ(mgr().hasConfig(), c.configured);
        EXPECT_EQ(mgr().leagueMatchConfig.size(), c.rows);
        EXPECT_EQ(mgr().GetOngoingMatchType(), c.configured ? -1 : -2);
        EXPECT_EQ(mgr().CanJoinMatch(0), c.configured ? 1 : -1);
        for (int stage : {1, 2}) EXPECT_EQ(mgr().CanJoinMatch(stage), -1);
        EXPECT_FALSE(LeagueMatchMgr::IsNeedRedTip());
        EXPECT_EQ(mgr().GetMacthConfig(3), nullptr);
        EXPECT_EQ(mgr().LimitFunction, std::string(c.reply).find("limitFunction") != std::string::npos);
    }
}

TEST_F(LeagueTest, TheTickerShowsTwoLinesAndScrollsByOne) {
    const ShippedStringsIn zh("chinese");
    HttpStub stub;
    Globals::BaseUrlOverride = stub.url();
    HttpStub::Reply silent{200, "{}"};
    silent.hold = true;
    stub.route("/photon/getBroadCast", silent);
    ASSERT_TRUE(mgr().ReadBroadCast(Json::parse(R"({"data":{"broadCast":["A##a##b","B##c##d","C##e"]}})")));
    EXPECT_FALSE(mgr().ReadBroadCast(Json::parse(R"({"data":{}})")));
    const std::string a = "[fccb06]A[-]打败了a和b,获得了“晋级赛”入场资格！";
    const std::string b = "[fccb06]B[-]打败了c和d,获得了“晋级赛”入场资格！";
    EXPECT_EQ(mgr().GetBroadCastData(0), a + "\n" + b);
    EXPECT_FALSE(mgr().broadCastInFlight()) << "three entries waited: nothing asked";
    EXPECT_EQ(mgr().GetBroadCastData(0), b) << "the last entry has two parts and shows no line";
    EXPECT_EQ(mgr().GetBroadCastData(0), "");
    EXPECT_EQ(mgr().broadCastData.size(), 1u) << "the last entry stays";
    // The second and the third call each asked, while the first request was still unanswered.
    ASSERT_TRUE(stub.waitForRequests(2));
    engine.runFrame(0.01);
    EXPECT_EQ(stub.requestCount("/photon/getBroadCast"), 2u);
    stub.route("/photon/getBroadCast",
               HttpStub::Reply{200, R"({"code":3,"data":{"broadCast":["D##f##g"]}})"});
    stub.release();
    ASSERT_TRUE(pumpUntil([] { return !mgr().broadCastInFlight(); }, 1.0));
    mgr().GetBroadCastData(0);
    ASSERT_TRUE(pumpUntil([] { return mgr().broadCastData.size() >= 2; }));
    EXPECT_EQ(mgr().broadCastData.back(), (std::vector<std::string>{"D", "f", "g"}))
        << "the code is not checked";
}

TEST_F(LeagueTest, ABadConfigurationShowsTheClosedBannerCallsNothingBackAndIsAskedAgain) {
    HttpStub stub;
    Globals::BaseUrlOverride = stub.url();
    HttpStub::Reply silent{200, "{}"};
    silent.hold = true;
    for (const HttpStub::Reply& bad :
         {HttpStub::Reply{200, R"({"code":1,"data":{}})"}, HttpStub::Reply{200, "garbage"},
          HttpStub::Reply{500, "down"}, silent}) {
        SCOPED_TRACE(bad.body);
        mgr().ResetForTests();
        UIScreenController::detachedSlideIns.clear();
        stub.route("/photon/getMatchConfig", bad);
        int called = 0;
        // The signed client waits for a silent server until the transfer's own limit ends it.
        std::optional<testkit::ShortTransferLimit> limit;
        if (bad.hold) limit.emplace();
        LeagueMatchMgr::GetMatchConfig(1, [&] { ++called; });
        LeagueMatchMgr::GetMatchConfig(1, [&] { ++called; });
        ASSERT_TRUE(pumpUntil([] { return !mgr().configLoading(); }));
        EXPECT_EQ(called, 0);
        EXPECT_EQ(closedBanners(), 2) << "each call asked and was refused";
        EXPECT_FALSE(mgr().hasConfig());
        stub.release();
        stub.rearm();
    }
    stub.route("/photon/getMatchConfig", HttpStub::Reply{200, Stages(10, 0, 0)});
    const std::size_t before = stub.requestCount("/photon/getMatchConfig");
    int called = 0;
    LeagueMatchMgr::GetMatchConfig(1, [&] { ++called; });
    ASSERT_TRUE(pumpUntil([&] { return called == 1; }));
    EXPECT_TRUE(mgr().hasConfig());
    LeagueMatchMgr::GetMatchConfig(1, [&] { ++called; });
    LeagueMatchMgr::GetMatchConfig(2, [&] { ++called; });
    EXPECT_EQ(called, 2) << "read once: type 1 answers at once, any other type does nothing";
    EXPECT_EQ(stub.requestCount("/photon/getMatchConfig"), before + 1);
}

// A repeat of the last key, neither forced nor info-only, is answered with the last outcome, a failure
// as well as a success.
TEST_F(LeagueTest, ARepeatedRankRequestReportsTheLastOutcome) {
    HttpStub stub;
    Globals::BaseUrlOverride = stub.url();
    stub.route("/photon/getMatchRank", HttpStub::Reply{200, "garbage"});
    std::vector<bool> outcomes;
    auto ask = [&](int key, bool real, int only) {
        mgr().ReqRealRankData([&](bool ok) { outcomes.push_back(ok); }, key, real, only);
    };
    ask(20, false, 0);
    ASSERT_TRUE(pumpUntil([&] { return outcomes.size() == 1; }));
    ask(20, false, 0);
    EXPECT_EQ(outcomes.size(), 2u) << "answered at once";
    EXPECT_EQ(stub.requestCount("/photon/getMatchRank"), 1u) << "the failure is reported again";
    ask(20, true, 0);
    ASSERT_TRUE(pumpUntil([&] { return outcomes.size() == 3; }));
    stub.route("/photon/getMatchRank",
               HttpStub::Reply{200, R"({"code":5,"data":{"currank":"4","ranklist":[{"userid":"x","rank":1},)"
                                    R"({"userid":"u1","rank":4}],"beforerank":[]}})"});
    ask(20, true, 0);
    ASSERT_TRUE(pumpUntil([&] { return outcomes.size() == 4; }));
    EXPECT_EQ(mgr().matchScore[1], 4);
    EXPECT_TRUE(mgr().HasLoadRealRank);
    EXPECT_EQ(mgr().ChallengeLeaderboard().ChallengePlayers().size(), 2u);
    ask(20, false, 0);
    EXPECT_EQ(outcomes.size(), 5u) << "answered at once";
    EXPECT_EQ(stub.requestCount("/photon/getMatchRank"), 3u);
    ask(20, true, 0);
    ASSERT_TRUE(pumpUntil([&] { return outcomes.size() == 6; }));
    ask(3, false, 1);
    ASSERT_TRUE(pumpUntil([&] { return outcomes.size() == 7; }));
    EXPECT_EQ(mgr().lastRequestMatchKey(), 0) << "an own-rank request remembers no key";
    EXPECT_EQ(mgr().matchScore[2], 4);
    ask(20, false, 0);
    ASSERT_TRUE(pumpUntil([&] { return outcomes.size() == 8; }));
    EXPECT_EQ(stub.requestCount("/photon/getMatchRank"), 6u);
    EXPECT_EQ(outcomes, (std::vector<bool>{false, false, false, true, true, true, true, true}));
}

TEST_F(LeagueTest, APreliminaryTierIsMarkedAtThePressAndPaidOnlyWhenReached) {
    configure(Stages(20, 0, 0));
    EXPECT_FALSE(mgr().ClaimPreliminaryTier(1)) << "30 points not reached";
    EXPECT_TRUE(mgr().Claimed(1)) << "marked all the same";
    EXPECT_EQ(PlayerInfo::Instance().Treasures().treasureTickHero(), 0);
    EXPECT_FALSE(mgr().ClaimPreliminaryTier(7));
    EXPECT_FALSE(mgr().ClaimPreliminaryTier(-1));
}

// Each claim's mark is saved in the write that holds its prize: the process stopped right after the
// claim and started again finds both, and a second claim pays nothing. Granting a ticket raises the
// data version once by itself; only the later preliminary tiers and the second stage raise it once more
// (and back up); the second stage always celebrates.
TEST_F(LeagueTest, AClaimStoppedRightAfterIsNeitherLostNorPaidTwice) {
    const struct {
        const char* name;
        int points, secondRank, flag, prize, versionRaise;
    } cases[] = {{"tier 0", 20, 0, 0, 2, 1}, {"tier 1", 30, 0, 1, 1, 2}, {"second stage", 40, 2, 5, 5, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const testkit::ScopedDataPath caseData;
        PlayerInfo::Reset();
        PlayerInfo::Instance().Init();
        mgr().ResetForTests();
        UIScreenController::ResetForTests();
        configure(Stages(c.points, c.secondRank, 0));
        auto claim = [&c] {
            return c.flag == LeagueMatchMgr::kSecondStageFlag ? mgr().ClaimSecondStage()
                                                              : mgr().ClaimPreliminaryTier(c.flag);
        };
        auto prize = [&c] {
            const auto& t = PlayerInfo::Instance().Treasures();
            return c.flag == 1 ? t.treasureTickHero() : t.treasureTickLegend();
        };
        const int version = PlayerInfo::Instance().DataVersionId();
        ASSERT_TRUE(claim());
        EXPECT_EQ(prize(), c.prize);
        EXPECT_EQ(PlayerInfo::Instance().DataVersionId(), version + c.versionRaise);
        if (c.flag == LeagueMatchMgr::kSecondStageFlag) {
            EXPECT_TRUE(UIScreenController::IsPopupInQueue("CelebrationPopup"));
        }
        PlayerInfo::Reset();
        PlayerInfo::Instance().Init();
        mgr().ResetForTests();
        configure(Stages(c.points, c.secondRank, 0));
        EXPECT_TRUE(mgr().Claimed(c.flag));
        EXPECT_EQ(prize(), c.prize);
        EXPECT_FALSE(claim());
        EXPECT_EQ(prize(), c.prize);
    }
}

// After the final only a flag below 0 asks for the own rank (and then the contact form); any other
// flag, 0 from a restored copy among them, says the final has ended.
TEST_F(LeagueTest, TheFinalsButtonAfterItsEndAsksForTheRankOnlyWhileItsFlagIsBelowZero) {
    HttpStub stub;
    Globals::BaseUrlOverride = stub.url();
    stub.route("/photon/getMatchRank", HttpStub::Reply{200, R"({"code":0,"data":{"currank":"1"}})"});
    configure(Stages(40, 2, 1));
    ServerTimeManager::pinnedForTests = kDay + 22 * kHour;
    LeagueMatchUI& hub = engine.world().create("Match").add<LeagueMatchUI>();
    const std::string ended = Strings::Get(std::string_view("LEAGUE_MATCH_ENDED"));
    for (const int flag : {0, 1, -1}) {
        SCOPED_TRACE(flag);
        UIScreenController::detachedSlideIns.clear();
        PlayerInfo::Instance().Pvp().leagueMatch1GotAward().assign(7, -1);
        PlayerInfo::Instance().Pvp().leagueMatch1GotAward()[LeagueMatchMgr::kFinalFlag] = flag;
        const std::size_t before = stub.requestCount("/photon/getMatchRank");
        hub.OnBeginBtnMatch_3();
        if (flag < 0) {
            ASSERT_TRUE(
                pumpUntil([] { return UIScreenController::IsPopupInQueue("LeagueMatchPhoneNumber"); }));
            EXPECT_EQ(stub.requestCount("/photon/getMatchRank"), before + 1);
        } else {
            pumpUntil([] { return false; }, 0.2);
            EXPECT_EQ(stub.requestCount("/photon/getMatchRank"), before);
            EXPECT_EQ(UIScreenController::detachedSlideInPayloads(), std::vector<std::string>{ended});
        }
    }
}

TEST_F(LeagueTest, AClaimWithoutItemsStillRaisesTheDataVersionOnce) {
    configure(Stages(60, 0, 0));
    const int version = PlayerInfo::Instance().DataVersionId();
    ASSERT_TRUE(mgr().ClaimPreliminaryTier(2));
    EXPECT_EQ(PlayerInfo::Instance().DataVersionId(), version + 1);
    EXPECT_FALSE(PlayerInfo::Instance().dirty()) << "saved";
}

TEST_F(LeagueTest, ShortProfileClaimDataIsPaddedNotReadPast) {
    configure(Stages(60, 0, 0));
    PlayerInfo::Instance().Pvp().leagueMatch1GotAward().assign(2, 1);
    EXPECT_TRUE(mgr().Claimed(1));
    EXPECT_FALSE(mgr().Claimed(6));
    EXPECT_TRUE(mgr().ClaimPreliminaryTier(2));
    EXPECT_EQ(PlayerInfo::Instance().Pvp().leagueMatch1GotAward().size(), 7u);
}

// ---- against the local services' league, over TLS ----

class LeagueServicesTest : public LeagueTest {
  protected:
    void SetUp() override {
        LeagueTest::SetUp();
        std::string why;
        ASSERT_TRUE(Tovrik::HTTP::Internal::TrustedCertificates::TrustAlso(ca.certPem(), &why)) << why;
        Globals::BaseUrlOverride = server.url();
        ServerTimeManager::pinnedForTests = now;
    }
    static services::HttpServer::Limits Limits() {
        services::HttpServer::Limits l;
        l.keepAliveRequests = 100;
        return l;
    }
    static std::string board(int stage) {
        return "league-" + std::to_string(kLeagueId) + "-" + std::to_string(stage);
    }
    // The game asks the services for the player's credential and sends it, as in online mode.
    testkit::GameCredentials credentials;
    testkit::TempDir dir;
    testkit::TestCa ca{"League Test Root"};
    services::Store store{dir.file("state.sqlite")};
    services::HttpServer server{Limits(), ca.issue({"localhost"}, {"127.0.0.1"})};
    int64_t now = kDay + 10 * kHour;
    // The race logic's finishes of every room (unset: nobody finished).
    std::optional<services::RaceMatch::Finishes> finishes;
    services::GameApi api{server, store, [this] {
                              services::GameApi::Config c;
                              c.now = [this] { return now; };
                              c.raceFinishes = [this](const std::string&) { return finishes; };
                              return c;
                          }()};

    // A league join of `user`'s game, sent by this client under that user's id (the player's own game
    // also reads the reply's match). Answers the reply's code.
    int joinAs(const std::string& user, int number) {
        const std::string self = Corvala::_userid();
        PlayerInfo::Instance().corvalaUserId(user);
        int code = -1;
        auto done = [&code](const GenericNetworkManager::NetworkResult& r) { code = r.contentCode; };
        const GenericNetworkManager::NetworkRequest join = mgr().GetRealPvpRandUser(number, 0, 0, false);
        if (user == self)
            RealPVPNetworkManager::Instance().SendMatchRequest(join, NetDirectorTypes::tLeagueType::League,
                                                               done);
        else
            GenericNetworkManager::Instance().GenericAPICall_RealPVP(join, done);
        // The call reads the user id when it goes out: the other user's stays until it is answered.
        EXPECT_TRUE(pumpUntil([&code] { return code != -1; })) << user;
        PlayerInfo::Instance().corvalaUserId(self);
        return code;
    }
    // The final's lobby as the final-match screen runs it for a finalist (`stillIn` 1: the last round
    // won), on the services' clock: from half a minute before its round it asks for the round's room
    // and enters the race with it. The room entered, or "" when it went back to the hub or `until`
    // passed first.
    std::string enterByFinalLobby(int stillIn, int64_t until, std::size_t racers) {
        LeagueFinalLobby lobby;
        std::vector<std::string> started, banners;
        LeagueFinalLobby::Hooks hooks;
        int inFlight = 0;
        hooks.send = [&lobby, &inFlight](GenericNetworkManager::NetworkRequest r) {
            ++inFlight;
            GenericNetworkManager::Instance().GenericAPICall_RealPVP(std::move(r),
                                                                     [&lobby, &inFlight](const auto& nr) {
                                                                         --inFlight;
                                                                         lobby.Answer(nr);
                                                                     });
        };
        hooks.startRace = [&started](const std::string& room) { started.push_back(room); };
        hooks.backToHub = [&banners](const std::string& b) { banners.push_back(b); };
        eng::ScopedConnection players =
            RealPVPManager::Instance().MatchControl.MatchPlayerData.subscribeScoped(
                [&lobby, racers](const std::vector<RealPvpRankPlayer>& list, const std::string& room,
                                 const std::string&, NetDirectorTypes::tLeagueType kind) {
                    EXPECT_EQ(kind, NetDirectorTypes::tLeagueType::League);
                    EXPECT_EQ(list.size(), racers);
                    lobby.RoomArrived(room);
                });
        lobby.Prepare(now, stillIn);
        lobby.Open(std::move(hooks));
        // The services' clock and the lobby's move together, a quarter second a step, and hold while a
        // request is on its way (a reply takes its real time over TLS).
        double clock = static_cast<double>(now);
        pumpUntil([&] {
            if (inFlight > 0) return false;
            clock += 0.25;
            now = static_cast<int64_t>(clock);
            ServerTimeManager::pinnedForTests = now;
            lobby.Step(now, 0.25);
            return !started.empty() || !banners.empty() || clock > static_cast<double>(until);
        });
        EXPECT_TRUE(banners.empty()) << banners.front();
        return started.size() == 1 ? started.front() : std::string();
    }
};

TEST_F(LeagueServicesTest, EveryLeagueCallIsSignedAsTheServicesCheckIt) {
    store.addToScore(board(1), "u1", 40, 0, 1000, now);
    int called = 0;
    LeagueMatchMgr::GetMatchConfig(1, [&] { ++called; });
    ASSERT_TRUE(pumpUntil([&] { return called == 1; }));
    ASSERT_TRUE(mgr().hasConfig());
    EXPECT_EQ(mgr().matchid, kLeagueId);
    EXPECT_EQ(mgr().matchScore[0], 40);
    EXPECT_EQ(mgr().GetOngoingMatchType(), 0);
    EXPECT_EQ(mgr().CanJoinMatch(1), 1);
    mgr().ReqGetBroadCast(0);
    ASSERT_TRUE(pumpUntil([] { return !mgr().broadCastData.empty(); }));
    EXPECT_EQ(mgr().broadCastData.size(), 5u);
    bool ranked = false;
    mgr().ReqRealRankData([&](bool ok) { ranked = ok; }, 20, true, 0);
    ASSERT_TRUE(pumpUntil([&] { return ranked; }));
    // A request signed with another key is refused: the checksum is what the services read.
    PlayerInfo::Instance().channelId("other");
    int refusedCode = 0;
    GenericNetworkManager::NetworkRequest forged;
    forged.url = LeagueMatchMgr::MATCH_CONFIG_URL;
    forged.wwwform = {{"channel", "ch3"}, {"version", "x"}, {"userId", "u1"}};
    forged.checksumArray = {std::string("u1"), std::string("ch3"), std::string("y")};
    GenericNetworkManager::Instance().GenericAPICall(forged,
                                                     [&](const auto& r) { refusedCode = r.contentCode; });
    ASSERT_TRUE(pumpUntil([&] { return refusedCode != 0; }));
    EXPECT_EQ(refusedCode, 1);
}

// A finalist's lobby half a minute before the first round: its room request reaches the services'
// final, the round's room (the finalist and two robots) comes back, the race is entered with it, and
// the round's settlement keeps the winner in the final for the next round.
TEST_F(LeagueServicesTest, AFinalRoundIsJoinedAndSettledOnTheServices) {
    store.addToScore(board(2), "u1", 40, 0, 1000, now);
    now = kDay + 21 * kHour - 45;
    ServerTimeManager::pinnedForTests = now;
    int called = 0;
    LeagueMatchMgr::GetMatchConfig(1, [&] { ++called; });
    ASSERT_TRUE(pumpUntil([&] { return called == 1; }));
    ASSERT_EQ(mgr().states, 0) << "a finalist";
    mgr().matchKey = 20;

    const std::string room = enterByFinalLobby(1, kDay + 21 * kHour + 60, 3);
    ASSERT_FALSE(room.empty());
    EXPECT_EQ(mgr().matchKey, 31) << "the second stage's key becomes the final's first round";
    EXPECT_EQ(room.rfind("final", 0), 0u) << room;
    EXPECT_GE(now, kDay + 21 * kHour) << "entered at the round's start";
    EXPECT_EQ(RealPVPManager::Instance().MatchControl.RoomID(), room);

    ASSERT_TRUE(settleLeagueRace(room));
    EXPECT_EQ(mgr().matchKey, 32);
    EXPECT_EQ(mgr().states, 0);
    EXPECT_EQ(mgr().matchScore[2], 1) << "the round's points rank the final";
    EXPECT_TRUE(mgr().PlaysNextFinalRound(mgr().matchKey));
}

// A preliminary race is searched through the league's join request, as the matching screen sends it:
// a lone searcher races two robots, and the room's settlement adds the place's points.
TEST_F(LeagueServicesTest, APreliminaryRaceIsSearchedThroughTheLeaguesJoinPathAndSettled) {
    int called = 0;
    LeagueMatchMgr::GetMatchConfig(1, [&] { ++called; });
    ASSERT_TRUE(pumpUntil([&] { return called == 1; }));
    ASSERT_EQ(mgr().CurrentState(), LeagueState::preliminary);
    // A player without a nickname joins with an empty one, as the profile holds it.
    const auto join = mgr().GetRealPvpRandUser(1, 0, 0, false);
    const auto nick = std::find_if(join.wwwform.begin(), join.wwwform.end(),
                                   [](const auto& f) { return f.first == "nick"; });
    ASSERT_NE(nick, join.wwwform.end());
    EXPECT_EQ(nick->second, "");
    std::string room;
    std::size_t racers = 0;
    eng::ScopedConnection players = RealPVPManager::Instance().MatchControl.MatchPlayerData.subscribeScoped(
        [&](const std::vector<RealPvpRankPlayer>& list, const std::string& id, const std::string&,
            NetDirectorTypes::tLeagueType kind) {
            EXPECT_EQ(kind, NetDirectorTypes::tLeagueType::League);
            room = id;
            racers = list.size();
        });
    for (int number = 1; number <= 6 && room.empty(); ++number) {
        bool answered = false;
        int code = -1;
        RealPVPNetworkManager::Instance().SendMatchRequest(
            mgr().GetRealPvpRandUser(number, 0, 0, number == 1), NetDirectorTypes::tLeagueType::League,
            [&](const GenericNetworkManager::NetworkResult& r) {
                answered = true;
                code = r.contentCode;
            });
        ASSERT_TRUE(pumpUntil([&] { return answered; }));
        EXPECT_TRUE(code == 0 || code == 300) << code;
        now += 2;
    }
    ASSERT_FALSE(room.empty()) << "the search formed a room";
    EXPECT_EQ(room.rfind("league", 0), 0u) << room;
    EXPECT_EQ(racers, 3u) << "the player and two robots";
    ASSERT_TRUE(settleLeagueRace(room));
    EXPECT_EQ(mgr().matchKey, 11);
    EXPECT_EQ(mgr().matchScore[0], 30) << "first place of the room";
}

struct FinalRoundCase {
    const char* name;
    int round;
    int key, states;
    bool playsOn, last;
    const char* placing;  // the text id of the winner's placing on the placings screen
};

class LeagueFinalRound : public LeagueServicesTest, public ::testing::WithParamInterface<FinalRoundCase> {};

// Two finalists race a round of the final on the services and the player's game wins it: its own
// settlement heartbeat brings the round's result to the league (key, state, final rank) before the
// placings screen opens. From the first round's placings the winner goes on to the next round's lobby
// and races that round; the last round's winner has reached the final's end, and the placings show the
// final's ranks.
TEST_P(LeagueFinalRound, ItsSettlementMovesTheLeagueOnBeforeThePlacingsOpen) {
    const FinalRoundCase& c = GetParam();
    store.addToScore(board(2), "u1", 40, 0, 1000, now);
    store.addToScore(board(2), "u2", 30, 0, 1000, now);
    const int64_t start = kDay + 21 * kHour + (c.round - 1) * 300;
    now = start - 30;
    ServerTimeManager::pinnedForTests = now;
    int called = 0;
    LeagueMatchMgr::GetMatchConfig(1, [&] { ++called; });
    ASSERT_TRUE(pumpUntil([&] { return called == 1; }));
    // The rival asks first; the player's second ask, once both have waited, forms their room.
    ASSERT_EQ(joinAs("u2", 1), 300);
    ASSERT_EQ(joinAs("u1", 1), 300);
    now += 3;
    ASSERT_EQ(joinAs("u1", 2), 0);
    ASSERT_EQ(joinAs("u2", 2), 0);
    const std::string room = RealPVPManager::Instance().MatchControl.RoomID();
    ASSERT_EQ(room.rfind("final", 0), 0u) << room;
    ASSERT_EQ(RealPVPManager::Instance().PvpRankPlayers.size(), 2u);

    finishes = services::RaceMatch::Finishes{{{"u1", 60.0}, {"u2", 61.5}}, {}, {"u1", "u2"}};
    now = start + 90;
    ServerTimeManager::pinnedForTests = now;
    ASSERT_TRUE(settleLeagueRace(room));
    EXPECT_EQ(mgr().matchKey, c.key);
    EXPECT_EQ(mgr().states, c.states);
    EXPECT_EQ(mgr().matchScore[2], 1) << "the round's points rank the final";
    EXPECT_EQ(mgr().isFinalFightMax, c.last);
    const auto& list = RealPVPManager::Instance().SettlePlayers();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].UID(), "u1");
    EXPECT_TRUE(list[0].IsLeagueMatch());
    // What the placings screen shows and where its back button leads.
    std::string placing = Strings::Get(std::string_view(c.placing));
    placing = placing.substr(0, placing.find(','));
    EXPECT_EQ(RealPVPResultEntryPlayerInfo::LeaguePointsText(list[0].MatchKey(), 0), placing);
    EXPECT_EQ(mgr().PlaysNextFinalRound(mgr().matchKey), c.playsOn);
    ASSERT_TRUE(pumpUntil([] { return UIScreenController::GetTopScreenName() == "RealPVPResultEntry"; }));
    if (!c.playsOn) return;
    // The placings' way on: the next round's lobby, as its winner; the rival is out, so the player races
    // two robots, and that round settles as the next.
    const std::string next = enterByFinalLobby(1, start + 400, 3);
    ASSERT_FALSE(next.empty());
    EXPECT_NE(next, room);
    ASSERT_TRUE(settleLeagueRace(next));
    EXPECT_EQ(mgr().matchKey, c.key + 1);
    EXPECT_TRUE(mgr().PlaysNextFinalRound(mgr().matchKey));
}

INSTANTIATE_TEST_SUITE_P(
    Rounds, LeagueFinalRound,
    ::testing::Values(FinalRoundCase{"First", 1, 32, 0, true, false, "REAL_PVP_LEAGUE_FINAL_PROMOTION"},
                      FinalRoundCase{"Last", 5, 36, 2, false, true, "REAL_PVP_LEAGUE_FINAL_RANK_NAME"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LeagueServicesTest, TheFinalPrizeIsPaidOnceWithItsContactKept) {
    const std::string finalBoard = board(3);
    store.addToScore(finalBoard, "u1", 50, 0, 1000, now);
    store.addToScore(finalBoard, "u2", 10, 0, 1000, now);
    now = kDay + 22 * kHour;
    ServerTimeManager::pinnedForTests = now;
    int called = 0;
    LeagueMatchMgr::GetMatchConfig(1, [&] { ++called; });
    ASSERT_TRUE(pumpUntil([&] { return called == 1; }));
    ASSERT_EQ(mgr().matchScore[2], 1);
    mgr().phoneNumForSubmit = "13800138000";
    mgr().nameForSubmit = "李明";
    mgr().addressForSubmit = "北京市海淀区1号";
    // A second confirmation before the first is answered: both go out, both are answered, one pays.
    ASSERT_TRUE(mgr().GetLeagueMatch3Award());
    ASSERT_TRUE(mgr().GetLeagueMatch3Award());
    ASSERT_TRUE(pumpUntil([] { return mgr().Claimed(LeagueMatchMgr::kFinalFlag); }));
    for (int i = 0; i < 200; ++i) engine.runFrame(0.01);
    EXPECT_EQ(PlayerInfo::Instance().Treasures().treasureTickLegend(), 3);
    const auto kept = store.prizeContactOf("u1", 137);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->phone, "13800138000");
    EXPECT_EQ(kept->address, "北京市海淀区1号");
    // The mark and the prize are kept together.
    PlayerInfo::Instance().SaveIfDirty();
    PlayerInfo::Reset();
    PlayerInfo::Instance().Init();
    EXPECT_TRUE(mgr().Claimed(LeagueMatchMgr::kFinalFlag));
    EXPECT_EQ(PlayerInfo::Instance().Treasures().treasureTickLegend(), 3);
}

// The contact goes over TLS, or in the clear to this machine alone (the local services); anywhere else
// it is not sent, a warning says so, and the claim stays open.
TEST_F(LeagueServicesTest, TheContactTravelsOverHttpsOrToThisMachineOnly) {
    HttpStub plain;
    plain.route(LeagueMatchMgr::AWARD_URL, HttpStub::Reply{200, R"({"code":0})"});
    const std::string port = plain.url().substr(plain.url().rfind(':'));
    const struct {
        std::string base;
        bool sent;
    } cases[] = {{"http://127.0.0.1" + port, true},
                 {"http://10.0.0.15:8080", false},
                 {"http://test.example" + port, false}};
    mgr().phoneNumForSubmit = "13800138000";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.base);
        Globals::BaseUrlOverride = c.base;
        PlayerInfo::Instance().Pvp().leagueMatch1GotAward().assign(LeagueMatchMgr::kClaimFlags, -1);
        const std::size_t before = plain.requestCount(LeagueMatchMgr::AWARD_URL);
        testkit::LogCapture log;
        EXPECT_EQ(mgr().GetLeagueMatch3Award(), c.sent);
        if (c.sent) {
            EXPECT_TRUE(pumpUntil([] { return mgr().Claimed(LeagueMatchMgr::kFinalFlag); }));
        }
        for (int i = 0; i < 20; ++i) engine.runFrame(0.01);
        EXPECT_EQ(mgr().Claimed(LeagueMatchMgr::kFinalFlag), c.sent);
        EXPECT_EQ(plain.requestCount(LeagueMatchMgr::AWARD_URL), before + (c.sent ? 1 : 0));
        EXPECT_EQ(log.has(eng::LogLevel::Warning,
                          "LeagueMatchMgr: the final prize's contact goes over "
                          "HTTPS or to this machine only; not sent"),
                  !c.sent);
    }
}

}  // namespace
