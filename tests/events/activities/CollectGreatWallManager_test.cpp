// The Great Wall ranking's state: the tier walk and its re-count, the final reward once per game id,
// the run start with and without a ranking, the friend lists; and its server calls against a loopback
// stand-in: uploads per activity id at pause and game over with their failures, the ranking and award
// replies, and the friend gift code tables.
#include "events/activities/CollectGreatWallManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "../../meta/profile/ProfileFixture.h"
#include "../../ui/framework/ShippedStrings.h"
#include "data/device/DeviceUtility.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/platform/Prefs.h"
#include "events/activities/ActivityDataManager.h"
#include "events/activities/CollectGoldBoxManager.h"
#include "events/activities/SpecificActivity.h"
#include "meta/profile/PlayerInfoCollect.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoSocial.h"
#include "online/friends/SocialSystemManager.h"
#include "online/platform/Corvala.h"
#include "online/social/SocialManager.h"
#include "run/control/GameStats.h"
#include "shop/iap/ReviveRelayManager.h"
#include "testkit/FrameWait.h"
#include "testkit/HttpStub.h"
#include "testkit/Lookups.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/PauseUploads.h"

using testkit::HttpStub;
using Json = nlohmann::ordered_json;

namespace {

class CollectTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        eng::Prefs::discard();
        CollectGreatWallManager::ResetForTests();
        CollectGoldBoxManager::ResetForTests();
        RewardManager::ResetForTests();
        SocialSystemManager::ResetForTests();
        UIScreenController::detachedSlideIns.clear();
        SpecificActivity::ResetForTests();
        GameStats::Instance()->Reset();
        Globals::BaseUrlOverride = stub.url();
        PlayerInfo::Instance().corvalaUserId("u7");
        SocialManager::instance();
    }
    void TearDown() override {
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        SpecificActivity::ResetForTests();
        RewardManager::ResetForTests();
        UIScreenController::detachedSlideIns.clear();
        ReviveRelayManager::Instance().HasBoughtReviveRelay(false);
        ProfileTest::TearDown();
    }
    // The first running activity: a Great Wall ranking of this activity id.
    static void Ranking(int activityId, bool prizePhase = false) {
        SpecificActivity::Instance().IsActivityFinished = false;
        SpecificActivitySystem e;
        e.sortId = 5;
        e.activityId = activityId;
        e.gameId = 77;
        e.activityTitle = "长城";
        e.bshowGetPrize = prizePhase;
        SpecificActivity::listActivitySystem = {e};
    }
    static Json RankData(int total) {
        return Json{{"list", {{"currank", 3}, {"curnum", total}, {"ranklist", Json::array()}}}};
    }
    bool pumpUntil(const std::function<bool()>& done) { return testkit::runFramesUntil(engine, done); }
    std::vector<HttpStub::Request> requestsTo(const std::string& path) const {
        std::vector<HttpStub::Request> out;
        for (const auto& r : stub.requests())
            if (r.path == path) out.push_back(r);
        return out;
    }
    static int keysWaiting() {
        int keys = 0;
        for (const CelebrationReward& r : RewardManager::RewardsToUnlock())
            if (r.rewardType == CelebrationRewardType::keys) keys += r.amount;
        return keys;
    }

    testkit::ScopedDataPath data;
    eng::Engine engine;
    HttpStub stub;
};

}  // namespace

TEST_F(CollectTest, TiersPayOnceEachInOrderAndTheRankingRecountsWithoutPaying) {
    Ranking(0);
    CollectGreatWallManager& wall = CollectGreatWallManager::Instance();
    wall.IsNetworkConnected = true;
    PlayerInfoCollect& collect = PlayerInfo::Instance().Collect();

    // A ranking whose total reaches two tiers counts them as paid without paying.
    wall.LoadRankData(RankData(120000));
    EXPECT_EQ(collect.RankCollectMaskAward(), 2);
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 0);

    // Activity id 0 compares the total: one add past three thresholds pays the third to fifth tier.
    wall.AddCollectNum(900000, false);
    EXPECT_EQ(collect.RankCollectMaskAward(), 5);
    EXPECT_EQ(wall.rewardAmount, 3 + 4 + 5);
    EXPECT_EQ(keysWaiting(), 12);
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 3);
    // The mark was saved with the rewards: a later add (or a repeated reply) pays nothing more.
    wall.AddCollectNum(5, false);
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 3);

    // A failed upload took the keys back; the next ranking lowers the mask to what the server's total
    // reaches, so those tiers can be paid again.
    wall.LoadRankData(RankData(60000));
    EXPECT_EQ(collect.RankCollectMaskAward(), 1);

    // Any other activity id compares the run's count, not the total.
    CollectGreatWallManager::ResetForTests();
    RewardManager::ResetForTests();
    Ranking(2);
    CollectGreatWallManager& run = CollectGreatWallManager::Instance();
    run.IsNetworkConnected = true;
    collect.RankCollectMaskAward(0);
    collect.TotalHolidayCollect(2'000'000);
    run.AddCollectNum(60000, false);
    EXPECT_EQ(collect.RankCollectMaskAward(), 1);
}

TEST_F(CollectTest, OfflineCountsTheRunOnlyAndTheReviveRelayKeepsTheTotals) {
    Ranking(0);
    CollectGreatWallManager& wall = CollectGreatWallManager::Instance();
    PlayerInfoCollect& collect = PlayerInfo::Instance().Collect();
    collect.TotalHolidayCollect(70000);
    collect.RankCollectMaskAward(1);
    wall.AddCollectNum(4, false);
    EXPECT_EQ(wall.GetCollectNum(), 4);
    EXPECT_EQ(collect.TotalHolidayCollect(), 70000);

    // The relay turns the activity on before any ranking came: the empty leaderboard's 0 is no total.
    ReviveRelayManager::Instance().HasBoughtReviveRelay(true);
    ASSERT_TRUE(wall.HasActivity());
    wall.StartRun();
    EXPECT_TRUE(wall.inGame);
    EXPECT_EQ(wall.GetCollectNum(), 0);
    EXPECT_EQ(collect.TotalHolidayCollect(), 70000);
    EXPECT_EQ(collect.RankCollectMaskAward(), 1);

    // A ranking of 0 that the server did send resets them when local additions made the total differ.
    wall.LoadRankData(RankData(0));
    collect.TotalHolidayCollect(500);
    wall.StartRun();
    EXPECT_EQ(collect.TotalHolidayCollect(), 0);
    EXPECT_EQ(collect.RankCollectMaskAward(), 0);
}

TEST_F(CollectTest, TheRunKeepsItsCharacterAndGameOverRestoresIt) {
    Ranking(0);
    CollectGreatWallManager& wall = CollectGreatWallManager::Instance();
    wall.HasActivity(true);
    PlayerInfo& profile = PlayerInfo::Instance();
    profile.Collection().currentCharacter(Characters::CharacterType::slick);
    wall.StartRun();
    profile.Collection().currentCharacter(Characters::CharacterType::nimble);  // a festival swap in the run
    EXPECT_EQ(wall.currentCharacter(), static_cast<int>(Characters::CharacterType::slick));
    wall.GameOverHandle();
    EXPECT_FALSE(wall.inGame);
    EXPECT_EQ(profile.Collection().currentCharacter(), Characters::CharacterType::slick);
}

TEST_F(CollectTest, TheFinalRewardIsClaimedOncePerGameId) {
    CollectGreatWallManager& wall = CollectGreatWallManager::Instance();
    CollectGreatWallManager::LastId(77);
    wall.LoadRewardData(Json{{"isaward", 1}, {"type", 1}, {"awardtype", 1}, {"awardnum", 20}});
    EXPECT_TRUE(wall.HasReward());
    EXPECT_EQ(wall.greatWallReward.Amount, 20);
    wall.HasReward(false);
    // A later reply saying the same grants nothing more.
    wall.LoadRewardData(Json{{"isaward", 1}, {"type", 1}, {"awardtype", 1}, {"awardnum", 20}});
    EXPECT_FALSE(wall.HasReward());
    // The same game id again changes nothing; a new one opens the next claim and clears the tiers.
    PlayerInfo::Instance().Collect().RankCollectMaskAward(3);
    CollectGreatWallManager::LastId(77);
    EXPECT_FALSE(wall.HasReward());
    EXPECT_EQ(PlayerInfo::Instance().Collect().RankCollectMaskAward(), 3);
    CollectGreatWallManager::LastId(78);
    EXPECT_TRUE(wall.HasReward());
    EXPECT_EQ(PlayerInfo::Instance().Collect().RankCollectMaskAward(), 0);
    // A negative amount from the server is no reward to pay.
    wall.LoadRewardData(Json{{"isaward", 1}, {"type", 1}, {"awardtype", 3}, {"awardnum", -50}});
    EXPECT_EQ(wall.greatWallReward.Amount, 0);
}

TEST_F(CollectTest, FriendListsKeepTheOldListOnEmptyAndTakeAtMostTheDaysGifts) {
    CollectGreatWallManager& wall = CollectGreatWallManager::Instance();
    const Json three =
        Json::array({{{"uid", "a"}, {"nick", "A"}}, {{"uid", "b"}, {"nick", "B"}}, {{"uid", "c"}}});
    PlayerInfo::Instance().Social().todaySendGiftAmount(8);
    wall.LoadGotGiftData(&three);
    EXPECT_EQ(wall.gotGiftList.size(), 2u);
    PlayerInfo::Instance().Social().todaySendGiftAmount(10);
    wall.LoadGotGiftData(&three);
    ASSERT_EQ(wall.gotGiftList.size(), 1u);
    EXPECT_EQ(wall.gotGiftList[0].profile, "slick");
    const Json empty = Json::array();
    wall.LoadGotGiftData(&empty);
    wall.LoadBeAskedData(nullptr);
    EXPECT_EQ(wall.gotGiftList.size(), 1u);
    wall.LoadBeAskedData(&three);
    ASSERT_EQ(wall.beAskedList.size(), 3u);
    EXPECT_EQ(wall.beAskedList[2].name, "Player c") << "a nameless friend is named in the chosen language";
}

TEST_F(CollectTest, UploadsByActivityIdAtPauseAndGameOverWithTheirFailures) {
    struct Case {
        const char* name;
        int activityId;
        int status;  // the stub's HTTP status
        const char* body;
        bool accepted;
        int firstNum;   // what the first upload sends
        int secondNum;  // what the second upload of the run sends (0: none)
    };
    // The run collected 5 items (or scored 300 with 40 coins); the second upload follows 3 more items.
    const Case cases[] = {
        {"items, accepted", 0, 200, R"({"code":0})", true, 5, 3},
        {"items, 6002 accepted", 3, 200, R"({"code":6002})", true, 5, 3},
        {"items, refused: the next upload resends", 0, 200, R"({"code":1})", false, 5, 8},
        {"items, garbage", 0, 200, "<html>", false, 5, 8},
        {"items, server error", 0, 500, "", false, 5, 8},
        {"distance: the whole count each time", 7, 200, R"({"code":0})", true, 5, 8},
        {"score: the run's score", 6, 200, R"({"code":0})", true, 300, 300},
        {"coins: the run's coins", 5, 200, R"({"code":0})", true, 40, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = requestsTo("/collect/submit").size();
        stub.route("/collect/submit", HttpStub::Reply{c.status, c.body});
        stub.route(
            "/collect/rank",
            HttpStub::Reply{200, R"({"code":0,"data":{"list":{"currank":1,"curnum":9,"ranklist":[]}}})"});
        CollectGreatWallManager::ResetForTests();
        RewardManager::ResetForTests();
        Ranking(c.activityId);
        CollectGreatWallManager& wall = CollectGreatWallManager::Instance();
        wall.IsNetworkConnected = true;
        wall.HasActivity(true);
        wall.StartRun();
        PlayerInfo::Instance().amountOfKeys(10);
        wall.rewardAmount = 3;  // keys of tiers paid in this run
        GameStats::Instance()->Reset();
        GameStats::Instance()->set_score(300);
        GameStats::Instance()->set_coins(40);
        wall.AddCollectNum(5, false);
        int uploads = 0;
        eng::ScopedConnection heard =
            ActivityDataManager::instance().UploadDataHandler.subscribeScoped([&](bool) { ++uploads; });

        CollectGreatWallManager::UploadRun(300, 40);  // the pause
        ASSERT_TRUE(pumpUntil([&] { return uploads == 1; }));
        auto sent = requestsTo("/collect/submit");
        ASSERT_EQ(sent.size(), before + 1);
        EXPECT_EQ(sent[before].field("num"), std::to_string(c.firstNum));
        EXPECT_EQ(wall.GrandTotalUploadScore, c.accepted ? wall.GetCollectNum() : 0);
        // A failure takes back the run's tier keys while the player holds them; success keeps them.
        EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), c.accepted ? 10 : 7);
        EXPECT_EQ(wall.rewardAmount, 0);

        wall.AddCollectNum(3, false);
        CollectGreatWallManager::UploadRun(300, 40);  // the game over
        ASSERT_TRUE(pumpUntil([&] { return uploads == 2; }));
        sent = requestsTo("/collect/submit");
        ASSERT_EQ(sent.size(), before + 2);
        EXPECT_EQ(sent[before + 1].field("num"), std::to_string(c.secondNum));
        // One banner per failed upload.
        EXPECT_EQ(UIScreenController::CountWaitingSlideIns(UIScreenController::SlideInType::ErrorMessage,
                                                           Strings::Get("SUMMERHOLIDAY_SUMBIT_ERROR")),
                  c.accepted ? 0 : 2);
        UIScreenController::detachedSlideIns.clear();
    }
}

TEST_F(CollectTest, TheSubmissionKeepsItsFieldOrderAndChecksum) {
    stub.route("/collect/submit", HttpStub::Reply{200, R"({"code":0})"});
    stub.route("/collect/rank", HttpStub::Reply{200, R"({"code":0})"});
    Ranking(0);
    ActivityDataManager::instance().StartCoroutineGreatWallSubmitScore(12, "INFO");
    ASSERT_TRUE(stub.waitForRequests(1));
    pumpUntil([&] { return !requestsTo("/collect/submit").empty(); });
    const HttpStub::Request r = requestsTo("/collect/submit").at(0);
    std::vector<std::string> names;
    for (const auto& [name, value] : r.form) names.push_back(name);
    const std::vector<std::string> order{"userid",   "version", "num",      "info",  "identifier",
                                         "checksum", "t",       "userType", "coins", "keys",
                                         "skids",    "sbster",  "hstart",   "vid"};
    EXPECT_EQ(names, order);
    const std::string covered = r.field("identifier") + r.field("userid") + r.field("t") +
                                r.field("version") + "12" + r.field("coins") + r.field("keys") +
                                r.field("skids") + r.field("sbster") + r.field("hstart") + r.field("vid") +
                                r.field("userType");
    EXPECT_EQ(r.field("checksum"), SocialManager::GetChecksum(covered));
    EXPECT_EQ(r.field("info"), "INFO");
}

TEST_F(CollectTest, RankingAndAwardReplies) {
    ActivityDataManager& server = ActivityDataManager::instance();
    CollectGreatWallManager& wall = CollectGreatWallManager::Instance();
    Ranking(0);
    int ranks = 0, connected = 0;
    auto a = server.greatwallGetRankEventHandler.subscribeScoped([&] { ++ranks; });
    auto b = server.greatwallConnectNetworkEventHandler.subscribeScoped([&] { ++connected; });
    const Json ok = Json::parse(R"({"code":6105,"data":{"list":{"currank":2,"curnum":55,"ranklist":[
        {"nick":"A","rank":1,"num":99,"userid":"p1"}]}}})");
    server.HandleRankReply(false, true, 6105, &ok);
    EXPECT_TRUE(wall.IsNetworkConnected);
    EXPECT_TRUE(wall.HasActivity());
    EXPECT_EQ(wall.GreatWallLeaderboard.Me().Score(), 55);
    EXPECT_EQ(wall.GreatWallLeaderboard.GreatWallPlayers().size(), 1u);
    EXPECT_EQ(ranks, 1);
    EXPECT_EQ(connected, 1);
    // Refusals, silence and garbage leave the ranking offline and raise nothing.
    const Json refused = Json{{"code", 3}, {"msg", "no"}};
    server.HandleRankReply(false, true, 3, &refused);
    EXPECT_FALSE(wall.IsNetworkConnected);
    server.HandleRankReply(false, false, -9999, nullptr);
    const Json odd = Json{{"code", 0}, {"data", "text"}};
    server.HandleRankReply(false, true, 0, &odd);
    EXPECT_EQ(ranks, 1);
    EXPECT_FALSE(wall.IsNetworkConnected);
    EXPECT_EQ(wall.GreatWallLeaderboard.Me().Score(), 55);  // a reply without a ranking keeps the last
    EXPECT_EQ(PlayerInfo::Instance().Collect().TotalHolidayCollect(), 55);
    // A ranking without "list": the server has no ranking for the player, who then stands at rank 0
    // with no collected items and an empty list.
    const Json empty = Json::parse(R"({"code":0,"data":{}})");
    server.HandleRankReply(false, true, 0, &empty);
    EXPECT_TRUE(wall.IsNetworkConnected);
    EXPECT_EQ(ranks, 2);
    EXPECT_EQ(wall.GreatWallLeaderboard.Me().Rank(), 0);
    EXPECT_EQ(wall.GreatWallLeaderboard.Me().Score(), 0);
    EXPECT_TRUE(wall.GreatWallLeaderboard.GreatWallPlayers().empty());
    EXPECT_EQ(PlayerInfo::Instance().Collect().TotalHolidayCollect(), 0);
    // The award reply.
    const Json award = Json{{"code", 0}, {"data", {{"isaward", 1}, {"type", 2}}}};
    server.HandleAwardReply(true, 0, &award);
    EXPECT_TRUE(wall.HasReward());
    EXPECT_EQ(wall.greatWallReward.Type, 2);
    server.HandleAwardReply(true, 0, &odd);
    server.HandleAwardReply(false, 0, nullptr);
    EXPECT_EQ(connected, 3);
}

TEST_F(CollectTest, FriendGiftRepliesFollowTheirCodeTables) {
    const ShippedStringsIn chinese("chinese");
    ActivityDataManager& server = ActivityDataManager::instance();
    CollectGreatWallManager& wall = CollectGreatWallManager::Instance();
    auto& friends = SocialSystemManager::Instance().activtyList;
    friends = {GActivity{"f1", "", "One", 0, 1, 0}, GActivity{"f2", "", "Two", 0, 1, 0}};
    using T = UIScreenController::SlideInType;
    struct Case {
        const char* name;
        int resultCode, code;
        T type;
        std::string banner;
        bool marked;
    };
    const Case asks[] = {
        {"asked", 0, 0, T::TwoLineTip, "索要成功", true},
        {"asked before", 0, 3202, T::ErrorMessage, "已索要过", true},
        {"full", 0, 3203, T::ErrorMessage, Strings::Get("ACTIVITY_COLLECT_GIFT_FULL"), false},
        {"other", 0, 9, T::ErrorMessage, "索要失败", false},
        {"no connection", 2, -9999, T::ErrorMessage, Strings::Get("INVITE_RESULT_FAIL_NOT_INTERNET"), false},
    };
    for (const Case& c : asks) {
        SCOPED_TRACE(c.name);
        friends[0].askState = 0;
        UIScreenController::detachedSlideIns.clear();
        // The player moved on to another friend's row before the reply came: the reply still marks f1.
        wall.currentGA = friends[1];
        server.HandleSendRequestReply("f1", c.resultCode, c.code);
        EXPECT_EQ(UIScreenController::CountWaitingSlideIns(c.type, c.banner), 1);
        EXPECT_EQ(UIScreenController::detachedSlideIns.size(), 1u);
        EXPECT_EQ(friends[0].askState, c.marked ? 1 : 0);
        EXPECT_EQ(friends[1].askState, 0);
    }
    const Case answers[] = {
        {"sent", 0, 0, T::TwoLineTip, "发送成功", true},
        {"full", 0, 3206, T::ErrorMessage, Strings::Get("ACTIVITY_COLLECT_SEND_GIFT_FULL"), false},
        {"already", 0, 3208, T::ErrorMessage, Strings::Get("ACTIVITY_COLLECT_SEND_GIFT_ALREADY"), false},
        {"other", 0, 5, T::ErrorMessage, "发送失败", false},
    };
    for (const Case& c : answers) {
        SCOPED_TRACE(c.name);
        friends[0].handleState = 1;
        wall.beAskedList = {friends[0]};
        UIScreenController::detachedSlideIns.clear();
        server.HandleBackRequestReply("f1", 1, c.resultCode, c.code);
        EXPECT_EQ(UIScreenController::CountWaitingSlideIns(c.type, c.banner), 1);
        EXPECT_EQ(friends[0].handleState, c.marked ? 0 : 1);
        EXPECT_EQ(wall.beAskedList.empty(), c.marked);
    }
    // A refusal shows no tip and still removes the request.
    UIScreenController::detachedSlideIns.clear();
    wall.beAskedList = {friends[0]};
    server.HandleBackRequestReply("f1", 0, 0, 0);
    EXPECT_TRUE(UIScreenController::detachedSlideIns.empty());
    EXPECT_TRUE(wall.beAskedList.empty());

    // Taking gifts counts them into the day's counter with no page listening.
    PlayerInfo::Instance().Social().todaySendGiftAmount(9);
    wall.gotGiftList = {friends[0]};
    server.HandleReceiveGiftReply(5, 0, 0);
    EXPECT_EQ(PlayerInfo::Instance().Social().todaySendGiftAmount(), 14);
    EXPECT_TRUE(wall.gotGiftList.empty());
    server.HandleReceiveGiftReply(5, 0, 0);
    EXPECT_EQ(PlayerInfo::Instance().Social().todaySendGiftAmount(), 14);
}

TEST_F(CollectTest, TheGiftListResetsTheCounterOnANewServerDayOnly) {
    ActivityDataManager& server = ActivityDataManager::instance();
    PlayerInfo& profile = PlayerInfo::Instance();
    profile.Social().todaySendGiftAmount(7);
    const std::int64_t day1 = 1767225600;  // 2026-01-01 08:00 in UTC+8
    auto reply = [](std::int64_t t) {
        return Json{
            {"code", 0},
            {"data",
             {{"systemtime", t}, {"reqList", Json::array()}, {"awardList", Json::array({{{"uid", "x"}}})}}}};
    };
    const Json first = reply(day1);
    server.HandleGiftListReply(0, 0, &first);
    EXPECT_EQ(profile.Social().todaySendGiftAmount(), 0);
    EXPECT_EQ(CollectGreatWallManager::Instance().gotGiftList.size(), 1u);
    profile.Social().todaySendGiftAmount(4);
    const Json later = reply(day1 + 3600);
    server.HandleGiftListReply(0, 0, &later);
    EXPECT_EQ(profile.Social().todaySendGiftAmount(), 4);
    // After the ranking ended the lists empty and every friend counts as asked.
    SocialSystemManager::Instance().activtyList = {GActivity{"f1", "", "One", 0, 1, 0}};
    Ranking(0, true);
    server.HandleGiftListReply(0, 0, &later);
    EXPECT_TRUE(CollectGreatWallManager::Instance().gotGiftList.empty());
    EXPECT_EQ(SocialSystemManager::Instance().activtyList[0].askState, 1);
    EXPECT_EQ(SocialSystemManager::Instance().activtyList[0].handleState, 0);
}
