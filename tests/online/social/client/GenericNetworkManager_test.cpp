/*
 * Drives the shared API client against a loopback server and checks both directions: the signed
 * form that leaves and the result table that comes back. A small call record counts callbacks and
 * notes their frames while a pump runs frames and can push the network clock ahead of real time.
 * The later tests cover overlapping, nested and abandoned calls, where the client's reuse of call
 * records must not mix up fields or replies.
 */
#include "online/social/client/GenericNetworkManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/net/NetClock.h"
#include "engine/platform/Prefs.h"
#include "meta/profile/PlayerInfo.h"
#include "online/platform/Corvala.h"
#include "online/social/SocialManager.h"
#include "testkit/HttpStub.h"
#include "testkit/Lookups.h"
#include "testkit/TempDir.h"

using testkit::HttpStub;
using Result = GenericNetworkManager::NetworkResult;

namespace {

class GenericNetworkManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Prefs::discard();
        PlayerInfo::Reset();
        Globals::BaseUrlOverride = stub.url();
        // These two values come back in the common fields of the requests, as the user id and as
        // the second "t".
        PlayerInfo::Instance().corvalaUserId("u9");
        PlayerInfo::Instance().channelId("ch3");
    }
    void TearDown() override {
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        PlayerInfo::Instance().corvalaUserId("");
        PlayerInfo::Instance().channelId("");
        PlayerInfo::Reset();
    }
    // Frames of the given length until done() holds (bounded in real time), each moving the network's
    // clock on by `ahead` seconds besides the real time that passes.
    bool pumpUntil(const std::function<bool()>& done, double frame = 0.001, double ahead = 0) {
        // The condition is tested before each frame, so nothing runs if it already holds. With
        // half a millisecond of sleep per turn the limit is at least three seconds, and the last
        // return sees the effect of the final frame.
        for (int i = 0; i < 6000; ++i) {
            if (done()) return true;
            net::NetClock::advanceForTesting(ahead);
            engine.runFrame(frame);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return done();
    }
    struct Call {
        int callbacks = 0;
        int startFrame = 0;
        // Stays at -1 until a callback has come.
        int callbackFrame = -1;
        Result result;
    };
    // Starts one call and records its callbacks.
    std::shared_ptr<Call> call(GenericNetworkManager::NetworkRequest request) {
        // The callback shares ownership of the record, so a reply that comes late still finds a
        // live object even if the test has let go of its own pointer.
        auto c = std::make_shared<Call>();
        c->startFrame = eng::Time::frameCount();
        GenericNetworkManager::Instance().GenericAPICall(std::move(request), [c](const Result& r) {
            ++c->callbacks;
            c->callbackFrame = eng::Time::frameCount();
            c->result = r;
        });
        return c;
    }

    testkit::ScopedDataPath data;
    eng::Engine engine;
    HttpStub stub;
};

TEST_F(GenericNetworkManagerTest, EveryReplyKindGivesItsResultTable) {
    // The network's clock runs half a second a frame: the reply comes long after ten of its seconds.
    HttpStub::Reply late{200, R"({"code":0})"};
    late.delay = std::chrono::milliseconds(300);
    // Result code 0 means the body was a JSON object, 1 that it was something else or malformed,
    // and 2 that the transport or the HTTP status failed. The content code is the object's own
    // "code": the text "12" becomes 12, null and 1.5 become 0, and an absent one gives -9999, as
    // does any reply without an object. In the last case twenty frames already make ten network
    // seconds, well within the 300 ms delay.
    const struct {
        const char* what;
        HttpStub::Reply reply;
        int resultCode, contentCode;
        bool hasData;
        double ahead;  // network seconds per frame
        bool serverDown;
    } cases[] = {
        {"success", {200, R"({"code":0,"data":{"systime":5}})"}, 0, 0, true, 0, false},
        {"non-zero code", {200, R"({"code":3306})"}, 0, 3306, true, 0, false},
        {"code as text", {200, R"({"code":"12"})"}, 0, 12, true, 0, false},
        {"code null", {200, R"({"code":null})"}, 0, 0, true, 0, false},
        {"code fraction", {200, R"({"code":1.5})"}, 0, 0, true, 0, false},
        {"missing code", {200, "{}"}, 0, -9999, true, 0, false},
        {"a list", {200, "[]"}, 1, -9999, false, 0, false},
        {"a bare value", {200, "42"}, 1, -9999, false, 0, false},
        {"empty body", {200, ""}, 1, -9999, false, 0, false},
        {"malformed", {200, "{\"code\":0"}, 1, -9999, false, 0, false},
        {"error status", {500, R"({"code":0})"}, 2, -9999, false, 0, false},
        {"server down", {200, ""}, 2, -9999, false, 0, true},
        {"answered after ten seconds", late, 0, 0, true, 0.5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        stub.route("/game/systime", c.reply);
        Globals::BaseUrlOverride = c.serverDown ? "http://127.0.0.1:1" : stub.url();
        // The braces fill the path, the values to sign, the caller's form fields and a flag, in
        // that order.
        auto done = call({"/game/systime", {}, {}, false});
        ASSERT_TRUE(pumpUntil([&] { return done->callbacks > 0; }, 0.001, c.ahead));
        // One more frame gives a wrongly repeated callback the chance to show in the count.
        engine.runFrame(0.001);
        EXPECT_EQ(done->callbacks, 1);
        // The callback comes in a later frame than the call, so callers can finish their own
        // set-up first.
        EXPECT_GT(done->callbackFrame, done->startFrame);
        EXPECT_EQ(done->result.resultCode, c.resultCode);
        EXPECT_EQ(done->result.contentCode, c.contentCode);
        EXPECT_EQ(done->result.jsonData.has_value(), c.hasData);
    }
    stub.release();
}

TEST_F(GenericNetworkManagerTest, TheCallersFieldsThenTheSevenCommonOnesSignedExactly) {
    stub.route("/vip/update", HttpStub::Reply{200, R"({"code":0})"});
    PlayerInfo::Instance().Set<PlayerInfo::Key::LastPayType>(std::string("79"));
    GenericNetworkManager::NetworkRequest request;
    request.url = "/vip/update";
    request.wwwform = {{"level", "3"}, {"t", "mine"}};
    // The signed values are given separately from the form fields. Here "x" is signed without
    // being sent and "mine" is sent without being signed; the null adds nothing, so the text after
    // the identifier is "u93x".
    request.checksumArray = {"u9", "3", std::nullopt, "x"};
    auto done = call(std::move(request));
    ASSERT_TRUE(pumpUntil([&] { return done->callbacks > 0; }));
    ASSERT_EQ(stub.requestCount("/vip/update"), 1u);
    const HttpStub::Request r = stub.requests().back();
    EXPECT_EQ(r.method, "POST");
    std::vector<std::string> keys;
    for (const auto& f : r.form) keys.push_back(f.first);
    // Both "t" fields are sent: the caller's at index 1 and the common one, carrying the channel
    // id, at index 6. Merging them by name would lose one.
    EXPECT_EQ(keys, (std::vector<std::string>{"level", "t", "userid", "userId", "identifier", "checksum", "t",
                                              "version", "operator"}));
    EXPECT_EQ(r.form[1].second, "mine");  // the caller's duplicate goes first
    EXPECT_EQ(r.form[6].second, "ch3");
    EXPECT_EQ(r.field("userid"), "u9");
    EXPECT_EQ(r.field("userId"), "u9");
    EXPECT_EQ(r.field("operator"), "79");
    EXPECT_EQ(r.field("checksum"), SocialManager::GetChecksum(r.field("identifier") + "u93x"));

    // No checksum values: the identifier alone is signed. A path without "/" is glued on as it is.
    stub.route("/gamex", HttpStub::Reply{200, R"({"code":0})"});
    // The base now ends in "/game", and joining it with "x" gives "/gamex" because no slash is
    // inserted.
    Globals::BaseUrlOverride = stub.url("/game");
    auto bare = call({"x", {}, {}, false});
    ASSERT_TRUE(pumpUntil([&] { return bare->callbacks > 0; }));
    ASSERT_EQ(stub.requestCount("/gamex"), 1u);
    const HttpStub::Request b = stub.requests().back();
    EXPECT_EQ(b.field("checksum"), SocialManager::GetChecksum(b.field("identifier")));
}

TEST_F(GenericNetworkManagerTest, CallsAreIndependentAndNeedNoCallback) {
    stub.route("/a", HttpStub::Reply{200, R"({"code":0})"});
    auto first = call({"/a", {}, {}, false});
    auto second = call({"/a", {}, {}, false});
    GenericNetworkManager::Instance().GenericAPICall({"/a", {}, {}, false}, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return first->callbacks > 0 && second->callbacks > 0; }));
    // The third call has no callback to wait for, so its arrival is awaited at the server.
    ASSERT_TRUE(stub.waitForRequests(3));
    const auto requests = stub.requests();
    // Each call draws its own identifier, even when path and fields are the same.
    EXPECT_NE(requests[0].field("identifier"), requests[1].field("identifier"));
    EXPECT_NE(requests[1].field("identifier"), requests[2].field("identifier"));
}

TEST_F(GenericNetworkManagerTest, ADestroyedClientCallsNobodyBack) {
    HttpStub::Reply held{200, R"({"code":0})"};
    held.hold = true;
    stub.route("/slow", held);
    auto pending = call({"/slow", {}, {}, false});
    // The client is destroyed once the server has the request, so a reply is really outstanding at
    // that moment.
    ASSERT_TRUE(stub.waitForRequests(1));
    eng::Node* node = eng::World::current().findNode("GenericNetworkManager");
    ASSERT_NE(node, nullptr);
    eng::World::current().destroyNow(*node);
    stub.release();
    // Two hundred turns of at least a millisecond give the released reply time to arrive and do
    // harm if something still listened for it.
    for (int i = 0; i < 200; ++i) {
        engine.runFrame(0.001);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(pending->callbacks, 0);
    // The next use makes a new client.
    stub.route("/slow", HttpStub::Reply{200, R"({"code":0})"});
    auto next = call({"/slow", {}, {}, false});
    ASSERT_TRUE(pumpUntil([&] { return next->callbacks > 0; }));
    EXPECT_EQ(next->result.resultCode, 0);
}

TEST_F(GenericNetworkManagerTest, CallsInARowReuseOneRecordAndSendWhatFreshCallsSend) {
    stub.route("/a", HttpStub::Reply{200, R"({"code":0})"});
    stub.route("/bb", HttpStub::Reply{200, R"({"code":7})"});
    stub.route("/c", HttpStub::Reply{500, "no"});
    const std::vector<std::string> common = {"userid", "userId",  "identifier", "checksum",
                                             "t",      "version", "operator"};
    // Long and short requests alternate so that anything left in a reused record would show as an
    // extra field, a longer value or a wrong checksum. Repeated keys such as the two "k" fields
    // must both survive, and a failed call in the middle must leave the record fit for the next
    // one.
    const struct {
        const char* what;
        const char* path;
        net::FormFields fields;
        std::vector<std::optional<std::string>> signedValues;
        std::string signedText;  // what follows the identifier in the signed text
        int resultCode, contentCode;
    } cases[] = {
        {"many fields",
         "/a",
         {{"level", "3"}, {"t", "mine"}, {"x", "y & z"}, {"long", std::string(300, 'q')}},
         {"u9", std::string(200, 's'), std::nullopt},
         "u9" + std::string(200, 's'),
         0,
         0},
        {"fewer fields", "/bb", {{"one", "1"}}, {"1"}, "1", 0, 7},
        {"none", "/a", {}, {}, "", 0, 0},
        {"an error status", "/c", {{"k", "v"}, {"k", "w"}}, {std::nullopt, "v"}, "v", 2, -9999},
        {"fields again", "/a", {{"level", "4"}}, {"4", "4"}, "44", 0, 0},
    };
    // Each call below is pumped to its callback before the next begins, so the number of records
    // must not grow.
    const std::size_t records = GenericNetworkManager::Instance().CallRecordCount();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t before = stub.requests().size();
        auto done = call({c.path, c.signedValues, c.fields, false});
        ASSERT_TRUE(pumpUntil([&] { return done->callbacks > 0; }));
        EXPECT_EQ(done->result.resultCode, c.resultCode);
        EXPECT_EQ(done->result.contentCode, c.contentCode);
        const auto requests = stub.requests();
        ASSERT_EQ(requests.size(), before + 1);
        const HttpStub::Request& r = requests.back();
        EXPECT_EQ(r.path, c.path);
        ASSERT_EQ(r.form.size(), c.fields.size() + common.size());
        for (std::size_t i = 0; i < c.fields.size(); ++i) EXPECT_EQ(r.form[i], c.fields[i]);
        for (std::size_t i = 0; i < common.size(); ++i)
            EXPECT_EQ(r.form[c.fields.size() + i].first, common[i]);
        // The common fields follow the caller's, so their indexes are offset by the number of
        // those. With four own fields the identifier is at index 6, the checksum at 7 and the
        // channel id at 8.
        const std::string& identifier = r.form[c.fields.size() + 2].second;
        EXPECT_EQ(r.form[c.fields.size()].second, "u9");
        EXPECT_EQ(r.form[c.fields.size() + 3].second, SocialManager::GetChecksum(identifier + c.signedText));
        EXPECT_EQ(r.form[c.fields.size() + 4].second, "ch3");
    }
    EXPECT_EQ(GenericNetworkManager::Instance().CallRecordCount(), records);
}

TEST_F(GenericNetworkManagerTest, ACallbackStartingTheNextCallGetsThatCallsOwnReply) {
    stub.route("/first", HttpStub::Reply{200, R"({"code":1})"});
    stub.route("/second", HttpStub::Reply{200, R"({"code":2})"});
    std::vector<int> codes;
    GenericNetworkManager::Instance().GenericAPICall(
        {"/first", {}, {{"n", "1"}}, false}, [&](const Result& r) {
            // The code is read before the next call starts, so it does not depend on whether that
            // call reuses the storage behind the result.
            codes.push_back(r.contentCode);
            GenericNetworkManager::Instance().GenericAPICall(
                {"/second", {}, {}, false}, [&](const Result& next) { codes.push_back(next.contentCode); });
        });
    ASSERT_TRUE(pumpUntil([&] { return codes.size() == 2; }));
    EXPECT_EQ(codes, (std::vector<int>{1, 2}));
    const auto requests = stub.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].path, "/second");
    EXPECT_EQ(requests[1].form.size(), 7u);  // the first call's own field is not carried over
}

// A call the server holds keeps waiting for its own reply while later calls come and go.
TEST_F(GenericNetworkManagerTest, AHeldCallsReplyReachesItAloneHoweverLate) {
    // The distinct code 5 tells this reply from the fast call's 0, so a reply delivered to the
    // wrong call would be noticed.
    HttpStub::Reply held{200, R"({"code":5})"};
    held.hold = true;
    stub.route("/slow", held);
    stub.route("/fast", HttpStub::Reply{200, R"({"code":0})"});
    auto slow = call({"/slow", {}, {}, false});
    ASSERT_TRUE(stub.waitForRequests(1));
    auto fast = call({"/fast", {}, {}, false});
    // The network clock gains half a second with each frame while the slow call waits, and that
    // call must not be given up or answered by the fast reply.
    ASSERT_TRUE(pumpUntil([&] { return fast->callbacks > 0; }, 0.001, 0.5));
    EXPECT_EQ(fast->result.contentCode, 0);
    EXPECT_EQ(slow->callbacks, 0);
    stub.release();
    ASSERT_TRUE(pumpUntil([&] { return slow->callbacks > 0; }));
    engine.runFrame(0.001);
    EXPECT_EQ(slow->callbacks, 1);
    EXPECT_EQ(slow->result.resultCode, 0);
    EXPECT_EQ(slow->result.contentCode, 5);
    // The late reply must not reach the fast call's callback a second time.
    EXPECT_EQ(fast->callbacks, 1);
}

}  // namespace
