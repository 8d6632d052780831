#include "online/social/client/GenericNetworkManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "meta/profile/PlayerInfo.h"
#include "online/platform/Corvala.h"
#include "online/social/SocialManager.h"
#include "testkit/HttpStub.h"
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
        PlayerInfo::Instance().corvalaUserId("u9");
        PlayerInfo::Instance().channelId("ch3");
    }
    void TearDown() override {
        Globals::BaseUrlOverride.clear();
        PlayerInfo::Instance().corvalaUserId("");
        PlayerInfo::Instance().channelId("");
        PlayerInfo::Reset();
    }
    // Frames of the given length until done() holds (bounded in real time). Short frames keep the
    // client's real-time limit far away while a reply travels.
    bool pumpUntil(const std::function<bool()>& done, double frame = 0.001) {
        for (int i = 0; i < 6000; ++i) {
            if (done()) return true;
            engine.runFrame(frame);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return done();
    }
    struct Call {
        int callbacks = 0;
        int startFrame = 0;
        int callbackFrame = -1;
        Result result;
    };
    // Starts one call and records its callbacks.
    std::shared_ptr<Call> call(GenericNetworkManager::NetworkRequest request) {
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
    HttpStub::Reply held{200, R"({"code":0})"};
    held.hold = true;
    const struct {
        const char* what;
        HttpStub::Reply reply;
        int resultCode, contentCode;
        bool hasData;
        double frame;
        bool serverDown;
    } cases[] = {
        {"success", {200, R"({"code":0,"data":{"systime":5}})"}, 0, 0, true, 0.001, false},
        {"non-zero code", {200, R"({"code":3306})"}, 0, 3306, true, 0.001, false},
        {"code as text", {200, R"({"code":"12"})"}, 0, 12, true, 0.001, false},
        {"code null", {200, R"({"code":null})"}, 0, 0, true, 0.001, false},
        {"code fraction", {200, R"({"code":1.5})"}, 0, 0, true, 0.001, false},
        {"missing code", {200, "{}"}, 0, -9999, true, 0.001, false},
        {"a list", {200, "[]"}, 1, -9999, false, 0.001, false},
        {"a bare value", {200, "42"}, 1, -9999, false, 0.001, false},
        {"empty body", {200, ""}, 1, -9999, false, 0.001, false},
        {"malformed", {200, "{\"code\":0"}, 1, -9999, false, 0.001, false},
        {"error status", {500, R"({"code":0})"}, 2, -9999, false, 0.001, false},
        {"server down", {200, ""}, 2, -9999, false, 0.001, true},
        {"time-out", held, 1, -9999, false, 0.5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        stub.route("/game/systime", c.reply);
        Globals::BaseUrlOverride = c.serverDown ? "http://127.0.0.1:1" : stub.url();
        auto done = call({"/game/systime", {}, {}, false});
        ASSERT_TRUE(pumpUntil([&] { return done->callbacks > 0; }, c.frame));
        engine.runFrame(0.001);
        EXPECT_EQ(done->callbacks, 1);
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
    request.checksumArray = {"u9", "3", std::nullopt, "x"};
    auto done = call(std::move(request));
    ASSERT_TRUE(pumpUntil([&] { return done->callbacks > 0; }));
    ASSERT_EQ(stub.requestCount("/vip/update"), 1u);
    const HttpStub::Request r = stub.requests().back();
    EXPECT_EQ(r.method, "POST");
    std::vector<std::string> keys;
    for (const auto& f : r.form) keys.push_back(f.first);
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
    ASSERT_TRUE(stub.waitForRequests(3));
    const auto requests = stub.requests();
    EXPECT_NE(requests[0].field("identifier"), requests[1].field("identifier"));
    EXPECT_NE(requests[1].field("identifier"), requests[2].field("identifier"));
}

TEST_F(GenericNetworkManagerTest, ADestroyedClientCallsNobodyBack) {
    HttpStub::Reply held{200, R"({"code":0})"};
    held.hold = true;
    stub.route("/slow", held);
    auto pending = call({"/slow", {}, {}, false});
    ASSERT_TRUE(stub.waitForRequests(1));
    eng::Node* node = eng::World::current().findNode("GenericNetworkManager");
    ASSERT_NE(node, nullptr);
    eng::World::current().destroyNow(*node);
    stub.release();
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

}  // namespace
