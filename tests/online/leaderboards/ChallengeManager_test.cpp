// The challenge manager against a loopback stand-in of the game server: the announcement's codes with
// their states, preferences and follow-up requests, the readers' rise and partial loads, each request
// completing its caller once, and the reward flag over the two preferences.
#include "online/leaderboards/ChallengeManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "data/store/Globals.h"
#include "engine/core/Bundle.h"
#include "engine/core/Engine.h"
#include "engine/net/WebTransfer.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Texture2D.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPvp.h"
#include "online/platform/Corvala.h"
#include "online/social/SocialManager.h"
#include "testkit/HeldNetClock.h"
#include "testkit/HttpStub.h"
#include "testkit/LogCapture.h"
#include "testkit/Lookups.h"
#include "testkit/TempDir.h"

namespace {

using testkit::HttpStub;
using State = ChallengeManager::CHALLENGE_ACTIVITY_STATE;
using Json = MyJsonData::Json;

// Wraps a body as a 200 reply marked as JSON; the body is not checked, so tests also pass broken
// text through it to reach the parse failures.
HttpStub::Reply jsonReply(const std::string& body) {
    return HttpStub::Reply{200, body, "application/json"};
}

// Builds one ranking entry as text. entry(40, "me") gives userid "me", rank 40, nick "nme", role
// "0" and score 100. The id goes in unescaped, so it must hold no quotes or backslashes.
std::string entry(int rank, const std::string& id, int score = 100) {
    return R"({"userid":")" + id + R"(","rank":)" + std::to_string(rank) + R"(,"nick":"n)" + id +
           R"(","role":"0","score":)" + std::to_string(score) + "}";
}

// The manager, preferences and player profile are shared by the whole process, so SetUp and
// TearDown both put them back. The members below them belong to one test: they are built in the
// order written and destroyed in reverse, so the data path is in place before the engine and the
// stub start and outlasts both.
struct ChallengeFixture : ::testing::Test {
    testkit::ScopedDataPath data;
    eng::Engine engine;
    HttpStub stub;
    ChallengeManager& m = ChallengeManager::Instance();
    int stateNotices = 0;
    int listNotices = 0;
    // Both handlers capture this fixture, while the events they listen to belong to the
    // longer-lived manager. The connections must therefore be dropped before the fixture goes
    // away, which TearDown does.
    eng::ScopedConnection stateSub, listSub;
    // The ranking's "ranktype" the stand-in answers with (2: the high-score activity).
    int rankType = 1;

    void SetUp() override {
        // Clears what an earlier test left behind before anything is subscribed or routed, so that
        // no test depends on the order in which they run.
        eng::Prefs::discard();
        PlayerInfo::Reset();
        m.ResetForTests();
        Globals::BaseUrlOverride = stub.url();
        // The own user id has to match the "me" entry in the around-me reply below. With another
        // id the player would be in neither list and the reader would add an entry for them.
        PlayerInfo::Instance().corvalaUserId("me");
        stateSub = m.mCallBack.subscribeScoped([this] { ++stateNotices; });
        listSub = m.mListChange.subscribeScoped([this] { ++listNotices; });
        // The ranking URL serves both lists and the "type" field picks one: "2" gets the around-me
        // list, anything else the top list. The handler reads rankType at each request, so a test
        // can change it after SetUp.
        stub.route(ChallengeManager::RANK_URL, [this](const HttpStub::Request& r) {
            // This text leaves the reply and its data object open and ends in a comma. Each branch
            // adds its list and closes with "]}}": the list, the data object, the reply.
            const std::string head = R"({"code":0,"data":{"ranktype":)" + std::to_string(rankType) +
                                     R"(,"currank":40,"curscore":7,)";
            if (r.field("type") == "2")
                return jsonReply(head + R"("beforerank":[)" + entry(40, "me") + "]}}");
            return jsonReply(head + R"("ranklist":[)" + entry(1, "a") + "," + entry(2, "b") + "]}}");
        });
        stub.route(ChallengeManager::AWARD_URL,
                   jsonReply(R"({"code":0,"isaward":1,"type":1,"awardtype":3,"awardnum":500})"));
    }
    void TearDown() override {
        // Held replies are released first, because settle waits for transfers to end and a held
        // one would keep it busy until its limit. The base URL changes only after that, and the
        // manager is reset last, when no reply is left to write into it.
        stub.release();
        settle();
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        stateSub.reset();
        listSub.reset();
        m.ResetForTests();
        PlayerInfo::Reset();
    }
    // Frames until no transfer has been in flight for a few frames (a reply's follow-ups included).
    void settle() {
        // A transfer in flight sets the count back to 0, so five idle frames in a row are needed:
        // if a reply starts a follow-up after three idle frames, the count begins again. The limit
        // of 8000 rounds, at least four seconds of sleeping, ends the wait if a transfer hangs;
        // reaching it is not reported, and the test's own checks have to notice.
        for (int quiet = 0, i = 0; quiet < 5 && i < 8000; ++i) {
            quiet = net::WebTransfer::inFlight() > 0 ? 0 : quiet + 1;
            engine.runFrame();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }
    // Counts over the stub's whole request log, which keeps growing during a test. Callers that
    // want the requests of one step take the count before and after and subtract.
    std::size_t rankRequests(const char* type) const {
        std::size_t n = 0;
        for (const auto& r : stub.requests())
            if (r.path == ChallengeManager::RANK_URL && r.field("type") == type) ++n;
        return n;
    }
};

using ChallengeManagerTest = ChallengeFixture;

TEST_F(ChallengeManagerTest, TheAnnouncementCodeSetsStatePreferencesAndFollowUps) {
    struct Case {
        const char* what;
        HttpStub::Reply reply;
        bool onStart;
        bool connected;
        State state;
        bool rewardTime;
        int attend;          // "AttendChallenge" afterwards, -1 when unset
        int collected;       // "CollectChallengeReward" afterwards (it was 1 before)
        std::size_t top;     // top-list requests that followed
        std::size_t around;  // around-me requests that followed
        std::size_t award;   // award requests that followed
    };
    // How to read the rows: code 0 marks attendance and clears the collected mark, while 202 opens
    // the reward period, asks for the award and leaves both preferences alone. A start asks only
    // for the around-me list; a retry asks for the top list as well. Code 2000 asks for the
    // around-me list, and any other answer here leads to no follow-up. The last two rows differ
    // from "no activity" in that they count as not connected.
    const Case cases[] = {
        {"running, at start",
         jsonReply(R"({"code":0,"title":"T","content":"C","popType":1,"num":7,"lastday":3})"), true, true,
         State::ChanllengeActivity, false, 1, 0, 0, 1, 0},
        {"running, retry", jsonReply(R"({"code":0,"num":7,"lastday":3})"), false, true,
         State::ChanllengeActivity, false, 1, 0, 1, 1, 0},
        {"reward period", jsonReply(R"({"code":202,"title":"T","num":7,"lastday":0})"), true, true,
         State::ChanllengeActivity, true, -1, 1, 0, 1, 1},
        {"reward period, retry", jsonReply(R"({"code":202,"num":7})"), false, true, State::ChanllengeActivity,
         true, -1, 1, 1, 1, 1},
        {"high score", jsonReply(R"({"code":2000})"), true, true, State::HighScoreActivity, false, -1, 1, 0,
         1, 0},
        {"no activity", jsonReply(R"({"code":1})"), true, true, State::None, false, -1, 1, 0, 0, 0},
        {"no code", jsonReply(R"({"title":"x"})"), true, true, State::None, false, -1, 1, 0, 0, 0},
        {"garbage", jsonReply("\x01{{"), true, false, State::None, false, -1, 1, 0, 0, 0},
        {"status 500", HttpStub::Reply{500, R"({"code":0})", "application/json"}, true, false, State::None,
         false, -1, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts from a reset manager. The handler is subscribed again after the reset,
        // so the notice count does not depend on what the reset does with existing subscribers.
        m.ResetForTests();
        stateSub = m.mCallBack.subscribeScoped([this] { ++stateNotices; });
        // Attendance starts missing and the collected mark starts at 1, so a written value can be
        // told from an untouched one: attendance reads -1 if nobody set it, and the mark reads 0
        // only if it was cleared.
        eng::Prefs::deleteKey(ChallengeManager::ATTEND_KEY);
        eng::Prefs::setInt(ChallengeManager::CHALLENGE_REWARD_KEY, 1);
        const std::size_t top = rankRequests("1"), around = rankRequests("2");
        const std::size_t award = stub.requestCount(ChallengeManager::AWARD_URL);
        stateNotices = 0;
        // The ranking reply names a kind of activity too, so it has to agree with the announced
        // one; otherwise the follow-up could move the state away from what the announcement set.
        rankType = c.state == State::HighScoreActivity ? 2 : 1;
        stub.route(ChallengeManager::ANNOUNCEMENT_URL, c.reply);
        m.ReqChallengeAnnouncement(c.onStart);
        // The second call gives a follow-up that starts late another quiet stretch to show itself
        // before the requests are counted.
        settle();
        settle();
        EXPECT_EQ(ChallengeManager::IsNetworkConnected, c.connected);
        EXPECT_EQ(static_cast<State>(m.ActivityState), c.state);
        // After the reset the state is already None, so an announcement that leads to None changes
        // nothing and must raise no notice.
        EXPECT_EQ(stateNotices, c.state == State::None ? 0 : 1) << "listeners hear changes only";
        EXPECT_EQ(m.EnteredRewardTime, c.rewardTime);
        EXPECT_EQ(eng::Prefs::getInt(ChallengeManager::ATTEND_KEY, -1), c.attend);
        EXPECT_EQ(eng::Prefs::getInt(ChallengeManager::CHALLENGE_REWARD_KEY, -1), c.collected);
        EXPECT_EQ(rankRequests("1") - top, c.top);
        EXPECT_EQ(rankRequests("2") - around, c.around);
        EXPECT_EQ(stub.requestCount(ChallengeManager::AWARD_URL) - award, c.award);
    }
}

TEST_F(ChallengeManagerTest, TheAnnouncementSetsItsFieldsAndHighScoreKeepsThem) {
    stub.route(
        ChallengeManager::ANNOUNCEMENT_URL,
        jsonReply(R"({"code":0,"title":"December","content":"Run!","popType":1,"num":12,"lastday":4})"));
    m.ReqChallengeAnnouncement(true);
    settle();
    EXPECT_EQ(m.ChallengeAnnouncement().Title(), "December");
    EXPECT_EQ(m.ChallengeAnnouncement().PopType(), 1);
    EXPECT_EQ(m.ChallengeLeaderboard().Sequence(), 12);
    EXPECT_EQ(m.ChallengeLeaderboard().DaysLeft(), 4);
    // The second reply carries a title and a number on purpose. Code 2000 must not take them over,
    // so "December" and 12 from the first reply are still expected afterwards.
    stub.route(ChallengeManager::ANNOUNCEMENT_URL, jsonReply(R"({"code":2000,"title":"other","num":1})"));
    m.ReqChallengeAnnouncement(true);
    settle();
    EXPECT_EQ(m.ChallengeAnnouncement().Title(), "December");
    EXPECT_EQ(m.ChallengeLeaderboard().Sequence(), 12);
}

TEST_F(ChallengeManagerTest, TheFirstUserIdAsksOnceForTheAnnouncement) {
    stub.route(ChallengeManager::ANNOUNCEMENT_URL, jsonReply(R"({"code":1})"));
    // Init runs twice and the id event is raised twice, which covers both ways to a second
    // request: a handler registered twice, and a handler that asks again on a later event.
    m.Init();
    m.Init();
    Corvala::getUserIdHandler().invoke();
    Corvala::getUserIdHandler().invoke();
    settle();
    EXPECT_EQ(stub.requestCount(ChallengeManager::ANNOUNCEMENT_URL), 1u);
    const auto reqs = stub.requests();
    // The assertion stops the test here if nothing was sent, since front() on an empty list is
    // undefined.
    ASSERT_FALSE(reqs.empty());
    EXPECT_EQ(reqs.front().field("userid"), Corvala::_userid());
}

TEST_F(ChallengeManagerTest, EachRequestCompletesItsCallerOnceWhateverTheReply) {
    // Only the first reply is a full ranking, and its empty list still counts as success. The
    // others fail at different points: no data, data without its list, text that is no JSON, and
    // an HTTP error.
    const HttpStub::Reply replies[] = {
        jsonReply(R"({"code":0,"data":{"currank":3,"ranklist":[]}})"),
        jsonReply(R"({"code":0})"),
        jsonReply(R"({"code":0,"data":{"currank":3}})"),
        jsonReply("not json"),
        HttpStub::Reply{404, "", "text/plain"},
    };
    const bool expected[] = {true, false, false, false, false};
    for (std::size_t i = 0; i < std::size(replies); ++i) {
        stub.route(ChallengeManager::RANK_URL, replies[i]);
        int calls = 0;
        bool ok = false;
        // The callback refers to variables of this loop round, so settle has to run it before the
        // round ends. Counting the calls, rather than only noting the result, catches a request
        // that completes twice.
        m.ReqRealRankData(
            [&](bool r) {
                ++calls;
                ok = r;
            },
            true, 0, 29);
        settle();
        EXPECT_EQ(calls, 1) << i;
        EXPECT_EQ(ok, expected[i]) << i;
    }
    // Silence: nothing until the server answers, then exactly once.
    stub.route(ChallengeManager::AWARD_URL,
               HttpStub::Reply{200, R"({"code":0,"isaward":1})", "application/json",
                               std::chrono::milliseconds(0), true});
    int calls = 0;
    // The count is taken before the request so that the wait below knows when this one has
    // arrived. Without that wait, zero calls could simply mean that nothing had been sent yet.
    const std::size_t before = stub.requests().size();
    m.ReqChallengeAward([&](bool) { ++calls; });
    ASSERT_TRUE(stub.waitForRequests(before + 1));
    // Runs frames while the reply is held, so an early completion would have its chance to show.
    for (int i = 0; i < 20; ++i) engine.runFrame();
    EXPECT_EQ(calls, 0);
    stub.release();
    settle();
    EXPECT_EQ(calls, 1);
}

TEST_F(ChallengeManagerTest, LoadingAllRanksStopsAtAFailedFirstPage) {
    // An unfinished object makes the first page fail to parse. The load must then report false
    // once, send no around-me request, raise no list notice and leave its loaded flag unset.
    stub.route(ChallengeManager::RANK_URL, jsonReply("{"));
    std::vector<bool> results;
    m.LoadAllChallengeRank([&](bool ok) { results.push_back(ok); });
    settle();
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(rankRequests("2"), 0u);
    EXPECT_EQ(listNotices, 0);
    EXPECT_FALSE(m.HasLoadRealRank);

    // The same reply now answers both ranking requests. It has no "beforerank", which the
    // around-me reader accepts, so the whole load succeeds, and the two pages together raise one
    // list notice.
    stub.route(ChallengeManager::RANK_URL, jsonReply(R"({"code":0,"data":{"currank":0,"ranklist":[]}})"));
    m.LoadAllChallengeRank([&](bool ok) { results.push_back(ok); });
    settle();
    settle();
    // The results of both loads collect in one vector, so a late second report from the failed
    // load would show up here as an extra element.
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    EXPECT_EQ(listNotices, 1);
    EXPECT_TRUE(m.HasLoadRealRank);
}

TEST_F(ChallengeManagerTest, RiseCountsOnlyClimbsToARank) {
    struct Case {
        int before, after, rise;
    };
    // Rise starts at 0 each case; an earlier climb of 5 stays when nothing better comes.
    const Case cases[] = {{0, 15, 0}, {20, 15, 5}, {15, 20, 0}, {15, 0, 0}, {15, 15, 0}};
    for (const Case& c : cases) {
        m.ResetForTests();
        auto& board = m.challengeLeaderboard();
        ASSERT_TRUE(board.LoadRealRankData(Json{{"currank", c.before}, {"ranklist", Json::array()}}, true));
        // Clears whatever the first load may have set, so the value checked comes from the second
        // load alone. The empty lists show that the own rank is read from "currank" and not from
        // an entry.
        board.CurrentRise(0);
        ASSERT_TRUE(board.LoadRealRankData(Json{{"currank", c.after}, {"ranklist", Json::array()}}, true));
        EXPECT_EQ(board.CurrentRise(), c.rise) << c.before << " -> " << c.after;
        EXPECT_EQ(board.Me().Rank(), c.after);
    }
}

TEST_F(ChallengeManagerTest, PagesAppendAndARankingWithoutItsListStopsWhereTheListIsRead) {
    auto& board = m.challengeLeaderboard();
    // Builds a page with consecutive ranks: page(1, 30) holds 1 to 30 and page(31, 5) holds 31 to
    // 35, so index 34 of the joined list must have rank 35.
    auto page = [](int from, int count) {
        Json list = Json::array();
        for (int i = from; i < from + count; ++i)
            list.push_back(
                Json{{"userid", "p" + std::to_string(i)}, {"rank", i}, {"nick", "P"}, {"role", ""}});
        return Json{{"ranktype", 1}, {"currank", 50}, {"ranklist", std::move(list)}};
    };
    ASSERT_TRUE(board.LoadRealRankData(page(1, 30), true));
    // The second argument tells a first page from a further one: true starts the list anew, false
    // appends to it, giving 30 + 5 = 35 players.
    ASSERT_TRUE(board.LoadRealRankData(page(31, 5), false));
    ASSERT_EQ(board.ChallengePlayers().size(), 35u);
    EXPECT_EQ(board.ChallengePlayers()[34]->Rank(), 35);
    // The page sends an empty role, and the ranking reader replaces it with this default profile.
    EXPECT_EQ(board.ChallengePlayers()[0]->Profile(), "slick");
    // Keeps the own entry itself and not just its values. Comparing the pointers afterwards shows
    // that the refused replies did not even put an equal new entry in its place.
    const auto me = board.MeShared();
    EXPECT_FALSE(board.LoadRealRankData(Json::array(), true));
    EXPECT_FALSE(board.LoadData(Json::array(), false));
    EXPECT_EQ(board.ChallengePlayers().size(), 35u) << "a reply that is no object changes nothing";
    EXPECT_EQ(board.MeShared(), me);

    // The list is a string here, so the load fails, but the own rank has been read by then. A
    // false result therefore does not mean that nothing changed.
    EXPECT_FALSE(board.LoadRealRankData(Json{{"currank", 7}, {"ranklist", "x"}}, false));
    EXPECT_EQ(board.ChallengePlayers().size(), 35u) << "a further page keeps the list";
    EXPECT_EQ(board.Me().Rank(), 7) << "the own entry is taken before the list";
    // Sets a different state first, so the check below can see that a reply without "ranktype"
    // puts the state back to the challenge, even though the load then fails at the missing list.
    m.ActivityState = State::HighScoreActivity;
    EXPECT_FALSE(board.LoadRealRankData(Json{{"currank", 1}}, true));
    EXPECT_TRUE(board.ChallengePlayers().empty()) << "a first page clears the list, then stops";
    EXPECT_EQ(static_cast<State>(m.ActivityState), State::ChanllengeActivity);
    // Fills the list again; without players in it, the check for an empty list after the next load
    // would prove nothing.
    ASSERT_TRUE(board.LoadRealRankData(page(1, 2), true));
    EXPECT_FALSE(board.LoadData(Json{{"currank", 3}}, false));
    EXPECT_TRUE(board.ChallengePlayers().empty());
    EXPECT_EQ(board.Me().Rank(), 3);
    // Puts one entry into the around-me list so that its clearing by the next reply can be seen.
    ASSERT_TRUE(board.LoadAroundMeRankData(
        *MyJsonData::Parse(R"({"currank":40,"beforerank":[)" + entry(40, "me") + "]}")));
    // A "beforerank" of the wrong type fails the load, whereas a reply with no "beforerank" at all
    // is accepted. As with the other readers, the rank is taken and the old list cleared before
    // the failure.
    EXPECT_FALSE(board.LoadAroundMeRankData(Json{{"currank", 9}, {"beforerank", 3}}));
    ASSERT_NE(board.ChallengePlayersAroundMe30(), nullptr);
    EXPECT_TRUE(board.ChallengePlayersAroundMe30()->empty());
    EXPECT_EQ(board.Me().Rank(), 9);
    EXPECT_TRUE(board.ChallengePlayers().empty()) << "and stops before the own-entry fallback";
}

TEST_F(ChallengeManagerTest, ThePlayerInNeitherListIsListedFirstAndTheOwnEntryKeepsTheBestRank) {
    PlayerInfo& profile = PlayerInfo::Instance();
    // These two profile values feed the entry that the reader makes up when the server lists the
    // player nowhere.
    profile.playerNickName("Runner");
    profile.ResetHighestScoreTo(4321);
    auto& board = m.challengeLeaderboard();
    // Loads "a" and "b" only. The player is not added yet, because the around-me reply may still
    // hold them; the decision falls in the next load.
    ASSERT_TRUE(board.LoadRealRankData(
        *MyJsonData::Parse(R"({"currank":0,"ranklist":[)" + entry(1, "a") + "," + entry(2, "b") + "]}"),
        true));
    // With no around-me list the player is in neither, so an entry goes to the front and 2 players
    // become 3. That entry takes its score from the profile (4321), while the own entry takes the
    // reply's "curscore" (9).
    ASSERT_TRUE(board.LoadAroundMeRankData(Json{{"currank", 0}, {"curscore", 9}}));
    ASSERT_EQ(board.ChallengePlayers().size(), 3u);
    EXPECT_EQ(board.ChallengePlayers()[0]->UserId(), "me");
    EXPECT_EQ(board.ChallengePlayers()[0]->Score(), 4321);
    EXPECT_EQ(board.Me().Name(), "Runner") << "the nickname as stored";
    EXPECT_EQ(board.Me().Score(), 9);
    // The added entry carries the own id and is found in the list this time, so a repeated load
    // does not insert a second one.
    ASSERT_TRUE(board.LoadAroundMeRankData(Json{{"currank", 0}}));
    EXPECT_EQ(board.ChallengePlayers().size(), 3u) << "inserted once";

    // A better rank is the smaller number: after 9 and then 20 the stored best must still be 9.
    // The rank 0 from the loads above must not count as a best either, or 9 could not have
    // replaced it.
    ASSERT_TRUE(board.LoadRealRankData(
        *MyJsonData::Parse(R"({"currank":9,"ranklist":[)" + entry(9, "me") + "]}"), true));
    ASSERT_TRUE(board.LoadRealRankData(
        *MyJsonData::Parse(R"({"currank":20,"ranklist":[)" + entry(20, "me") + "]}"), true));
    EXPECT_EQ(profile.Pvp().MaxHighRank(), 9) << "the better rank stays";
}

TEST_F(ChallengeManagerTest, EntryFieldsAreReadLenientlyAndCheckedAgainstTheCatalogue) {
    auto& board = m.challengeLeaderboard();
    // Numbers may arrive as text: "3" reads as 3 and an empty string as 0. Numbers outside the
    // catalogue, here 99999 and -4, fall back to 0. The trailing 7 and "x" are no objects, so five
    // elements give three players.
    ASSERT_TRUE(board.LoadRealRankData(*MyJsonData::Parse(R"({"ranklist":[
        {"userid":"a","rank":"3","Character":"3","Hoverboard":"","trophyRank":1,"role":"http://x/y"},
        {"userid":"b","rank":4,"Character":99999,"Hoverboard":-4},
        {"userid":"c","rank":5}, 7, "x"]})"),
                                       true));
    const auto& p = board.ChallengePlayers();
    ASSERT_EQ(p.size(), 3u) << "entries that are not objects are skipped";
    EXPECT_EQ(p[0]->Rank(), 3);
    EXPECT_EQ(static_cast<int>(p[0]->characterType()), 3);
    EXPECT_EQ(static_cast<int>(p[0]->hoverboardType()), 0);
    EXPECT_EQ(p[0]->TrophyRank(), 5) << "no SIM card: the default frame";
    EXPECT_EQ(p[0]->Profile(), "http://x/y");
    EXPECT_EQ(static_cast<int>(p[1]->characterType()), 0) << "an unknown character is the first";
    EXPECT_EQ(static_cast<int>(p[1]->hoverboardType()), 0);
}

TEST_F(ChallengeManagerTest, TheRewardNeedsTheServerFlagAttendanceAndNoCollection) {
    struct Case {
        bool server;
        int attend;     // -1 missing
        int collected;  // -1 missing
        bool reward;
    };
    // Attendance has to be exactly 1: both a missing value and 2 refuse the reward. A missing
    // collected mark counts as not collected, so the second row still grants it.
    const Case cases[] = {{true, 1, 0, true},  {true, 1, -1, true}, {true, -1, 0, false},
                          {true, 2, 0, false}, {true, 1, 1, false}, {false, 1, 0, false}};
    for (const Case& c : cases) {
        ChallengeManager::hasReward = c.server;
        // Both keys are deleted first, since -1 in a row means that the key does not exist, and a
        // value from the previous row would hide that.
        eng::Prefs::deleteKey(ChallengeManager::ATTEND_KEY);
        eng::Prefs::deleteKey(ChallengeManager::CHALLENGE_REWARD_KEY);
        if (c.attend >= 0) eng::Prefs::setInt(ChallengeManager::ATTEND_KEY, c.attend);
        if (c.collected >= 0) eng::Prefs::setInt(ChallengeManager::CHALLENGE_REWARD_KEY, c.collected);
        EXPECT_EQ(ChallengeManager::HasReward(), c.reward) << c.server << c.attend << c.collected;
    }
    ChallengeManager::hasReward = true;
    eng::Prefs::setInt(ChallengeManager::ATTEND_KEY, 1);
    eng::Prefs::setInt(ChallengeManager::CHALLENGE_REWARD_KEY, 0);
    // The overload with an argument records the collection: passing false writes 1 to the
    // collected preference and leaves the server's flag alone, which is why the getter turns false
    // while hasReward stays true.
    ChallengeManager::HasReward(false);
    EXPECT_FALSE(ChallengeManager::HasReward());
    EXPECT_TRUE(ChallengeManager::hasReward) << "the server's flag stays";
    // Reloading before the read shows that the mark had been saved and was not merely held in
    // memory.
    eng::Prefs::reload();
    EXPECT_EQ(eng::Prefs::getInt(ChallengeManager::CHALLENGE_REWARD_KEY), 1) << "saved";
    // Attendance is still 1 and the server's flag still true, so clearing the mark alone is enough
    // to offer the reward again.
    ChallengeManager::ResetCollectRewardValue();
    EXPECT_TRUE(ChallengeManager::HasReward()) << "a new challenge clears the collected mark";
}

TEST_F(ChallengeManagerTest, TheAwardReplyReadsItsKindOnlyForVirtualRewards) {
    // With type 2 the award kind and amount in the reply are ignored and read as 0, although both
    // were sent. The next reply has type 1 and does use them, including a kind sent as text.
    m.LoadRewardData(*MyJsonData::Parse(R"({"isaward":1,"type":2,"awardtype":3,"awardnum":9})"));
    ASSERT_NE(m.ChallengeReward(), nullptr);
    EXPECT_TRUE(ChallengeManager::hasReward);
    EXPECT_EQ(m.ChallengeReward()->Type(), 2);
    EXPECT_EQ(m.ChallengeReward()->VirtualRewardType(), 0);
    EXPECT_EQ(m.ChallengeReward()->Amount(), 0);
    m.LoadRewardData(*MyJsonData::Parse(R"({"type":1,"awardtype":"3","awardnum":9})"));
    EXPECT_TRUE(ChallengeManager::hasReward) << "no isaward keeps the flag";
    EXPECT_EQ(m.ChallengeReward()->VirtualRewardType(), 3);
    EXPECT_EQ(m.ChallengeReward()->Amount(), 9);
    // A value of 2 turns the flag off, so "isaward" is not read as a plain nonzero test.
    m.LoadRewardData(*MyJsonData::Parse(R"({"isaward":2})"));
    EXPECT_FALSE(ChallengeManager::hasReward);
}

// A player the server sends without a nickname is named as sent, in each of the three lists.
TEST_F(ChallengeManagerTest, ANamelessPlayerKeepsTheEmptyNameTheServerSent) {
    auto& board = m.challengeLeaderboard();
    // One entry serves all three readers, so it has both a rank and the "num" that the wall
    // reader's entries use. Its id is not the player's own, so no profile name can stand in for
    // the empty one.
    const Json nameless{{"userid", "abcdefgh"}, {"rank", 4}, {"nick", ""}, {"num", 3}};
    ASSERT_TRUE(board.LoadRealRankData(Json{{"currank", 9}, {"ranklist", Json::array({nameless})}}, true));
    // Checked before the around-me load, because that one may add the player to the front of this
    // list and shift index 0.
    ASSERT_EQ(board.ChallengePlayers().size(), 1u);
    EXPECT_EQ(board.ChallengePlayers()[0]->Name(), "");
    ASSERT_TRUE(board.LoadAroundMeRankData(Json{{"currank", 9}, {"beforerank", Json::array({nameless})}}));
    ASSERT_NE(board.ChallengePlayersAroundMe30(), nullptr);
    ASSERT_EQ(board.ChallengePlayersAroundMe30()->size(), 1u);
    EXPECT_EQ(board.ChallengePlayersAroundMe30()->front()->Name(), "");
    // A separate board, not one held by the manager, so it starts empty and the loads above have
    // no effect on it.
    Chall::Internal::GreatWallLeaderboard wall;
    ASSERT_TRUE(wall.LoadData(
        Json{{"list", {{"currank", 9}, {"curnum", 1}, {"ranklist", Json::array({nameless})}}}}));
    ASSERT_EQ(wall.GreatWallPlayers().size(), 1u);
    EXPECT_EQ(wall.GreatWallPlayers()[0]->Name(), "");
}

TEST_F(ChallengeManagerTest, TheGreatWallReaderFillsItsListAndTheHolidayTotal) {
    Chall::Internal::GreatWallLeaderboard wall;
    ASSERT_TRUE(wall.LoadData(*MyJsonData::Parse(
        R"({"list":{"currank":2,"curnum":15,"ranklist":[{"rank":1,"nick":"a","num":30,"role":"0"},{"rank":2,"nick":"me","num":15}]}})")));
    ASSERT_EQ(wall.GreatWallPlayers().size(), 2u);
    EXPECT_EQ(wall.GreatWallPlayers()[0]->Profile(), "0") << "kept as sent";
    EXPECT_EQ(wall.Me().Score(), 15);
    // The own entry is read and the list cleared before the missing "ranklist" fails the load, so
    // rank 3 is kept although the result is false.
    EXPECT_FALSE(wall.LoadData(*MyJsonData::Parse(R"({"list":{"currank":3,"curnum":4}})")));
    EXPECT_TRUE(wall.GreatWallPlayers().empty()) << "cleared, then stopped at the missing list";
    EXPECT_EQ(wall.Me().Rank(), 3);
    // A reply without "list" is a success and resets the board to no players and rank 0, unlike
    // the reply above, which has "list" but lacks the "ranklist" inside it.
    ASSERT_TRUE(wall.LoadData(Json::object()));
    EXPECT_TRUE(wall.GreatWallPlayers().empty());
    EXPECT_EQ(wall.Me().Rank(), 0);
}

TEST_F(ChallengeManagerTest, ThePopupPictureComesOnlyFromAWebAddressAndWithinItsSize) {
    SocialManager::Init();
    eng::Texture2D picture(4, 2);
    // The reader looks the picture up by this exact name, so the spelling has to stay in step with
    // it.
    const std::string bundle = eng::Bundle::Pack({{"challagePopup.png", picture.encodeToPNG()}});
    stub.route("/pictures/challenge.bundle", HttpStub::Reply{200, bundle, "application/octet-stream"});
    stub.route("/pictures/huge.bundle",
               HttpStub::Reply{200, std::string(5u << 20, 'x'), "application/octet-stream"});
    // Waits for the download to end, so the checks after each announcement see its final effect.
    auto announce = [&](const std::string& img) {
        m.LoadAnnouncementData(Json{{"imgUrl", img}});
        settle();
    };
    const std::string good = stub.url("/pictures/challenge.bundle");
    ASSERT_EQ(good.rfind("http://", 0), 0u);
    // Three ways to be malformed: another scheme, no scheme, and a blank inside the address.
    for (const std::string& malformed : {"ftp://" + good.substr(7), good.substr(7), good + " x"}) {
        announce(malformed);
        EXPECT_EQ(m.PopupImage, nullptr) << malformed << ": not a web address, not fetched";
    }
    announce(stub.url("/pictures/huge.bundle"));
    EXPECT_EQ(m.PopupImage, nullptr) << "over the size cap";
    // The same server under another name than the game server's: any well-formed address is fetched.
    announce("http://localhost:" + std::to_string(stub.port()) + "/pictures/challenge.bundle");
    ASSERT_NE(m.PopupImage, nullptr);
    EXPECT_EQ(m.PopupImage->width(), 4);
    // The same oversized file again, now with a picture held: a failed download must not drop it.
    announce(stub.url("/pictures/huge.bundle"));
    EXPECT_NE(m.PopupImage, nullptr) << "a failed download keeps the picture";
    // One request in total: the malformed addresses never reached the server, and only the
    // localhost announcement fetched this bundle.
    EXPECT_EQ(stub.requestCount("/pictures/challenge.bundle"), 1u);
    stub.route("/pictures/other.bundle",
               HttpStub::Reply{200, eng::Bundle::Pack({{"banner.png", picture.encodeToPNG()}}),
                               "application/octet-stream"});
    announce(stub.url("/pictures/other.bundle"));
    EXPECT_NE(m.PopupImage, nullptr) << "a bundle without the picture keeps the one held";
    stub.route("/pictures/broken.bundle",
               HttpStub::Reply{200, eng::Bundle::Pack({{"challagePopup.png", "not a picture"}}),
                               "application/octet-stream"});
    // Here the entry exists but its bytes are no picture, so the held one is given up, in contrast
    // to the bundle above that lacks the entry.
    announce(stub.url("/pictures/broken.bundle"));
    EXPECT_EQ(m.PopupImage, nullptr) << "something else under the picture's name leaves none";
}

// Handlers join and leave the hub's two challenge events on another thread while the game raises them.
TEST_F(ChallengeManagerTest, TheHubsChallengeEventsTakeHandlersFromAnyThread) {
    constexpr int kJoined = 2000;
    for (auto* event : {&SocialManager::challengeConnectNetworkEventHandler(),
                        &SocialManager::challengeGetRankEventHandler()}) {
        // Other code may already listen to these events, so the counts are compared with this
        // starting value.
        const int base = event->count();
        std::atomic<int> calls{0};
        std::atomic<bool> done{false};
        std::vector<eng::ScopedConnection> kept;
        // Only this thread touches the vector until the join, which also makes its contents
        // visible to the main thread. The counter is atomic because handlers may run while the
        // other thread is still at work.
        std::thread other([&] {
            for (int i = 0; i < kJoined; ++i) {
                // This connection ends with each loop round, so handlers leave as well as join
                // while the event is being raised; only the 2000 kept ones should remain.
                eng::ScopedConnection passing = event->subscribeScoped([&] { ++calls; });
                kept.push_back(event->subscribeScoped([&] { ++calls; }));
            }
            done = true;
        });
        while (!done) event->invoke();
        other.join();
        EXPECT_EQ(event->count(), base + kJoined);
        // How many calls happen during the overlap depends on timing, so the counter restarts and
        // one raise with both threads finished must reach exactly the kept handlers.
        calls = 0;
        event->invoke();
        EXPECT_EQ(calls, kJoined);
        std::thread leaving([&] { kept.clear(); });
        leaving.join();
        EXPECT_EQ(event->count(), base);
    }
}

TEST_F(ChallengeManagerTest, TheHubsOwnRequestsReadTheirDataAndRaiseTheConnectEventOnceAtTheEnd) {
    SocialManager::Init();
    std::vector<std::string> events;
    auto connect = SocialManager::challengeConnectNetworkEventHandler().subscribeScoped(
        [&] { events.push_back("connect"); });
    auto rank =
        SocialManager::challengeGetRankEventHandler().subscribeScoped([&] { events.push_back("rank"); });
    auto lists = m.mListChange.subscribeScoped([&] { events.push_back("lists"); });
    // The hub's replies carry their fields inside "data", unlike the flat announcement and award
    // replies used with the manager's own requests. Code 202 sends the hub through the ranking and
    // the award as well.
    stub.route(ChallengeManager::ANNOUNCEMENT_URL,
               jsonReply(R"({"code":202,"data":{"title":"T","num":5,"lastday":0}})"));
    stub.route(ChallengeManager::RANK_URL,
               jsonReply(R"({"code":0,"data":{"currank":2,"ranklist":[)" + entry(2, "me") + "]}}"));
    stub.route(ChallengeManager::AWARD_URL,
               jsonReply(R"({"code":0,"data":{"isaward":1,"type":1,"awardtype":3,"awardnum":7}})"));
    SocialManager::GetChallengeAnnouncement();
    settle();
    // One vector for three events checks order and number together: the lists change, then the
    // ranking is reported, and the connect event comes once, after everything else.
    EXPECT_EQ(events, (std::vector<std::string>{"lists", "rank", "connect"}));
    EXPECT_TRUE(m.EnteredRewardTime);
    EXPECT_EQ(m.ChallengeLeaderboard().Sequence(), 5);
    EXPECT_EQ(m.ChallengeLeaderboard().Me().Rank(), 2);
    ASSERT_NE(m.ChallengeReward(), nullptr);
    EXPECT_EQ(m.ChallengeReward()->Amount(), 7);
    for (const auto& r : stub.requests())
        if (r.path == ChallengeManager::RANK_URL) {
            EXPECT_FALSE(r.has("type")) << "the hub's ranking request names no type";
            EXPECT_EQ(r.field("limit"), "29");
        }

    events.clear();
    stub.route(ChallengeManager::ANNOUNCEMENT_URL, jsonReply(R"({"code":7,"msg":"closed"})"));
    SocialManager::GetChallengeAnnouncement();
    settle();
    EXPECT_EQ(events, std::vector<std::string>{"connect"}) << "another code ends at once";
    EXPECT_EQ(static_cast<State>(m.ActivityState), State::None);

    events.clear();
    // Set to true by hand so that the false expected below must come from this request and not
    // from an earlier one.
    ChallengeManager::IsNetworkConnected = true;
    stub.route(ChallengeManager::RANK_URL, jsonReply(R"({"code":0})"));
    SocialManager::GetChallengeRank(false);
    settle();
    EXPECT_TRUE(events.empty()) << "a ranking without data raises nothing";
    EXPECT_FALSE(ChallengeManager::IsNetworkConnected);
}

TEST_F(ChallengeManagerTest, TheHubsRequestsNameEachFailureInTheirOwnLines) {
    SocialManager::Init();
    struct Request {
        const char* path;
        void (*start)();
        std::string name;
    };
    const Request requests[] = {
        {ChallengeManager::ANNOUNCEMENT_URL, [] { SocialManager::GetChallengeAnnouncement(); },
         "GetChallengeAnnouncement"},
        {ChallengeManager::RANK_URL, [] { SocialManager::GetChallengeRank(false); }, "GetChallengeRank"},
        {ChallengeManager::AWARD_URL, [] { SocialManager::GetChallengeAward(); }, "GetChallengeAward"}};
    struct Failure {
        HttpStub::Reply reply;
        eng::LogLevel level;
        std::string line;  // after the request's name
    };
    // Held without an answer, this reply is the one case that has to run into the time-out.
    HttpStub::Reply silent;
    silent.hold = true;
    const Failure failures[] = {
        {HttpStub::Reply{500, "{}", "application/json"}, eng::LogLevel::Error, ": HTTP 500"},
        {jsonReply("not json"), eng::LogLevel::Error, " exception: the reply is no JSON object"},
        {silent, eng::LogLevel::Info, " timeout"}};
    for (const Request& r : requests)
        for (const Failure& f : failures) {
            stub.route(r.path, f.reply);
            // The clock and the log are new for each combination, so neither time nor lines carry
            // over from the previous failure.
            testkit::HeldNetClock clock;
            testkit::LogCapture log;
            ChallengeManager::IsNetworkConnected = true;
            r.start();
            // Time moves by hand, one step per frame, so a time-out comes without a real wait; the
            // short sleep lets the stub's real answers arrive. The loop ends at the first error
            // line. That also suits the silent case, since its time-out notice is followed by an
            // error.
            for (int i = 0; i < 100 && log.count(eng::LogLevel::Error) == 0; ++i) {
                clock.advance(1.0);
                engine.runFrame();
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            // A suffix beginning with a colon gets the HTTP prefix, as in "www error
            // GetChallengeRank: HTTP 500"; the others follow the name directly, as in
            // "GetChallengeRank timeout".
            const std::string line = (f.line[0] == ':' ? "www error " + r.name : r.name) + f.line;
            EXPECT_TRUE(log.has(f.level, line)) << line;
            EXPECT_FALSE(log.contains("SocialManager: ")) << "no shared failure line";
            if (f.level == eng::LogLevel::Info) {
                EXPECT_TRUE(log.has(eng::LogLevel::Error, r.name + " exception: no answer"))
                    << "an unfinished request fails after its time-out";
            }
            // A failed award request leaves the connection flag as it was, while the other two
            // clear it.
            EXPECT_EQ(ChallengeManager::IsNetworkConnected, r.name == "GetChallengeAward") << line;
            // Lets the held reply go, then arms the stub again so that the next silent case can be
            // held too.
            stub.release();
            stub.rearm();
        }
}

TEST_F(ChallengeManagerTest, TheHubsAnnouncementLogsItsVersionAndReplyAndAppliesItsCodeBeforeItsData) {
    SocialManager::Init();
    // Starts the mark at 1 so that its clearing by code 0 can be seen.
    eng::Prefs::setInt(ChallengeManager::CHALLENGE_REWARD_KEY, 1);
    // A success code without "data" splits the handling in two: the code sets the state and both
    // preferences, then the missing data ends the request as an error, with no connection flagged
    // and no ranking asked for.
    const std::string body = R"({"code":0,"msg":"ok"})";
    stub.route(ChallengeManager::ANNOUNCEMENT_URL, jsonReply(body));
    testkit::LogCapture log;
    SocialManager::GetChallengeAnnouncement();
    settle();
    EXPECT_TRUE(log.contains("GetChallengeAnnouncementFromServer,,DeviceUtility.GetBundleVersion"));
    EXPECT_TRUE(log.has(eng::LogLevel::Info, "GetChallengeAnnouncement data:   " + body));
    EXPECT_TRUE(log.has(eng::LogLevel::Error, "GetChallengeAnnouncement exception: the reply holds no data"));
    EXPECT_EQ(static_cast<State>(m.ActivityState), State::ChanllengeActivity) << "the code counts first";
    EXPECT_EQ(eng::Prefs::getInt(ChallengeManager::CHALLENGE_REWARD_KEY), 0);
    EXPECT_EQ(eng::Prefs::getInt(ChallengeManager::ATTEND_KEY), 1);
    EXPECT_FALSE(ChallengeManager::IsNetworkConnected);
    EXPECT_EQ(stub.requestCount(ChallengeManager::RANK_URL), 0u);
}

TEST_F(ChallengeManagerTest, AnUnfinishedPictureDownloadLogsItsTimeOutThenFails) {
    SocialManager::Init();
    HttpStub::Reply silent;
    silent.hold = true;
    stub.route("/pictures/slow.bundle", silent);
    testkit::HeldNetClock clock;
    testkit::LogCapture log;
    m.LoadAnnouncementData(Json{{"imgUrl", stub.url("/pictures/slow.bundle")}});
    // Thirty steps of the held clock must be enough for both the time-out notice and the failure
    // that follows it; the loop does not wait for them any longer than that.
    for (int i = 0; i < 30; ++i) {
        clock.advance(1.0);
        engine.runFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(log.has(eng::LogLevel::Info, "downLoad challenge assets timeout"));
    EXPECT_TRUE(
        log.has(eng::LogLevel::Error, "downLoad challenge assets exception: the download did not finish"));
    EXPECT_EQ(log.count(eng::LogLevel::Warning), 0);
    EXPECT_EQ(m.PopupImage, nullptr);
    stub.release();
}

}  // namespace
