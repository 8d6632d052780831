// The welfare state's server calls through the real signed client to a loopback stand-in: the welfare
// reply applied value by value, the paid amounts reported (a payment made while an upload travels is
// kept), and the claims that go through the server or the cloud backup over every outcome a server
// may give.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/net/NetClock.h"
#include "engine/net/WebTransfer.h"
#include "engine/platform/Prefs.h"
#include "events/welfare/WelfareNetworkMgr.h"
#include "events/welfare/WelfarePopup.h"
#include "meta/profile/PlayerInfo.h"
#include "online/social/SocialManager.h"
#include "services/GameApi.h"
#include "services/HttpServer.h"
#include "services/Store.h"
#include "shop/iap/InAppManager.h"
#include "testkit/GameCredentials.h"
#include "testkit/HttpStub.h"
#include "testkit/LogCapture.h"
#include "testkit/Lookups.h"
#include "testkit/ShortTransferLimit.h"
#include "testkit/TempDir.h"
#include "ui/celebration/CelebrationPopup.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"

namespace {

using testkit::HttpStub;
using Key = ProfileKey;

// A held reply is kept back by the stub until stub.release(), so the client sees a server that
// takes the request and says nothing.
HttpStub::Reply Held(HttpStub::Reply r) {
    r.hold = true;
    return r;
}

// Members are destroyed in reverse order of declaration, so the stub goes before the engine and
// the engine before the scoped data path. TearDown runs ahead of all three, while the stub still
// stands and can let go of what it holds.
class WelfareServerTest : public ::testing::Test {
  protected:
    // The welfare state, the rewards and the profile are singletons, so whatever an earlier test
    // left in them is cleared here. A user id is set because the welfare read is signed over it.
    // The read path gets a valid reply with empty data, so a refresh that a test does not care
    // about changes nothing.
    void SetUp() override {
        Strings::SetLanguage("chinese");
        eng::Prefs::discard();
        PlayerInfo::Reset();
        RewardManager::ResetForTests();
        WelfareNetworkMgr::ResetForTests();
        OnlineSettings::SetForTests({});
        Globals::BaseUrlOverride = stub.url();
        PlayerInfo::Instance().corvalaUserId("u7");
        stub.route(WelfareNetworkMgr::kReadPath, HttpStub::Reply{200, R"({"code":0,"data":{}})"});
    }
    // Replies still held are released before the stub is destroyed. The celebration's close action
    // is cleared because tests store lambdas in it that refer to their own locals.
    void TearDown() override {
        Strings::Unload();
        stub.release();
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        WelfareNetworkMgr::ResetForTests();
        RewardManager::ResetForTests();
        CelebrationPopup::onClose = {};
        PlayerInfo::Reset();
    }
    // Runs frames until the condition holds or the budget is spent, and says which. The default
    // 4000 frames advance the engine by about 67 seconds but take at least 1.2 seconds of real
    // time, because the sleep leaves the loopback server time to answer. A condition with side
    // effects would see them repeated, as it is asked before each frame.
    bool pump(const std::function<bool()>& done, int frames = 4000) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            engine.runFrame(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        // Asked once more, because the last frame may be the one that fulfils the condition.
        return done();
    }
    // Frames enough for an answered request to have come back.
    void settle() {
        // The condition is never true, so the full 150 frames run: 2.5 seconds of engine time and
        // at least 45 ms of real time. Checks that something did not happen depend on this wait,
        // since without it they would pass before a wrong request could arrive.
        pump([] { return false; }, 150);
    }
    // A silent server: the client's time limit passes, and a transfer under a short limit ends.
    void outwait() {
        // The first settle gets the request on its way before the clock jumps past the call's time
        // limit. The clock alone does not end a transfer, so a ShortTransferLimit has to be alive
        // by then. The last settle lets the failure reach the claim's callback.
        settle();
        net::NetClock::advanceForTesting(GenericNetworkManager::kCallTimeoutSeconds + 22);
        pump([] { return net::WebTransfer::inFlight() == 0; });
        settle();
    }
    WelfareNetworkMgr& mgr() { return WelfareNetworkMgr::Instance(); }
    PlayerInfo& p() { return PlayerInfo::Instance(); }
    double paid() { return p().Get<Key::Welfare_PayCount>().Value(); }
    double unsent() { return p().Get<Key::Welfare_NotSendPayCount>().Value(); }
    // The last request to a path (waits for it).
    HttpStub::Request last(const std::string& path) {
        // The wait ends as soon as the path has one request, even an old one, so a test that needs
        // a newer request must first wait on the count. If none comes, a default request is
        // returned and the caller's field check fails.
        pump([&] { return stub.requestCount(path) > 0; });
        HttpStub::Request found;
        // The loop has no early exit, so the latest matching request wins.
        for (const auto& r : stub.requests())
            if (r.path == path) found = r;
        return found;
    }

    testkit::ScopedDataPath data;
    eng::Engine engine;
    HttpStub stub;
};

TEST_F(WelfareServerTest, TheWelfareReplyIsAppliedValueByValue) {
    // paidBefore goes into the profile ahead of the read. The other numbers are what the manager
    // and the profile should hold after it.
    struct Case {
        const char* name;
        HttpStub::Reply reply;
        double paidBefore;
        bool hasAward;
        int dayNum;
        double paidAfter;
        // Recharge levels, not the ids the server sends: id 1001 marks level 10 and id 1002 marks
        // level 20.
        std::set<int> claimed;
        // Length of the manager's own id list, which also keeps ids that belong to no level.
        std::size_t listed;
    };
    // The list mixes the awkward entries. The empty id is dropped and the second 1001 is a
    // duplicate, while 9999 is kept though it matches no level. Five entries therefore leave three
    // ids and two claimed levels.
    const char* good = R"({"code":0,"data":{"loginAward":{"award":"1","dayNum":"3"},)"
                       R"("payAward":{"payNum":"12.5","awardList":["1001","","9999","1002","1001"]}}})";
    // The pay total is the larger of the local and the server's value: 12.5 replaces 0 but leaves
    // 30 alone. In the third case 1 and 3x are refused, and 1e999 is beyond the range of a double,
    // so the fields stay at 0. In the fourth the total of 40 is already applied when the bad list
    // ends the reading.
    const Case cases[] = {
        {"every value as text", {200, good}, 0, true, 3, 12.5, {10, 20}, 3},
        {"the pay count only rises", {200, good}, 30, true, 3, 30, {10, 20}, 3},
        {"numbers that are not text and text that is no number leave their fields",
         {200, R"({"code":0,"data":{"loginAward":{"award":1,"dayNum":"3x"},"payAward":{"payNum":"1e999"}}})"},
         0,
         false,
         0,
         0,
         {},
         0},
        {"a list that is no list ends the reading after the pay total",
         {200, R"({"code":0,"data":{"payAward":{"payNum":"40","awardList":"1001"}}})"},
         0,
         false,
         0,
         40,
         {},
         0},
        {"a code other than 0",
         {200, R"({"code":2,"data":{"loginAward":{"award":"1","dayNum":"3"}}})"},
         0,
         false,
         0,
         0,
         {},
         0},
        {"garbage", {200, "<html>"}, 0, false, 0, 0, {}, 0},
        {"no data", {200, R"({"code":0})"}, 0, false, 0, 0, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Manager and profile both start afresh, otherwise the higher pay total and the claimed
        // levels of one case would carry over into the next.
        WelfareNetworkMgr::ResetForTests();
        PlayerInfo::Reset();
        PlayerInfo::Instance().corvalaUserId("u7");
        p().Container<Key::Welfare_PayCount>().Value(c.paidBefore);
        stub.route(WelfareNetworkMgr::kReadPath, c.reply);
        // The stub counts over the whole test, so arrival is judged against the count taken just
        // before the refresh.
        const std::size_t before = stub.requestCount(WelfareNetworkMgr::kReadPath);
        mgr().Refresh();
        ASSERT_TRUE(pump([&] { return stub.requestCount(WelfareNetworkMgr::kReadPath) > before; }));
        // The request having arrived does not mean its reply has been applied, so the checks wait
        // a little longer.
        settle();
        EXPECT_EQ(mgr().loginAward.hasAward, c.hasAward);
        EXPECT_EQ(mgr().loginAward.dayNum, c.dayNum);
        // The local day follows the server's day, which is how a read corrects a local day that
        // has moved on.
        EXPECT_EQ(mgr().LocalLoginGotDay(), c.dayNum);
        EXPECT_DOUBLE_EQ(paid(), c.paidAfter);
        EXPECT_EQ(p().welfareRechargeGetSet_, c.claimed);
        EXPECT_EQ(mgr().rechargeAward.awardList.size(), c.listed);
        // Signed over the user id.
        EXPECT_TRUE(last(WelfareNetworkMgr::kReadPath).has("checksum"));
    }
    // The same reply again lists each id once and claims nothing more.
    mgr().Refresh();
    settle();
    mgr().Refresh();
    settle();
    EXPECT_EQ(mgr().rechargeAward.awardList.size(), 0u) << "the last reply had no data";
    // Until here the path still answers with the last case's reply, which carries no data. From
    // now on the full reply comes back twice in a row, and the second must replace or merge with
    // the first, not append to it.
    stub.route(WelfareNetworkMgr::kReadPath, HttpStub::Reply{200, good});
    for (int i = 0; i < 2; ++i) {
        mgr().Refresh();
        settle();
    }
    // Compared as a vector, so the order counts too: ids stay in the order in which they first
    // appear.
    EXPECT_EQ(mgr().rechargeAward.awardList, (std::vector<std::string>{"1001", "9999", "1002"}));
    EXPECT_EQ(p().welfareRechargeGetSet_, (std::set<int>{10, 20}));
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 0) << "a listed id marks its level without a payout";
}

TEST_F(WelfareServerTest, APaymentMadeWhileAnUploadTravelsIsKept) {
    // The handler keeps its own count: the fixture's stub outlives this test's locals.
    auto uploads = std::make_shared<std::atomic<int>>(0);
    stub.route(WelfareNetworkMgr::kPayNumPath, [uploads](const HttpStub::Request&) {
        // The reply is built anew for each request and differs only in whether it is held.
        HttpStub::Reply r{200, R"({"code":0})"};
        // The count is raised first and then compared, so hold is true for request 1 and false
        // from request 2 on. The counter is atomic so that it does not matter which thread the
        // stub calls the handler from.
        r.hold = ++*uploads == 1;  // the first upload waits until released
        return r;
    });
    // The upload carries whole units only: 6.5 is reported as 6.
    mgr().OnPurchaseSuccess(6.5);
    ASSERT_TRUE(pump([&] { return stub.requestCount(WelfareNetworkMgr::kPayNumPath) == 1; }));
    EXPECT_EQ(last(WelfareNetworkMgr::kPayNumPath).field("num"), "6");
    // This payment falls between the first upload and its answer. The unsent amount is now 6.5 +
    // 3.25 = 9.75, and the answer to the first upload must not wipe out the newer 3.25.
    mgr().OnPurchaseSuccess(3.25);
    settle();
    EXPECT_EQ(stub.requestCount(WelfareNetworkMgr::kPayNumPath), 1u) << "one upload at a time";
    EXPECT_DOUBLE_EQ(unsent(), 9.75);
    stub.release();
    // No further payment is made here. The second upload has to be started by the completion of
    // the first, which finds 3.25 still unsent.
    ASSERT_TRUE(pump([&] { return stub.requestCount(WelfareNetworkMgr::kPayNumPath) == 2; }));
    settle();
    // The first upload settled its 6 and the fraction beside it; the later 3.25 went up as 3.
    std::vector<std::string> nums;
    for (const auto& r : stub.requests())
        if (r.path == WelfareNetworkMgr::kPayNumPath) nums.push_back(r.field("num"));
    EXPECT_EQ(nums, (std::vector<std::string>{"6", "3"}));
    // Of 9.75 the first answer settles 6.5 and the second 3.25, fractions included, so nothing
    // remains to be reported.
    EXPECT_DOUBLE_EQ(unsent(), 0);
    EXPECT_DOUBLE_EQ(paid(), 9.75);
    EXPECT_FALSE(mgr().sendingRecharge);
}

// A failed upload takes nothing off: 0.9 has no whole unit and is not sent, 0.9 + 1.5 = 2.4 goes
// up as 2, and after the refusal the full 2.4 is still there for a later try.
TEST_F(WelfareServerTest, AFailedUploadKeepsTheAmountAndLessThanOneIsNeverSent) {
    stub.route(WelfareNetworkMgr::kPayNumPath, HttpStub::Reply{200, R"({"code":5})"});
    testkit::LogCapture log;
    mgr().OnPurchaseSuccess(0.9);
    settle();
    EXPECT_EQ(stub.requestCount(WelfareNetworkMgr::kPayNumPath), 0u);
    mgr().OnPurchaseSuccess(1.5);
    ASSERT_TRUE(pump([&] { return stub.requestCount(WelfareNetworkMgr::kPayNumPath) == 1; }));
    settle();
    EXPECT_EQ(last(WelfareNetworkMgr::kPayNumPath).field("num"), "2");
    EXPECT_DOUBLE_EQ(unsent(), 2.4);
    // The flag has to drop on failure as well, because while it is set no further upload starts.
    EXPECT_FALSE(mgr().sendingRecharge);
    // An answer the game does not expect is the server's fault and says its code; silence is no error.
    EXPECT_TRUE(log.has(eng::LogLevel::Error, "发送充值数量，网络出错: the server answered code 5"));
}

// An amount the server refuses for good (no confirmed order of it, no amount) is settled, not sent again
// with every later payment.
TEST_F(WelfareServerTest, AnAmountTheServerRefusesForGoodIsNotSentAgain) {
    // Code 5 in the test before keeps the amount, whereas these two codes clear it. Both rounds
    // share one profile, so an amount left by the first would show up in the second.
    for (const char* code : {"5106", "5102"}) {
        SCOPED_TRACE(code);
        const std::size_t before = stub.requestCount(WelfareNetworkMgr::kPayNumPath);
        stub.route(WelfareNetworkMgr::kPayNumPath,
                   HttpStub::Reply{200, std::string(R"({"code":)") + code + "}"});
        mgr().OnPurchaseSuccess(6.0);
        ASSERT_TRUE(pump([&] { return stub.requestCount(WelfareNetworkMgr::kPayNumPath) == before + 1; }));
        settle();
        EXPECT_DOUBLE_EQ(unsent(), 0);
        EXPECT_FALSE(mgr().sendingRecharge);
    }
}

// A second subscription would count the delivered order twice and give 12 instead of 6.
TEST_F(WelfareServerTest, OnStartSubscribesThePurchaseHookOnce) {
    mgr().OnStart();
    mgr().OnStart();
    PurchaseOrder order;
    order.price = 6;
    InAppManager::OnPurchaseDelivered.invoke(order);
    EXPECT_DOUBLE_EQ(paid(), 6);
    EXPECT_TRUE(p().Get<Key::Welfare_HasInit>().Value());
}

// The outcomes of a claim's server reply, for the login and the recharge claims.
struct Outcome {
    const char* name;
    HttpStub::Reply reply;
    // The reply is held, so the test has to outlast the client's time limit instead of waiting for
    // an answer.
    bool silent;
    bool paid;
};
// The bad replies also arrive with HTTP status 200, so only the body can tell them apart. The
// silent one holds a good reply: when it is released after the claim has given up, it would pay if
// anything were still listening.
const Outcome kOutcomes[] = {
    {"good", {200, R"({"code":0})"}, false, true},
    {"a code other than 0", {200, R"({"code":7})"}, false, false},
    {"garbage", {200, "not json"}, false, false},
    {"silence", Held({200, R"({"code":0})"}), true, false},
};

TEST_F(WelfareServerTest, ALoginClaimPaysOnceOnlyWhenBothCodesAreZero) {
    for (const Outcome& o : kOutcomes) {
        SCOPED_TRACE(o.name);
        // Rewards are counted per round, so those of the round before are dropped first.
        RewardManager::ResetForTests();
        // Each round ends with release(), and rearm() makes the stub ready to hold a reply again.
        stub.rearm();
        stub.route(WelfareNetworkMgr::kLoginAwardPath, o.reply);
        // Server and local day agree on 3 with an award waiting, which is the state in which a
        // claim is open. It is set again each round because a paid claim moves the local day on.
        mgr().loginAward = {true, 3};
        mgr().LocalLoginGotDay(3);
        const std::size_t before = stub.requestCount(WelfareNetworkMgr::kLoginAwardPath);
        int heard = 0;
        int earlier = 0;
        // Stands for a close action someone else has already installed. The claim has to chain to
        // it, not replace it.
        CelebrationPopup::onClose = [&] { ++earlier; };
        WelfarePopup::NeedShowType.reset();
        // The signed client waits for a silent server until the transfer's own limit ends it.
        std::optional<testkit::ShortTransferLimit> limit;
        if (o.silent) limit.emplace();
        // True means that the claim was posted. The outcome comes later through the callback.
        ASSERT_TRUE(mgr().ClaimLogin([&](bool) { ++heard; }));
        EXPECT_FALSE(mgr().ClaimLogin()) << "two quick taps send one claim";
        if (o.silent)
            outwait();
        else
            ASSERT_TRUE(pump([&] { return heard == 1; }));
        // One request more than before shows that the refused second tap did not reach the server
        // either.
        EXPECT_EQ(stub.requestCount(WelfareNetworkMgr::kLoginAwardPath), before + 1);
        EXPECT_FALSE(mgr().loginClaimInFlight()) << "released on every outcome";
        EXPECT_EQ(RewardManager::rewardsToUnlockCount(), o.paid ? 2 : 0) << "day 3: hoverboards and keys";
        // A paid claim raises the local day from 3 to 4. With the server's day still at 3 the two
        // no longer agree, and the next claim is refused.
        EXPECT_EQ(mgr().LocalLoginGotDay(), o.paid ? 4 : 3);
        if (o.paid) {
            EXPECT_EQ(RewardManager::RewardsToUnlock()[0].welfareStr, "登录奖励");
            EXPECT_FALSE(mgr().ClaimLogin()) << "the day is taken";
            ASSERT_TRUE(CelebrationPopup::onClose);
            // The action is moved out and the slot emptied before it runs, so it is called exactly
            // once and does not linger for the next round.
            std::exchange(CelebrationPopup::onClose, {})();
            EXPECT_EQ(earlier, 1) << "the celebration's earlier close action still runs";
            EXPECT_EQ(WelfarePopup::NeedShowType, WelfareType::Login)
                << "the hub comes back on the login tab";
            WelfarePopup::NeedShowType.reset();
        }
        // In the silent round this delivers the good reply at last, long after the claim was given
        // up.
        stub.release();
        settle();
        EXPECT_EQ(RewardManager::rewardsToUnlockCount(), o.paid ? 2 : 0) << "a late reply pays nothing";
        // The lambda refers to a local of this round and must not outlive it.
        CelebrationPopup::onClose = {};
    }
    // A server day the table lacks is refused before anything is posted.
    mgr().loginAward = {true, 0};
    mgr().LocalLoginGotDay(0);
    const std::size_t before = stub.requestCount(WelfareNetworkMgr::kLoginAwardPath);
    EXPECT_FALSE(mgr().ClaimLogin());
    settle();
    EXPECT_EQ(stub.requestCount(WelfareNetworkMgr::kLoginAwardPath), before);
}

TEST_F(WelfareServerTest, ARechargeClaimIsMarkedAndPaidOnce) {
    // A total of 25 reaches levels 10 and 20 but not 50.
    p().Container<Key::Welfare_PayCount>().Value(25);
    EXPECT_FALSE(mgr().ClaimRecharge(50)) << "not reached";
    EXPECT_FALSE(mgr().ClaimRecharge(7)) << "no such level";
    for (const Outcome& o : kOutcomes) {
        SCOPED_TRACE(o.name);
        RewardManager::ResetForTests();
        stub.rearm();
        stub.route(WelfareNetworkMgr::kRechargePath, o.reply);
        int heard = 0;
        ASSERT_TRUE(mgr().ClaimRecharge(20, [&](bool) { ++heard; }));
        // Level 10 is reached and unclaimed, so the claim in flight is the only thing that can
        // refuse it.
        EXPECT_FALSE(mgr().ClaimRecharge(10)) << "one claim at a time";
        EXPECT_EQ(last(WelfareNetworkMgr::kRechargePath).field("goodsId"), "1002");
        if (o.silent)
            outwait();
        else
            ASSERT_TRUE(pump([&] { return heard == 1; }));
        // For recharge claims -1 means that none is in flight. Key-spending claims use 0 for the
        // same thing.
        EXPECT_EQ(mgr().rechargeClaimInFlight(), -1);
        EXPECT_EQ(p().welfareRechargeGetSet_.contains(20), o.paid);
        ASSERT_EQ(RewardManager::rewardsToUnlockCount(), o.paid ? 1 : 0);
        if (o.paid) {
            EXPECT_EQ(RewardManager::RewardsToUnlock()[0].amount, 4);
            EXPECT_EQ(RewardManager::RewardsToUnlock()[0].welfareStr, "充值返利");
            EXPECT_FALSE(mgr().ClaimRecharge(20)) << "claimed";
            break;
        }
        stub.release();
        settle();
    }
}

// Claimed thresholds are kept as bits of one number: threshold 6 is bit value 1 and threshold 24
// is bit value 2. The bit is set before the upload, because the backup has to contain it, and is
// taken back if the backup is not stored.
TEST_F(WelfareServerTest, AKeySpendingClaimKeepsItsBitOnlyWhenTheBackupIsStored) {
    (void)SocialManager::instance();
    // 30 keys spent reach thresholds 6 and 24 but not 48.
    p().Container<Key::Welfare_TreasureKeysUsedCount>().Value(30);
    EXPECT_FALSE(mgr().ClaimCostTreasure(48)) << "not spent yet";
    struct Case {
        const char* name;
        HttpStub::Reply reply;
        bool silent;
        bool stored;
    };
    // The profile is not reset between rounds, so the stored outcome comes last. It leaves the bit
    // set, and threshold 24 could not be claimed again after it.
    const Case cases[] = {
        {"refused", {200, R"({"code":3301})"}, false, false},
        {"silence", Held({200, R"({"code":0})"}), true, false},
        {"stored", {200, R"({"code":0})"}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RewardManager::ResetForTests();
        stub.rearm();
        stub.route("/backup/saveData", c.reply);
        int heard = 0;
        // The backup upload waits for a silent server until the transfer's own limit ends it.
        std::optional<testkit::ShortTransferLimit> limit;
        if (c.silent) limit.emplace();
        ASSERT_TRUE(mgr().ClaimCostTreasure(24, [&](bool) { ++heard; }));
        EXPECT_EQ(p().Get<Key::WelfareTreasureUsedCountInServer>().Value(), 2)
            << "the bit rides on the upload";
        EXPECT_FALSE(mgr().ClaimCostTreasure(6)) << "one claim at a time";
        // No clock jump is needed for the silent round: the short transfer limit ends the upload
        // within the frames this wait allows.
        ASSERT_TRUE(pump([&] { return heard == 1; }));
        EXPECT_EQ(heard, 1);
        EXPECT_EQ(mgr().costTreasureClaimInFlight(), 0) << "released on every outcome";
        EXPECT_EQ(p().Get<Key::WelfareTreasureUsedCountInServer>().Value(), c.stored ? 2 : 0);
        ASSERT_EQ(RewardManager::rewardsToUnlockCount(), c.stored ? 1 : 0);
        stub.release();
        settle();
    }
    EXPECT_EQ(RewardManager::RewardsToUnlock()[0].rewardType, CelebrationRewardType::treasureKey);
    EXPECT_EQ(RewardManager::RewardsToUnlock()[0].amount, 4);
    EXPECT_FALSE(mgr().ClaimCostTreasure(24)) << "claimed";
    // A second threshold adds its bit to the first.
    stub.route("/backup/saveData", HttpStub::Reply{200, R"({"code":0})"});
    // Claimed without a callback, so the end is read from the in-flight value going back to 0.
    ASSERT_TRUE(mgr().ClaimCostTreasure(6));
    ASSERT_TRUE(pump([&] { return mgr().costTreasureClaimInFlight() == 0; }));
    // Bit 1 for threshold 6 joins bit 2 for threshold 24, giving 3.
    EXPECT_EQ(p().Get<Key::WelfareTreasureUsedCountInServer>().Value(), 3);
}

}  // namespace

namespace {

// The same calls against the local services: a day's login award, the payment reported (of an order
// their store confirmed) and a recharge award taken once.
TEST(WelfareLocalServices, AClaimTakenOnceStaysTakenOnTheServer) {
    // There is no fixture here, so the shared state is cleared by hand at the start and again at
    // the end.
    eng::Prefs::discard();
    PlayerInfo::Reset();
    RewardManager::ResetForTests();
    WelfareNetworkMgr::ResetForTests();
    // Declared before the store and the services that keep their data in it, so the directory is
    // removed only after they are destroyed.
    testkit::TempDir dir;
    testkit::ScopedDataPath data;
    testkit::GameCredentials credentials;
    services::Store store{dir.file("state.sqlite")};
    services::HttpServer server;
    services::GameApi api{server, store, [&dir] {
                              services::GameApi::Config c;
                              c.dataDir = dir.path();
                              return c;
                          }()};
    eng::Engine engine;
    // Must be in place before OnStart, which leads to the first welfare read.
    Globals::BaseUrlOverride = "http://127.0.0.1:" + std::to_string(server.port());
    PlayerInfo::Instance().corvalaUserId("w1");
    WelfareNetworkMgr& m = WelfareNetworkMgr::Instance();
    // Bounded by 20 seconds of real time rather than by a number of frames, since real services
    // and a database do the answering.
    auto pump = [&engine](const std::function<bool()>& done) {
        for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
             !done() && std::chrono::steady_clock::now() < until;) {
            engine.runFrame(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return done();
    };
    m.OnStart();
    ASSERT_TRUE(pump([&] { return m.hasServerState; }));
    EXPECT_TRUE(m.CanReceive_Login());
    EXPECT_EQ(m.loginAward.dayNum, 1);
    bool paid = false, heard = false;
    ASSERT_TRUE(m.ClaimLogin([&](bool p) { paid = p, heard = true; }));
    ASSERT_TRUE(pump([&] { return heard; }));
    EXPECT_TRUE(paid);
    // The paid claim has moved the local day past 1, so seeing 1 again with no award left means
    // that a newer read has arrived.
    ASSERT_TRUE(pump([&] { return !m.loginAward.hasAward && m.LocalLoginGotDay() == 1; }))
        << "the next read says the day is taken";
    // The services count a payment only once their store confirmed its order.
    store.confirmStoreOrder("w1", "coins", 3000, 0);
    // The order has to be confirmed first, because this call starts the upload that the services
    // check against their store.
    m.OnPurchaseSuccess(30);
    // Two steps must both be over: the upload has been answered, and a later read has brought the
    // new total back.
    ASSERT_TRUE(pump([&] { return !m.sendingRecharge && m.rechargeAward.payNum >= 30; }));
    // Still true from the login claim. Without this the next wait would end at once.
    heard = false;
    ASSERT_TRUE(m.ClaimRecharge(20, [&](bool p) { paid = p, heard = true; }));
    ASSERT_TRUE(pump([&] { return heard; }));
    EXPECT_TRUE(paid);
    // A profile that lost its mark (a reinstall) hears the server's list again and cannot claim twice.
    PlayerInfo::Instance().welfareRechargeGetSet_.clear();
    // Only the server still knows about the claim. The read marks level 20 again from its list,
    // and the mark then refuses the claim locally.
    m.Refresh();
    ASSERT_TRUE(pump([] { return PlayerInfo::Instance().welfareRechargeGetSet_.contains(20); }));
    EXPECT_FALSE(m.ClaimRecharge(20));
    // The server is destroyed when the test ends, so later tests must not be left pointing at its
    // port.
    Globals::BaseUrlOverride = testkit::kNoGameServer;
    WelfareNetworkMgr::ResetForTests();
    RewardManager::ResetForTests();
    CelebrationPopup::onClose = {};
    PlayerInfo::Reset();
}

}  // namespace
