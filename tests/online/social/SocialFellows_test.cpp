// The own friend system's requests against a loopback game server: forms and checksums, outcomes by
// code, the reachable flag, time-outs on a held clock, and friend-reward claims that pay once.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "../../ui/framework/ShippedStrings.h"
#include "data/store/BuildKeys.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/platform/Prefs.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoSocial.h"
#include "online/friends/FellowCaches.h"
#include "online/friends/FriendGiftManager.h"
#include "online/friends/SocialSystemManager.h"
#include "online/social/SocialManager.h"
#include "testkit/HeldNetClock.h"
#include "testkit/HttpStub.h"
#include "testkit/LogCapture.h"
#include "testkit/Lookups.h"
#include "testkit/TempDir.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

using testkit::HttpStub;
using SlideInType = UIScreenController::SlideInType;

namespace {

// Each test talks to its own loopback server through the real request routines. Game time moves
// only when a helper advances the held clock, while the transfer itself runs in real time, so the
// helpers have to feed both.
class SocialFellows : public ::testing::Test {
  protected:
    // The singletons outlive a test, so their state is cleared here as well as in TearDown. The
    // user id me7 set here is the one that the signatures and the own row in the friend lists are
    // checked against.
    void SetUp() override {
        PlayerInfo::Reset();
        PlayerInfo::Instance().dontSaveData = true;
        PlayerInfo::Instance().corvalaUserId("me7");
        SocialSystemManager::ResetForTests();
        UIScreenController::detachedSlideIns.clear();
        Globals::BaseUrlOverride = stub.url();
        SocialManager::instance();
    }
    void TearDown() override {
        // Points the game away from this test's server, which is gone once the fixture is
        // destroyed.
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        SocialSystemManager::ResetForTests();
        UIScreenController::detachedSlideIns.clear();
        PlayerInfo::Reset();
    }
    SocialSystemManager& m() { return SocialSystemManager::Instance(); }
    // Frames of a sixtieth of a second on the held clock until done.
    bool pumpUntil(const std::function<bool()>& done, int frames = 3000) {
        // The default of 3000 frames is 50 seconds of game time. The condition is looked at before
        // each frame, so one that already holds costs no frame, and once more after the last.
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            clock.advance(1.0 / 60);
            engine.runFrame(1.0 / 60);
            // The reply travels in real time. Without this pause the frames could use up the
            // game's time-out before the server had a chance to answer.
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return done();
    }
    // Runs until the request to the path has been answered and handled: the routine looks once a
    // second, so a little over a second of frames.
    void Answer(const std::string& path, std::size_t count = 1) {
        // The count is the total for the path since the test began, so a second request to the
        // same path has to wait for 2. A failed assertion here leaves only this helper, and the
        // test itself goes on.
        ASSERT_TRUE(pumpUntil([&] { return stub.requestCount(path) >= count; }));
        // 80 frames are 1.33 seconds of game time, enough for the routine's next look, and at 2 ms
        // each they leave at least 160 ms of real time for the transfer.
        for (int i = 0; i < 80; ++i) {
            clock.advance(1.0 / 60);
            engine.runFrame(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // The signed text is the request's identifier followed by the covered values with nothing
    // between them, so their order matters: for me7 and f9 it is the identifier and then "me7f9".
    static bool Signed(const HttpStub::Request& r, std::initializer_list<std::string> covered) {
        std::string text = r.field("identifier");
        for (const auto& v : covered) text += v;
        return SocialManager::ChecksumMatches(r.field("checksum"), text);
    }
    std::vector<std::string> Payloads() { return UIScreenController::detachedSlideInPayloads(); }

    // Members are destroyed in reverse order: the server goes first, then the engine and the
    // clock, and the data path last. Keep this order, so that the path outlives whatever might
    // still use it.
    testkit::ScopedDataPath data;
    testkit::HeldNetClock clock;
    eng::Engine engine;
    HttpStub stub;
};

TEST_F(SocialFellows, TheFriendListIsSignedOverTheOwnIdAndSetsTheReachableFlag) {
    stub.route(
        "/friend/friendList",
        HttpStub::Reply{200, R"({"code":0,"data":{"week":2,"list":[{"userId":"me7"},{"userId":"a"}]}})"});
    SocialManager::StartCoroutineSocialSystemGetFriendList(true);
    Answer("/friend/friendList");
    const auto r = stub.requests().back();
    EXPECT_EQ(r.field("userId"), "me7");
    EXPECT_TRUE(Signed(r, {"me7"}));
    EXPECT_TRUE(r.has("version") && r.has("channel"));
    EXPECT_TRUE(m().IsNetworkConnected);
    // The server's list has two rows, me7 and a. The player's own row is not counted as a friend.
    EXPECT_EQ(m().fellowAmount, 1);
    EXPECT_EQ(m()._collectInfos.size(), 1u) << "the refresh built the collect list";

    // Another code raises the connect event; a reply without a code counts as code 0.
    int connect = 0;
    // The handle is kept in a variable because the subscription lasts only as long as it does.
    auto c = SocialManager::socialSystemConnectNetworkEventHandler().subscribeScoped([&] { ++connect; });
    stub.route("/friend/friendList", HttpStub::Reply{200, R"({"code":4})"});
    SocialManager::StartCoroutineSocialSystemGetFriendList(false);
    Answer("/friend/friendList", 2);
    EXPECT_EQ(connect, 1);
    // No code at all, and three rows of which one is the player: the count becomes 2 and the
    // connect event stays at 1.
    stub.route("/friend/friendList",
               HttpStub::Reply{200, R"({"data":{"list":[{"userId":"me7"},{"userId":"a"},{"userId":"b"}]}})"});
    SocialManager::StartCoroutineSocialSystemGetFriendList(false);
    Answer("/friend/friendList", 3);
    EXPECT_EQ(m().fellowAmount, 2) << "the list was taken";
    EXPECT_EQ(connect, 1);
    testkit::LogCapture log;
    // A code that is present but not a number is not the same as a missing one. It ends in the
    // exception line and raises no connect event.
    stub.route("/friend/friendList", HttpStub::Reply{200, R"({"code":"zero"})"});
    SocialManager::StartCoroutineSocialSystemGetFriendList(false);
    Answer("/friend/friendList", 4);
    EXPECT_TRUE(log.contains("social system  friend list  exception  : "));
    EXPECT_EQ(connect, 1);
}

// Every request reads a missing code as 0: an add-friend reply without one is a sent request.
TEST_F(SocialFellows, AReplyWithoutACodeCountsAsSuccess) {
    // An empty object is the smallest readable reply. It has to lead to the same banner as an
    // explicit code 0.
    stub.route("/friend/addFriend", HttpStub::Reply{200, "{}"});
    SocialManager::StartCoroutineSocialSystemInvite("f9", static_cast<int>(AddFriendType::SearchID));
    Answer("/friend/addFriend");
    EXPECT_EQ(m().codeID, 0);
    EXPECT_EQ(UIScreenController::CountWaitingSlideIns(
                  SlideInType::TwoLineTip, Strings::Get(std::string_view("INVITE_RESULT_SUCCESS"))),
              1);
}

// The nearby profiles' reply is logged as it came, readable or not; a code-0 list that does not load
// stops quietly, with no banner.
TEST_F(SocialFellows, TheNearbyProfilesReplyIsLoggedAsItCame) {
    testkit::LogCapture log;
    stub.route("/user/readUserList", HttpStub::Reply{200, "<html>busy</html>"});
    SocialManager::StartCoroutineSocialSystemNearInfo("n1,n2");
    Answer("/user/readUserList");
    EXPECT_TRUE(log.contains("------near--------<html>busy</html>"));
    // A reply that cannot be parsed shows one banner, with the text stored under
    // REMOVE_FRIEND_FAIL.
    EXPECT_EQ(Payloads(), (std::vector<std::string>{Strings::Get(std::string_view("REMOVE_FRIEND_FAIL"))}));
    stub.route("/user/readUserList", HttpStub::Reply{200, R"({"code":0, "data":[]})"});
    SocialManager::StartCoroutineSocialSystemNearInfo("n1");
    Answer("/user/readUserList", 2);
    // The blank after the comma is still there, so the log holds the raw body and not a text
    // written out again from the parsed value.
    EXPECT_TRUE(log.contains(R"(------near--------{"code":0, "data":[]})"));
    // Two code-0 replies that cannot be loaded: a list entry that is a number instead of an
    // object, and no data at all.
    for (const char* unloadable : {R"({"code":0,"data":[7]})", R"({"code":0})"}) {
        stub.route("/user/readUserList", HttpStub::Reply{200, unloadable});
        // Two requests went out before this loop, so the first pass waits for the third and the
        // second for the fourth.
        const std::size_t sent = stub.requestCount("/user/readUserList");
        SocialManager::StartCoroutineSocialSystemNearInfo("n1");
        Answer("/user/readUserList", sent + 1);
    }
    // The banners were never cleared in this test, so one banner in total proves that the later
    // replies added none.
    EXPECT_EQ(Payloads().size(), 1u) << "only the unreadable reply's banner";
}

TEST_F(SocialFellows, ASilentServerTimesOutAfterTwentyWaits) {
    // The last argument makes the server take the request and hold back its reply until release().
    stub.route("/friend/friendList", HttpStub::Reply{200, "", "text/plain", {}, true});
    // Set to true beforehand, so that the false expected below can only come from the time-out.
    m().IsNetworkConnected = true;
    testkit::LogCapture log;
    SocialManager::StartCoroutineSocialSystemGetFriendList(false);
    ASSERT_TRUE(pumpUntil([&] { return stub.requestCount("/friend/friendList") == 1; }));
    const double start = clock.now();
    // 60 * 25 frames are 25 seconds of game time, which leaves room beyond the twenty one-second
    // waits.
    ASSERT_TRUE(pumpUntil([&] { return log.contains("social system friend list timeout"); }, 60 * 25));
    // The measurement starts when the request reaches the server, and a part of the first wait may
    // have passed by then, so the bound is 19 and not 20.
    EXPECT_GE(clock.now() - start, 19.0);
    EXPECT_FALSE(m().IsNetworkConnected);
    // One time-out leaves two log lines: its own, and then the line for a reply that could not be
    // read.
    EXPECT_TRUE(log.contains("social system  friend list  exception  : timeout")) << "then as unreadable";
    stub.release();
}

// A reply that comes during the 20th wait is not looked at: the routine gives up after that wait.
TEST_F(SocialFellows, AReplyDuringTheTwentiethWaitIsTooLate) {
    stub.route(
        "/friend/friendList",
        HttpStub::Reply{
            200, R"({"code":0,"data":{"list":[{"userId":"me7"},{"userId":"a"}]}})", "text/plain", {}, true});
    testkit::LogCapture log;
    SocialManager::StartCoroutineSocialSystemGetFriendList(false);
    ASSERT_TRUE(pumpUntil([&] { return stub.requestCount("/friend/friendList") == 1; }));
    const double start = clock.now();
    // 19.3 seconds falls inside the last wait: after the routine's last look at the request,
    // before it gives up.
    ASSERT_TRUE(pumpUntil([&] { return clock.now() - start >= 19.3; }, 60 * 25));
    // Makes sure that the reply is released before the time-out. Otherwise the test would only
    // repeat the one above.
    ASSERT_FALSE(log.contains("social system friend list timeout"));
    stub.release();
    ASSERT_TRUE(pumpUntil([&] { return log.contains("social system friend list timeout"); }, 60 * 3));
    EXPECT_EQ(m().fellowAmount, 0) << "the late list was not taken";
}

TEST_F(SocialFellows, AnAddFriendReplyShowsTheBannerOfItsCode) {
    // Two pairs share a text: 3206 reads as a success just like 0, and a reply that cannot be
    // parsed gets the same banner as 3207.
    const struct {
        const char* body;
        const char* banner;  // the text id, none for silence
    } cases[] = {
        {R"({"code":0})", "INVITE_RESULT_SUCCESS"},
        {R"({"code":3202})", "INVITE_ALREADY_FRIEND"},
        {R"({"code":3203})", "INVITE_FRIEND_FULL"},
        {R"({"code":3204})", "INVITE_TOO_MUCH_TIMES"},
        {R"({"code":3205})", "INVITE_OTHER_FRIEND_FULL"},
        {R"({"code":3206})", "INVITE_RESULT_SUCCESS"},
        {R"({"code":3207})", "INVITE_ERROR"},
        {R"({"code":3208})", "INVITE_OTHER_REQUEST_FULL"},
        {"garbage", "INVITE_ERROR"},
    };
    // The server counts requests over the whole test, so this counter runs on through the table
    // and the nearby adds below.
    std::size_t sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        // Each case expects exactly one banner, so those of the case before have to go first.
        UIScreenController::detachedSlideIns.clear();
        stub.route("/friend/addFriend", HttpStub::Reply{200, c.body});
        SocialManager::StartCoroutineSocialSystemInvite("f9", static_cast<int>(AddFriendType::SearchID));
        Answer("/friend/addFriend", ++sent);
        ASSERT_EQ(Payloads().size(), 1u);
        EXPECT_EQ(Payloads()[0], Strings::Get(std::string_view(c.banner)));
        EXPECT_TRUE(Signed(stub.requests().back(), {"me7", "f9"}));
    }
    // A nearby add during an add-all run: the first reply quiets the later ones, the event still comes.
    int nearDone = 0;
    auto c = SocialManager::socialSystemNearInviteSuccess().subscribeScoped([&] { ++nearDone; });
    // Marks the add-all run. It has to be set before the replies come, since it decides whether
    // the first of them turns on the quiet mode.
    m().inviteAllBtn = true;
    UIScreenController::detachedSlideIns.clear();
    stub.route("/friend/addFriend", HttpStub::Reply{200, R"({"code":0})"});
    for (int i = 0; i < 2; ++i) {
        SocialManager::StartCoroutineSocialSystemInvite("n" + std::to_string(i),
                                                        static_cast<int>(AddFriendType::Near));
        Answer("/friend/addFriend", ++sent);
    }
    // Set by the end of the run. The first reply showed its banner and the second was silent, but
    // both raised the event, so a listener may count finished adds by it.
    EXPECT_TRUE(m().sliderMark);
    EXPECT_EQ(Payloads().size(), 1u) << "only the first add before the quiet mode shows";
    EXPECT_EQ(nearDone, 2);
}

TEST_F(SocialFellows, AcceptingARequestCountsUpToAHundred) {
    stub.route("/friend/inviteAction", HttpStub::Reply{200, R"({"code":0})"});
    // One below the limit, so the first acceptance gives 100 and sets the full flag, and the
    // second must not go to 101.
    m().fellowAmount = 99;
    SocialManager::StartCoroutineSocialSystemInviteAction("f1", 1);
    Answer("/friend/inviteAction");
    EXPECT_EQ(m().fellowAmount, 100);
    EXPECT_TRUE(m().isFriendsFull);
    // The action is signed as well, as the text "1" after the two ids.
    EXPECT_TRUE(Signed(stub.requests().back(), {"me7", "f1", "1"}));
    SocialManager::StartCoroutineSocialSystemInviteAction("f2", 1);
    Answer("/friend/inviteAction", 2);
    EXPECT_EQ(m().fellowAmount, 100);
    UIScreenController::detachedSlideIns.clear();
    int accepted = 0;
    // Subscribed only after the two acceptances, so the count of 1 belongs to the rejection alone.
    // A rejection raises this event too, and only its banner is missing.
    auto c = SocialManager::socialSystemAcceptFriends().subscribeScoped([&] { ++accepted; });
    SocialManager::StartCoroutineSocialSystemInviteAction("f3", 0);
    Answer("/friend/inviteAction", 3);
    EXPECT_EQ(accepted, 1);
    EXPECT_TRUE(Payloads().empty()) << "a rejection shows nothing";
}

TEST_F(SocialFellows, TheSearchedIdIsSentAsTyped) {
    std::vector<std::string> found;
    int failed = 0;
    auto s = SocialManager::socialSystemCheckIdEventSuccessHandler().subscribeScoped(
        [&](const std::string& v) { found.push_back(v); });
    auto f = SocialManager::socialSystemCheckIdEventFailHandler().subscribeScoped([&] { ++failed; });
    stub.route("/friend/searchUser",
               HttpStub::Reply{200, R"({"code":0,"data":{"nick":"Zed","role":"0","hscore":9}})"});
    m().checkId = "  u42 ";
    SocialManager::StartCoroutineSocialSystemSubmitCheckId(m().checkId);
    Answer("/friend/searchUser");
    EXPECT_EQ(stub.requests().back().field("userId"), "  u42 ") << "the searched id as typed, not the own";
    // Unlike the other friend requests, this one signs the searched id alone, with its blanks, and
    // not the player's own id.
    EXPECT_TRUE(Signed(stub.requests().back(), {"  u42 "}));
    EXPECT_EQ(m().SocialSystem.CheckIdInfo.Id, "  u42 ");
    EXPECT_EQ(m().SocialSystem.CheckIdInfo.Score, 9);
    // Whatever was typed goes to the server, which answers what it cannot find.
    stub.route("/friend/searchUser", HttpStub::Reply{200, R"({"code":3101})"});
    // An empty text, one with a line break and one of forty digits: none of them is refused,
    // trimmed or shortened before it is sent.
    const std::string typed[] = {"", "12\n34", std::string(40, '9')};
    for (const std::string& id : typed) {
        const std::size_t sent = stub.requestCount("/friend/searchUser");
        SocialManager::StartCoroutineSocialSystemSubmitCheckId(id);
        Answer("/friend/searchUser", sent + 1);
        EXPECT_EQ(stub.requests().back().field("userId"), id);
    }
    // An unknown user is not a failure. The success handler is called with "0" where a found user
    // gives "1", and the fail handler stays silent.
    EXPECT_EQ(found, (std::vector<std::string>{"1", "0", "0", "0"}));
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(m().SocialSystem.CheckIdInfo.Id, "  u42 ") << "no such user keeps the last found";
}

TEST_F(SocialFellows, OwnProgressIsSignedWithoutTheScore) {
    // Puts six runs on the books, so that the 0 expected after the reply means that the answered
    // upload cleared them.
    PlayerInfo::Instance().Social().runForSocialSystem(6);
    stub.route("/friend/submit", HttpStub::Reply{200, R"({"code":0})"});
    SocialManager::instance().StartCoroutineSocialSystemSubmitUserInfo(3, 6, 900);
    Answer("/friend/submit");
    const auto r = stub.requests().back();
    EXPECT_EQ(r.field("score"), "900");
    // The grade is taken from the request itself. The score is sent but is not part of the signed
    // text, and adding it there would break the match.
    EXPECT_TRUE(Signed(r, {"me7", r.field("grade"), "6"}));
    EXPECT_EQ(PlayerInfo::Instance().Social().runForSocialSystem(), 0);
    EXPECT_TRUE(m().IsNetworkConnected) << "an answered upload says the server is reached";
}

TEST_F(SocialFellows, ChannelFriendsAreAddedOnlyWhenThereAreAny) {
    stub.route("/friend/addSnsFriend", HttpStub::Reply{200, R"({"code":0,"msg":"ok"})"});
    // A lone comma and an empty text both name nobody and send nothing. In the third call the
    // leading comma is stripped, so ",o1,o2" goes out as "o1,o2".
    SocialManager::instance().StartCoroutineSocialSystemHalvexInvite("open7", ",");
    SocialManager::instance().StartCoroutineSocialSystemHalvexInvite("open7", "");
    SocialManager::instance().StartCoroutineSocialSystemHalvexInvite("open7", ",o1,o2");
    // Waits for one request and then runs another 80 frames, so a request wrongly sent by the
    // first two calls would have time to appear in the count below.
    Answer("/friend/addSnsFriend");
    ASSERT_EQ(stub.requestCount("/friend/addSnsFriend"), 1u) << "no request without other friends";
    const auto r = stub.requests().back();
    EXPECT_EQ(r.field("openId"), "open7");
    EXPECT_EQ(r.field("friendOpenId"), "o1,o2");
    EXPECT_TRUE(Signed(r, {"me7", "open7", "o1,o2"}));
}

// The poke sends the caller's key and secret unchanged and is judged by the transfer alone: any
// reply that came is a success, logged as it came; a lost one is an error; the secret is never logged.
TEST_F(SocialFellows, ThePokeSendsTheCallersKeyAndLogsTheReplyByTheTransfer) {
    // The code inside the body makes no difference: 0, 7 and plain text all give the success line
    // with the body after it. Only the 503 gives the error line, of which just the fixed start is
    // compared.
    const struct {
        HttpStub::Reply reply;
        const char* line;
    } cases[] = {
        {HttpStub::Reply{200, R"({"code":0})"}, "www success pokeFriend: {\"code\":0}"},
        {HttpStub::Reply{200, R"({"code":7})"}, "www success pokeFriend: {\"code\":7}"},
        {HttpStub::Reply{200, "not json"}, "www success pokeFriend: not json"},
        {HttpStub::Reply{503, "down"}, "www error pokeFriend:"},
    };
    std::size_t sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        stub.route("/game/poke", c.reply);
        testkit::LogCapture log;
        SocialManager::PokeFriend("f5", "k", "s3cr3t");
        Answer("/game/poke", ++sent);
        const auto r = stub.requests().back();
        EXPECT_EQ(r.field("appkey"), "k");
        EXPECT_EQ(r.field("appsecret"), "s3cr3t");
        // The signature covers both the key and the secret, in this order after the two ids.
        EXPECT_TRUE(Signed(r, {"me7", "f5", "k", "s3cr3t"}));
        EXPECT_TRUE(log.contains(c.line));
        EXPECT_FALSE(log.contains("s3cr3t"));
    }
}

// A key claim: the answer names its friend, one claim per friend at a time, the reward off the list
// and saved before the keys; a lost answer keeps the reward for another tap.
TEST_F(SocialFellows, AKeyClaimPaysOnceWhateverTheTapsAndAnswers) {
    GCollect a, b;
    a.userid = "a";
    a.awardList = {{GCollect::AwardType::Key5, 5}};
    b.userid = "b";
    b.awardList = {{GCollect::AwardType::Key3, 3}};
    // The rewards are put straight into the collect list, so no friend list has to be loaded
    // first.
    m()._collectInfos = {a, b};
    PlayerInfo& p = PlayerInfo::Instance();
    const int keys = p.amountOfKeys();

    std::vector<int> granted;
    int refused = 0;
    auto g =
        SocialManager::socialSystemKeyAwardSuccess().subscribeScoped([&](int t) { granted.push_back(t); });
    auto f = SocialManager::socialSystemKeyAwardFailed().subscribeScoped([&] { ++refused; });

    // Lost on the way: nothing paid, the reward stays, the next tap may claim again.
    stub.route("/friend/awardSubmit", HttpStub::Reply{503, "down"});
    ASSERT_TRUE(m().ClaimKeyAward("a"));
    // The first claim is still on its way, and while it is, a second one for the same friend is
    // refused without a request.
    EXPECT_FALSE(m().ClaimKeyAward("a")) << "a double tap sends nothing";
    Answer("/friend/awardSubmit");
    EXPECT_EQ(stub.requestCount("/friend/awardSubmit"), 1u);
    EXPECT_EQ(p.amountOfKeys(), keys);
    EXPECT_EQ(m().FindCollect("a")->awardList.size(), 1u);
    // The request carries the kind of the reward, which is 2 for Key5, and not the number of keys.
    EXPECT_EQ(stub.requests().back().field("type"), "2");

    // Granted: five keys to a, b untouched, a repeated answer changes nothing.
    stub.route("/friend/awardSubmit", HttpStub::Reply{200, R"({"code":0})"});
    ASSERT_TRUE(m().ClaimKeyAward("a"));
    // The lock is held per friend, so b can be claimed while a is still waiting.
    ASSERT_TRUE(m().ClaimKeyAward("b"));
    // Three in all: the lost claim and the two sent just now.
    Answer("/friend/awardSubmit", 3);
    EXPECT_EQ(p.amountOfKeys(), keys + 5 + 3);
    EXPECT_TRUE(m().FindCollect("a")->awardList.empty());
    EXPECT_TRUE(m().FindCollect("b")->awardList.empty());
    // Plays a second answer for a reward that is already off the list. It pays nothing: the total
    // stays at keys + 5 + 3.
    m().OnKeyAwardAnswer("a", 5, SocialSystemManager::ClaimOutcome::Granted);
    EXPECT_EQ(p.amountOfKeys(), keys + 8);
    EXPECT_FALSE(m().ClaimKeyAward("a")) << "nothing waits";
    EXPECT_EQ(CachedFellowData::Load()->at(0).awardList.size(), 0u) << "saved before the keys";
    EXPECT_EQ(granted, (std::vector<int>{5, 3})) << "the caller's award types, not the kinds";
    // A transfer error frees the claim silently. A time-out does raise the failed event, as the
    // next test checks.
    EXPECT_EQ(refused, 0) << "a lost claim raises neither event";

    // Refused: the reward is dropped with the banner, nothing paid.
    m().FindCollect("b")->awardList = {{GCollect::AwardType::Key8, 8}};
    stub.route("/friend/awardSubmit", HttpStub::Reply{200, R"({"code":3301})"});
    ASSERT_TRUE(m().ClaimKeyAward("b"));
    Answer("/friend/awardSubmit", 4);
    // Refused and lost differ in what stays behind: after a refusal the reward is gone, after a
    // lost answer it is still there to claim.
    EXPECT_EQ(p.amountOfKeys(), keys + 8);
    EXPECT_TRUE(m().FindCollect("b")->awardList.empty());
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(UIScreenController::CountWaitingSlideIns(SlideInType::ErrorMessage,
                                                       "This reward was already collected"),
              1);
}

// A claim whose answer never comes in time is not a refusal: the failed event lets the row go, but the
// reward stays for another tap, no keys are paid and no "already collected" banner shows.
TEST_F(SocialFellows, AKeyClaimThatTimesOutKeepsTheReward) {
    GCollect a;
    a.userid = "a";
    a.awardList = {{GCollect::AwardType::Key5, 5}};
    m()._collectInfos = {a};
    const int keys = PlayerInfo::Instance().amountOfKeys();
    int failed = 0;
    auto f = SocialManager::socialSystemKeyAwardFailed().subscribeScoped([&] { ++failed; });
    // The held reply is a refusal on purpose. If the routine read it in spite of the time-out, the
    // reward would vanish and the banner would appear, and the checks below would fail.
    stub.route("/friend/awardSubmit", HttpStub::Reply{200, R"({"code":3301})", "text/plain", {}, true});
    testkit::LogCapture log;
    ASSERT_TRUE(m().ClaimKeyAward("a"));
    // Waits for the event and not for the log line, because the event is what tells the waiting
    // row to let go.
    ASSERT_TRUE(pumpUntil([&] { return failed == 1; }, 60 * 25));
    EXPECT_TRUE(log.contains("social system friend award exception: "));
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), keys);
    ASSERT_EQ(m().FindCollect("a")->awardList.size(), 1u);
    EXPECT_EQ(UIScreenController::CountWaitingSlideIns(SlideInType::ErrorMessage,
                                                       "This reward was already collected"),
              0);
    stub.release();
    // True only because the time-out also ended the claim. Had it stayed marked as under way, this
    // friend could not be claimed again.
    EXPECT_TRUE(m().ClaimKeyAward("a")) << "the claim may be made again";
}

// One event for every gift: two callers waiting for two gifts both hear both outcomes.
TEST_F(SocialFellows, EveryGiftSubscriberHearsEveryOutcome) {
    // The banner is compared with its Chinese text at the end, so the strings have to be in that
    // language before the gifts are answered.
    const ShippedStringsIn chinese("chinese");
    std::vector<bool> first, second;
    auto a = FriendGiftManager::OnGiveFriendGift().subscribeScoped([&](bool ok) { first.push_back(ok); });
    auto b = FriendGiftManager::OnGiveFriendGift().subscribeScoped([&](bool ok) { second.push_back(ok); });
    // Answers by the target and not by the order of arrival, since both requests are on their way
    // together.
    stub.route("/game/sendGift", [](const HttpStub::Request& r) {
        return HttpStub::Reply{200, r.field("targetId") == "g1" ? R"({"code":0})" : R"({"code":8001})"};
    });
    FriendGiftManager::instance().ReqGiveFriendGift("g1");
    FriendGiftManager::instance().ReqGiveFriendGift("g2");
    ASSERT_TRUE(pumpUntil([&] { return first.size() == 2; }));
    // Either gift may be answered first, so the outcomes are sorted before they are compared;
    // false sorts before true.
    std::sort(first.begin(), first.end());
    EXPECT_EQ(first, (std::vector<bool>{false, true}));
    EXPECT_EQ(second.size(), 2u);
    // Only the gift that the server accepted is remembered as given, so the refused friend can
    // still be given one.
    EXPECT_TRUE(PlayerInfo::Instance().Social().HasGiveFriendGift("g1"));
    EXPECT_FALSE(PlayerInfo::Instance().Social().HasGiveFriendGift("g2"));
    EXPECT_EQ(UIScreenController::CountWaitingSlideIns(SlideInType::TwoLineTip, "每天最多赠送\n10名好友！"),
              1);
}

TEST_F(SocialFellows, RemovingAFriendAlwaysForgetsTheChoice) {
    stub.route("/friend/delFriend", HttpStub::Reply{200, R"({"code":0})"});
    // A successful removal asks for the friend list again. This answer has no list in it, so the
    // count of 3 left by the removal still stands further down.
    stub.route("/friend/friendList", HttpStub::Reply{200, R"({"code":0,"data":{}})"});
    m().removeInfo = {"f1", "Ann"};
    m().fellowAmount = 4;
    // Set although the count is only 4, so that the removal can be seen to clear it.
    m().isFriendsFull = true;
    SocialManager::StartCoroutineSocialSystemDelFriend("f1");
    Answer("/friend/delFriend");
    EXPECT_EQ(m().fellowAmount, 3);
    EXPECT_FALSE(m().isFriendsFull);
    EXPECT_TRUE(m().removeInfo.removeId.empty());
    ASSERT_TRUE(pumpUntil([&] { return stub.requestCount("/friend/friendList") == 1; })) << "the list again";
    stub.route("/friend/delFriend", HttpStub::Reply{200, "nope"});
    m().removeInfo = {"f2", "Bo"};
    SocialManager::StartCoroutineSocialSystemDelFriend("f2");
    Answer("/friend/delFriend", 2);
    // The choice is forgotten even when the reply cannot be read, while the count changes only
    // after a success.
    EXPECT_TRUE(m().removeInfo.removeId.empty());
    EXPECT_EQ(m().fellowAmount, 3);
    // Removed before the list came (the count still 0): the count stays 0, so the requests popup
    // does not offer a hundred and one places.
    stub.route("/friend/delFriend", HttpStub::Reply{200, R"({"code":0})"});
    // Taking one from 0 would give -1, and a limit of 100 less -1 is the hundred and one places
    // mentioned above.
    m().fellowAmount = 0;
    SocialManager::StartCoroutineSocialSystemDelFriend("f3");
    Answer("/friend/delFriend", 3);
    EXPECT_EQ(m().fellowAmount, 0);
}

}  // namespace
