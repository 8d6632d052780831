// The tournament's two requests on the social hub, against a loopback stand-in of the game server:
// the ranking's fields and checksum, what each reply does to the week, the first fetch once per
// user-id event, and the score submission's accepted codes with the refreshes they start.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/net/WebTransfer.h"
#include "engine/platform/Prefs.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "online/leaderboards/ChallengeManager.h"
#include "online/leaderboards/TopRunCountdown.h"
#include "online/leaderboards/Tournament.h"
#include "online/platform/Corvala.h"
#include "online/social/SocialManager.h"
#include "testkit/HeldNetClock.h"
#include "testkit/HttpStub.h"
#include "testkit/LogCapture.h"
#include "testkit/Lookups.h"
#include "testkit/TempDir.h"
#include "ui/framework/Strings.h"

namespace {

using testkit::HttpStub;

// The status is 200 whatever the body holds, so a case can send text that is not JSON and still
// have it reach the parser.
HttpStub::Reply jsonReply(const std::string& body) {
    return HttpStub::Reply{200, body, "application/json"};
}

// Week 8 in this reply is read as weekSequenceId 7. Player b is listed second but has 150 against
// 50 for "me", so b must come first once the list is ranked.
const char* const kWeek =
    R"({"code":0,"data":{"week":8,"limitTime":900,"day":1,"list":{"scores":[100,0],"info":[)"
    R"({"userid":"me","score":50,"nick":"x"},{"userid":"b","score":150,"nick":"b"}]}}})";

// Points the game at a loopback server and moves network time by hand. Members are destroyed in
// reverse order, so the stub goes before the engine, and the engine before the clock its polls
// read. Since t is a reference to the singleton, assigning Tournament{} to it resets the shared
// object in place.
struct TopRunTasksTest : ::testing::Test {
    testkit::ScopedDataPath data;
    // The tournament's requests look at their transfer once a second of this clock.
    testkit::HeldNetClock clock;
    eng::Engine engine;
    HttpStub stub;
    Tournament& t = Tournament::Instance();

    void SetUp() override {
        eng::Prefs::discard();
        PlayerInfo::Reset();
        PlayerInfo::Instance().corvalaUserId("me");
        Globals::BaseUrlOverride = stub.url();
        t = Tournament{};
        t.Init();
        // Called for its side effect: a hub subscribes to the user-id event when it is made, so it
        // must exist before a test invokes that event.
        SocialManager::instance();
    }
    void TearDown() override {
        // Held replies are let go before settling, since a transfer still in flight would keep
        // settle() looping up to its limit. The base URL changes once the requests have drained.
        stub.release();
        settle();
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        TopRunCountdown::StopCountdown();
        t = Tournament{};
        PlayerInfo::Reset();
    }
    // Until nothing has been in flight for a second and a half, which the next poll reads.
    void settle() {
        // Fifteen quiet passes of 0.1 s make the second and a half. The clock stands still while a
        // transfer is in flight, so a slow real reply cannot use up the polls that lead to a
        // time-out. A follow-up request sets quiet back to 0, so chained requests are waited for
        // too. The cap of 8000 passes, at least 4 s of real sleep, ends the loop without failing
        // the test.
        for (int quiet = 0, i = 0; quiet < 15 && i < 8000; ++i) {
            quiet = net::WebTransfer::inFlight() > 0 ? 0 : quiet + 1;
            if (quiet > 0) clock.advance(0.1);
            engine.runFrame();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }
    // The route must be set beforehand; on return the reply has been applied to the tournament.
    void fetch() {
        SocialManager::instance().GetTopRunRank();
        settle();
    }
};

TEST_F(TopRunTasksTest, TheRankingIsSignedOverTheIdAndGrade) {
    PlayerInfo::Instance().Missions().missionCompletedSum(40);
    stub.route("/game/toprunrank", jsonReply(kWeek));
    fetch();
    // Asserted, because back() below needs at least one request.
    ASSERT_EQ(stub.requestCount("/game/toprunrank"), 1u);
    const HttpStub::Request r = stub.requests().back();
    EXPECT_EQ(r.field("userid"), "me");
    EXPECT_EQ(r.field("grade"), "31");
    EXPECT_FALSE(r.field("version").empty());
    // The checksum covers identifier, user id and grade joined in that order without separators:
    // identifier "X" would give "Xme31". The identifier is taken from the request itself, and the
    // version is sent but not signed.
    EXPECT_EQ(r.field("checksum"), SocialManager::GetChecksum(r.field("identifier") + "me" + "31"));
    EXPECT_EQ(t.weekSequenceId, 7);
    EXPECT_EQ(t.scoreOfThisWeek, 50);
    EXPECT_EQ(t.ListPlayers().front().publicKey, "b");
}

TEST_F(TopRunTasksTest, EachReplyLeavesTheWeekAsItShould) {
    struct Case {
        const char* what;
        HttpStub::Reply reply;
        int week;  // afterwards, starting from a loaded week 7
    };
    // A code 0 reply that cannot be used drops the tournament to week 0, while another code or a
    // failed status keeps the loaded week. Week 99 in the code 5 row would show up if that reply
    // were applied. The duplicate row would otherwise load as 7, so 0 means the whole week is
    // refused, not just the second entry.
    const Case cases[] = {
        {"a good week", jsonReply(kWeek), 7},
        {"code 0 without data: back to offline", jsonReply(R"({"code":0})"), 0},
        {"an unreadable week: back to offline", jsonReply(R"({"code":0,"data":{"week":3,"list":{}}})"), 0},
        {"not JSON: back to offline", jsonReply("<html>"), 0},
        {"another code: unchanged",
         jsonReply(R"({"code":5,"data":{"week":99,"list":{"scores":[0],"info":[]}}})"), 7},
        {"a server error: unchanged", HttpStub::Reply{500, "", "text/plain"}, 7},
        {"duplicate ids: back to offline",
         jsonReply(R"({"code":0,"data":{"week":8,"list":{"scores":[0],"info":[)"
                   R"({"userid":"a","score":1},{"userid":"a","score":9}]}}})"),
         0},
    };
    for (const Case& c : cases) {
        stub.route("/game/toprunrank", jsonReply(kWeek));
        fetch();
        // Each case reloads week 7 first, as an earlier one may have left 0. Without it the
        // "unchanged" rows would prove nothing.
        ASSERT_EQ(t.weekSequenceId, 7) << c.what;
        stub.route("/game/toprunrank", c.reply);
        fetch();
        EXPECT_EQ(t.weekSequenceId, c.week) << c.what;
    }
}

// Twenty one-second polls without an answer: the request's own time-out line, then it is read as a
// transport error (the ranking keeps its week, the submission logs the error with the tip).
TEST_F(TopRunTasksTest, ASilentServerTimesOutAfterTwentyPolls) {
    stub.route("/game/toprunrank", jsonReply(kWeek));
    fetch();
    // If this body were ever read, it would reset the week to 0, which is what the last check of
    // this test relies on.
    HttpStub::Reply silent = jsonReply(R"({"code":0})");
    silent.hold = true;
    stub.route("/game/toprunrank", silent);
    stub.route("/game/submitscore", silent);
    testkit::LogCapture logs;
    SocialManager::instance().GetTopRunRank();
    SocialManager::instance().StartCoroutineTopRunSubmitScore(1234, "slick", 1, "run");
    // One request from the fetch above plus the two held ones; the clock must not move until both
    // have reached the server.
    ASSERT_TRUE(stub.waitForRequests(3));
    // 76 steps of 0.25 s make 19 s. Steps shorter than the one-second poll keep a frame from
    // jumping over a poll.
    for (int i = 0; i < 19 * 4; ++i) {
        clock.advance(0.25);
        engine.runFrame();
    }
    EXPECT_FALSE(logs.contains("timeout")) << "nineteen polls";
    // Five more steps reach 20.25 s, just past the twentieth poll.
    for (int i = 0; i < 5; ++i) {
        clock.advance(0.25);
        engine.runFrame();
    }
    EXPECT_TRUE(logs.has(eng::LogLevel::Info, "GetTopRunRank timeout"));
    EXPECT_TRUE(logs.has(eng::LogLevel::Info, "TopRunSubmitScore timeout"));
    EXPECT_TRUE(logs.has(eng::LogLevel::Error,
                         "www error TopRunSubmitScore: timeout" + Strings::Get("SUBMITSCORE_FAIL_TIP")));
    EXPECT_FALSE(logs.contains("SocialManager:")) << "nothing of the hub's own";
    EXPECT_EQ(logs.count(eng::LogLevel::Warning), 0);
    // The late answers arrive after the time-out and must no longer touch the week.
    stub.release();
    settle();
    EXPECT_EQ(t.weekSequenceId, 7);
}

TEST_F(TopRunTasksTest, TheFirstRankingRunsOncePerStart) {
    stub.route("/game/toprunrank", jsonReply(kWeek));
    Corvala::getUserIdHandler().invoke();
    settle();
    // (Each hub made in this process subscribed once; the event reaches each of them once.)
    const std::size_t first = stub.requestCount("/game/toprunrank");
    EXPECT_GE(first, 1u);
    EXPECT_EQ(t.weekSequenceId, 7);
    // The second event must add no request, however many the first one caused, so the count is
    // compared with the earlier one and not with 1.
    Corvala::getUserIdHandler().invoke();
    settle();
    EXPECT_EQ(stub.requestCount("/game/toprunrank"), first);
}

TEST_F(TopRunTasksTest, AnAcceptedScoreRefreshesWhatItsTypeNames) {
    struct Case {
        int code;
        int type;
        std::size_t rankings;
        std::size_t challenges;
    };
    // Codes 0 and 6002 count as accepted. Type 1 then refreshes the ranking, type 2 the
    // challenges, type 3 both and type 4 neither. Codes 1 and 7 start nothing, even for a type
    // that would refresh.
    const Case cases[] = {{0, 1, 1, 0}, {6002, 1, 1, 0}, {0, 2, 0, 1}, {6002, 3, 1, 1},
                          {0, 4, 0, 0}, {1, 3, 0, 0},    {7, 1, 0, 0}};
    stub.route("/game/toprunrank", jsonReply(kWeek));
    stub.route(ChallengeManager::RANK_URL, jsonReply(R"({"code":1})"));
    for (const Case& c : cases) {
        // The stub's counts add up over the whole test, so each case compares the difference.
        const std::size_t rankings = stub.requestCount("/game/toprunrank");
        const std::size_t challenges = stub.requestCount(ChallengeManager::RANK_URL);
        stub.route("/game/submitscore",
                   jsonReply(R"({"code":)" + std::to_string(c.code) + R"(,"msg":"why"})"));
        SocialManager::instance().StartCoroutineTopRunSubmitScore(1234, "slick", c.type, "run");
        // This has to outlast two rounds: the submission, then the refreshes that start once its
        // reply has been read.
        settle();
        EXPECT_EQ(stub.requestCount("/game/toprunrank") - rankings, c.rankings) << c.code << "/" << c.type;
        EXPECT_EQ(stub.requestCount(ChallengeManager::RANK_URL) - challenges, c.challenges)
            << c.code << "/" << c.type;
    }
    // A refused score is logged as an error with the server's code and message.
    testkit::LogCapture logs;
    // The capture starts after the table because its {1, 3} row gets the same code and message and
    // could satisfy the check by itself.
    stub.route("/game/submitscore", jsonReply(R"({"code":1,"msg":"why"})"));
    SocialManager::instance().StartCoroutineTopRunSubmitScore(1234, "slick", 1, "run");
    settle();
    EXPECT_TRUE(logs.has(eng::LogLevel::Error, "TopRunSubmitScore---code---1-----message-----why"));
    // Takes the first submission among the mixed requests. The table's cases and the last call
    // send the same score, info and user, so any of them would do; with none found, the empty
    // Request fails the checks below.
    const HttpStub::Request r = [&] {
        for (const auto& q : stub.requests())
            if (q.path == "/game/submitscore") return q;
        return HttpStub::Request{};
    }();
    EXPECT_EQ(r.field("score"), "1234");
    EXPECT_EQ(r.field("info"), "run");
    EXPECT_EQ(r.field("userid"), "me");
}

}  // namespace
