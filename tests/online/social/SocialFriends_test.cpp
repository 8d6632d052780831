// The hub's friends against the loopback game server: consolidation, friend scores, run reports,
// rewards, the platform's friend leaderboard, poke and brag, the legacy requests and the cached
// leaderboard.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "data/store/BinaryReader.h"
#include "data/store/BinaryWriter.h"
#include "data/store/BuildKeys.h"
#include "data/store/FileUtil.h"
#include "data/store/Globals.h"
#include "engine/codec/Png.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/native/Receivers.h"
#include "engine/native/Simulator.h"
#include "engine/net/NetClock.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/WallClock.h"
#include "framework/text/CDateTime.h"
#include "framework/text/ProfileClock.h"
#include "meta/profile/PlayerInfo.h"
#include "online/friends/SocialSystemManager.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "online/social/SocialManager.h"
#include "online/social/legacy/CachedLeaderboard.h"
#include "testkit/FrameWait.h"
#include "testkit/HttpStub.h"
#include "testkit/LogCapture.h"
#include "testkit/Lookups.h"
#include "testkit/SimulatedActivity.h"
#include "testkit/TempDir.h"

using testkit::HttpStub;
using Tovrik::Common::BinaryReader;
using Tovrik::Common::BinaryWriter;
using Tovrik::Common::FileUtil;
using State = SocialManager::FacebookState;

namespace {

// The cases fix how a friends text is cut up. Semicolons inside a pair of parentheses separate
// fields, and an empty field keeps its place, so "(a;);(;b)" gives {"a", ""} and {"", "b"}.
// Callers pick fields by position, which is why a dropped empty one would shift the rest. Text
// without parentheses is still one set with one field, while an empty text and ");(" give no sets.
TEST(FriendSets, ParseSetsSplitsSetsAndFields) {
    const struct {
        const char* text;
        std::vector<std::vector<std::string>> sets;
    } cases[] = {
        {"(11;;fb1;300;40;7;2);(12;;fb2;10;1;3)",
         {{"11", "", "fb1", "300", "40", "7", "2"}, {"12", "", "fb2", "10", "1", "3"}}},
        {"(1;2)", {{"1", "2"}}},
        {"", {}},
        {");(", {}},
        {"(a;);(;b)", {{"a", ""}, {"", "b"}}},
        {"x", {{"x"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(SocialManager::ParseSets(c.text), c.sets) << c.text;
}

// Up to three names are written out. Beyond that only the first two are named and the rest become
// a number: five names give "A, B and 3 others", as 5 - 2 = 3. With nobody beaten the sentence is
// a different one, not the same one cut short.
TEST(FriendBrag, CaptionsNameUpToThreeBeatenFriends) {
    const struct {
        std::vector<std::string> names;
        const char* caption;
    } cases[] = {
        {{},
         "I just scored 1200 points dodging trains in Velmor Glidders on my Android Device. Check it out!"},
        {{"A"}, "I just scored 1200 points in Velmor Glidders on my Android Device and beat A"},
        {{"A", "B"}, "I just scored 1200 points in Velmor Glidders on my Android Device and beat A and B"},
        {{"A", "B", "C"},
         "I just scored 1200 points in Velmor Glidders on my Android Device and beat A, B and C"},
        {{"A", "B", "C", "D", "E"},
         "I just scored 1200 points in Velmor Glidders on my Android Device and beat A, B and 3 others"},
    };
    for (const auto& c : cases) EXPECT_EQ(SocialManager::BragCaption(1200, c.names), c.caption);

    // Only friends with a Facebook profile and a lower score are named, highest first.
    auto make = [](int score, bool facebook) {
        auto f = std::make_shared<Friend>();
        f->score = score;
        if (facebook) f->fbProfile = std::make_shared<FacebookProfile>();
        return f;
    };
    // Each entry tests one rule against the own score of 1200: the equal 1200 does not count as
    // beaten, and the 50 is lower but has no Facebook profile. The remaining 100 and 900 stand in
    // rising order here, so the expected 900, 100 shows that the result is sorted and not merely
    // filtered.
    const std::vector<std::shared_ptr<Friend>> list = {make(100, true), make(1200, true), make(900, true),
                                                       make(50, false)};
    const auto beaten = SocialManager::BeatenFriends(&list, 1200);
    ASSERT_EQ(beaten.size(), 2u);
    EXPECT_EQ(beaten[0]->score, 900);
    EXPECT_EQ(beaten[1]->score, 100);
    // A hub without a friend list passes a null pointer, which counts as nobody beaten.
    EXPECT_TRUE(SocialManager::BeatenFriends(nullptr, 1200).empty());
}

// Ties the hub to a loopback server and a scratch data folder. The hub and the player profile are
// singletons that outlive a single test, so whatever a test depends on has to be put back in
// SetUp; a field added to the hub and used here needs its reset there too.
class SocialFriendsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Prefs::discard();
        PlayerInfo::Reset();
        // Keeps the profile in memory while the tests change its user id, scores and game counts.
        PlayerInfo::Instance().dontSaveData = true;
        // Points the requests at this test's own stub; it has to happen before a test makes the
        // hub send anything.
        Globals::BaseUrlOverride = stub.url();
        SocialManager::loginState = State::None;
        SocialManager::_consolidationState = 0;
        // No list at all is a state of its own, different from an empty one: several tests check
        // that calls made in it send nothing or return empty results.
        hub()._friends.reset();
        hub()._fbProfiles.clear();
        // "0" is the id of nobody. ReportScore does not even count a game under it, so tests that
        // report set a real id first.
        hub()._userid = "0";
        hub().IsLoggedGameServer = false;
        hub().isChangedUser = false;
        hub().facebookState(State::None);
    }
    // The stub dies with the fixture, so the base address must stop pointing at it. A clock left
    // overridden would freeze the time for whichever test runs next.
    void TearDown() override {
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        PlayerInfo::Reset();
        eng::WallClock::clearOverride();
    }
    SocialManager& hub() { return SocialManager::instance(); }
    // Replies reach the hub while frames run, so waiting means running frames until the condition
    // holds. It gives false when the condition was not met, which is why callers wrap it in
    // ASSERT_TRUE.
    bool pumpUntil(const std::function<bool()>& done) { return testkit::runFramesUntil(engine, done); }
    // The properties reply of a covered value: "[key]value[checksum]sum".
    static std::string signedReply(const std::string& key, const std::string& value) {
        // The sum is taken over the value alone, without the key or the brackets. A tampered reply
        // can therefore be made by pairing one value with the sum of another.
        return "[" + key + "]" + value + "[checksum]" + SocialManager::GetChecksum(value);
    }
    // Builds a friend as the hub would hold it and appends it, so the order of calls is the order
    // of the list and of the ids sent. The id of the Facebook profile is "fb" plus the user id,
    // and the status is filed under that id: friend "7" is found as "fb7".
    std::shared_ptr<Friend> addFriend(const std::string& userid, int games = 0) {
        auto f = std::make_shared<Friend>();
        f->userid = userid;
        f->games = games;
        f->fbProfile = std::make_shared<FacebookProfile>();
        f->fbProfile->id = "fb" + userid;
        // The profile id must be set before this line, since it is the key under which the status
        // is created or found again.
        f->status = hub().GetOrCreateStatus(f->fbProfile->id);
        if (!hub()._friends) hub()._friends.emplace();
        hub()._friends->push_back(f);
        return f;
    }

    // Members are built from the top down and destroyed in reverse, so the data folder exists
    // before the engine and the stub and is still there when both are gone.
    testkit::ScopedDataPath data;
    eng::Engine engine;
    HttpStub stub;
};

TEST_F(SocialFriendsTest, ConsolidationReplies) {
    // Five sets of which two survive. 13 has no Facebook id and is logged as malformed, 14 names
    // fb9, which the hub holds no profile for, and 15 has "x" where a number belongs. A bad set
    // costs only itself: 12 comes after 13 and is still taken.
    const std::string sets =
        "(11;;fb1;300;40;7;2);(13;;;5;5;5);(12;;fb2;10;1;3);(14;;fb9;1;1;1);(15;;fb1;x;1;1)";
    const struct {
        const char* what;
        HttpStub::Reply reply;
        bool success;
        std::optional<std::vector<std::string>> userids;  // none: no list at all
        const char* logged;
    } cases[] = {
        {"good",
         {200, signedReply("friendslist", sets)},
         true,
         std::vector<std::string>{"11", "12"},
         "Malformed friend: (13;;;5;5;5)"},
        {"tampered",
         {200, "[friendslist](11;;fb1;999;40;7)[checksum]" + SocialManager::GetChecksum(sets)},
         false,
         std::nullopt,
         "SocialManager: Consolidated friend data corrupted"},
        {"empty list", {200, signedReply("friendslist", "")}, true, std::nullopt, nullptr},
        {"no checksum", {200, "[friendslist]" + sets}, false, std::nullopt, nullptr},
        {"garbage", {200, "<html>proxy</html>"}, false, std::nullopt, nullptr},
        {"failing", {500, "oops"}, false, std::nullopt, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testkit::LogCapture log;
        SocialManager& h = hub();
        // Clears the list of the case before; otherwise a failing case would find the friends of
        // the good one and look as if it had built a list.
        h._friends.reset();
        h.facebookProfile()->id = "me";
        // These two profiles do double work: their ids are what the request sends as its target,
        // and the sets of the reply are matched against them.
        for (const char* id : {"fb1", "fb2"}) {
            auto p = std::make_shared<FacebookProfile>();
            p->id = id;
            h._fbProfiles[id] = p;
        }
        stub.route("/friend/list", c.reply);
        std::optional<bool> outcome;
        std::optional<bool> announced;
        // The handler writes to a local of this pass through the loop. The scoped connection is
        // declared after that local and so ends before it, and the next case starts with no old
        // handler.
        eng::ScopedConnection e =
            SocialManager::FriendsConsolidated().subscribeScoped([&](bool ok) { announced = ok; });
        h.ConsolidateFriends([&](bool ok) { outcome = ok; });
        ASSERT_TRUE(pumpUntil([&] { return outcome.has_value(); }));
        EXPECT_EQ(*outcome, c.success);
        // No frame is run between the two checks, so the event has to be raised by the time the
        // wait for the callback is over, and with the same verdict.
        EXPECT_EQ(announced, c.success);
        const HttpStub::Request r = stub.requests().back();
        EXPECT_EQ(r.field("snsid"), "me");
        // The order of the ids is left open, so the test does not depend on how the profiles are
        // stored.
        EXPECT_TRUE(r.field("target") == "fb1,fb2" || r.field("target") == "fb2,fb1");
        // Success and having a list are separate things: a correctly signed empty value reports
        // success and still leaves no list, so code that runs after a success must check for it.
        ASSERT_EQ(h._friends.has_value(), c.userids.has_value());
        if (c.userids) {
            std::vector<std::string> ids;
            for (const auto& f : *h._friends) ids.push_back(f->userid);
            EXPECT_EQ(ids, *c.userids);
            // The rank is the seventh field, 2 for friend 11. The set of friend 12 ends after six
            // fields; that is accepted and leaves the rank at 0.
            EXPECT_EQ((*h._friends)[0]->rank, 2);
            EXPECT_EQ((*h._friends)[1]->rank, 0);
            // The same object is expected, not an equal copy, so what is later filled into the
            // hub's profile shows on the friend as well.
            EXPECT_EQ((*h._friends)[0]->fbProfile, h._fbProfiles["fb1"]);
            // A new friend starts with all its games cashed in.
            EXPECT_EQ((*h._friends)[0]->status->gamesCashedIn, 7);
            EXPECT_FALSE(h.HasUnconsolidatedFacebookFriends());
            EXPECT_TRUE(log.contains("Friend parse error"));
        }
        if (c.logged) {
            EXPECT_TRUE(log.contains(c.logged));
        }
    }
}

// Both answers come from inside the call, as no frame is run before they are checked. The two ways
// of having nothing to send differ: no Facebook friends is a success, while friends without a
// local id to send them under is a failure.
TEST_F(SocialFriendsTest, ConsolidationWithoutIdsOrLocalIdAnswersAtOnce) {
    SocialManager& h = hub();
    std::optional<bool> outcome;
    h.ConsolidateFriends([&](bool ok) { outcome = ok; });
    EXPECT_EQ(outcome, true);  // no Facebook friends: nothing to send
    h._fbProfiles["fb1"] = std::make_shared<FacebookProfile>();
    // SetUp does not clear the id of the hub's own profile, and other tests set it, so it is
    // emptied here for the second half.
    h.facebookProfile()->id.clear();
    outcome.reset();
    h.ConsolidateFriends([&](bool ok) { outcome = ok; });
    EXPECT_EQ(outcome, false);  // no local id to send them under
    EXPECT_EQ(stub.requestCount("/friend/list"), 0u);
}

// Reaches the completed state through Invalidate, then breaks one condition at a time. Each later
// check starts from a state that would otherwise not be due, so a true answer can only come from
// the one thing that was changed.
TEST_F(SocialFriendsTest, ConsolidationIsDueByCompletionNewIdsAndTime) {
    SocialManager& h = hub();
    stub.route("/user/login", HttpStub::Reply{200, "[ok]1"});
    h.facebookProfile()->id = "me";
    auto p = std::make_shared<FacebookProfile>();
    p->id = "fb1";
    h._fbProfiles["fb1"] = p;
    stub.route("/friend/list", HttpStub::Reply{200, signedReply("friendslist", "(11;;fb1;1;1;1)")});
    h.Invalidate();
    ASSERT_TRUE(pumpUntil([&] { return h.consolidatedFriendsCompleted(); }));
    EXPECT_FALSE(h.ShouldConsolidateFriends());
    h._fbProfiles["fb2"] = std::make_shared<FacebookProfile>();
    EXPECT_TRUE(h.ShouldConsolidateFriends());  // a friend not consolidated yet
    // Takes the new id away again, so that the next check can be true only because of the time.
    h._fbProfiles.erase("fb2");
    // The net clock is moved by 3601 seconds, one more than an hour, instead of waiting.
    net::NetClock::advanceForTesting(3601);
    EXPECT_TRUE(h.ShouldConsolidateFriends());
}

// Scores are written set by set, so a failure can leave part of them applied. In the first case
// (3;1;1) has too few fields and the callback gets false, yet 50 and 60 from the sets before it
// stay. A checksum that does not match stops things earlier: the 99 is not written at all. An id
// that is not in the list, like 9 in the good case, is passed over without spoiling the success.
TEST_F(SocialFriendsTest, FriendScoreReplies) {
    const std::string scores = "(1;50;5;9;3);(2;60;6;10);(3;1;1)";
    const struct {
        const char* what;
        HttpStub::Reply reply;
        bool success;
        int firstScore, secondScore;
    } cases[] = {
        {"third set short", {200, signedReply("scores", scores)}, false, 50, 60},
        {"good", {200, signedReply("scores", "(1;50;5;9;3);(2;60;6;10);(9;1;1;1)")}, true, 50, 60},
        {"tampered",
         {200, "[scores](1;99;5;9)[checksum]" + SocialManager::GetChecksum("(1;50;5;9)")},
         false,
         0,
         0},
        {"silent server error", {500, ""}, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh friends with a score of 0 for each case, so the zeros expected of the failing ones
        // prove that nothing was written.
        hub()._friends.reset();
        auto a = addFriend("1"), b = addFriend("2");
        stub.route("/friend/list", c.reply);
        std::optional<bool> outcome;
        hub().UpdateFriendScores([&](bool ok) { outcome = ok; });
        ASSERT_TRUE(pumpUntil([&] { return outcome.has_value(); }));
        EXPECT_EQ(*outcome, c.success);
        EXPECT_EQ(a->score, c.firstScore);
        EXPECT_EQ(b->score, c.secondScore);
        // The ids go out in list order and are joined by semicolons here, unlike the comma list
        // that consolidation sends as its target.
        EXPECT_EQ(stub.requests().back().field("idlist"), "1;2");
    }
    // Without a list nothing is sent and the callback is not called.
    hub()._friends.reset();
    const std::size_t before = stub.requestCount("/friend/list");
    testkit::LogCapture log;
    std::optional<bool> outcome;
    hub().UpdateFriendScores([&](bool ok) { outcome = ok; });
    EXPECT_FALSE(outcome.has_value());
    EXPECT_TRUE(log.has(eng::LogLevel::Warning, "Friends is null. cannot update"));
    EXPECT_EQ(stub.requestCount("/friend/list"), before);
}

// Walks through the rules that decide when games are sent in a batch: a new high score goes at
// once, otherwise the number of waiting games and the age of the first of them decide. The clock
// stands still except where the test steps it, so the age is exact at each report.
TEST_F(SocialFriendsTest, ReportsOnASteppedClock) {
    stub.route("/game/submit", HttpStub::Reply{200, "[ok]1"});
    SocialManager& h = hub();
    PlayerInfo& profile = PlayerInfo::Instance();
    int64_t now = 1'800'000'000'000;
    eng::WallClock::setNowUtcMs(now);
    // Takes seconds and keeps the clock in milliseconds. The override has to be set anew at each
    // step, since it holds a value and does not follow the variable.
    auto step = [&](int64_t seconds) {
        now += seconds * 1000;
        eng::WallClock::setNowUtcMs(now);
    };
    auto sent = [&] { return stub.requestCount("/game/submit"); };

    // Reported as a new high score on purpose: even the kind that is sent at once is dropped when
    // there is no user.
    h._userid = "0";
    h.ReportScore(10, true, 1);
    EXPECT_EQ(profile.unreportedGames(), 0);  // no user: nothing counted
    h._userid = "u1";
    h.IsLoggedGameServer = true;
    h.ReportScore(10, false, 1);  // one game waits
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(sent(), 0u);
    step(600);
    h.ReportScore(11, false, 1);  // two games, the first only ten minutes old
    EXPECT_EQ(sent(), 0u);
    // 600 + 601 = 1201 seconds since the first waiting game, one more than the 1200 of twenty
    // minutes.
    step(601);
    h.ReportScore(12, false, 1);  // three games, the first over twenty minutes old
    // The count returns to zero when the server has accepted the report, so this waits for the
    // answer and not just for the sending.
    ASSERT_TRUE(pumpUntil([&] { return profile.unreportedGames() == 0; }));
    ASSERT_EQ(sent(), 1u);
    EXPECT_EQ(stub.requests().back().field("games"), "3");
    // One request stands for three games and carries 12, which is both the last score and the
    // highest of the three.
    EXPECT_EQ(stub.requests().back().field("score"), "12");
    EXPECT_EQ(stub.requests().back().field("snsid"), "u1");

    // A new high score goes at once; a failing server keeps the count for the next report.
    stub.route("/game/submit", HttpStub::Reply{500, ""});
    h.ReportScore(99, true, 1);
    ASSERT_TRUE(stub.waitForRequests(2));
    // Waiting for the request only shows that it arrived at the server. These frames give the
    // failed answer time to be handled, so the count of 1 is the one left after the failure.
    for (int i = 0; i < 30; ++i) engine.runFrame(1.0 / 60);
    EXPECT_EQ(profile.unreportedGames(), 1);
    // Brings the count to 1 + 3 = 4 while the clock stands still, which reaches neither the number
    // nor the age that would send a report.
    for (int i = 0; i < 3; ++i) h.ReportScore(1, false, 1);
    EXPECT_EQ(sent(), 2u);
    h.ReportScore(1, false, 1);  // the fifth unreported game
    // The fifth game sends the batch without any time passing, and its games field holds 5 because
    // the failed high score was kept in the count.
    ASSERT_TRUE(stub.waitForRequests(3));
    EXPECT_EQ(stub.requests().back().field("games"), "5");

    // Not registered with the game server: counted, not sent.
    h.IsLoggedGameServer = false;
    // A new high score would be the first to go out, so it is the strongest check that
    // registration comes before the other rules.
    h.ReportScore(100, true, 1);
    EXPECT_EQ(sent(), 3u);
}

TEST_F(SocialFriendsTest, AReportGoesToThePlatformAsWell) {
    stub.route("/game/submit", HttpStub::Reply{200, "[ok]1"});
    testkit::SimulatedPhone phone;
    native::Simulator& sdk = testkit::AttachSimulatedActivity();
    sdk.returns("reportScore", native::Null{});
    hub()._userid = "u1";
    hub().IsLoggedGameServer = true;
    hub().ReportScore(321, true, 1);
    // Checked without running a frame: the platform is told from inside ReportScore, while the
    // game server gets its request on its own path and is waited for below.
    ASSERT_EQ(sdk.callsOf("reportScore").size(), 1u);
    EXPECT_EQ(sdk.callsOf("reportScore").front().args, (native::Args{int32_t{321}, std::string("halvex")}));
    ASSERT_TRUE(stub.waitForRequests(1));
}

// The payout is the larger of the uncashed games and the floor, but only if there are uncashed
// games. With 10 games and 4 cashed in, 10 - 4 = 6 beats the floor of 3; asked again, the answer
// is 0 and not 3, or the floor could be collected without end.
TEST_F(SocialFriendsTest, CashInCountsTheLargerOfNewGamesAndTheFloor) {
    auto f = addFriend("1", 10);
    f->status->gamesCashedIn = 4;
    EXPECT_EQ(hub().CashIn(*f, 3), 6);
    EXPECT_EQ(hub().CashIn(*f, 3), 0);
    f->games = 14;
    // Only 14 - 10 = 4 games are new, so the floor of 20 is paid. The mark still moves to 14, the
    // number of games, and not by the amount paid.
    EXPECT_EQ(hub().CashIn(*f, 20), 20);
    EXPECT_EQ(f->status->gamesCashedIn, 14);
    auto g = addFriend("2", 5);
    f->games = 17;
    // Friend 1 has 17 - 14 = 3 new games and friend 2 has 5 - 0 = 5. Both are above the floor of
    // 2, which is applied per friend and not to the sum.
    EXPECT_EQ(hub().CashInAll(2), 8);  // 3 + 5
    // Cashing in changes the status kept in the social data, so the hub must be marked for saving,
    // or the same games would pay again after a restart.
    EXPECT_TRUE(hub().dirty());
    hub().CollectFriendReward(*f);
    EXPECT_EQ(f->status->gamesCashedIn, 17);
    hub()._friends.reset();
    EXPECT_EQ(hub().CashInAll(2), 0);
    EXPECT_TRUE(hub().FriendsSortedByScore().empty());
}

// The values are chosen so that the two orders disagree: b has the lowest score, 10, but the most
// games, 9, and so ends one list and heads the other.
TEST_F(SocialFriendsTest, SortedListsHighestFirst) {
    auto a = addFriend("1", 3), b = addFriend("2", 9), c = addFriend("3", 5);
    a->score = 50;
    b->score = 10;
    c->score = 70;
    const auto byScore = hub().FriendsSortedByScore();
    EXPECT_EQ(byScore[0], c);
    EXPECT_EQ(byScore[2], b);
    const auto byCash = hub().FriendsSortedByCash();
    EXPECT_EQ(byCash[0], b);
    EXPECT_EQ(byCash[2], a);
}

// The channel-invite buttons ask the platform for the channel friends and note the refresh; the
// answer invites those friends into the own friend system.
TEST_F(SocialFriendsTest, TheChannelInviteAsksForTheChannelFriendsAndInvitesThem) {
    SocialManager& h = hub();
    EXPECT_FALSE(h.refreshFriendList);
    h.getHalvexFriendList();
    const Tovrik::DateTime first = h._lastFriendListUpdateTimestamp;
    EXPECT_NE(first, Tovrik::DateTime::MinValue());
    EXPECT_TRUE(h.refreshFriendList);
    h.getHalvexFriendList();  // a second press keeps one pair of handlers
    EXPECT_EQ(CorvalaSDKController::LeaderboardListGotSuccessEvent.count(), 1);
    EXPECT_EQ(CorvalaSDKController::LeaderboardListGotFailEvent.count(), 1);
    EXPECT_GE(h.secondsSinceLastUpdate, 0.0);
    EXPECT_LT(h.secondsSinceLastUpdate, 1.0e6) << "measured from the first press, not from the start of time";
    // The entry with isSelf set supplies the openId of the invitation, and the others are joined
    // by commas as friendOpenId. The player must not show up among the invited.
    CorvalaSDKController::LeaderboardListGotSuccessEvent.invoke(R"([
        {"uid":"me9","avatar_url":"","isSelf":1,"can_be_invite":0,"score":"1","nick_name":"Me"},
        {"uid":"f1","avatar_url":"","isSelf":0,"can_be_invite":1,"score":2,"nick_name":"Ann"},
        {"uid":"f2","avatar_url":"","isSelf":0,"can_be_invite":1,"score":3,"nick_name":"Bo"}])");
    // The events are static, so a handler left behind after the answer would also react to the
    // answer of a later request.
    EXPECT_EQ(CorvalaSDKController::LeaderboardListGotSuccessEvent.count(), 0);
    ASSERT_TRUE(stub.waitForRequests(1));
    EXPECT_EQ(stub.requests().back().path, "/friend/addSnsFriend");
    EXPECT_EQ(stub.requests().back().field("openId"), "me9");
    EXPECT_EQ(stub.requests().back().field("friendOpenId"), "f1,f2");
}

// The leaderboard answer does the work of a login: the entry marked as self gives the hub, the
// player profile and the local Facebook profile their id and the local score, and the remaining
// entries become the friends. Numbers may come as text, as "120" and isSelf "0" do, and are read
// the same way.
TEST_F(SocialFriendsTest, PlatformLeaderboardSetsTheOwnIdAndAddsFriends) {
    SocialManager& h = hub();
    PlayerInfo::Instance().userid("0");
    int consolidated = 0;
    eng::ScopedConnection e =
        SocialManager::FriendsConsolidated().subscribeScoped([&](bool ok) { consolidated += ok; });
    h.getFriendList();
    EXPECT_EQ(h.facebookState(), State::LoggingIn);
    EXPECT_EQ(CorvalaSDKController::LeaderboardListGotSuccessEvent.count(), 1);
    h.getFriendList();  // a second press keeps one pair of handlers
    EXPECT_EQ(CorvalaSDKController::LeaderboardListGotSuccessEvent.count(), 1);
    CorvalaSDKController::LeaderboardListGotSuccessEvent.invoke(R"([
        {"uid":"me9","avatar_url":"","isSelf":1,"can_be_invite":0,"score":"120","nick_name":"Me"},
        {"uid":"f1","avatar_url":"http://127.0.0.1:1/a.png","isSelf":"0","can_be_invite":1,"score":55,"nick_name":"Ann"}])");
    EXPECT_EQ(h.facebookState(), State::LoggedIn);
    EXPECT_EQ(CorvalaSDKController::LeaderboardListGotSuccessEvent.count(), 0);
    EXPECT_EQ(CorvalaSDKController::LeaderboardListGotFailEvent.count(), 0);
    EXPECT_EQ(h._userid, "me9");
    EXPECT_EQ(PlayerInfo::Instance().userid(), "me9");
    EXPECT_EQ(h.facebookProfile()->id, "me9");
    EXPECT_EQ(h.localUserScore(), 120);
    ASSERT_TRUE(h._friends);
    // One friend from two entries: the player's own is not put in the list.
    ASSERT_EQ(h._friends->size(), 1u);
    EXPECT_EQ((*h._friends)[0]->userid, "f1");
    EXPECT_EQ((*h._friends)[0]->score, 55);
    EXPECT_EQ((*h._friends)[0]->name(), "Ann");
    // Friends from the platform have their status filed under the plain uid.
    EXPECT_NE(h.friendStatus()->Find("f1"), nullptr);
    EXPECT_EQ(consolidated, 1);
    ASSERT_TRUE(stub.waitForRequests(1));
    EXPECT_EQ(stub.requests().back().path, "/friend/addSnsFriend");
    EXPECT_EQ(stub.requests().back().field("openId"), "me9");
    EXPECT_EQ(stub.requests().back().field("friendOpenId"), "f1");

    // A text of one character is ignored; a broken entry keeps what came before it.
    h.facebookState(State::None);
    h.getFriendList();
    CorvalaSDKController::LeaderboardListGotSuccessEvent.invoke("x");
    EXPECT_EQ(h._friends->size(), 1u);
    EXPECT_EQ(h.facebookState(), State::LoggedIn);
    h.facebookState(State::None);
    h.getFriendList();
    testkit::LogCapture log;
    CorvalaSDKController::LeaderboardListGotSuccessEvent.invoke(
        R"([{"uid":"f2","avatar_url":"","isSelf":0,"can_be_invite":0,"score":1,"nick_name":"B"},{"uid":"f3"}])");
    EXPECT_EQ(h.facebookState(), State::Error);
    EXPECT_EQ(h._friends->size(), 1u);
    EXPECT_TRUE(log.contains("Friend parse error "));
    // Asked from the Error state, without going back to None first, so a failed attempt does not
    // block the next one. The failing answer must take off the success handler too, or a later
    // success would be handled for a request already given up.
    h.getFriendList();
    CorvalaSDKController::LeaderboardListGotFailEvent.invoke("no");
    EXPECT_EQ(h.facebookState(), State::Error);
    EXPECT_EQ(CorvalaSDKController::LeaderboardListGotSuccessEvent.count(), 0);
}

TEST_F(SocialFriendsTest, PokeStampsTheFriendEvenWhenTheServerFails) {
    stub.route("/game/poke", HttpStub::Reply{500, ""});
    auto f = addFriend("7");
    eng::WallClock::setNowUtcMs(1'800'000'000'000);
    hub().Poke(*f);
    // Compared before any frame runs, so the stamp is made by the call itself and cannot depend on
    // the answer. The clock is fixed, which makes an exact comparison possible.
    EXPECT_EQ(f->status->lastPokeTime, Tovrik::CDateTime::UtcNow());
    EXPECT_TRUE(hub().dirty());
    ASSERT_TRUE(stub.waitForRequests(1));
    const HttpStub::Request r = stub.requests().back();
    EXPECT_EQ(r.path, "/game/poke");
    EXPECT_EQ(r.form.size(), 2u);  // unsigned
    EXPECT_EQ(r.field("target"), "7");
    EXPECT_EQ(r.field("userid"), Corvala::_userid());
    // The loopback server is plain http: the access token stays home.
    EXPECT_EQ(r.headers.count("Authorization") + r.headers.count("authorization"), 0u);

    // The poke time lives in the social data file.
    const Tovrik::DateTime poked = f->status->lastPokeTime;
    ASSERT_TRUE(hub().Save());
    // Overwrites the time in memory after saving, so the match after Load can only have come from
    // the file.
    hub().GetOrCreateStatus("fb7")->lastPokeTime = Tovrik::DateTime::MinValue();
    ASSERT_TRUE(hub().Load());
    EXPECT_EQ(hub().friendStatus()->Find("fb7")->lastPokeTime, poked);
}

// Both ends of the range belong to it: 0 and 100 pass without an error, 100.5 and -1 log one each.
// A value outside is logged and does not throw, as the calls that follow show.
TEST_F(SocialFriendsTest, BragNotesAndAchievementRanges) {
    testkit::LogCapture log;
    hub().BragNotify(0, nullptr);
    hub().ReportAchievement("a", 100.0f);
    hub().ReportAchievement("a", 0.0f);
    EXPECT_EQ(log.count(eng::LogLevel::Error), 0);
    hub().ReportAchievement("a", 100.5f);
    hub().ReportAchievement("a", -1.0f);
    EXPECT_EQ(log.count(eng::LogLevel::Error), 2);
    EXPECT_TRUE(
        log.contains("SocialManager.ReportAchievement: percentCompleted has invalid value: 100.5 (must be >= "
                     "0  and <= 100)"));
    // SetUp left the login state at None, so the call ends with a log line and the null list is no
    // obstacle.
    hub().BragFacebook(nullptr);
    EXPECT_TRUE(log.contains("Not logged in to facebook"));
}

// ---- legacy requests ----

TEST_F(SocialFriendsTest, LegacyRegistrationSignsLastAndWatchesTheLogin) {
    SocialManager& h = hub();
    h._userid = "u5";
    // Gives the score field a value that can be recognised in the signed text.
    PlayerInfo::Instance().ResetHighestScoreTo(42);
    const struct {
        const char* what;
        HttpStub::Reply reply;
        bool succeeded;  // the success delegate ran
        bool watches;    // the 25-second watch follows
    } cases[] = {
        {"good", {200, R"({"code":0,"data":{"list":[{"score":"7"},{"score":9}]}})"}, true, false},
        {"refused", {200, R"({"code":1})"}, false, false},
        {"garbage", {200, "not json"}, false, true},
        {"failing", {500, ""}, false, true},
    };
    // A refusal is an answer the server gave on purpose and ends the matter, whereas an unreadable
    // or failed answer also starts a watch on the login. Both end in the failure delegate and the
    // Error state, so the watch is the only visible difference.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        h.facebookState(State::LoggingIn);
        stub.route("/user/login", c.reply);
        bool succeeded = false, failed = false;
        // The success delegate has to pass the list on itself: it is RegisterSinaUserSuccess that
        // reads the score and marks the player as logged in.
        h.RegisterSinaUser(
            [&](const std::any& list) {
                succeeded = true;
                SocialManager::instance().RegisterSinaUserSuccess(list);
            },
            [&](const std::string&) { failed = true; });
        ASSERT_TRUE(pumpUntil([&] { return succeeded || failed; }));
        const HttpStub::Request r = stub.requests().back();
        std::vector<std::string> keys;
        for (const auto& f : r.form) keys.push_back(f.first);
        // The order of the form matters as well as its content: the checksum is appended last.
        EXPECT_EQ(keys, (std::vector<std::string>{"snsid", "t", "score", "games", "identifier", "checksum"}));
        // The signed text has an order of its own: the identifier comes first, though it is the
        // fifth field of the form, followed by snsid, t, score and games. Changing either order
        // alone breaks the match.
        EXPECT_EQ(r.field("checksum"),
                  SocialManager::GetChecksum(r.field("identifier") + "u5" + "halvex" + "42" + "0"));
        EXPECT_EQ(succeeded, c.succeeded);
        if (c.succeeded) {
            EXPECT_EQ(h.facebookState(), State::LoggedIn);
            EXPECT_EQ(h.localUserScore(), 9);  // the last entry wins
            EXPECT_TRUE(h.IsLoggedGameServer);
        } else {
            EXPECT_EQ(h.facebookState(), State::Error);
        }
        if (c.watches) {
            // The watch waits for a login; short frames count, long ones do not.
            h.facebookState(State::LoggingIn);
            net::NetClock::advanceForTesting(10);  // one long frame: not counted
            engine.runFrame(1.0 / 60);
            // Twelve frames of 2 seconds make 24, still under 25. The thirteenth brings 26 and
            // ends the watch with Error. Had the 10-second frame been counted, the sum would have
            // passed 25 on the eighth of them.
            for (int i = 0; i < 12; ++i) {
                net::NetClock::advanceForTesting(2);
                engine.runFrame(1.0 / 60);
            }
            EXPECT_EQ(h.facebookState(), State::LoggingIn);
            net::NetClock::advanceForTesting(2);
            engine.runFrame(1.0 / 60);
            EXPECT_EQ(h.facebookState(), State::Error);
        }
    }
}

TEST_F(SocialFriendsTest, LegacyFriendScoresAndTheirInterval) {
    SocialManager& h = hub();
    h._userid = "me";
    h.IsLoggedGameServer = true;
    // Without a friend list nothing is started, and nothing told.
    int changes = 0;
    eng::ScopedConnection changed = SocialManager::FriendsChanged().subscribeScoped([&] { ++changes; });
    // Without a list the routine stops before anything is announced; the frames that follow would
    // bring out a late FriendsChanged.
    h.getSinaFriendScores();
    for (int i = 0; i < 3; ++i) engine.runFrame(1.0 / 60);
    EXPECT_EQ(changes, 0);
    addFriend("a");
    addFriend("b");
    stub.route(
        "/friend/list",
        HttpStub::Reply{200, R"({"code":0,"data":{"list":[{"uid":"ua","openid":"a","score":77,"games":3},
                                                                {"uid":"x","openid":"me","score":1,"games":1}]}})"});
    h.getSinaFriendScores();
    ASSERT_TRUE(pumpUntil([&] { return h.facebookState() == State::LoggedIn; }));
    // The reply's openid is matched with the friend's userid, and the reply's uid is then stored
    // as the friend's openid, so the two names cross over. The entry for "me" fits no friend, and
    // friend b, missing from the reply, stays at 0.
    EXPECT_EQ((*h._friends)[0]->score, 77);
    EXPECT_EQ((*h._friends)[0]->openid, "ua");
    EXPECT_EQ((*h._friends)[1]->score, 0);
    const HttpStub::Request r = stub.requests().back();
    EXPECT_EQ(r.field("target"), "a,b");
    EXPECT_EQ(r.form.back().first, "checksum");
    // Within two minutes and logged in: nothing is sent; in another state it is.
    h.getSinaFriendScores();
    for (int i = 0; i < 5; ++i) engine.runFrame(1.0 / 60);
    EXPECT_EQ(stub.requestCount("/friend/list"), 1u);
    // The two-minute interval holds only while logged in, so an earlier error can be retried at
    // once.
    h.facebookState(State::Error);
    h.getSinaFriendScores();
    ASSERT_TRUE(stub.waitForRequests(2));
}

TEST_F(SocialFriendsTest, LegacyCollectBragAndLateReplies) {
    SocialManager& h = hub();
    h._userid = "me";
    stub.route("/game/collect", HttpStub::Reply{200, "{}"});
    // An id that is not among the friends goes out as target "0", and the checksum is made over
    // that "0" and not over "nobody".
    h.startRoutine(h.FriendCollect("nobody"));
    ASSERT_TRUE(stub.waitForRequests(1));
    const HttpStub::Request r = stub.requests().back();
    EXPECT_EQ(r.field("target"), "0");
    EXPECT_EQ(r.field("checksum"), SocialManager::GetChecksum(r.field("identifier") + "0" + "me" + "halvex"));
    EXPECT_EQ(r.form.back().first, "checksum");

    // The brag note is unsigned, like the poke.
    stub.route("/game/brag", HttpStub::Reply{200, "{}"});
    h.bragFriend("10", "20");
    ASSERT_TRUE(stub.waitForRequests(2));
    const HttpStub::Request brag = stub.requests().back();
    EXPECT_EQ(brag.path, "/game/brag");
    // The whole form is compared, which shows that no identifier or checksum is added.
    EXPECT_EQ(brag.form, (std::vector<std::pair<std::string, std::string>>{
                             {"old", "10"}, {"new", "20"}, {"userid", Corvala::_userid()}}));

    // A registration answered later than twenty seconds is still read, and its refusal logged plainly.
    HttpStub::Reply late{200, R"({"code":1})"};
    // The stub takes the request but keeps the answer back until release, which lets the test move
    // the clock while the call is still open.
    late.hold = true;
    stub.route("/user/login", late);
    testkit::LogCapture log;
    h.facebookState(State::LoggingIn);
    bool failed = false;
    h.RegisterSinaUser(nullptr, [&](const std::string&) { failed = true; });
    ASSERT_TRUE(stub.waitForRequests(3));
    engine.runFrame(1.0 / 60);
    // One second past the polling limit. The state must stay LoggingIn, since passing the limit
    // neither fails nor abandons the request.
    net::NetClock::advanceForTesting(SocialManager::POLL_LIMIT_SECONDS + 1);
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(h.facebookState(), State::LoggingIn);
    stub.release();
    ASSERT_TRUE(pumpUntil([&] { return failed; }));
    EXPECT_TRUE(log.has(eng::LogLevel::Error, R"(RegisterUser:{"code":1})"));
    EXPECT_FALSE(log.contains("RegisterSinaUser timeout"));

    // The friend actions' failures are information, as is a failed registration's transfer.
    log.clear();
    stub.route("/game/poke", HttpStub::Reply{500, "busy"});
    stub.route("/user/login", HttpStub::Reply{500, ""});
    h.pokeFriend("x");
    failed = false;
    h.RegisterSinaUser(nullptr, [&](const std::string&) { failed = true; });
    // The two requests may finish in either order, so the wait covers the failure delegate and the
    // poke's log line together.
    ASSERT_TRUE(pumpUntil([&] { return failed && log.contains("www error pokeFriend:"); }));
    EXPECT_TRUE(log.has(eng::LogLevel::Info, "www error pokeFriend:busy"));
    EXPECT_TRUE(log.contains("www error RegisterSinaUser: "));
    // The log was cleared before these two calls, so the count covers only their failures.
    EXPECT_EQ(log.count(eng::LogLevel::Warning), 0);
}

TEST_F(SocialFriendsTest, LegacyChannelFriendListBuildsTheFriends) {
    SocialManager& h = hub();
    // Cat's picture is a small one of 8 x 8: it is hers all the same.
    stub.route("/p.png",
               HttpStub::Reply{200, codec::encodePng({8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 200)}),
                               "image/png"});
    stub.route("/friend/list", HttpStub::Reply{200, R"({"code":0,"data":{"list":[
        {"uid":"c1","nick":"Cat","score":"40","games":2,"avatar":")" +
                                                        stub.url() + R"(/p.png"},
        {"uid":"c2","nick":"Dan","score":7,"extra":"skipped"}]}})"});
    int consolidated = 0;
    eng::ScopedConnection e =
        SocialManager::FriendsConsolidated().subscribeScoped([&](bool ok) { consolidated += ok; });
    // The request goes out unsigned with just the user id. Each entry becomes a friend with a
    // status under its uid; a score may be text or a number, unknown fields such as "extra" are
    // skipped, and games or an avatar may be absent.
    h.getSinaFriends();
    ASSERT_TRUE(pumpUntil([&] { return consolidated == 1; }));
    EXPECT_EQ(h.facebookState(), State::LoggedIn);
    ASSERT_EQ(h._friends->size(), 2u);
    EXPECT_EQ((*h._friends)[0]->name(), "Cat");
    EXPECT_EQ((*h._friends)[0]->score, 40);
    EXPECT_EQ((*h._friends)[0]->games, 2);
    EXPECT_EQ((*h._friends)[1]->score, 7);
    EXPECT_EQ((*h._friends)[1]->status, h.friendStatus()->Find("c2"));
    // The first request is taken, not the last, because the picture's request may already have
    // followed it.
    const HttpStub::Request r = stub.requests().front();
    EXPECT_EQ(r.form.size(), 1u);
    EXPECT_EQ(r.field("userid"), Corvala::_userid());
    // The list is announced without waiting for pictures, so a friend can be shown while its image
    // is still null.
    ASSERT_TRUE(pumpUntil([&] { return (*h._friends)[0]->fbProfile->image != nullptr; }));
    EXPECT_EQ((*h._friends)[0]->fbProfile->image->width(), 8);
}

// ---- the cached leaderboard ----

// A friend of the cached leaderboard: kind 0 offline, 1 Facebook, 2 Game Center.
std::shared_ptr<Friend> cachedBoardFriend(const char* name, int score, int kind) {
    auto f = std::make_shared<Friend>();
    if (kind == 1) f->fbProfile = std::make_shared<FacebookProfile>();
    if (kind == 2) f->gcProfile = std::make_shared<GameCenterProfile>();
    if (kind == 1) f->fbProfile->name = name;
    if (kind == 2) f->gcProfile->alias = name;
    // An offline friend has neither profile to carry its name, so the name is set on the friend
    // itself.
    if (kind == 0) f->name(name);
    f->score = score;
    // Ties the games to the score, so the stored text can be foretold: a score of 100 gives
    // "Ann,100,10".
    f->games = score / 10;
    return f;
}

// The cache's file as a save of these entries would leave it.
FileUtil::StringStringDictionary cachedBoardEntries() {
    std::string path;
    std::optional<std::string> external;
    CachedLeaderboard::GetLoadPaths(path, external);
    const std::string payload = FileUtil::Load(path, BuildKeys::Get(BuildKeys::kPlayerData), external, true);
    BinaryReader reader(payload);
    return FileUtil::ReadStringStringDictionary(reader);
}

// The cache has two parts, the file with the entries and a time stamp in the preferences. Loading
// needs a stamp earlier than now and less than a day old; an expired one deletes the cache. The
// clock is fixed and stepped by hand, since a single second decides some of the cases.
TEST_F(SocialFriendsTest, CachedLeaderboardSavesExpiresAndDropsFacebookFriends) {
    int64_t now = 1'800'000'000'000;
    eng::WallClock::setNowUtcMs(now);
    auto make = cachedBoardFriend;
    testkit::LogCapture log;
    EXPECT_FALSE(CachedLeaderboard::Save({}));
    EXPECT_TRUE(log.has(eng::LogLevel::Warning,
                        "Couldn't save leaderboard, friend list was null or empty. Save aborted."));
    EXPECT_FALSE(CachedLeaderboard::Exists());
    // An absent friend is left out and the others keep the key of their place.
    ASSERT_TRUE(
        CachedLeaderboard::Save({make("Ann", 100, 1), nullptr, make("Gus", 50, 2), make("Off", 20, 0)}));
    // A friend without any profile is stored with the origin Facebook. That has a consequence
    // further down: removing the Facebook friends takes "Off" along with "Ann".
    EXPECT_EQ(cachedBoardEntries(),
              (FileUtil::StringStringDictionary{
                  {"0", "Ann,100,10,Facebook"}, {"2", "Gus,50,5,GameCenter"}, {"3", "Off,20,2,Facebook"}}));
    // Stamped this very second: not yet before now, so the cache has expired.
    EXPECT_FALSE(CachedLeaderboard::Load());
    EXPECT_FALSE(CachedLeaderboard::Exists());
    ASSERT_TRUE(CachedLeaderboard::Save({make("Ann", 100, 1), make("Gus", 50, 2), make("Off", 20, 0)}));
    now += 1000;
    eng::WallClock::setNowUtcMs(now);
    auto loaded = CachedLeaderboard::Load();
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->size(), 3u);
    EXPECT_EQ((*loaded)[0]->name(), "Ann");
    EXPECT_EQ((*loaded)[0]->score, 100);
    // Whatever profile a friend had when saved, it comes back with an offline one, whose origin is
    // the only trace of where it came from.
    EXPECT_EQ((*loaded)[1]->offlineProfile->origin, OfflineProfile::ProfileOrigin::GameCenter);
    EXPECT_EQ((*loaded)[2]->offlineProfile->origin, OfflineProfile::ProfileOrigin::Facebook);

    // A day less a minute still loads; a whole day expires and deletes it.
    now += (86400 - 61) * 1000LL;
    eng::WallClock::setNowUtcMs(now);
    EXPECT_TRUE(CachedLeaderboard::IsAvailable());
    CachedLeaderboard::RemoveFacebookFriends();
    now += 1000;
    eng::WallClock::setNowUtcMs(now);
    loaded = CachedLeaderboard::Load();
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->size(), 1u);
    EXPECT_EQ((*loaded)[0]->name(), "Gus");
    // Adds a full day to a cache that is already older than a second, so it has expired whether or
    // not the removal renewed the stamp.
    now += 86400 * 1000LL;
    eng::WallClock::setNowUtcMs(now);
    EXPECT_FALSE(CachedLeaderboard::IsAvailable());
    EXPECT_FALSE(CachedLeaderboard::Exists());

    // A stamp in the future or not a date expires the cache.
    eng::Prefs::setString(CachedLeaderboard::PLAYERPREFS_KEY, "not a date");
    EXPECT_FALSE(CachedLeaderboard::IsAvailable());
    ASSERT_TRUE(CachedLeaderboard::Save({make("Ann", 1, 1)}));
    eng::Prefs::setString(
        CachedLeaderboard::PLAYERPREFS_KEY,
        ProfileClock::GeneralDateTime(Tovrik::CDateTime::Now() + Tovrik::TimeSpan::FromHours(1)));
    EXPECT_FALSE(CachedLeaderboard::Load());
    // Only Facebook friends: removing them deletes the cache.
    ASSERT_TRUE(CachedLeaderboard::Save({make("Ann", 1, 1)}));
    CachedLeaderboard::RemoveFacebookFriends();
    EXPECT_FALSE(CachedLeaderboard::Exists());

    // A save whose file cannot be written is logged and still stamped; the load then finds no file.
    log.clear();
    // The hook throws at any write step, standing for a full disk. The previous hook is put back
    // right after the save so that later writes work again.
    const auto previous = FileUtil::SetWriteHook(
        [](FileUtil::WriteStep, const std::string&) { throw std::runtime_error("disk full"); });
    EXPECT_FALSE(CachedLeaderboard::Save({make("Ann", 1, 1)}));
    FileUtil::SetWriteHook(previous);
    EXPECT_TRUE(log.contains("Error saving leaderboard: "));
    EXPECT_TRUE(log.has(eng::LogLevel::Info, "Cached 1 friends"));
    // The stamp alone makes the cache exist. Exists therefore does not promise a readable file,
    // and Load has to cope with its absence.
    EXPECT_TRUE(CachedLeaderboard::Exists());
    // A second later the stamp is valid, so the load gets past the expiry check and fails on the
    // file instead.
    now += 1000;
    eng::WallClock::setNowUtcMs(now);
    log.clear();
    EXPECT_FALSE(CachedLeaderboard::Load());
    EXPECT_TRUE(log.contains("Error loading leaderboard: "));
}

// Stored entries as the load reads them back: one place per entry, the ones that cannot be read empty.
TEST_F(SocialFriendsTest, CachedLeaderboardLoadsOnePlacePerStoredEntry) {
    // What one place of the loaded list should hold; with a null name the other two members are
    // not looked at.
    struct Row {
        const char* name;  // nullptr: the place is empty
        int score;
        OfflineProfile::ProfileOrigin origin;
    };
    using O = OfflineProfile::ProfileOrigin;
    // Two kinds of damage behave differently. An empty key or value costs one place and reading
    // goes on, so "Cy" is still found after two gaps. A score that is no number or an unknown
    // origin ends the reading: that place and those after it stay empty, even where the entry is
    // sound, but the list is returned at full length. Places follow the stored order and not the
    // number in the key.
    const struct {
        FileUtil::StringStringDictionary stored;
        std::vector<Row> places;
        const char* logged;
    } cases[] = {
        {{{"0", "Ann,5,0,GameCenter"}, {"", "Bo,1,0,Facebook"}, {"2", ""}, {"3", "Cy,7,0,Facebook"}},
         {{"Ann", 5, O::GameCenter},
          {nullptr, 0, O::Facebook},
          {nullptr, 0, O::Facebook},
          {"Cy", 7, O::Facebook}},
         "Friend parsed contains null or empty string."},
        {{{"0", "Ann,5,0,Facebook"}, {"1", "Bo,x,0,Facebook"}, {"2", "Cy,7,0,Facebook"}},
         {{"Ann", 5, O::Facebook}, {nullptr, 0, O::Facebook}, {nullptr, 0, O::Facebook}},
         "Error loading leaderboard: "},
        {{{"0", "Ann,5,0,Twitter"}, {"1", "Cy,7,0,Facebook"}},
         {{nullptr, 0, O::Facebook}, {nullptr, 0, O::Facebook}},
         "Error loading leaderboard: "},
    };
    eng::WallClock::setNowUtcMs(1'800'000'000'000);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        // Saving a real friend first sets a valid stamp; the file alone is then replaced by the
        // hand-made entries.
        ASSERT_TRUE(CachedLeaderboard::Save({cachedBoardFriend("Ann", 1, 1)}));
        BinaryWriter writer;
        FileUtil::WriteStringStringDictionary(writer, c.stored);
        FileUtil::Save(CachedLeaderboard::GetSavePath(), writer.buffer(),
                       BuildKeys::Get(BuildKeys::kPlayerData), 0, -1, 1, 5);
        // The stamp must lie before now, and one made in the same second would expire the cache
        // before the entries are read.
        eng::WallClock::setNowUtcMs(eng::WallClock::nowUtcMs() + 1000);
        testkit::LogCapture log;
        const auto loaded = CachedLeaderboard::Load();
        EXPECT_TRUE(log.contains(c.logged));
        ASSERT_TRUE(loaded);
        ASSERT_EQ(loaded->size(), c.places.size());
        for (std::size_t i = 0; i < c.places.size(); ++i) {
            const auto& got = (*loaded)[i];
            if (!c.places[i].name) {
                EXPECT_FALSE(got) << i;
                continue;
            }
            ASSERT_TRUE(got) << i;
            EXPECT_EQ(got->name(), c.places[i].name);
            EXPECT_EQ(got->score, c.places[i].score);
            EXPECT_EQ(got->offlineProfile->origin, c.places[i].origin);
        }
    }
    // A value of other than four fields gives a friend of zeros, without any profile.
    testkit::LogCapture log;
    // The comma in the name makes five fields of the four, so nothing can be assigned by position
    // and the friend is returned unfilled instead of with shifted values.
    const auto bare = CachedLeaderboard::ParseFriend("0", "A,B,5,2,Facebook");
    EXPECT_TRUE(log.has(eng::LogLevel::Warning, "Parsed friend's values incorrect."));
    EXPECT_EQ(bare->score, 0);
    EXPECT_EQ(bare->games, 0);
    EXPECT_FALSE(bare->offlineProfile || bare->fbProfile || bare->gcProfile);
}

}  // namespace

// The platform's invitation callback reports the inviting player's id as it came, whatever its length.
TEST_F(SocialFriendsTest, ThePlatformsInvitationIsReportedWithTheIdItBrought) {
    stub.route("/friend/shareFriend", HttpStub::Reply{200, R"({"code":0})"});
    CorvalaSDKController::registerType();
    // Platform messages are addressed by object name, so an object of exactly this name with the
    // controller on it must exist before the message is sent.
    engine.world().create(CorvalaSDKController::OBJECT_NAME).add<CorvalaSDKController>();
    // An empty id and one of 80 characters are the extremes; both must arrive unchanged, without
    // being dropped or cut.
    for (const std::string& id : {std::string(), std::string(80, '7')}) {
        SCOPED_TRACE(id.size());
        // Counted before the message goes out, so the wait ends on this pass's request and not on
        // the one before.
        const std::size_t before = stub.requests().size();
        native::sendMessage(CorvalaSDKController::OBJECT_NAME, "OnSnsInvited", id);
        ASSERT_TRUE(pumpUntil([&] { return stub.requests().size() > before; }));
        EXPECT_EQ(stub.requests().back().path, "/friend/shareFriend");
        EXPECT_EQ(stub.requests().back().field("targetId"), id);
    }
    CorvalaSDKController::ResetForTests();
}

// A player who came through a friend's share is reported with that friend's id, signed over both ids;
// the friend system counts the server as reached only for the codes it knows.
TEST_F(SocialFriendsTest, AnArrivalThroughAFriendsShareIsReportedWithThatFriend) {
    struct Case {
        const char* reply;
        bool reached;
    };
    for (const Case& c :
         {Case{R"({"code":0})", true}, Case{R"({"code":3203})", true}, Case{R"({"code":9})", false}}) {
        SCOPED_TRACE(c.reply);
        // The friend system is a singleton, so a true left by an earlier case would hide a code
        // that fails to set it, and would spoil the case that expects false.
        SocialSystemManager::Instance().IsNetworkConnected = false;
        stub.route("/friend/shareFriend", HttpStub::Reply{200, c.reply});
        const std::size_t before = stub.requests().size();
        SocialManager::StartCoroutineSocialSystemWeChatInvite("friend7");
        ASSERT_TRUE(pumpUntil([&] { return stub.requests().size() > before; }));
        const auto sent = stub.requests().back();
        EXPECT_EQ(sent.path, "/friend/shareFriend");
        EXPECT_EQ(sent.field("targetId"), "friend7");
        // Rebuilds the signed text from the fields that were sent: identifier, own id, then the
        // friend's id, joined without separators.
        EXPECT_TRUE(SocialManager::ChecksumMatches(
            sent.field("checksum"), sent.field("identifier") + sent.field("userId") + "friend7"));
        if (c.reached) {
            EXPECT_TRUE(pumpUntil([] { return SocialSystemManager::Instance().IsNetworkConnected; }));
        } else {
            // A flag that should stay false gives nothing to wait for, so 120 frames, two seconds
            // of game time, leave room for the reply to be read before the check.
            for (int i = 0; i < 120; ++i) engine.runFrame(1.0 / 60);
            EXPECT_FALSE(SocialSystemManager::Instance().IsNetworkConnected);
        }
    }
}
