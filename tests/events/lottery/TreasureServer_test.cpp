// The treasure draw's two server calls, "/game/getTreasureProb" and "/game/systime", through the real
// signed client to a loopback stand-in: the replies a server may give and what each changes.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/platform/Prefs.h"
#include "events/lottery/TreasureMgr.h"
#include "meta/profile/PlayerInfo.h"
#include "testkit/HeldNetClock.h"
#include "testkit/HttpStub.h"
#include "testkit/Lookups.h"
#include "testkit/TempDir.h"
#include "testkit/TreasureSample.h"

namespace {

using testkit::HttpStub;

class TreasureServerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Prefs::discard();
        PlayerInfo::Reset();
        Globals::BaseUrlOverride = stub.url();
        PlayerInfo::Instance().corvalaUserId("u9");
        PlayerInfo::Instance().channelId("ch3");
    }
    void TearDown() override {
        stub.release();
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        PlayerInfo::Reset();
    }
    // Steps frames (and the held network clock with them) until done or the frames run out.
    bool pump(const std::function<bool()>& done, int frames = 4000) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            engine.runFrame(1.0 / 60);
            clock.advance(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return done();
    }

    testkit::ScopedDataPath data;
    eng::Engine engine;
    testkit::HeldNetClock clock;
    HttpStub stub;
};

TEST_F(TreasureServerTest, OddsRepliesMoveOnlyWhatTheyCarry) {
    struct Case {
        const char* name;
        HttpStub::Reply reply;
        bool applied;  // the weights of treasure 2 become the server's 9
    };
    const Case cases[] = {
        {"numbers as text",
         {200,
          R"({"code":0,"data":{"startTime":"1","endTime":"2","award":[{"id":"2","coin_prob":"9","key_prob":"0"}]}})"},
         true},
        {"a code other than 0",
         {200, R"({"code":3,"data":{"award":[{"id":2,"coin_prob":9,"key_prob":0}]}})"},
         false},
        {"garbage", {200, "<html>nope"}, false},
        {"an error status", {500, ""}, false},
        {"silence",
         [] {
             HttpStub::Reply r{200, R"({"code":0,"data":{"award":[{"id":2,"coin_prob":9,"key_prob":0}]}})"};
             r.hold = true;
             return r;
         }(),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testkit::TreasureSample sample;
        stub.rearm();  // a held reply waits again
        stub.route("/game/getTreasureProb", c.reply);
        const std::size_t before = stub.requests().size();
        TreasureMgr::Instance().GetTreasureProbInfo();
        // Answered (or, for silence, the client's time limit passed).
        ASSERT_TRUE(pump([&] { return stub.requests().size() > before; }));
        pump([] { return TreasureMgr::Instance().isProbAddd; }, c.applied ? 4000 : 60 * 12);
        EXPECT_EQ(TreasureMgr::Instance().isProbAddd, c.applied);
        TreasureMgr::Instance().GenerateLooteryDate();
        EXPECT_EQ(TreasureMgr::Instance().coin_probabilitySet.at(1), c.applied ? 9 : 3);
        // A signed request naming the channel.
        EXPECT_EQ(stub.requests().back().field("t"), "ch3");
        EXPECT_TRUE(stub.requests().back().has("checksum"));
        stub.release();
    }
}

}  // namespace
