// The festival activities' uploads at a pause and at game over: real signed requests through the
// game-server client to a loopback stand-in.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/net/Reach.h"
#include "engine/platform/Prefs.h"
#include "events/activities/SpecificActivity.h"
#include "events/festival/LuckyHolidayManager.h"
#include "events/festival/ScoreChallangeManager.h"
#include "framework/text/CDateTime.h"
#include "meta/profile/PlayerInfo.h"
#include "online/platform/Corvala.h"
#include "online/social/SocialManager.h"
#include "testkit/FrameWait.h"
#include "testkit/HttpStub.h"
#include "testkit/Lookups.h"
#include "testkit/TempDir.h"
#include "ui/framework/UIScreenController.h"

namespace {

using testkit::HttpStub;

// Fixture that joins the festival managers to a loopback stub: SetUp points the client at the stub
// and clears the shared singletons, and a test then calls SubmitData and pumps engine frames until
// the answer has been handled. The managers and the activity list outlive a single test, so
// whatever a test changes in them has to be put back.
class FestivalUploadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Prefs::discard();
        PlayerInfo::Reset();
        // The stub is a member, so its URL is known before SetUp runs. TearDown puts back
        // kNoGameServer, because this override is static and the stub's address ends with the
        // test.
        Globals::BaseUrlOverride = stub.url();
        PlayerInfo::Instance().corvalaUserId("u5");
        PlayerInfo::Instance().channelId("ch2");
        LuckyHolidayManager::Instance().ResetForTests();
        ScoreChallangeManager::Instance().ResetForTests();
        SpecificActivity::listActivitySystem.clear();
        // A running score challenge of activity 41.
        SpecificActivitySystem challenge;
        challenge.sortId = 12;
        // This id, not sortId 12, is what the score upload sends as actId.
        challenge.gameId = 41;
        challenge.activityStartTime = Tovrik::CDateTime::Now() + Tovrik::TimeSpan::FromHours(-1);
        challenge.activityEndTime = Tovrik::CDateTime::Now();
        SpecificActivity::listActivitySystem.push_back(challenge);
        // This flag stays true in the offline test as well, so what stops the sending there is
        // ReachPolicy alone.
        ScoreChallangeManager::Instance().IsNetworkConnected = true;
        UIScreenController::detachedSlideIns.clear();
    }
    void TearDown() override {
        // A test may end early with a reply still held. Releasing it first lets an upload in
        // flight finish in the pump below, before the managers are reset.
        stub.release();
        pump([] { return !LuckyHolidayManager::Instance().submitting(); });
        LuckyHolidayManager::Instance().ResetForTests();
        ScoreChallangeManager::Instance().ResetForTests();
        SpecificActivity::listActivitySystem.clear();
        UIScreenController::detachedSlideIns.clear();
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        PlayerInfo::Reset();
    }
    // Returns whether the condition came true, so a test body wraps it in ASSERT_TRUE; answers are
    // handled while frames run.
    bool pump(const std::function<bool()>& done) { return testkit::runFramesUntil(engine, done); }
    // Counts the error slide-ins raised so far. The list is emptied in SetUp, so a test that
    // expects its first failure waits for exactly 1.
    static int errorBanners() {
        int n = 0;
        for (SlideInType t : UIScreenController::detachedSlideInTypes())
            if (t == SlideInType::ErrorMessage) ++n;
        return n;
    }

    // Members are destroyed in reverse order: the stub goes first, then the engine, and the data
    // path outlives both.
    testkit::ScopedDataPath data;
    eng::Engine engine;
    HttpStub stub;
};

}  // namespace

TEST_F(FestivalUploadTest, LuckyHolidaySendsOnlyTheItemsNotYetUploadedSigned) {
    stub.route("/game/actDrawSubmit", HttpStub::Reply{200, R"({"code":0})"});
    int succeeded = 0;
    // The subscription is declared after the counter it captures by reference, so it is dropped
    // before the counter goes out of scope.
    auto heard = LuckyHolidayManager::Instance().OnSubmitSucceed.subscribeScoped([&] { ++succeeded; });
    // Nothing has been collected yet, so this call must send nothing; the total of two requests
    // checked below proves it.
    LuckyHolidayManager::Instance().SubmitData("nothing yet");
    LuckyHolidayManager::Instance().AddCollectNum(3);
    LuckyHolidayManager::Instance().SubmitData("pause");  // a pause with 3 items
    // Arrival at the stub and handling of the answer are separate steps: this waits for the first,
    // the pump for the second.
    ASSERT_TRUE(stub.waitForRequests(1));
    ASSERT_TRUE(pump([&] { return succeeded == 1; }));
    LuckyHolidayManager::Instance().AddCollectNum(2);
    LuckyHolidayManager::Instance().SubmitData("game over");  // 2 more by the end of the run
    ASSERT_TRUE(stub.waitForRequests(2));
    ASSERT_TRUE(pump([&] { return succeeded == 2; }));

    const auto requests = stub.requests();
    ASSERT_EQ(requests.size(), 2u) << "no items, no request";
    EXPECT_EQ(requests[0].field("num"), "3");
    // The upload carries the difference, not the running total: 5 collected less 3 accepted gives
    // 2.
    EXPECT_EQ(requests[1].field("num"), "2");
    EXPECT_EQ(requests[1].field("info"), "game over");
    const HttpStub::Request& r = requests[1];
    // The signed text is joined without separators, so the order of the fields matters. u5 and ch2
    // are the ids stored in SetUp, and "2" equals the num checked above; the other parts are read
    // back from the request itself.
    const std::string covered = r.field("identifier") + "u5" + "ch2" + r.field("version") + "2" +
                                r.field("coins") + r.field("keys") + r.field("skids") + r.field("sbster") +
                                r.field("hstart") + r.field("vid");
    // The expected value comes from GetChecksum too, so this checks which fields are covered and
    // in what order, not the hash itself.
    EXPECT_EQ(r.field("checksum"), SocialManager::GetChecksum(covered));
    EXPECT_EQ(r.field("vid"), "-1") << "no bound phone, no cloud restore";
    EXPECT_EQ(LuckyHolidayManager::Instance().CollectNumInServer(), 5);
    EXPECT_EQ(LuckyHolidayManager::Instance().GrandTotalUploadScore, 5);
}

TEST_F(FestivalUploadTest, LuckyHolidayNeverSendsTheSameItemsTwiceAndKeepsRefusedOnes) {
    HttpStub::Reply held{200, R"({"code":0})"};
    // The stub records the request but keeps its answer back until release(), which leaves the
    // first upload in flight.
    held.hold = true;
    stub.route("/game/actDrawSubmit", held);
    LuckyHolidayManager::Instance().AddCollectNum(4);
    LuckyHolidayManager::Instance().SubmitData("pause");
    ASSERT_TRUE(stub.waitForRequests(1));
    // Game over while the pause's upload waits: it goes once that one is answered, with the rest only.
    LuckyHolidayManager::Instance().AddCollectNum(1);
    LuckyHolidayManager::Instance().SubmitData("game over");
    // One frame gives the manager the chance to send a second upload too early; the count must
    // stay at 1.
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(stub.requestCount("/game/actDrawSubmit"), 1u);
    // The route is replaced before the release so that the waiting second upload meets a reply
    // that is not held.
    stub.route("/game/actDrawSubmit", HttpStub::Reply{200, R"({"code":0})"});
    stub.release();
    // The total reaches 5 only when both uploads have been accepted: 4 from the pause and 1 from
    // the game over.
    ASSERT_TRUE(pump([] { return LuckyHolidayManager::Instance().GrandTotalUploadScore == 5; }));
    ASSERT_EQ(stub.requestCount("/game/actDrawSubmit"), 2u);
    EXPECT_EQ(stub.requests()[1].field("num"), "1");
    EXPECT_EQ(stub.requests()[1].field("info"), "game over");

    // Refused: the banner, and the items wait for the next upload of the run.
    stub.route("/game/actDrawSubmit", HttpStub::Reply{200, R"({"code":7})"});
    // The refusal lies in the body's code 7 while the HTTP status is still 200, so success depends
    // on more than the status.
    LuckyHolidayManager::Instance().AddCollectNum(2);
    LuckyHolidayManager::Instance().SubmitData("pause");
    ASSERT_TRUE(pump([] { return errorBanners() == 1; }));
    EXPECT_EQ(LuckyHolidayManager::Instance().GrandTotalUploadScore, 5);
    EXPECT_EQ(LuckyHolidayManager::Instance().CollectNumInServer(), 5);
    stub.route("/game/actDrawSubmit", HttpStub::Reply{200, R"({"code":0})"});
    // No items were added since the refusal, so the 2 sent here are the refused ones, and 5 + 2
    // gives 7.
    LuckyHolidayManager::Instance().SubmitData("game over");
    ASSERT_TRUE(pump([] { return LuckyHolidayManager::Instance().GrandTotalUploadScore == 7; }));
    EXPECT_EQ(stub.requests().back().field("num"), "2");
}

TEST_F(FestivalUploadTest, AReachedScoreGradeIsReportedUntilTheServerTakesIt) {
    // No target is set yet, so this sends nothing, like the call with an unreached target below;
    // the final count of two requests covers both.
    ScoreChallangeManager::Instance().SubmitData();
    ScoreChallangeManager::Instance().TargetForTests(20000);
    ScoreChallangeManager::Instance().SubmitData();  // aimed at, not reached
    ScoreChallangeManager::Instance().ReachScore = true;
    stub.route("/game/updateActScoreData", HttpStub::Reply{500, ""});
    // A 500 raises the error banner and leaves the grade unrecorded, which is what lets the next
    // SubmitData send it again.
    ScoreChallangeManager::Instance().SubmitData();  // the pause: the server is down
    ASSERT_TRUE(pump([] { return errorBanners() == 1; }));
    EXPECT_TRUE(ScoreChallangeManager::Instance().receiveAwardDict.empty());

    stub.route("/game/updateActScoreData", HttpStub::Reply{200, R"({"code":0})"});
    ScoreChallangeManager::Instance().SubmitData();  // the game over sends again
    // The grade becomes a key only after the server accepts it; the value tells whether its award
    // was claimed, hence false here.
    ASSERT_TRUE(pump([] { return ScoreChallangeManager::Instance().receiveAwardDict.count(20000) == 1; }));
    EXPECT_FALSE(ScoreChallangeManager::Instance().receiveAwardDict.at(20000)) << "reached, not claimed";
    const auto requests = stub.requests();
    ASSERT_EQ(requests.size(), 2u);
    const HttpStub::Request& r = requests.back();
    EXPECT_EQ(r.field("actId"), "41");
    EXPECT_EQ(r.field("scoreGrade"), "20000");
    EXPECT_EQ(r.field("checksum"), SocialManager::GetChecksum(r.field("identifier") + "u5" + "41" + "20000"));
    // Recorded: a later showing of a pause or game over in the run sends nothing more.
    ScoreChallangeManager::Instance().SubmitData();
    // Runs a frame so that a wrongly started upload could show up in the count.
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(stub.requestCount("/game/updateActScoreData"), 2u);
}

TEST_F(FestivalUploadTest, OfflineTheUploadsSendNothingAndTheItemsWait) {
    stub.route("/game/actDrawSubmit", HttpStub::Reply{200, R"({"code":0})"});
    stub.route("/game/updateActScoreData", HttpStub::Reply{200, R"({"code":0})"});
    // What the game sets for --online off: no connection is made, no name looked up.
    const net::Reach before = net::ReachPolicy::current();
    // The policy is static and reaches past this test, so no assertion that could leave the test
    // stands between here and the line that restores it.
    net::ReachPolicy::set(net::Reach::Nowhere);
    LuckyHolidayManager::Instance().AddCollectNum(3);
    ScoreChallangeManager::Instance().TargetForTests(20000);
    ScoreChallangeManager::Instance().ReachScore = true;
    LuckyHolidayManager::Instance().SubmitData("pause");
    ScoreChallangeManager::Instance().SubmitData();
    const bool answered = pump([] { return !LuckyHolidayManager::Instance().submitting(); });
    // Restored before ASSERT_TRUE, which returns from the test on failure and would otherwise
    // leave later tests offline.
    net::ReachPolicy::set(before);
    ASSERT_TRUE(answered);
    EXPECT_EQ(stub.requests().size(), 0u);
    EXPECT_EQ(LuckyHolidayManager::Instance().GrandTotalUploadScore, 0);
    EXPECT_EQ(LuckyHolidayManager::Instance().CollectNumInServer(), 0);
    EXPECT_TRUE(ScoreChallangeManager::Instance().receiveAwardDict.empty());

    // Back online, the next upload of the run carries the items and the grade.
    LuckyHolidayManager::Instance().SubmitData("game over");
    ScoreChallangeManager::Instance().SubmitData();
    // Waits for both results at once, since the uploads finish independently: 3 items accepted and
    // grade 20000 recorded.
    ASSERT_TRUE(pump([] {
        return LuckyHolidayManager::Instance().GrandTotalUploadScore == 3 &&
               ScoreChallangeManager::Instance().receiveAwardDict.count(20000) == 1;
    }));
    EXPECT_EQ(stub.requestCount("/game/actDrawSubmit"), 1u);
    // The two uploads go out together: either may reach the server first.
    for (const HttpStub::Request& r : stub.requests())
        if (r.path == "/game/actDrawSubmit") {
            EXPECT_EQ(r.field("num"), "3");
        }
}
