/*
 * Checks that the game's time is a starting stamp carried on by a tick counter, so that moving the
 * phone's clock does not move it. The stamp comes from the device at Init and from the server's
 * systime once a reply is applied. The fixture replaces the wall clock, the tick source and the
 * server address, all of them global, and undoes this in TearDown. Requests are answered by a
 * local stub, and settle must run before a test reads what a reply changed. ServerTime is in
 * seconds, the test clocks in milliseconds.
 */
#include "online/account/clock/ServerTimeManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "data/store/Globals.h"
#include "debug/DebugSystemManager.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Stopwatch.h"
#include "engine/platform/WallClock.h"
#include "meta/profile/PlayerInfo.h"
#include "online/platform/Corvala.h"
#include "testkit/HttpStub.h"
#include "testkit/Lookups.h"
#include "testkit/TempDir.h"

using testkit::HttpStub;

namespace {

// Lies 100'000'000 seconds after the stub's systime of 1700000000, so a result shows at once which
// source it came from.
constexpr int64_t kDeviceStartMs = 1'800'000'000'000;  // a device clock in 2027

class ServerTimeManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Prefs::discard();
        PlayerInfo::Reset();
        Corvala::getUserIdHandler().clear();
        Globals::BaseUrlOverride = stub.url();
        eng::WallClock::setNowUtcMs(kDeviceStartMs);
        // Ticks far beyond a 32-bit millisecond counter (about 58 days of uptime).
        eng::Stopwatch::setSource([this] { return static_cast<double>(ticksMs); });
        stub.route("/game/systime", HttpStub::Reply{200, R"({"code":0,"data":{"systime":1700000000}})"});
    }
    void TearDown() override {
        // The tick source captures the fixture, so it must be removed before the fixture is
        // destroyed.
        eng::Stopwatch::setSource({});
        eng::WallClock::clearOverride();
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        Corvala::getUserIdHandler().clear();
        PlayerInfo::Instance().corvalaUserId("");
        // The first test leaves this switch on, and with it on ServerTime would ignore the server
        // in later tests.
        DebugSystemManager::UseLocalTime = false;
        PlayerInfo::Reset();
    }
    // Short frames until the stub has seen n synchronisations and the last reply was applied.
    void settle(std::size_t n) {
        // The count runs from the stub's creation, so callers pass 1, 2, 3 and not the number of
        // new requests.
        ASSERT_TRUE(stub.waitForRequests(n));
        // These frames add 400 x 0.001 = 0.4 s to the engine's time, which counts towards the
        // sixty-second wait but is too little to end it.
        for (int i = 0; i < 400; ++i) {
            engine.runFrame(0.001);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }
    void advanceTicks(int64_t ms) { ticksMs += ms; }

    testkit::ScopedDataPath data;
    eng::Engine engine;
    HttpStub stub;
    // Above 4'294'967'295, the largest unsigned 32-bit value; wrapped to 32 bits it would read
    // 705'032'827.
    int64_t ticksMs = 5'000'000'123;
};

TEST_F(ServerTimeManagerTest, DeviceClockChangesDoNotMoveTheGamesTime) {
    ServerTimeManager& clock = ServerTimeManager::instance();
    clock.Init();
    EXPECT_NE(eng::World::current().findNode("ServerTimerManager"), nullptr);
    EXPECT_FALSE(clock.IsServerTime());
    EXPECT_EQ(clock.ServerTime(), kDeviceStartMs / 1000);

    eng::WallClock::advanceMs(3'600'000);  // the player moves the phone's clock an hour on
    EXPECT_EQ(clock.ServerTime(), kDeviceStartMs / 1000);
    eng::WallClock::advanceMs(-86'400'000);  // and then a day back
    advanceTicks(10'000);
    EXPECT_EQ(clock.ServerTime(), kDeviceStartMs / 1000 + 10);

    // A second Init neither seeds again nor subscribes again.
    const int handlers = Corvala::getUserIdHandler().count();
    clock.Init();
    EXPECT_EQ(Corvala::getUserIdHandler().count(), handlers);
    EXPECT_EQ(clock.ServerTime(), kDeviceStartMs / 1000 + 10);

    // The debug switch answers the device clock, whatever the synchronisation says.
    DebugSystemManager::UseLocalTime = true;
    // 1'800'000'000 + 3'600 - 86'400 = 1'799'917'200: both clock changes show and the ten seconds
    // of ticks do not.
    EXPECT_EQ(clock.ServerTime(), (kDeviceStartMs + 3'600'000 - 86'400'000) / 1000);
}

TEST_F(ServerTimeManagerTest, SyncsAtTheUserIdThenEverySixtySeconds) {
    ServerTimeManager& clock = ServerTimeManager::instance();
    clock.Init();
    Corvala::OnSetNewUID("u1");
    settle(1);
    EXPECT_TRUE(clock.IsServerTime());
    EXPECT_EQ(clock.ServerTime(), 1700000000);
    advanceTicks(10'000);
    eng::WallClock::advanceMs(-5'000'000);
    EXPECT_EQ(clock.ServerTime(), 1700000010);
    const HttpStub::Request r = stub.requests().back();
    EXPECT_EQ(r.field("userid"), "u1");
    EXPECT_FALSE(r.field("checksum").empty());

    // The handler ran once: a second user id sends nothing more.
    Corvala::OnSetNewUID("u2");
    engine.runFrame(0.001);
    EXPECT_EQ(stub.requestCount("/game/systime"), 1u);

    // Sixty real seconds later the routine asks again.
    stub.route("/game/systime", HttpStub::Reply{200, R"({"code":0,"data":{"systime":1700000500}})"});
    // With the 0.4 s from settle, 59 frames reach about 59.4 s and the sixtieth passes the
    // interval.
    for (int i = 0; i < 59; ++i) engine.runFrame(1.0);
    EXPECT_EQ(stub.requestCount("/game/systime"), 1u);
    engine.runFrame(1.0);
    settle(2);
    // Exact, because frames do not move the test's ticks.
    EXPECT_EQ(clock.ServerTime(), 1700000500);

    // A resume restarts the wait: 40 s, resume, 40 s more is not yet an interval.
    for (int i = 0; i < 40; ++i) engine.runFrame(1.0);
    clock.onApplicationPause(true);
    clock.onApplicationPause(false);
    // Without the restart the wait would stand at 80 s and a request would have gone out; counted
    // from the resume it is 40 s, and the 21 s below bring it to 61.
    for (int i = 0; i < 40; ++i) engine.runFrame(1.0);
    EXPECT_EQ(stub.requestCount("/game/systime"), 2u);
    for (int i = 0; i < 21; ++i) engine.runFrame(1.0);
    settle(3);
}

TEST_F(ServerTimeManagerTest, BadRepliesKeepTheLastGoodStamps) {
    ServerTimeManager& clock = ServerTimeManager::instance();
    clock.Init();
    Corvala::OnSetNewUID("u1");
    settle(1);
    ASSERT_EQ(clock.ServerTime(), 1700000000);
    // The replies fail in different places: the code, the data object, the type or range of
    // systime (2147483648 is one more than a signed 32-bit value holds), the key, the JSON and the
    // HTTP status.
    const HttpStub::Reply replies[] = {
        {200, R"({"code":5,"data":{"systime":1}})"},
        {200, R"({"code":0})"},
        {200, R"({"code":0,"data":{"systime":"soon"}})"},
        {200, R"({"code":0,"data":{"systime":2147483648}})"},
        {200, R"({"code":0,"data":{"other":1}})"},
        {200, "not json"},
        {500, R"({"code":0,"data":{"systime":1}})"},
    };
    // The synchronisation at the user id was the first request.
    std::size_t sent = 1;
    for (const auto& reply : replies) {
        SCOPED_TRACE(reply.body);
        stub.route("/game/systime", reply);
        clock.ReqServerTime();
        settle(++sent);
        // The ticks stand still, so an accepted systime of 1 or a fall back to device time would
        // show here.
        EXPECT_EQ(clock.ServerTime(), 1700000000);
        EXPECT_TRUE(clock.IsServerTime());
    }
}

}  // namespace
