// The fragment collection's and the debris exchange's server calls, over real loopback requests to
// the services' HTTP server: the ranking, the fragment upload and its pending copy across two runs,
// the prize claim and the exchange, with good, refused, garbage and silent answers.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/platform/Prefs.h"
#include "events/activities/ActivityDataManager.h"
#include "events/activities/SpecificActivity.h"
#include "events/collection/CollectActivityManager.h"
#include "events/collection/RorizActivityManager.h"
#include "meta/profile/PlayerInfo.h"
#include "online/social/SocialManager.h"
#include "testkit/FrameWait.h"
#include "testkit/HeldNetClock.h"
#include "testkit/HttpStub.h"
#include "testkit/LogCapture.h"
#include "testkit/Lookups.h"
#include "testkit/TempDir.h"
#include "ui/framework/UIScreenController.h"

namespace {

using testkit::HttpStub;
using M = CollectActivityManager;
using Json = nlohmann::ordered_json;

// An accepted ranking reply. The four kinds have 3, 2, 1 and 1 fragments, so a check for 3 can't
// be met by a freshly reset manager.
constexpr const char* kRank =
    R"({"code":0,"data":{"list":{"userInfo":{"1":3,"2":2,"3":1,"4":1},"ranklist":[{"nick":"A","num":9,"time":5,"userid":"x"}]}}})";
// The answer to an accepted upload: its data lists the fragment kinds, with their probabilities as
// text.
constexpr const char* kKinds =
    R"({"code":0,"data":[{"debrisId":1,"debrisName":"a","debrisProbability":"0.5"},{"debrisId":2,"debrisName":"b","debrisProbability":"0.2"}]})";

class CollectRequestTest : public ::testing::Test {
  protected:
    // The profile is reset before the user id and channel are set, since both go into the requests
    // and their checksums. The game's base address is pointed at the local stub before a test can
    // send anything.
    void SetUp() override {
        eng::Prefs::discard();
        PlayerInfo::Reset();
        M::ResetForTests();
        RorizActivityManager::Instance().ResetForTests();
        Globals::BaseUrlOverride = stub.url();
        PlayerInfo::Instance().corvalaUserId("u7");
        PlayerInfo::Instance().channelId("ch3");
        M::collectActivityID = "a1";
        UIScreenController::detachedSlideIns.clear();
    }
    // Held replies are let go first, so that no request is left hanging while the state is
    // cleared. The base address is then moved off the stub, which is about to be destroyed.
    void TearDown() override {
        stub.release();
        ActivityDataManager::ResetForTests();
        M::ResetForTests();
        RorizActivityManager::Instance().ResetForTests();
        SpecificActivity::listActivitySystem.clear();
        UIScreenController::detachedSlideIns.clear();
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        PlayerInfo::Reset();
        eng::Prefs::discard();
    }
    // Runs engine frames until the condition holds. Tests wait on a state and not on a fixed
    // number of frames, because the answers cross a real socket; the result has to be asserted, as
    // the wait can fail.
    bool pump(const std::function<bool()>& done) { return testkit::runFramesUntil(engine, done); }
    static int banners(SlideInType type) {
        int n = 0;
        for (SlideInType t : UIScreenController::detachedSlideInTypes()) n += t == type ? 1 : 0;
        return n;
    }
    static ActivityDataManager& server() { return ActivityDataManager::instance(); }
    // Sets up what an exchange needs: a listed activity with sort id 8 and a reply that makes the
    // cards, with 2 pieces of card 2001 left.
    void debrisActivity() {
        SpecificActivitySystem a;
        a.sortId = 8;
        SpecificActivity::listActivitySystem = {a};
        RorizActivityManager::Instance().LoadData(
            Json::parse(R"({"goods":{"2001":{"exchangeNum":5,"limitNum":2}}})"));
    }

    testkit::ScopedDataPath data;
    eng::Engine engine;
    // Members are destroyed in reverse order, so the stub goes before the engine and the engine
    // before the data path.
    HttpStub stub;
};

}  // namespace

TEST_F(CollectRequestTest, RankingAcceptsCodesZeroAnd6105AndFailsOtherwise) {
    struct Case {
        int status;
        const char* body;
        bool connected;
    };
    const Case cases[] = {
        {200, kRank, true},
        {200, R"({"code":6105,"data":{"list":{"ranklist":[]}}})", true},
        {200, R"({"code":4001,"msg":"no"})", false},
        {200, "<html>garbage</html>", false},
        {200, R"({"code":0,"data":{"list":{"ranklist":"x"}}})", false},
        {500, "", false},
    };
    int heard = 0;
    auto sub = server().collectActivityConnectNetworkEventHandler.subscribeScoped([&] { ++heard; });
    int expectedHeard = 0;
    std::size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // The flag starts as the opposite of what the row expects, so the wait below can't be
        // satisfied before the reply has been handled.
        M::IsNetworkConnected = !c.connected;
        stub.route("/collect/rank", HttpStub::Reply{c.status, c.body});
        server().GetCollectActivityRank();
        ASSERT_TRUE(stub.waitForRequests(++sent));
        ASSERT_TRUE(
            pump([&] { return M::IsNetworkConnected == c.connected && server().downloadsRunning() == 0; }));
        // A few more frames give a late or doubled event the chance to show up before the count is
        // compared.
        for (int i = 0; i < 5; ++i) engine.runFrame(1.0 / 60);
        expectedHeard += c.connected ? 1 : 0;
        EXPECT_EQ(heard, expectedHeard);
    }
    const HttpStub::Request r = stub.requests().front();
    // The checksum covers identifier, user id, channel and version, joined in this order with
    // nothing between them. A change of order in the request would break this check.
    EXPECT_EQ(r.field("checksum"),
              SocialManager::GetChecksum(r.field("identifier") + "u7" + "ch3" + r.field("version")));
    // The 3 comes from the first row. The reply with code 6105 is accepted but has no userInfo, so
    // it leaves the counts alone, as do the four failures.
    EXPECT_EQ(M::collectActivityFragment1, 3) << "the counts of the last accepted reply stay";
}

TEST_F(CollectRequestTest, RankingSilenceLeavesTheActivityOffline) {
    testkit::HeldNetClock clock;
    HttpStub::Reply silent{200, kRank};
    silent.hold = true;
    stub.route("/collect/rank", silent);
    // Raised beforehand so that the drop to false is something the wait can see.
    M::IsNetworkConnected = true;
    testkit::LogCapture logs;
    server().GetCollectActivityRank();
    ASSERT_TRUE(stub.waitForRequests(1));
    // The request has reached the stub, and one frame runs before the clock is moved by hand. The
    // wait for an answer then ends without the test sitting through it.
    engine.runFrame(1.0 / 60);
    clock.advance(21);
    ASSERT_TRUE(pump([] { return !M::IsNetworkConnected; }));
    // Silence is the game offline, the player's own set-up: said, and no error of the game's.
    EXPECT_EQ(logs.count(eng::LogLevel::Error), 0);
    EXPECT_TRUE(logs.contains("Get CollectActivity Rank: no answer"));
}

// A failed upload is kept in the preferences, goes with the next run's upload and is cleared once
// the server takes it.
TEST_F(CollectRequestTest, AFailedFragmentUploadIsSentWithTheNextRun) {
    stub.route("/collect/submit", HttpStub::Reply{200, R"({"code":5003})"});
    stub.route("/collect/rank", HttpStub::Reply{200, kRank});
    // The counts are given by kind, 1 to 4. They travel as kind:count pairs with the zeros written
    // out, and the pending copy in the preferences uses the same text.
    server().StartCoroutineCollectActivitySubmitFragment(1, 0, 2, 0, "run one");
    ASSERT_TRUE(stub.waitForRequests(1));
    ASSERT_TRUE(pump([] { return !server().CollectFragmentUploadInFlight(); }));
    EXPECT_EQ(stub.requests()[0].field("debris"), "1:1,2:0,3:2,4:0");
    EXPECT_EQ(stub.requests()[0].field("type"), "1");
    EXPECT_EQ(eng::Prefs::getString(M::kPendingUploadKey), "1:1,2:0,3:2,4:0");
    // Saving and then reloading drops what is only in memory, so the pending text read next really
    // comes from the store.
    ASSERT_TRUE(eng::Prefs::save());
    // A restart between the runs: the preferences hold the pending counts.
    eng::Prefs::reload();
    EXPECT_EQ(eng::Prefs::getString(M::kPendingUploadKey), "1:1,2:0,3:2,4:0");

    stub.route("/collect/submit", HttpStub::Reply{200, kKinds});
    // The new run adds 0, 1, 0, 0 to the pending 1, 0, 2, 0, so the upload carries 1, 1, 2, 0.
    server().StartCoroutineCollectActivitySubmitFragment(0, 1, 0, 0, "run two");
    // The upload, then the ranking it asks for.
    ASSERT_TRUE(pump([&] { return M::IsNetworkConnected && stub.requestCount("/collect/rank") == 1; }));
    // The second upload is the second request overall, which also shows that the refused one did
    // not ask for a ranking.
    const HttpStub::Request up = stub.requests()[1];
    EXPECT_EQ(up.field("debris"), "1:1,2:1,3:2,4:0");
    EXPECT_EQ(up.field("info"), "run two");
    // Unlike the ranking's, this checksum also covers the type and the debris text, placed between
    // user id and channel.
    EXPECT_EQ(up.field("checksum"),
              SocialManager::GetChecksum(up.field("identifier") + "u7" + "1" + up.field("debris") + "ch3" +
                                         up.field("version")));
    EXPECT_FALSE(eng::Prefs::hasKey(M::kPendingUploadKey));
    // The accepted answer fills the list of fragment kinds as well as clearing the pending copy.
    ASSERT_EQ(CollectActivityAssets::CollectModelList.size(), 2u);
    EXPECT_EQ(CollectActivityAssets::CollectModelList[1].CollectModelName, "b");
    // Nothing pending, nothing collected: nothing is sent.
    server().StartCoroutineCollectActivitySubmitFragment(0, 0, 0, 0, "");
    // Nothing is expected to happen, so there is no state to wait for; the frames only give an
    // unwanted request time to appear.
    for (int i = 0; i < 5; ++i) engine.runFrame(1.0 / 60);
    EXPECT_EQ(stub.requestCount("/collect/submit"), 2u);
}

// The run's counts are kept as they rise: a run the game was closed in goes with the first accepted
// ranking after the restart; the counts of a run under way wait for its own game over; a closed run of
// another activity is dropped.
TEST_F(CollectRequestTest, ARunClosedBeforeItsGameOverGoesWithTheNextUpload) {
    using K = CollectActivityType;
    // The count is raised first and kept second, because it is the raised value that has to
    // survive a restart.
    auto pick = [](K kind) {
        ++M::RunCount(kind);
        M::KeepRunCount(kind);
    };
    auto debris = [&](std::size_t n) {
        std::vector<std::string> sent;
        for (const HttpStub::Request& r : stub.requests())
            if (r.path == "/collect/submit") sent.push_back(r.field("debris"));
        return n < sent.size() ? sent[n] : std::string("<none>");
    };
    M::ClearCollectActivityFragmentNoSubmit();  // the run starts
    pick(K::CollectModel1);
    pick(K::CollectModel3);
    pick(K::CollectModel3);
    ASSERT_TRUE(eng::Prefs::save());  // the game pauses, then is closed
    eng::Prefs::reload();
    // Together with the reload above this plays the restart: the counts in memory are gone and
    // only the kept ones remain. The same activity id is set again because kept counts belong to
    // one activity.
    M::ResetForTests();
    M::collectActivityID = "a1";
    EXPECT_EQ(eng::Prefs::getInt(M::kRunCountKeys[2]), 2);

    stub.route("/collect/rank", HttpStub::Reply{200, kRank});
    stub.route("/collect/submit", HttpStub::Reply{200, kKinds});
    server().GetCollectActivityRank();
    // Nothing here asks for an upload. The accepted ranking alone must start it, and the wait also
    // covers its answer, since the counts are checked for being cleared.
    ASSERT_TRUE(pump([&] {
        return stub.requestCount("/collect/submit") == 1 && !server().CollectFragmentUploadInFlight();
    }));
    EXPECT_EQ(debris(0), "1:1,2:0,3:2,4:0");
    // Both the kept run counts and the pending copy have to be gone, or the same fragments would
    // go out again with a later upload.
    EXPECT_EQ(eng::Prefs::getInt(M::kRunCountKeys[0]), 0);
    EXPECT_EQ(eng::Prefs::getInt(M::kRunCountKeys[2]), 0);
    EXPECT_FALSE(eng::Prefs::hasKey(M::kPendingUploadKey));

    // A run under way: a ranking meanwhile sends nothing of it; its game over sends it once.
    M::ClearCollectActivityFragmentNoSubmit();
    pick(K::CollectModel2);
    // The accepted upload may have asked for rankings of its own, so the test compares with the
    // number seen so far and not with a fixed one.
    const std::size_t ranks = stub.requestCount("/collect/rank");
    server().GetCollectActivityRank();
    ASSERT_TRUE(
        pump([&] { return stub.requestCount("/collect/rank") >= ranks + 1 && M::IsNetworkConnected; }));
    for (int i = 0; i < 5; ++i) engine.runFrame(1.0 / 60);
    EXPECT_EQ(stub.requestCount("/collect/submit"), 1u);
    // The game over passes the run's live counts. Only the one fragment of kind 2 may be sent: the
    // three of the closed run were already taken.
    server().StartCoroutineCollectActivitySubmitFragment(
        M::collectActivityNoSubmit1, M::collectActivityNoSubmit2, M::collectActivityNoSubmit3,
        M::collectActivityNoSubmit4, "");
    ASSERT_TRUE(pump([&] {
        return stub.requestCount("/collect/submit") == 2 && !server().CollectFragmentUploadInFlight();
    }));
    EXPECT_EQ(debris(1), "1:0,2:1,3:0,4:0");
    EXPECT_EQ(eng::Prefs::getInt(M::kRunCountKeys[1]), 0);

    // Another activity's closed run.
    M::ClearCollectActivityFragmentNoSubmit();
    pick(K::CollectModel4);
    // The fragment of kind 4 was kept for "a1". After this reset the id is "b2", so the next run
    // start must drop it without turning it into a pending upload.
    M::ResetForTests();
    M::collectActivityID = "b2";
    M::ClearCollectActivityFragmentNoSubmit();
    EXPECT_FALSE(eng::Prefs::hasKey(M::kPendingUploadKey));
    EXPECT_EQ(eng::Prefs::getInt(M::kRunCountKeys[3]), 0);
}

TEST_F(CollectRequestTest, GarbageOrSilenceKeepsTheUploadPending) {
    testkit::HeldNetClock clock;
    stub.route("/collect/submit", HttpStub::Reply{200, "not json"});
    // Leaves four fragments of kind 4 pending, because an unreadable answer doesn't count as the
    // server having taken them.
    server().StartCoroutineCollectActivitySubmitFragment(0, 0, 0, 4, "");
    ASSERT_TRUE(pump([] { return !server().CollectFragmentUploadInFlight(); }));
    HttpStub::Reply silent{200, kKinds};
    silent.hold = true;
    stub.route("/collect/submit", silent);
    // Its one fragment joins the pending four, so the request carries 1:1 and 4:4. The held reply
    // keeps it in flight for the next step.
    server().StartCoroutineCollectActivitySubmitFragment(1, 0, 0, 0, "");
    ASSERT_TRUE(stub.waitForRequests(2));
    EXPECT_EQ(stub.requests()[1].field("debris"), "1:1,2:0,3:0,4:4");
    // Another upload while one is in flight waits beside it.
    server().StartCoroutineCollectActivitySubmitFragment(0, 2, 0, 0, "");
    // The two fragments of kind 2 are in the stored copy at once, although the request in flight
    // was built without them.
    EXPECT_EQ(eng::Prefs::getString(M::kPendingUploadKey), "1:1,2:2,3:0,4:4");
    engine.runFrame(1.0 / 60);
    clock.advance(21);
    ASSERT_TRUE(pump([] { return !server().CollectFragmentUploadInFlight(); }));
    // The silent upload ends with the pending text unchanged: its own counts are neither lost nor
    // added a second time, and the two that came meanwhile are still there.
    EXPECT_EQ(eng::Prefs::getString(M::kPendingUploadKey), "1:1,2:2,3:0,4:4");
    // Another activity's leftovers are not sent for this one.
    M::collectActivityID = "a2";
    stub.route("/collect/submit", HttpStub::Reply{200, R"({"code":1})"});
    server().StartCoroutineCollectActivitySubmitFragment(1, 0, 0, 0, "");
    ASSERT_TRUE(stub.waitForRequests(3));
    // This is the third request overall, so the upload that arrived during the flight sent none of
    // its own. Only the new activity's fragment is in it; the 2:2 and 4:4 are left out.
    EXPECT_EQ(stub.requests()[2].field("debris"), "1:1,2:0,3:0,4:0");
}

TEST_F(CollectRequestTest, ThePrizeClaimSendsTheNumberOnceAndNeverLogsIt) {
    testkit::LogCapture logs;
    HttpStub::Reply held{200, R"({"code":0})"};
    // The reply is held so that the second tap surely falls while the first claim is still
    // running.
    held.hold = true;
    stub.route("/collect/submitTel", held);
    stub.route("/collect/rank", HttpStub::Reply{200, kRank});
    server().StartCoroutineCollectActivitySubmitPhoneNum("13812345678");
    server().StartCoroutineCollectActivitySubmitPhoneNum("13812345678");  // a second tap while it runs
    ASSERT_TRUE(stub.waitForRequests(1));
    stub.release();
    // An accepted claim asks for the ranking, which makes the ranking request a sign that the
    // answer was handled.
    ASSERT_TRUE(pump([&] { return stub.requestCount("/collect/rank") == 1; }));
    EXPECT_EQ(stub.requestCount("/collect/submitTel"), 1u);
    const HttpStub::Request r = stub.requests()[0];
    EXPECT_EQ(r.field("tel"), "13812345678");
    EXPECT_EQ(r.field("checksum"), SocialManager::GetChecksum(r.field("identifier") + "13812345678" + "u7" +
                                                              "ch3" + r.field("version")));
    // Refused, garbage: the failure tips, and the number stays out of the log.
    for (const char* body : {R"({"code":3})", "garbage"}) {
        stub.route("/collect/submitTel", HttpStub::Reply{200, body});
        server().StartCoroutineCollectActivitySubmitPhoneNum("13812345678");
        // The claim has to be finished before the next round starts, since a claim made while
        // another runs is ignored and the count of 3 below would not be reached.
        ASSERT_TRUE(pump([&] { return !server().PhoneClaimInFlight(); }));
    }
    EXPECT_EQ(stub.requestCount("/collect/submitTel"), 3u);
    for (const auto& line : logs.lines()) EXPECT_EQ(line.text.find("13812345678"), std::string::npos);
    // A plain-http game server outside the machine gets no number.
    Globals::BaseUrlOverride = "http://game.example.com";
    // The claims above went over plain http to the stub on this machine and were allowed. The same
    // scheme to another host is refused, and changing only the scheme to https allows it again.
    EXPECT_FALSE(ActivityDataManager::MaySendContactData());
    server().StartCoroutineCollectActivitySubmitPhoneNum("13812345678");
    EXPECT_TRUE(logs.contains("https only"));
    Globals::BaseUrlOverride = "https://game.example.com";
    EXPECT_TRUE(ActivityDataManager::MaySendContactData());
    Globals::BaseUrlOverride = stub.url();
}

TEST_F(CollectRequestTest, TheExchangeRefreshesTheCardsOnItsCodesWithOneBannerEach) {
    testkit::HeldNetClock clock;
    debrisActivity();
    // Starts at a value none of the rows uses, so the wait for the first code can't succeed early.
    int lastCode = -1;
    auto sub = server().eventRorizExchangeGoodsCallback.subscribeScoped([&](int code) { lastCode = code; });
    // The last brace closes the object that each row opens in front of this text, so it is no
    // complete JSON by itself.
    const std::string fresh = R"("data":{"collectNum":3,"goods":{"2001":{"exchangeNum":5,"limitNum":1}}}})";
    struct Case {
        std::string body;
        int code, stock;
        SlideInType banner;
    };
    // The stock follows the codes: 2 at the start, 1 after code 0 and 0 after code 3002. The reply
    // with code 7 offers a limit of 1 again, but it isn't applied and the stock stays 0.
    const Case cases[] = {
        {R"({"code":0,)" + fresh, 0, 1, SlideInType::TwoLineTip},
        {R"({"code":3002,"data":{"goods":{"2001":{"exchangeNum":5,"limitNum":0}}}})", 3002, 0,
         SlideInType::ErrorMessageRestoreData},
        {R"({"code":7,)" + fresh, 7, 0, SlideInType::ErrorMessageRestoreData},
    };
    std::size_t sent = 0;
    for (const Case& c : cases) {
        UIScreenController::detachedSlideIns.clear();
        stub.route("/collect/exchangeGoods", HttpStub::Reply{200, c.body});
        server().StartCoroutineExchangeGoods(2001, "13812345678");
        ASSERT_TRUE(stub.waitForRequests(++sent));
        // The rows have different codes, so this waits for the present answer and can't be met by
        // the previous one.
        ASSERT_TRUE(pump([&] { return lastCode == c.code; }));
        EXPECT_EQ(RorizActivityManager::Instance().ListRorizCards()[0].remainingAmount, c.stock) << c.body;
        EXPECT_EQ(banners(c.banner), 1) << c.body;
    }
    EXPECT_EQ(stub.requests()[0].field("goodsid"), "2001");
    // Silence: one error banner once the wait is over.
    UIScreenController::detachedSlideIns.clear();
    HttpStub::Reply silent{200, "{}"};
    silent.hold = true;
    stub.route("/collect/exchangeGoods", silent);
    server().StartCoroutineExchangeGoods(2001, "13812345678");
    ASSERT_TRUE(stub.waitForRequests(++sent));
    engine.runFrame(1.0 / 60);
    clock.advance(21);
    ASSERT_TRUE(pump([] { return banners(SlideInType::ErrorMessage) >= 1; }));
    // The further frames would bring out a second banner; the total is checked across all kinds,
    // so an extra one of another type fails too.
    for (int i = 0; i < 5; ++i) engine.runFrame(1.0 / 60);
    EXPECT_EQ(UIScreenController::detachedSlideIns.size(), 1u);
    // A card that is not offered is never asked for.
    server().StartCoroutineExchangeGoods(9999, "13812345678");
    // The number of exchanges sent is unchanged, because 9999 matches no card and the call ends
    // before a request is made.
    EXPECT_EQ(stub.requestCount("/collect/exchangeGoods"), sent);
}
