// The calendar's start-up request "/game/getLimitMissionAct": real signed requests through the
// game-server client to a loopback stand-in, and the saved state restored once after a usable reply.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "events/holiday/HolidayMissionManager.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoEvents.h"
#include "online/social/SocialManager.h"
#include "testkit/FrameWait.h"
#include "testkit/HttpStub.h"
#include "testkit/Lookups.h"
#include "testkit/TempDir.h"

namespace {

using testkit::HttpStub;

// A complete reply with a single step: the end lies 604800 seconds, or seven days, after the
// start. The id 17 has to match the ID in the saved text of the first test, or that text would
// count as another activity's.
constexpr const char* kGood =
    R"({"code":0,"data":{"list":{"id":"17","title":"节日","starttime":1767196800,"endtime":1767801600,)"
    R"("content":"规则","missionConfig":[{"awardCondition":2,"exchangeNum":1,"awardList":[)"
    R"({"award":"coin","type":"Currencys","num":100}]}]}}})";

// The counter of restores rises with each onDataLoaded signal, which is how the tests tell a reply
// that was used from one that was only received.
class HolidayMissionNetTest : public ::testing::Test {
  protected:
    // The user id and the channel are set before any Init, because both go into the signed
    // request. The subscription follows the manager's reset, so the count begins with this test's
    // own signals.
    void SetUp() override {
        PlayerInfo::Reset();
        PlayerInfo::Instance().dontSaveData = true;
        PlayerInfo::Instance().corvalaUserId("u5");
        PlayerInfo::Instance().channelId("ch2");
        Globals::BaseUrlOverride = stub.url();
        HolidayMissionManager::Instance().ResetForTests();
        loaded = HolidayMissionManager::Instance().onDataLoaded.subscribeScoped([this] { ++restores; });
    }
    // The order matters: a held reply is released, the frames run until the request has ended, and
    // only then is the manager reset. Resetting first would let a late reply reach a manager
    // already cleared for the next test.
    void TearDown() override {
        stub.release();
        pump([] { return !HolidayMissionManager::Instance().MissionNetDate().Sending(); });
        HolidayMissionManager::Instance().ResetForTests();
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        PlayerInfo::Reset();
    }
    bool pump(const std::function<bool()>& done) { return testkit::runFramesUntil(engine, done); }
    // Init, then the frames until its reply is handled.
    void InitAndWait() {
        HolidayMissionManager::Instance().Init();
        // Relies on Init raising the sending flag before it returns; otherwise the wait would end
        // at once. The flag also has to fall after a refused or failed reply, since the tests of
        // such replies wait here too.
        ASSERT_TRUE(pump([] { return !HolidayMissionManager::Instance().MissionNetDate().Sending(); }));
    }

    testkit::ScopedDataPath data;
    eng::Engine engine;
    HttpStub stub;
    int restores = 0;
    // Declared last and so destroyed first: the subscription ends before the counter its callback
    // writes to is gone.
    eng::ScopedConnection loaded;
};

TEST_F(HolidayMissionNetTest, AGoodReplyIsSignedAndRestoresTheSavedStateOnce) {
    stub.route(HolidayMissionNetDate::kPath, HttpStub::Reply{200, kGood});
    // Put into the profile before the request, because the reply triggers the restore. The itemNum
    // of 3 is the value read back at the end.
    PlayerInfo::Instance().Events().HolidayMission("missions,101_1_0,dateState,2,itemNum,3,ID,17");
    InitAndWait();
    const auto requests = stub.requests();
    ASSERT_EQ(requests.size(), 1u);
    const HttpStub::Request& r = requests[0];
    EXPECT_EQ(r.field("channel"), "ch2");
    // The parts are joined without separators, in the order identifier, user id, channel: an
    // identifier "abc" would be signed as "abcu5ch2".
    EXPECT_EQ(r.field("checksum"), SocialManager::GetChecksum(r.field("identifier") + "u5" + "ch2"));
    HolidayMissionManager& m = HolidayMissionManager::Instance();
    EXPECT_TRUE(m.MissionNetDate().HasNetData());
    EXPECT_FALSE(m.HolidayMissions.empty()) << "the table loaded at start-up";
    EXPECT_EQ(restores, 1);
    EXPECT_EQ(m.MissionSaveData().ExchangeItemNum(), 3);
    // A later call (another user id) asks nothing more and restores nothing again.
    m.Init();
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(stub.requestCount(HolidayMissionNetDate::kPath), 1u);
    EXPECT_EQ(restores, 1);
}

TEST_F(HolidayMissionNetTest, UnusableRepliesRestoreNothing) {
    struct Case {
        const char* name;
        HttpStub::Reply reply;
        bool hasData;
    };
    // Having data and being usable are different things. A reply with code 0 counts as data even
    // when it names no activity or breaks off at an award without its name, while a refusal or a
    // server error does not. In all four cases the feature stays closed.
    const Case cases[] = {
        {"a refused request", HttpStub::Reply{200, R"({"code":5,"data":{}})"}, false},
        {"no activity", HttpStub::Reply{200, R"({"code":0,"data":{}})"}, true},
        {"a broken award",
         HttpStub::Reply{200, R"({"code":0,"data":{"list":{"id":"3","missionConfig":[)"
                              R"({"awardList":[{"num":1}]}]}}})"},
         true},
        {"a server error", HttpStub::Reply{500, "oops"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this reset, the case after one that counted as data would send no request, and
        // its reply would never be tried.
        HolidayMissionManager::Instance().ResetForTests();
        stub.route(HolidayMissionNetDate::kPath, c.reply);
        InitAndWait();
        EXPECT_EQ(HolidayMissionManager::Instance().MissionNetDate().HasNetData(), c.hasData);
        EXPECT_FALSE(HolidayMissionManager::Instance().OpenHolidayMission());
        // The counter is not set back between the cases, so a restore in an earlier one would show
        // here as well.
        EXPECT_EQ(restores, 0);
    }
}

TEST_F(HolidayMissionNetTest, WhileTheServerIsSilentTheFeatureStaysOffAndNothingIsAskedTwice) {
    HttpStub::Reply held{200, kGood};
    held.hold = true;
    stub.route(HolidayMissionNetDate::kPath, held);
    HolidayMissionManager::Instance().Init();
    // Makes sure the first request has reached the server before Init is called again. At that
    // point only the pending request, and not any data, can hold the second one back.
    ASSERT_TRUE(stub.waitForRequests(1));
    HolidayMissionManager::Instance().Init();
    for (int i = 0; i < 5; ++i) engine.runFrame(1.0 / 60);
    EXPECT_EQ(stub.requestCount(HolidayMissionNetDate::kPath), 1u);
    EXPECT_FALSE(HolidayMissionManager::Instance().MissionNetDate().HasNetData());
    // The same held request now gets its good reply, which shows that the second Init neither
    // cancelled it nor led to a second restore.
    stub.release();
    ASSERT_TRUE(pump([] { return HolidayMissionManager::Instance().MissionNetDate().HasNetData(); }));
    EXPECT_EQ(restores, 1);
}

}  // namespace
