// The duel's ten requests against a loopback stand-in: each carries its own fields and checksum order,
// and good, refusing, garbage and silent replies reach the manager's events and callbacks as 0, the
// code or -1.
#include "pvp/duel/PVPNetworkManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/net/NetClock.h"
#include "engine/platform/Prefs.h"
#include "meta/profile/PlayerInfo.h"
#include "online/social/SocialManager.h"
#include "pvp/duel/PVPManager.h"
#include "testkit/HttpStub.h"
#include "testkit/Lookups.h"
#include "testkit/ShortTransferLimit.h"
#include "testkit/TempDir.h"

namespace {

using testkit::HttpStub;

// Both tests run their requests through this fixture, which owns the engine, the stub server and
// the two counters that say whether an answer is still due.
class DuelWire : public ::testing::Test {
  protected:
    // The resets come before the assignments so that they cannot wipe them. The user id u7 and
    // season 6 are set for every test here, and the table below expects season 6 back as actId.
    void SetUp() override {
        eng::Prefs::discard();
        PlayerInfo::Reset();
        PVPManager::ResetForTests();
        Globals::BaseUrlOverride = stub.url();
        PlayerInfo::Instance().corvalaUserId("u7");
        PVPManager::Instance().SeasonId = 6;
    }
    void TearDown() override {
        // A held reply would keep its request open, so the stub is released first. Each turn then
        // moves the network clock on by 0.5 s until no counted request is pending, and only after
        // that does the base URL stop pointing at the stub.
        stub.release();
        pump([this] { return pending() == 0; }, 0.5);
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        PlayerInfo::Instance().corvalaUserId("");
        PVPManager::ResetForTests();
        PlayerInfo::Reset();
    }
    int pending() const { return sent - answered; }
    // Drives the engine from the test's own thread, because replies come from a server thread and
    // need real time as well as frames. The condition is tested before each frame, so one that
    // already holds runs none. If it never holds, the loop gives up after 6000 turns, at least 3 s
    // of sleeping, and returns false. With `ahead` at 0 the network clock gets no extra push.
    bool pump(const std::function<bool()>& done, double ahead = 0) {
        for (int i = 0; i < 6000; ++i) {
            if (done()) return true;
            net::NetClock::advanceForTesting(ahead);
            engine.runFrame(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return done();
    }
    testkit::ScopedDataPath data;
    eng::Engine engine;
    HttpStub stub;
    // The test raises `sent` before a request and `answered` in its outcome; a test that uses
    // neither leaves pending() at 0, so TearDown does not wait for it.
    int sent = 0, answered = 0;
};

// What a request sends and how its outcome shows: an event of the manager or a callback's value.
struct Operation {
    const char* name;
    const char* path;
    std::vector<std::pair<const char*, const char*>> fields;  // own fields, in order
    // May name common fields too, such as userid or role, and may leave out an own field: the
    // match request sends matchValue but does not sign it.
    std::vector<const char*> signedFields;                    // the fields the checksum covers, in order
    // Sends the request; `outcome` receives 0 / the code / -1 (callbacks: 0 true, -1 false).
    std::function<void(std::function<void(int)> outcome)> send;
    int refusedValue = -1;  // what a reply with code 7 gives
};

// Builds the table anew for each kind of reply. The subscriptions made by the event-based entries
// go into `keep`, so it must outlive the wait for their answers; when it is destroyed, the
// listeners of that round go with it.
std::vector<Operation> operations(std::vector<eng::ScopedConnection>& keep) {
    PVPManager& m = PVPManager::Instance();
    PVPNetworkManager& n = PVPNetworkManager::Instance();
    // Subscribes at send time and before the call, so an outcome raised inside the call itself is
    // still heard. No two entries share an event, so an entry cannot receive the answer meant for
    // another.
    auto viaEvent = [&keep](eng::Event<int>& e, std::function<void()> call) {
        return [&e, &keep, call = std::move(call)](std::function<void(int)> outcome) {
            keep.push_back(e.subscribeScoped(outcome));
            call();
        };
    };
    // A bool has no room for a code, so a refusal looks the same as a broken reply: both arrive as
    // -1.
    auto viaBool = [](std::function<void(std::function<void(bool)>)> call) {
        return [call = std::move(call)](std::function<void(int)> outcome) {
            call([outcome](bool ok) { outcome(ok ? 0 : -1); });
        };
    };
    // The expected texts follow from the state and the arguments: actId 6 is the fixture's season,
    // 12 is the cup count the test sets, and the heartbeat's `true` is sent as "1". Only the
    // heartbeat hands on refusal code 7 as it is; the other nine give -1.
    return {
        {"match",
         "/pvp/randUser",
         {{"number", "3"}, {"grade", "0"}, {"matchValue", "12"}},
         {"userid", "t", "version", "role", "number", "grade"},
         viaEvent(m.eventMatchPlayerCallback, [&n] { n.MatchPlayer(3); }),
         -1},
        {"cancel", "/pvp/cancleRand", {}, {"userid"}, viaBool([&n](std::function<void(bool)> cb) {
             n.CancelMatch(std::move(cb));
         })},
        {"heartbeat",
         "/pvp/heart",
         {{"pvpId", "p9"}, {"actId", "6"}, {"score", "420"}, {"end", "1"}},
         {"userid", "pvpId", "actId", "score", "end"},
         viaEvent(m.eventHeartbeatCallback, [&n] { n.Heartbeat("p9", 420, true); }),
         7},
        {"ranking",
         "/pvp/rankList",
         {{"offset", "30"}, {"limit", "34"}},
         {"userid"},
         viaBool([&n](std::function<void(bool)> cb) { n.GetRankList(false, 30, 34, std::move(cb)); })},
        {"history",
         "/pvp/pvpList",
         {{"actId", "6"}},
         {"userid", "actId"},
         viaEvent(m.eventGetRecordListCallback, [&n] { n.GetRecordList(); })},
        {"season award",
         "/pvp/updateAward",
         {},
         {"userid"},
         [&n](std::function<void(int)> outcome) {
             // This call takes separate success and failure callbacks, so each is given its fixed
             // value, 0 or -1.
             n.UpdateAward([outcome] { outcome(0); }, [outcome] { outcome(-1); });
         }},
        {"first win",
         "/pvp/updateDayWin",
         {},
         {"userid"},
         viaEvent(m.eventCollectFirstWinCallback, [&n] { n.CollectFirstWin(); })},
        {"final prize",
         "/pvp/updateTrophy",
         {{"actId", "6"}, {"trophy", "12"}, {"trophyRank", "5"}},
         {"userid", "actId", "trophy", "trophyRank"},
         viaEvent(m.eventCollectFinalPrizeCallback, [&n] { n.CollectFinalPrize(); })},
        {"points",
         "/pvp/updateScore",
         {{"actId", "6"}, {"score", "800"}},
         {"userid", "actId", "score"},
         viaEvent(m.eventUpdatePointsCallback, [&n] { n.UpdatePoints(800); })},
        {"keys",
         "/pvp/updateKeys",
         {{"actId", "6"}, {"keys", "4"}},
         {"userid", "actId", "keys"},
         viaEvent(m.eventUpdateKeysCallback, [&n] { n.UpdateKeys(4); })},
    };
}

// Runs five kinds of reply against all ten operations. The outcome is checked in each round, the
// request's content only in the good one, since the reply does not change what is sent.
TEST_F(DuelWire, EveryOperationSignsItsFieldsAndReportsEachKindOfReply) {
    HttpStub::Reply silent{200, R"({"code":0})", "application/json"};
    // The stub keeps this reply back until it is released, so the request has to end by its own
    // time limit.
    silent.hold = true;
    const struct {
        const char* what;
        HttpStub::Reply reply;
        // When set, `value` is not read: the refusing row's 0 is unused, and the expected result
        // is 7 for the heartbeat and -1 for the rest. The server error row pairs status 500 with a
        // body of code 0, so the status has to win over the body.
        bool refused;  // expect the operation's refused value rather than -1 or 0
        int value;
    } replies[] = {
        {"good", {200, R"({"code":0})", "application/json"}, false, 0},
        {"refusing", {200, R"({"code":7})", "application/json"}, true, 0},
        {"garbage", {200, "<html>busy</html>"}, false, -1},
        {"server error", {500, R"({"code":0})"}, false, -1},
        {"silent", silent, false, -1},
    };
    PVPManager::Instance().MyPlayerData.AmountOfCups = 12;
    for (const auto& r : replies) {
        SCOPED_TRACE(r.what);
        stub.rearm();
        // Chosen by the row's name, so renaming that row would drop both the fuller reply bodies
        // and the checks of the request's fields.
        const bool good = std::string(r.what) == "good";
        // By value: the server thread may still answer a request of the row before, after it ended.
        stub.routePrefix("/pvp/", [good, reply = r.reply](const HttpStub::Request& q) {
            if (!good) return reply;
            // A success carries what its reader needs.
            std::string body = R"({"code":0})";
            if (q.path == "/pvp/randUser" || q.path == "/pvp/heart")
                body =
                    R"({"code":0,"systime":5,"data":{"pvpId":"p9","fromId":"u7","toId":"op","toScore":3}})";
            else if (q.path == "/pvp/rankList")
                body = R"({"code":0,"data":{"user":{"trophy":12}}})";
            else if (q.path == "/pvp/pvpList")
                body = R"({"code":0,"data":[]})";
            return HttpStub::Reply{200, body, "application/json"};
        });
        std::vector<eng::ScopedConnection> keep;
        for (const Operation& op : operations(keep)) {
            SCOPED_TRACE(op.name);
            // The stub's count runs on across the rows, so the check below compares with the count
            // just before this send.
            const std::size_t before = stub.requestCount(op.path);
            std::vector<int> outcomes;
            ++sent;
            // Only a silent server needs the transfer's own limit to pass.
            std::optional<testkit::ShortTransferLimit> limit;
            // The optional lives for one turn of the loop, so the short limit covers both this
            // send and the wait for its end.
            if (r.reply.hold) limit.emplace();
            op.send([&](int v) {
                outcomes.push_back(v);
                ++answered;
            });
            ASSERT_TRUE(pump([&] { return !outcomes.empty(); }));
            const int expected = r.refused ? op.refusedValue : r.value;
            // Comparing the whole list also catches an operation that has reported twice by now.
            EXPECT_EQ(outcomes, std::vector<int>{expected});
            // A silent server holds its workers, so later requests may wait at its door: only the
            // answered ones are counted.
            if (!r.reply.hold) {
                // Exactly one more request also shows that a refusal, garbage or a 500 has not led
                // to a second try by this point.
                ASSERT_EQ(stub.requestCount(op.path), before + 1);
            }
            if (!good) continue;
            // The request itself: own fields first, in order, then the common ones; the checksum
            // over the identifier and the covered values.
            HttpStub::Request sentRequest;
            // The last match wins, which is the newest request on this path.
            for (const HttpStub::Request& q : stub.requests())
                if (q.path == op.path) sentRequest = q;
            // The index only moves forward. If grade came before number, the search for grade
            // would start at number, run off the end and fail the assertion. Other fields in
            // between are passed over.
            std::size_t i = 0;
            for (const auto& [key, value] : op.fields) {
                while (i < sentRequest.form.size() && sentRequest.form[i].first != key) ++i;
                ASSERT_LT(i, sentRequest.form.size()) << key << " missing or out of order";
                EXPECT_EQ(sentRequest.form[i].second, value) << key;
            }
            // The values are joined with no separator. For the keys request this is the identifier
            // followed by "u7", "6" and "4", so it ends in "u764"; swapping two signed fields
            // would change the checksum.
            std::string signedText = sentRequest.field("identifier");
            for (const char* f : op.signedFields) signedText += sentRequest.field(f);
            EXPECT_EQ(sentRequest.field("checksum"), SocialManager::GetChecksum(signedText));
        }
        stub.release();
    }
}

TEST_F(DuelWire, TheMatchRequestCarriesTheRoleTextAndPointsAreSpentOnlyOnSuccess) {
    // Code 300 has to reach the event as 300, whereas the test above expects code 7 from the same
    // operation to become -1.
    stub.route("/pvp/randUser", HttpStub::Reply{200, R"({"code":300})", "application/json"});
    stub.route("/pvp/updateScore", HttpStub::Reply{200, R"({"code":0})", "application/json"});
    PVPManager& m = PVPManager::Instance();
    // Cups and rank are set before the send, because the role text is expected to carry them.
    m.MyPlayerData.AmountOfCups = 12;
    m.MyPlayerData.Rank = 3;
    std::vector<int> match, points;
    auto a = m.eventMatchPlayerCallback.subscribeScoped([&](int v) { match.push_back(v); });
    auto b = m.eventUpdatePointsCallback.subscribeScoped([&](int v) { points.push_back(v); });
    PVPNetworkManager::Instance().MatchPlayer(1);
    // Spending 800 out of 500 would leave -300, so the balance has to stop at 0.
    m.Points = 500;
    PVPNetworkManager::Instance().UpdatePoints(800);
    ASSERT_TRUE(pump([&] { return !match.empty() && !points.empty(); }));
    EXPECT_EQ(match, std::vector<int>{300}) << "no opponent yet passes through";
    EXPECT_EQ(points, std::vector<int>{0});
    EXPECT_EQ(m.Points, 0) << "never below 0";
    HttpStub::Request q;
    for (const HttpStub::Request& each : stub.requests())
        if (each.path == "/pvp/randUser") q = each;
    // The text is read back with the manager's own parser, so the test depends on the values it
    // carries and not on its layout.
    const PVPManager::RoleParts role = PVPManager::ParseRole(q.field("role"));
    EXPECT_EQ(role.curCup, 12);
    EXPECT_EQ(role.curRank, 3);
    EXPECT_EQ(q.field("number"), "1");
}

}  // namespace
