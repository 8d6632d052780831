// The festival activities' rules and their server talk: the lucky-holiday draw (window, prices,
// candidates, the draw request and its answers), the score challenge's ladder and claims, the payout
// order of festival awards, the goal ladders and their bars, the holiday share's settings, record and
// grant, and the dormant dragon boat. Server talk goes to a loopback stand-in through the real client.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../../ui/framework/ShippedStrings.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/FileUtil.h"
#include "data/store/Globals.h"
#include "engine/codec/Png.h"
#include "engine/core/Bundle.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/net/NetClock.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Label.h"
#include "events/activities/SpecificActivity.h"
#include "events/festival/DragonBoatActivityManager.h"
#include "events/festival/DragonBoatActivityPopup.h"
#include "events/festival/DragonBoatSharePopups.h"
#include "events/festival/HolidayShareManager.h"
#include "events/festival/HolidayShareScreens.h"
#include "events/festival/LuckyHolidayDoubleupButton.h"
#include "events/festival/LuckyHolidayManager.h"
#include "events/festival/LuckyHolidayScreens.h"
#include "events/festival/ScheduledEventTypes.h"
#include "events/festival/ScoreActivityManager.h"
#include "events/festival/ScoreActivityPopups.h"
#include "events/festival/ScoreChallangeManager.h"
#include "events/festival/ScoreChallangePopup.h"
#include "events/welfare/WelfarePopup.h"
#include "framework/text/CDateTime.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollect.h"
#include "meta/profile/PlayerInfoEvents.h"
#include "meta/profile/PlayerInfoPrizes.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "online/social/SocialManager.h"
#include "online/transport/AssetBundleManager.h"
#include "testkit/FrameWait.h"
#include "testkit/HttpStub.h"
#include "testkit/LogCapture.h"
#include "testkit/Lookups.h"
#include "testkit/MenuScene.h"
#include "testkit/TempDir.h"
#include "ui/celebration/MysteryBoxDoubleUp.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/BackBtnBehaviourAndroid.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/Buttons.h"
#include "velmor_source_dir.h"

namespace {

using testkit::HttpStub;
using Tovrik::CDateTime;
using Tovrik::TimeSpan;

// Times are given as hours before now, so a negative number lies in the future: -1 and -5 start in
// one hour and end in five. The sort id picks the kind of activity; these tests use 11 for the
// lucky holiday, 12 for the score challenge and 3 for the goals and the dragon boat.
SpecificActivitySystem Entry(int sortId, int gameId, int startHoursAgo, int endHoursAgo) {
    SpecificActivitySystem e;
    e.sortId = sortId;
    e.gameId = gameId;
    e.activityTitle = "title " + std::to_string(gameId);
    e.activityStartTime = CDateTime::Now() + TimeSpan::FromHours(-startHoursAgo);
    e.activityEndTime = CDateTime::Now() + TimeSpan::FromHours(-endHoursAgo);
    return e;
}

// The managers, the activity list and the in-flight flags of the screens are static, so the
// fixture clears them around a test. Requests reach the local stub through the base address, and
// their answers are handled while frames run.
class FestivalTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Prefs::discard();
        PlayerInfo::Reset();
        // The address has to point to the stub before a test starts a request.
        Globals::BaseUrlOverride = stub.url();
        // The user id is part of the checksum that the draw request carries, where it is expected
        // again.
        PlayerInfo::Instance().corvalaUserId("u5");
        LuckyHolidayManager::Instance().ResetForTests();
        ScoreChallangeManager::Instance().ResetForTests();
        ScoreActivityManager::Instance().ResetForTests();
        RewardManager::ResetForTests();
        SpecificActivity::listActivitySystem.clear();
        UIScreenController::detachedSlideIns.clear();
        // The draw states and the claim flag say whether a request is under way. They are static,
        // so one left busy would make the next test's first press do nothing.
        LuckyHolidayPage::drawState() = {};
        LuckyHolidayPopup::drawState() = {};
        ScoreChallangePopup::rechargeCanReceive = true;
    }
    void TearDown() override {
        // Held answers are let go first, since the wait that follows could not finish otherwise.
        stub.release();
        // Frames run until the requests in flight have ended. A callback that came later would
        // change the state of the next test or meet a stub that is gone.
        pump([] {
            return !LuckyHolidayManager::Instance().submitting() &&
                   LuckyHolidayPage::drawState().canClickGet && ScoreChallangePopup::rechargeCanReceive;
        });
        LuckyHolidayManager::Instance().ResetForTests();
        ScoreChallangeManager::Instance().ResetForTests();
        ScoreActivityManager::Instance().ResetForTests();
        HolidayShareManager::Instance().ResetForTests();
        RewardManager::ResetForTests();
        SpecificActivity::listActivitySystem.clear();
        UIScreenController::detachedSlideIns.clear();
        OnlineSettings::SetForTests({});
        Globals::hasSIM = false;
        // The stub ends with the fixture, so the address must not go on pointing to it.
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        PlayerInfo::Reset();
    }
    // Runs engine frames until the condition holds and returns false when the wait runs out. Tests
    // assert on the result, so a lost answer fails instead of hanging.
    bool pump(const std::function<bool()>& done) { return testkit::runFramesUntil(engine, done); }
    // The banners are counted but not taken away, so a test that causes several compares with an
    // earlier count or clears the list.
    static int errorBanners() {
        int n = 0;
        for (SlideInType t : UIScreenController::detachedSlideInTypes())
            if (t == SlideInType::ErrorMessage) ++n;
        return n;
    }
    static int restoreBanners() {
        int n = 0;
        for (SlideInType t : UIScreenController::detachedSlideInTypes())
            if (t == SlideInType::ErrorMessageRestoreData) ++n;
        return n;
    }
    // The entry ended just now, which still lies within the extra day, so the activity runs. Its
    // game id 77 comes back as the activity id in the draw request. Without the network flag there
    // would be no id.
    static void luckyRuns() {
        SpecificActivity::listActivitySystem.push_back(Entry(11, 77, 1, 0));
        LuckyHolidayManager::Instance().IsNetworkConnected = true;
    }
    // Reads the profile anew at each call, so it shows the awards won so far.
    static const std::set<int>& won() {
        return PlayerInfo::Instance().Prizes().luckyHoliday_ReceiveAwardIndexSet();
    }

    // Members are destroyed in reverse order: the stub first, then the engine, and the data folder
    // last, when nothing is left to write into it.
    testkit::ScopedDataPath data;
    eng::Engine engine;
    HttpStub stub;
};

}  // namespace

// ---- lucky holiday ----------------------------------------------------------------------------------

TEST_F(FestivalTest, LuckyHolidayRunsFromItsStartToADayAfterItsEnd) {
    LuckyHolidayManager& m = LuckyHolidayManager::Instance();
    EXPECT_FALSE(m.HasActivity());
    // The first entry ended more than a day ago; the second runs.
    SpecificActivity::listActivitySystem = {Entry(11, 1, 100, 25), Entry(12, 2, 1, 0), Entry(11, 3, 48, 23)};
    // Entry 1 ended 25 hours ago and is past the extra day, entry 2 is of another kind, and entry
    // 3 ended 23 hours ago. Only the last one fits, although it is last in the list.
    ASSERT_TRUE(m.HasActivity());
    EXPECT_EQ(m.Activity()->gameId, 3);
    EXPECT_FALSE(m.ActId()) << "no id while the list did not hold the entry";
    m.IsNetworkConnected = true;
    // The id depends on the network flag as well as on the window; the activity itself was found
    // without the flag.
    EXPECT_EQ(m.ActId(), 3);
    EXPECT_TRUE(m.CanSpawn(true));
    EXPECT_FALSE(m.CanSpawn(false)) << "no festival items in duels and races";
    SpecificActivity::listActivitySystem = {Entry(11, 4, -1, -5)};  // starts in an hour
    EXPECT_FALSE(m.HasActivity());
}

TEST_F(FestivalTest, LuckyHolidayPricesAndTheEndOfTheAwards) {
    LuckyHolidayManager& m = LuckyHolidayManager::Instance();
    luckyRuns();
    // The price depends on the draws already made: 2, then 5, then 10 from the third draw on. A
    // negative count is priced like none.
    for (auto [draws, price] : {std::pair{0, 2}, {1, 5}, {2, 10}, {7, 10}, {-3, 2}})
        EXPECT_EQ(LuckyHolidayManager::GetDrawCost(draws), price) << draws;
    m.CollectNumInServer(4);
    // With one draw made the next one costs 5, so 4 items are one too few and 5 are just enough.
    m.DrawNum(1);
    EXPECT_FALSE(m.CanGetAward()) << "5 needed";
    m.CollectNumInServer(5);
    EXPECT_TRUE(m.CanGetAward());
    // There are nine awards, with indexes 0 to 8.
    for (int i = 0; i < 9; ++i) PlayerInfo::Instance().Prizes().AddLuckyHolidayReceiveAward(i);
    EXPECT_TRUE(m.IsAllAwardGet());
    EXPECT_FALSE(m.CanGetAward());
    // Winning the last award ends the activity for this player: the id and the spawning go,
    // although the entry is still in its window and the items would pay for a draw.
    EXPECT_FALSE(m.ActId());
    EXPECT_FALSE(m.CanSpawn(true));
}

TEST_F(FestivalTest, TheDrawCandidatesAndTheChoice) {
    const struct {
        std::set<int> received;
        // True for the page, which holds awards 6 and 8 back until the others are won, 6 before 8.
        // The popup, false, offers whatever is not yet received.
        bool page;
        double r;
        std::vector<int> candidates;
        // The picks fit a position of r times the count, rounded up and clamped to the last place.
        // For 0.5 and 7 candidates that is 3.5, so position 4; for 0.7 and 3 candidates it is 2.1,
        // so position 3, clamped to 2, which holds award 8.
        std::optional<int> chosen;
    } cases[] = {
        {{}, true, 0.5, {0, 1, 2, 3, 4, 5, 7}, 4},
        {{}, true, 0.99, {0, 1, 2, 3, 4, 5, 7}, 7},  // position 7 clamps to the last
        {{}, true, 0.0, {0, 1, 2, 3, 4, 5, 7}, 0},   // only an exact 0 picks the first
        {{1, 2, 3, 4, 5, 7}, true, 0.7, {0}, 0},     // 0, 6 and 8 left: 0 first
        {{0, 1, 2, 3, 4, 5, 7}, true, 0.7, {6}, 6},  // then 3000 coins
        {{0, 1, 2, 3, 4, 5, 6, 7}, true, 0.7, {8}, 8},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8}, true, 0.7, {}, std::nullopt},
        {{1, 2, 3, 4, 5, 7}, false, 0.7, {0, 6, 8}, 8},  // the popup holds nothing back
    };
    for (const auto& c : cases) {
        const auto candidates = LuckyHolidayManager::DrawCandidates(c.received, c.page);
        EXPECT_EQ(candidates, c.candidates);
        // Without candidates there is no choice at all, so the result is optional; an index of 0
        // would name a real award.
        EXPECT_EQ(LuckyHolidayManager::ChooseCandidate(candidates, c.r), c.chosen);
    }
}

TEST_F(FestivalTest, ADrawTakesItsPriceMarksTheAwardAndQueuesItOnce) {
    // The rewards' title is compared with its Chinese text below, so this language has to be
    // loaded.
    const ShippedStringsIn chinese("chinese");
    LuckyHolidayManager& m = LuckyHolidayManager::Instance();
    luckyRuns();
    m.CollectNumInServer(7);
    HttpStub::Reply held{200, R"({"code":0})"};
    // The answer is held back so that the state between request and answer can be looked at: the
    // refused second draw and the fields sent.
    held.hold = true;
    stub.route("/game/updateDrawData", held);
    LuckyHolidayManager::DrawState& state = LuckyHolidayPage::drawState();
    int answers = 0;
    // The draw number is passed in, so the outcome is fixed: 0.5 gives award 4, as in the table of
    // the test before. The callback also gets the set of awards won before this draw, which is
    // empty here.
    ASSERT_TRUE(m.StartDraw(state, true, 0.5, [&](bool ok, int index, const std::set<int>& before) {
        ++answers;
        EXPECT_TRUE(ok);
        EXPECT_EQ(index, 4);
        EXPECT_TRUE(before.empty());
    }));
    // The request arrives on the stub's side in its own time, so the test waits for it before
    // reading its fields.
    ASSERT_TRUE(stub.waitForRequests(1));
    EXPECT_FALSE(m.StartDraw(state, true, 0.5, {})) << "one draw in flight";
    const HttpStub::Request r = stub.requests()[0];
    EXPECT_EQ(r.field("actId"), "77");
    EXPECT_EQ(r.field("goodsId"), "2005");
    EXPECT_EQ(r.field("cost"), "2");
    // The checksum covers the identifier, the user id, the activity id and the goods id, joined in
    // this order without separators. The cost is sent but is not part of it.
    EXPECT_EQ(r.field("checksum"), SocialManager::GetChecksum(r.field("identifier") + "u5" + "77" + "2005"));
    stub.release();
    ASSERT_TRUE(pump([&] { return answers == 1; }));
    // Seven items less the price of 2. The price is taken when the answer arrives, and the draw
    // count rises with it, so the next draw would cost 5.
    EXPECT_EQ(m.CollectNumInServer(), 5);
    EXPECT_EQ(m.DrawNum(), 1);
    EXPECT_EQ(won(), (std::set<int>{4}));
    // Two super boxes, each rolled, each marked for the double-up.
    ASSERT_EQ(RewardManager::rewardsToUnlockCount(), 2);
    // Both boxes come from the one award, and each carries its own double-up mark and title.
    for (const CelebrationReward& reward : RewardManager::RewardsToUnlock()) {
        EXPECT_TRUE(reward.birthyDayLuckyHolidayDouble);
        EXPECT_EQ(reward.welfareStr, "活动奖励");
    }
    // The state is free again after a success as well as after a failure.
    EXPECT_TRUE(state.canClickGet);
}

TEST_F(FestivalTest, ARefusedGarbledOrRepeatedDrawChangesNothing) {
    LuckyHolidayManager& m = LuckyHolidayManager::Instance();
    luckyRuns();
    m.CollectNumInServer(20);
    // The first answer is well formed but has a code other than 0, the second cannot be parsed.
    // Both must end in the same way.
    for (const char* body : {R"({"code":3})", "{garbage"}) {
        SCOPED_TRACE(body);
        stub.route("/game/updateDrawData", HttpStub::Reply{200, body});
        // Banners add up over the two rounds, so the check is for one more than before.
        const int before = errorBanners();
        bool answered = false;
        ASSERT_TRUE(
            m.StartDraw(LuckyHolidayPopup::drawState(), false, 0.5, [&](bool ok, int, const std::set<int>&) {
                answered = true;
                EXPECT_FALSE(ok);
            }));
        ASSERT_TRUE(pump([&] { return answered; }));
        EXPECT_EQ(errorBanners(), before + 1);
        // The items are untouched because the price is taken only with a good answer.
        EXPECT_EQ(m.CollectNumInServer(), 20);
        EXPECT_EQ(m.DrawNum(), 0);
        EXPECT_TRUE(won().empty());
        EXPECT_TRUE(LuckyHolidayPopup::drawState().canClickGet) << "the button is usable again";
    }
    // An answer for an award a fresh list already marked won pays nothing more.
    stub.route("/game/updateDrawData", HttpStub::Reply{200, R"({"code":0})"});
    bool answered = false;
    // A draw number of exactly 0 picks award 0, which is the award marked as won below while the
    // request is under way.
    ASSERT_TRUE(
        m.StartDraw(LuckyHolidayPopup::drawState(), false, 0.0, [&](bool ok, int, const std::set<int>&) {
            answered = true;
            EXPECT_FALSE(ok);
        }));
    PlayerInfo::Instance().Prizes().AddLuckyHolidayReceiveAward(0);  // the list arrived meanwhile
    ASSERT_TRUE(pump([&] { return answered; }));
    // The server said yes, yet neither the price is taken nor a reward queued: the answer is
    // checked against the awards as they are now, not as they were when the draw began.
    EXPECT_EQ(m.CollectNumInServer(), 20);
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 0);
}

// Traces the pending count over two runs: 3 are sent, 2 more are added during the upload, the
// answer takes off the 3, and the 2 left go out with the next run's item.
TEST_F(FestivalTest, ItemsNoUploadTookGoWithTheNextRun) {
    LuckyHolidayManager& m = LuckyHolidayManager::Instance();
    HttpStub::Reply held{200, R"({"code":0})"};
    held.hold = true;
    stub.route("/game/actDrawSubmit", held);
    // The items are handed to an upload but stay pending until its answer, so a failed upload
    // would not lose them.
    m.AddCollectNum(3);
    m.SubmitData("pause");  // waits: the run ends and another starts
    ASSERT_TRUE(stub.waitForRequests(1));
    m.AddCollectNum(2);
    m.StartNewRun();
    // Starting a new run throws nothing away: the 3 under way and the 2 collected since are both
    // still pending.
    EXPECT_EQ(m.Pending(), 5);
    // The route is replaced before the held answer is let go, so the second upload is answered at
    // once.
    stub.route("/game/actDrawSubmit", HttpStub::Reply{200, R"({"code":0})"});
    stub.release();
    // The answer takes off only what was sent, 5 - 3 = 2, and does not set the count to zero.
    ASSERT_TRUE(pump([&] { return !m.submitting() && m.Pending() == 2; }))
        << "the 3 were taken in the old run";
    m.AddCollectNum(1);
    m.SubmitData("game over");
    ASSERT_TRUE(pump([&] { return m.Pending() == 0 && !m.submitting(); }));
    EXPECT_EQ(stub.requests().back().field("num"), "3") << "2 carried and 1 of this run";
    // Two uploads of 3 items each were taken, which makes 6.
    EXPECT_EQ(m.CollectNumInServer(), 6);
}

TEST_F(FestivalTest, TheDateTextAndTheDigits) {
    EXPECT_EQ(LuckyHolidayPopup::TimeToToString(Tovrik::DateTime::FromParts(2019, 1, 8)), "2019.01.08");
    // The digits come with the units first, then the tens, and the last text holds all that is
    // left. So 1234 gives 4, 3 and 12, and a small number is filled with zeros.
    EXPECT_EQ(LuckyHolidayPopup::Digits(7), (std::array<std::string, 3>{"7", "0", "0"}));
    EXPECT_EQ(LuckyHolidayPopup::Digits(1234), (std::array<std::string, 3>{"4", "3", "12"}));
    // Both results fit 9 plus the two arguments: 9 + 2 + 3 = 14 and 9 + 5 + 9 = 23.
    EXPECT_EQ(LuckyHolidayPage::RollSteps(2, 3), 14);
    EXPECT_EQ(LuckyHolidayPage::RollSteps(5, 9), 23);
}

// ---- score challenge --------------------------------------------------------------------------------

TEST_F(FestivalTest, TheGradeToAimAtAndTheGradeToClaim) {
    ScoreChallangeManager& m = ScoreChallangeManager::Instance();
    const struct {
        // A grade that is absent was not reached, false means reached but not claimed, and true
        // means claimed.
        std::map<int, bool> record;
        // A grade waiting to be claimed leaves nothing to aim at: with 5000 claimed and 20000
        // reached there is a claim but no aim. Once 20000 is claimed too, the aim would move on.
        std::optional<int> aim, claim;
    } cases[] = {
        {{}, 5000, std::nullopt},
        {{{5000, true}, {20000, true}, {70000, false}}, std::nullopt, 70000},
        {{{5000, true}, {20000, false}}, std::nullopt, 20000},
        {{{5000, true}}, 20000, std::nullopt},
    };
    for (const auto& c : cases) {
        m.receiveAwardDict = c.record;
        EXPECT_EQ(m.NextNotCompleteId(), c.aim);
        EXPECT_EQ(m.NextNotReceiveId(), c.claim);
    }
    // This entry ended 23 hours ago and is still inside the extra day, so a run can have a grade.
    SpecificActivity::listActivitySystem = {Entry(12, 41, 30, 23)};
    m.IsNetworkConnected = true;
    m.receiveAwardDict = {{5000, true}};
    // Set beforehand to show that a new run clears it, or the run would start as if its grade were
    // already reached.
    m.ReachScore = true;
    m.StartNewRun();
    EXPECT_EQ(m.IdInGame(), 20000);
    EXPECT_FALSE(m.ReachScore);
    for (int g : ScoreChallangeManager::SortedGrades()) m.receiveAwardDict[g] = true;
    EXPECT_TRUE(m.IsAllRewardGet());
    m.StartNewRun();
    // -1 stands for no grade in this run, here because all of them are claimed.
    EXPECT_EQ(m.IdInGame(), -1);
    SpecificActivity::listActivitySystem = {Entry(12, 41, 30, 25)};  // more than a day past its end
    // The record is emptied so that only the closed window can explain the -1 that follows; with
    // the list of claims still full, the answer would be the same for another reason.
    m.receiveAwardDict.clear();
    m.StartNewRun();
    EXPECT_EQ(m.IdInGame(), -1);
}

// The fields are filled in another order than the one in which they are queued, so the queue has
// to follow the rule and not the assignments.
TEST_F(FestivalTest, PayAwardQueuesInItsOrderAndTheBoxesLast) {
    ScoreChallangeAWard award;
    award.coin = 5000;
    award.key = 3;
    award.scoreBooster = 1;
    award.hoverBoard = 2;
    award.headStart = 4;
    award.treasureTickLegend = 6;
    award.superMysteryBox = 2;
    // Value gives a single amount even when several fields are set: the 3 keys and not the 5000
    // coins.
    EXPECT_EQ(award.Value(), 3) << "keys come first";
    ScoreChallangeManager::PayAward(award, "活动奖励", false);
    const auto& queued = RewardManager::RewardsToUnlock();
    // Six kinds give one entry each, and the 2 super boxes give one entry apiece, as each box is
    // opened on its own. The 2 hoverboards stay a single entry with an amount.
    ASSERT_EQ(queued.size(), 8u);
    const std::pair<CelebrationRewardType, PowerupType> order[] = {
        {CelebrationRewardType::keys, PowerupType::_notset},
        {CelebrationRewardType::coins, PowerupType::_notset},
        {CelebrationRewardType::treasureTickLegend, PowerupType::_notset},
        {CelebrationRewardType::powerup, PowerupType::hoverboard},
        {CelebrationRewardType::powerup, PowerupType::headstart2000},
        {CelebrationRewardType::powerup, PowerupType::scorebooster}};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(queued[i].rewardType, order[i].first) << i;
        // The power-up type is compared only for power-up rows; _notset in the others is just a
        // filler of the table.
        if (order[i].first == CelebrationRewardType::powerup) {
            EXPECT_EQ(queued[i].powerupType, order[i].second);
        }
    }
    EXPECT_EQ(queued[6].origin, CelebrationRewardOrigin::SuperMysteryBox);
    EXPECT_EQ(queued[7].origin, CelebrationRewardOrigin::SuperMysteryBox);
    RewardManager::ResetForTests();
    ScoreChallangeManager::PayAward(ScoreChallangeAWard{}, "活动奖励", true);
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 0) << "an empty award queues nothing";
}

// Three presses lead to one request: the first grade is claimed already and the third press meets
// the request of the second.
TEST_F(FestivalTest, AClaimIsSentOnceAndPaidOnce) {
    ScoreChallangeManager& m = ScoreChallangeManager::Instance();
    SpecificActivity::listActivitySystem = {Entry(12, 41, 1, 0)};
    m.IsNetworkConnected = true;
    m.receiveAwardDict = {{5000, true}, {20000, false}};
    // The first round fails on purpose, to show that a claim can be repeated after an error.
    stub.route("/game/updateActScoreAward", HttpStub::Reply{500, ""});
    // The popup is a plain object without a node, which is enough for its press and its answer.
    ScoreChallangePopup popup;
    popup.OnClickGet(5000);  // claimed already
    popup.OnClickGet(20000);
    popup.OnClickGet(20000);  // the first is in flight
    // Waits for both the free flag and the banner, so the checks below see the failure fully
    // handled.
    ASSERT_TRUE(pump([] { return ScoreChallangePopup::rechargeCanReceive && errorBanners() == 1; }));
    EXPECT_EQ(stub.requestCount("/game/updateActScoreAward"), 1u);
    EXPECT_FALSE(m.receiveAwardDict.at(20000)) << "a failed claim leaves the grade claimable";
    stub.route("/game/updateActScoreAward", HttpStub::Reply{200, R"({"code":0})"});
    popup.OnClickGet(20000);
    // The grade turns to claimed with the good answer, not with the press.
    ASSERT_TRUE(pump([&] { return m.receiveAwardDict.at(20000); }));
    const HttpStub::Request r = stub.requests().back();
    EXPECT_EQ(r.field("actId"), "41");
    EXPECT_EQ(r.field("scoreGrade"), "20000");
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 1) << "5 score boosters";
    // The grade is marked as claimed by now, so a second good answer for it finds nothing to pay.
    ScoreChallangePopup::OnGetCallback(true, 20000);  // a repeated answer
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 1);
}

TEST_F(FestivalTest, TheLadderListsGradesUpToTheFirstNotClaimed) {
    // The component types have to be registered before the template is loaded and cloned, or the
    // popup could not be found on the clone.
    uiframework::registerTypes();
    welfare::registerTypes();
    scheduledevents::registerTypes();
    eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
    const ShippedStringsIn english("english");
    ScoreChallangeManager& m = ScoreChallangeManager::Instance();
    SpecificActivity::listActivitySystem = {Entry(12, 41, 1, 0)};
    m.IsNetworkConnected = true;
    const auto tpl = eng::Resources::loadTemplate("Prefabs/Popups/ScoreChallangePopup");
    ASSERT_NE(tpl, nullptr);
    ScoreChallangePopup* popup = engine.world().clone(*tpl).get<ScoreChallangePopup>();
    ASSERT_NE(popup, nullptr);
    // Called by hand, as no screen controller opens the popup here.
    popup->Init();
    std::map<int, bool> allClaimed;
    for (int g : ScoreChallangeManager::SortedGrades()) allClaimed[g] = true;
    const struct {
        const char* what;
        std::map<int, bool> record;
        std::vector<int> states;  // 0 tap, 1 not yet, 2 claimed
        // The position of the item marked in the list, or -1 when nothing is left to mark.
        int marked;
    } cases[] = {
        {"nothing reached", {}, {1}, 0},
        {"the third reached", {{5000, true}, {20000, true}, {70000, false}}, {2, 2, 0}, 2},
        {"all claimed", allClaimed, std::vector<int>(10, 2), -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m.receiveAwardDict = c.record;
        // The same popup is shown again for each row, so Show has to rebuild the list and must not
        // add to the old one.
        popup->Show();
        EXPECT_EQ(popup->ListedStates(), c.states);
        EXPECT_EQ(popup->MarkedItem(), c.marked);
        const std::vector<int> grades = ScoreChallangeManager::SortedGrades();
        // The list is the start of the sorted grades: all that are claimed and the first that is
        // not. With two claimed and the third reached, three are listed.
        EXPECT_EQ(popup->ListedGrades(), std::vector<int>(grades.begin(), grades.begin() + c.states.size()));
    }
    // Every grade's cell shows its one award's icon and its bare amount; none shows the ticket.
    for (int grade : ScoreChallangeManager::SortedGrades()) {
        SCOPED_TRACE(grade);
        // The last row above had all grades claimed, so all of them are listed now and each item
        // can be found by its grade.
        eng::Node* item = popup->node().findChild(("List/Grid/Item" + std::to_string(grade)).c_str());
        ASSERT_NE(item, nullptr);
        // The cell type of the lucky holiday reads this popup's award node too, so both depend on
        // the same names of child nodes.
        LuckyHolidayItem cell;
        cell.Bind(item->findChild("Award"));
        EXPECT_FALSE(cell.IconShown("TreasureTickLegend"));
        const ui::Label* num = item->findChild("Award/NumLabel")->get<ui::Label>();
        // The expected text comes from the award table, so the label has to show the bare number
        // without any sign or unit.
        EXPECT_EQ(num->text, std::to_string(ScoreChallangeManager::AwardDict().at(grade).Value()));
        if (grade == 1000000) {
            EXPECT_TRUE(cell.IconShown("CoinObj"));
            EXPECT_EQ(num->text, "10000");
        }
    }
    // The content root is process-wide and the fixture does not put it back.
    eng::Resources::setContentRoot("");
}

// ---- goals ------------------------------------------------------------------------------------------

TEST_F(FestivalTest, TheGoalLadderItsStatesAndItsCollects) {
    // A goal's state is 0 for a later goal, 1 for the next one to reach, 2 for reached and ready
    // to collect, and 3 for collected.
    ScoreActivityManager& m = ScoreActivityManager::Instance();
    EXPECT_TRUE(m.HasReachedTopScore()) << "an empty ladder counts as topped";
    SpecificActivity::listActivitySystem = {Entry(3, 9, 1, 0)};
    const auto list = MyJsonData::Json::parse(
        R"([{"integral":1000,"awardtype":3,"awardnum":100},{"integral":500,"awardtype":1,"awardnum":2},
            {"integral":1000,"awardtype":7,"awardnum":1},"junk",{"integral":2000}])");
    m.LoadEntry(SpecificActivity::listActivitySystem[0], &list);
    // Five entries become three goals: they are sorted by their integral, the two of 1000 are
    // joined, the text is dropped, and the goal of 2000 stays although it has no award.
    ASSERT_EQ(m.ListScoreItem().size(), 3u);
    EXPECT_EQ(m.ListScoreItem()[0].scoreRequired, 500);
    EXPECT_EQ(m.ListScoreItem()[1].listAward.size(), 2u) << "same integral, one goal";
    // The item id is the place after sorting, not the place in the downloaded list, where 1000
    // came first.
    EXPECT_EQ(m.ListScoreItem()[1].itemId, 1);
    EXPECT_EQ(static_cast<int>(m.LastId), 9);
    m.CurrentScore = 700;
    // The states do not follow the counter by themselves; they are worked out here. With 700 the
    // goal of 500 is reached, 1000 is next and 2000 comes later.
    m.RefreshItemState();
    EXPECT_EQ(m.ListScoreItem()[0].state, 2);
    EXPECT_EQ(m.ListScoreItem()[1].state, 1);
    EXPECT_EQ(m.ListScoreItem()[2].state, 0);
    EXPECT_FALSE(m.Collect(1)) << "not reached";
    EXPECT_TRUE(m.Collect(0));
    // The second try is refused by the mark of the first, so only one reward is queued.
    EXPECT_FALSE(m.Collect(0)) << "once";
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 1);
    EXPECT_EQ(m.HasCollectedAwardIndex(), 0);
    // The same activity again keeps the counter; a new one starts afresh.
    m.LoadEntry(SpecificActivity::listActivitySystem[0], &list);
    // The id of the entry is compared with the last one loaded. Equal ids keep the counter, so a
    // repeated download costs the player nothing.
    EXPECT_EQ(static_cast<int>(m.CurrentScore), 700);
    SpecificActivity::listActivitySystem[0].gameId = 10;
    m.LoadEntry(SpecificActivity::listActivitySystem[0], &list);
    EXPECT_EQ(static_cast<int>(m.CurrentScore), 0);
    // -1 means that no goal is collected, since 0 is already the index of the first one.
    EXPECT_EQ(m.HasCollectedAwardIndex(), -1);
}

TEST_F(FestivalTest, AGoalIsMarkedCollectedInTheProfileWithItsAwards) {
    const ShippedStringsIn english("english");  // the awards' title
    ScoreActivityManager& m = ScoreActivityManager::Instance();
    PlayerInfo& profile = PlayerInfo::Instance();
    SpecificActivity::listActivitySystem = {Entry(3, 9, 1, 0)};
    const auto list = MyJsonData::Json::parse(
        R"([{"integral":500,"awardtype":1,"awardnum":2},{"integral":1000,"awardtype":3,"awardnum":100},
            {"integral":2000,"awardtype":1,"awardnum":4}])");
    m.LoadEntry(SpecificActivity::listActivitySystem[0], &list);
    // With 1500 the first two goals are reached and the third is not.
    m.CurrentScore = 1500;
    // An earlier version collected the first goal and marked it in the preference store only.
    eng::Prefs::setInt(ScoreActivityManager::CollectKey(0), 1);
    // The refusal also takes the old mark over into the profile's record, as the text checked
    // below lists goal 0.
    EXPECT_FALSE(m.Collect(0)) << "a goal collected by an earlier version pays nothing again";
    ASSERT_TRUE(m.Collect(1));
    // Nothing is left to save after the call, so mark and award reached the store together; saved
    // apart, a stop in between could pay twice or not at all.
    EXPECT_FALSE(profile.dirty()) << "the mark and the award are saved together";
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 1);
    EXPECT_EQ(profile.Get<ProfileKey::ScoreActivityCollectedGoals>(), "9\n0\n1\n")
        << "the activity, then both collected goals";
    // The profile's record holds without the preference marks.
    eng::Prefs::setInt(ScoreActivityManager::CollectKey(0), 0);
    // The states are worked out again without the preference mark, so both collected goals have to
    // come from the profile.
    m.RefreshItemState();
    EXPECT_EQ(m.ListScoreItem()[0].state, 3);
    EXPECT_EQ(m.ListScoreItem()[1].state, 3);
    EXPECT_EQ(m.ListScoreItem()[2].state, 1);
    EXPECT_EQ(m.HasCollectedAwardIndex(), 1);
    // A record of another activity (its reset saved in the preferences only) holds nothing for this one.
    m.LastId = 10;
    // The record begins with activity 9 while the last id is now 10, so its marks do not count and
    // the first goal is open again.
    m.RefreshItemState();
    EXPECT_EQ(m.ListScoreItem()[0].state, 2);
    EXPECT_EQ(m.HasCollectedAwardIndex(), -1);
    // A new activity empties the record.
    SpecificActivity::listActivitySystem[0].gameId = 11;
    m.LoadEntry(SpecificActivity::listActivitySystem[0], &list);
    // Loading an entry with a new id clears the text itself, where the step before only passed it
    // over.
    EXPECT_EQ(profile.Get<ProfileKey::ScoreActivityCollectedGoals>(), "");
}

TEST_F(FestivalTest, TheGoalBarsAreAlwaysDefined) {
    using Goal = ScoreActivityManager::ScoreItem;
    // The fields are the item id, the state, the score required and the awards.
    const std::vector<Goal> five = {
        {0, 0, 1000, {}}, {1, 0, 3000, {}}, {2, 0, 6000, {}}, {3, 0, 10000, {}}, {4, 0, 20000, {}}};
    const std::vector<Goal> two = {{0, 0, 100, {}}, {1, 0, 200, {}}};
    // 4500 lies halfway between the goals of 3000 and 6000. The bar does not follow the score in
    // proportion to the top goal, which would give 0.225.
    EXPECT_NEAR(ScoreActivityPopup::BarValue(five, 4500), 0.529f, 0.001f);
    EXPECT_EQ(ScoreActivityPopup::BarValue(five, 0), 0.0f);
    // A score above the top goal stays at a full bar.
    EXPECT_EQ(ScoreActivityPopup::BarValue(five, 25000), 1.0f);
    EXPECT_EQ(ScoreActivityPopup::BarValue(two, 300), 1.0f) << "every goal of a short ladder reached";
    // An empty ladder has no top goal to divide by, so it has an answer of its own.
    EXPECT_EQ(ScoreActivityPopup::BarValue({}, 300), 0.0f);
    // The text counts against the top goal and not against the next one.
    EXPECT_EQ(ChargeActivityPopup::ProgressText(five, 350), "350/20000");
    // The count shown stops at the top goal, so 1200 of 200 reads as 200 of 200.
    EXPECT_EQ(ChargeActivityPopup::ProgressText(two, 1200), "200/200");
    EXPECT_EQ(ChargeActivityPopup::ProgressText({}, 5), "0/0");
    EXPECT_EQ(ChargeActivityPopup::BarValue({}, 5), 0.0f);
}

// ---- holiday share ----------------------------------------------------------------------------------

TEST_F(FestivalTest, TheShareTextsGiveTheirDefaultsWhenBroken) {
    const struct {
        // The text is a type and an amount with one # between them. A text of any other shape, or
        // an amount that is zero or negative, falls back to type 5 and amount 1 together, never to
        // a mix of read and default values.
        const char* reward;
        int type, amount;
    } rewards[] = {{"3#500", 3, 500}, {"2#5#1", 5, 1}, {"", 5, 1},       {"1#0", 5, 1},
                   {"1#-4", 5, 1},    {"x#3", 5, 1},   {"5#999", 5, 10}, {"3#99999999999", 3, 100000},
                   {"1#5", 1, 5}};
    for (const auto& c : rewards) {
        // The two getters read the setting separately, so both have to fall back on the same
        // texts; otherwise a broken text could pair a type with the wrong amount.
        OnlineSettings::SetForTests({{"holiday_rawad_type_and_amount", c.reward}});
        EXPECT_EQ(HolidayShareManager::holidayShareRawardType(), c.type) << c.reward;
        // Large amounts are cut to a limit that depends on the type: 999 becomes 10 for type 5,
        // and 99999999999, too large for 32 bits, becomes 100000 for type 3.
        EXPECT_EQ(HolidayShareManager::holidayShareRawardAmount(), c.amount) << c.reward;
    }
    const struct {
        // Four numbers from 0 to 255 separated by #. With fewer parts, an empty part or a part
        // that is no number, the whole colour is white.
        const char* text;
        eng::Color colour;
    } colours[] = {{"255#128#0#255", {1, 128.0f / 255, 0, 1}},
                   {"255#0#0", {1, 1, 1, 1}},
                   {"a#b#c#d", {1, 1, 1, 1}},
                   {"255##0#255", {1, 1, 1, 1}},
                   {"", {1, 1, 1, 1}}};
    for (const auto& c : colours) {
        OnlineSettings::SetForTests({{"holiday_share_backColor", c.text}});
        const eng::Color got = HolidayShareManager::backgroundColor32();
        EXPECT_NEAR(got.r, c.colour.r, 1e-5) << c.text;
        EXPECT_NEAR(got.g, c.colour.g, 1e-5) << c.text;
        EXPECT_NEAR(got.a, c.colour.a, 1e-5) << c.text;
    }
    for (auto [digits, seconds] :
         {std::pair<int64_t, int64_t>{20190108, 1546905600}, {20191301, 0}, {123, 0}})
        EXPECT_EQ(HolidayShareManager::ChangeToTimeStamp(digits), seconds) << digits;
}

TEST_F(FestivalTest, TheShareRecordFollowsTheCampaignAndPaysOnce) {
    HolidayShareManager& m = HolidayShareManager::Instance();
    // SetUp does not reset this manager, so the test does.
    m.ResetForTests();
    OnlineSettings::SetForTests({});
    m.InitDragonBoatData();
    EXPECT_FALSE(m.DataEnable()) << "no campaign, no record";
    // With the flags reading true, a profile without a record looks as if it had been paid, so
    // nothing can be granted by accident.
    EXPECT_TRUE(m.gotShareRaward()) << "without a record the flags read true";
    // The campaign is enabled only with a SIM card, as the next test shows.
    Globals::hasSIM = true;
    OnlineSettings::SetForTests({{"holiday_share_id", "8"},
                                 {"holiday_share_end_time", "99991231"},
                                 {"holiday_rawad_type_and_amount", "1#5"}});
    // The record is made from the settings in force at this call, so they have to be set first.
    m.InitDragonBoatData();
    ASSERT_TRUE(m.DataEnable());
    EXPECT_TRUE(m.IsHolidayShareEnabled());
    // Marks the record of campaign 8, so that the reset by the next campaign can be seen.
    m.hadShared(true);
    OnlineSettings::SetForTests({{"holiday_share_id", "7"},
                                 {"holiday_share_end_time", "99991231"},
                                 {"holiday_rawad_type_and_amount", "1#5"}});
    m.InitDragonBoatData();
    // The ids are compared for being different, not for being higher, so a campaign with a smaller
    // number also starts with a new record.
    EXPECT_EQ(m.Data()->holidayShareID, 7) << "a lowered id resets too";
    EXPECT_FALSE(m.hadShared());
    const int keys = PlayerInfo::Instance().amountOfKeys();
    EXPECT_FALSE(m.RewardDue());
    // The reward is due only with both flags right: shared, and not yet paid.
    m.gotShareRaward(false);
    m.hadShared(true);
    EXPECT_TRUE(m.RewardDue());
    int refreshed = 0;
    auto heard = m.RefreshHolidayShareButton.subscribeScoped([&] { ++refreshed; });
    // Marked granted and saved before the keys: a second grant finds it taken.
    EXPECT_TRUE(holidayshare::Grant(holidayshare::Variant::FirstPopup));
    // The setting 1#5 pays five keys.
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), keys + 5);
    // The first grant has marked the record, so the second one gives nothing back and the balance
    // stays.
    EXPECT_FALSE(holidayshare::Grant(holidayshare::Variant::FirstPopup));
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), keys + 5);
    // The button is told once, so a refused grant raises no notification.
    EXPECT_EQ(refreshed, 1);
    // The window is still open, but a paid share closes the campaign for this player.
    EXPECT_FALSE(m.IsHolidayShareEnabled());
    EXPECT_NE(PlayerInfo::Instance().Events().holidayShareData().find("\"gotShareRaward\":true"),
              std::string::npos);
    Globals::hasSIM = false;
}

TEST_F(FestivalTest, TheShareWindowEndsAtItsEndDate) {
    HolidayShareManager& m = HolidayShareManager::Instance();
    Globals::hasSIM = true;
    // The campaign's dates are days at UTC+8, so today is taken from UTC moved by eight hours and
    // not from the local clock.
    const Tovrik::DateTime today = CDateTime::UtcNow() + TimeSpan::FromHours(8);
    char end[16];
    // Eight digits and the closing zero fit well into the 16 bytes.
    std::snprintf(end, sizeof end, "%04d%02d%02d", today.Year(), today.Month(), today.Day());
    OnlineSettings::SetForTests({{"holiday_share_id", "3"}, {"holiday_share_end_time", end}});
    m.InitDragonBoatData();
    EXPECT_FALSE(m.IsHolidayShareEnabled()) << "the end date itself is outside";
    OnlineSettings::SetForTests({{"holiday_share_id", "3"},
                                 {"holiday_share_end_time", "99991231"},
                                 {"holiday_share_start_time", end}});
    // The record is not read again after the settings changed, so the window is taken from the
    // settings at the time of the question.
    EXPECT_TRUE(m.IsHolidayShareEnabled()) << "just after the start date's midnight";
    Globals::hasSIM = false;
    EXPECT_FALSE(m.IsHolidayShareEnabled()) << "no SIM card";
}

// ---- dragon boat ------------------------------------------------------------------------------------

TEST_F(FestivalTest, TheDragonBoatAnswersItsFixedStates) {
    DragonBoatActivityManager& m = DragonBoatActivityManager::Instance();
    // The setter is called to show that it has no effect: the activity reads as inactive even
    // then.
    m.dragonBoatActive(true);
    EXPECT_FALSE(m.dragonBoatActive());
    EXPECT_TRUE(DragonBoatActivityManager::IsDragonActivityComplete());
    EXPECT_EQ(m.GetDragonBoatDataIndex(), -1);
    EXPECT_TRUE(m.gotShareRaward());
    const auto& steps = DragonBoatActivityData::GetDragonBoatData();
    ASSERT_EQ(steps.size(), 30u);
    int dumplings = 0;
    for (const auto& s : steps) dumplings += s.amountOfRiceDumplings;
    // The dumplings of the 30 steps add up to exactly the number needed, which is 60 as the
    // progress texts below show. A change to one step's amount has to be balanced in another or in
    // the constant.
    EXPECT_EQ(dumplings, DragonBoatActivityManager::RICE_DUMPLING_INNEED);
    // A balance other than 0 makes it visible that the reset also empties the counter.
    PlayerInfo::Instance().Collect().AmountOfRiceDumplings(12);
    m.ResetDragonBoatActivityData(4);
    ASSERT_TRUE(m.Record());
    EXPECT_EQ(PlayerInfo::Instance().Collect().AmountOfRiceDumplings(), 0);
    // The record's steps are its own: progress there leaves the table as it is.
    const_cast<DragonBoatActivityData::DragonBoatData&>(*m.Record()).list[1].hadComplete = true;
    // If the record shared its steps with the table, progress of one activity would show up in the
    // next one's fresh record.
    EXPECT_FALSE(DragonBoatActivityData::GetDragonBoatData()[1].hadComplete);
    // 45 of 60 is 0.75. Above the need both the bar and the text stop at full, so 70 reads as 60
    // of 60.
    EXPECT_EQ(DragonBoatActivityManager::ProgressValue(45), 0.75f);
    EXPECT_EQ(DragonBoatActivityManager::ProgressText(45), "45/60");
    EXPECT_EQ(DragonBoatActivityManager::ProgressValue(70), 1.0f);
    EXPECT_EQ(DragonBoatActivityManager::ProgressText(70), "60/60");
}

TEST_F(FestivalTest, TheDragonBoatRecordIsThatOfTheProfileWhenItIsTheActivitys) {
    DragonBoatActivityManager& m = DragonBoatActivityManager::Instance();
    PlayerInfo& p = PlayerInfo::Instance();
    m.ResetDragonBoatActivityData(5);
    // A copy, so the changes made here reach the manager only through the stored text.
    auto stored = *m.Record();
    stored.list[3].hadComplete = true;
    stored.list[3].completeCount = 7;
    stored.currentMission = 4;
    const std::string five = stored.ToJson();
    // Checks that the text can be read back, so the rows that expect a fresh record are not
    // explained by a broken text.
    ASSERT_TRUE(DragonBoatActivityData::DragonBoatData::FromJson(five));
    const struct {
        const char* what;
        std::string text;
        int gameId;
        int recordId;  // 0: no record
        // Whether the progress from the text survives; otherwise the record has to be a new one.
        bool kept;
    } cases[] = {
        {"nothing stored", "", 5, 5, false},
        {"the activity's own record", five, 5, 5, true},
        {"another activity's record", five, 6, 6, false},
        {"a text that holds no record", R"({"gameId":5})", 5, 5, false},
        {"not a text of a record", "nope", 5, 5, false},
        {"no activity", five, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the record of the row before, so that what is found comes from the text alone.
        m.ResetForTests();
        p.Events().dragonBoatActivityData(c.text);
        // The 12 tells the two outcomes apart: a kept record leaves the counter alone, a fresh one
        // sets it to 0.
        p.Collect().AmountOfRiceDumplings(12);
        m.InitDragonBoatData(c.gameId);
        ASSERT_EQ(m.Record().has_value(), c.recordId != 0);
        // The row without an activity ends here, as there is no record to look into.
        if (!m.Record()) continue;
        EXPECT_EQ(m.Record()->gameId, c.recordId);
        ASSERT_EQ(m.Record()->list.size(), 30u);
        EXPECT_EQ(m.Record()->list[3].hadComplete, c.kept);
        EXPECT_EQ(m.Record()->list[3].completeCount, c.kept ? 7 : 0);
        // A fresh record starts at mission 1, the stored one was at 4.
        EXPECT_EQ(m.Record()->currentMission, c.kept ? 4 : 1);
        EXPECT_EQ(p.Collect().AmountOfRiceDumplings(), c.kept ? 12 : 0) << "a fresh record starts from 0";
    }
    m.ResetForTests();
}

TEST_F(FestivalTest, TheDragonBoatListShowsEachStepAndScrollsToTheFirstToClaim) {
    using Step = DragonBoatActivityData::DragonBoatTemplate;
    // Copies the first steps of the table and clears their flags, so the table is not touched and
    // a list has at most one step to claim.
    const auto steps = [](int count, int claimable) {
        std::vector<Step> list(DragonBoatActivityData::GetDragonBoatData().begin(),
                               DragonBoatActivityData::GetDragonBoatData().begin() + count);
        for (Step& s : list) s.hadComplete = s.hadGetAward = false;
        if (claimable >= 0) list[static_cast<std::size_t>(claimable)].hadComplete = true;
        return list;
    };
    const struct {
        int count, claimable;  // -1: none to claim
        // The positions fit (index - 2) / (count - 3) for the first step to claim: 10 of 30 gives
        // 8/27, and 2 gives 0. With none to claim the list goes to its end, and three steps leave
        // nothing to scroll, so there is no position.
        std::optional<float> position;
    } cases[] = {{30, 10, 8.0f / 27}, {30, 2, 0.0f}, {30, -1, 1.0f}, {3, -1, std::nullopt}, {4, 3, 1.0f}};
    for (const auto& c : cases)
        EXPECT_EQ(DragonBoatActivityPopup::GridDownPosition(steps(c.count, c.claimable)), c.position)
            << c.count << " steps, " << c.claimable;
    std::vector<Step> claimed = steps(4, 0);
    // Taken as still to claim, step 0 would give the top, 0; passed over, it leaves none to claim
    // and so the end.
    claimed[0].hadGetAward = true;  // claimed before the first to claim
    EXPECT_EQ(DragonBoatActivityPopup::GridDownPosition(claimed), 1.0f) << "a claimed step is passed over";

    uiframework::registerTypes();
    scheduledevents::registerTypes();
    eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
    const ShippedStringsIn english("english");
    const auto tpl = eng::Resources::loadTemplate("Prefabs/Popups/DragonBoatActivityPopup");
    ASSERT_NE(tpl, nullptr);
    auto* popup = engine.world().clone(*tpl).get<DragonBoatActivityPopup>();
    ASSERT_NE(popup, nullptr);
    popup->Init();
    std::vector<Step> list = steps(5, 2);
    // The list now covers three cases: the first step is claimed, the third can be claimed, and
    // the others are still open.
    list[0].hadComplete = list[0].hadGetAward = true;
    popup->AddPlayersIntoGrid(list);
    eng::Node* grid = popup->node().findChild("DragonBoatUiRoot/List/Grid");
    ASSERT_NE(grid, nullptr);
    // The entries are named by their index with three digits, which is how they are found below.
    ASSERT_EQ(grid->childCount(), 5);
    const struct {
        const char* name;
        const char* state;
        const char* icon;
        // The base is shown for a step that is complete, whether its award was taken or not.
        bool base;
    } entries[] = {{"000", "StateGotRaward", "RawardCoins", true},
                   {"001", "StateWaitting", "RawardHoverboard", false},
                   {"002", "StateGetRaward", "RawardHoverboard", true},
                   {"003", "StateWaitting", "RawardCoins", false}};
    for (const auto& e : entries) {
        SCOPED_TRACE(e.name);
        eng::Node* entry = grid->findChild(e.name);
        ASSERT_NE(entry, nullptr);
        // One state node is active and the other three are off, so an entry cannot show two states
        // at once. StateDoing is looked at too, though no step here is in progress.
        for (const char* s : {"StateGetRaward", "StateGotRaward", "StateDoing", "StateWaitting"})
            EXPECT_EQ(entry->findChild(s)->isActiveSelf(), std::string_view(s) == e.state) << s;
        // In the same way a single icon is on, the one of the step's reward.
        for (const char* i : {"RawardCoins", "RawardKeys", "RawardHoverboard", "RawardHeadstart2000",
                              "RawardScorebooster", "RawardSuperMysterybox"})
            EXPECT_EQ(entry->findChild(i)->isActiveSelf(), std::string_view(i) == e.icon) << i;
        EXPECT_EQ(entry->findChild("GridBase")->isActiveSelf(), e.base);
    }
    // Step 2: 800 coins to earn, 4 hoverboards and 2 rice dumplings; no step is in progress.
    eng::Node* second = grid->findChild("001");
    EXPECT_EQ(second->findChild("RawardCount")->get<ui::Label>()->text, "4");
    EXPECT_EQ(second->findChild("ZongziCount")->get<ui::Label>()->text, "2");
    EXPECT_EQ(second->findChild("Titles")->get<ui::Label>()->text,
              Strings::Get("DRAGONBOAT_COLLECTION_EARNCOIN_DESCRIPTION", {"800"}));
    // The list scrolls down by what does not fit in its clip once no step near the top is to claim: five
    // rows 60 apart, each 56 tall, in a clip 180 tall.
    eng::Node* scroll = popup->node().findChild("DragonBoatUiRoot/List");
    popup->SetGridDown(list);  // the first to claim is the third: the top
    // Only the difference between the two positions is compared, so the test does not depend on
    // where the template puts the list.
    const float top = scroll->xform().localPosition().y;
    list[2].hadGetAward = true;
    popup->SetGridDown(list);  // none to claim: the bottom
    // The first four rows take 240 and the last one 56, which makes 296; less the clip of 180, the
    // list moves by 116.
    EXPECT_NEAR(scroll->xform().localPosition().y - top, 4 * 60 + 56 - 180, 1.0f);

    // The popup queue is compared as a whole below, so it has to be empty first.
    testkit::ClearDetachedNavigation();
    popup->OnClickShareButton();
    EXPECT_EQ(UIScreenController::popupQueue, std::vector<std::string>{"DragonBoatSharePopup2"});
    // The popup that opens the card leaves its own name here, and the card uses it to find the way
    // back.
    EXPECT_EQ(DragonBoatSharePopup2::backToUIScreen, "DragonBoatActivityPopup");
    testkit::ClearDetachedNavigation();
    eng::Resources::setContentRoot("");

    // Opened once for each listed activity while it runs.
    SpecificActivity::listActivitySystem = {Entry(3, 51, 1, 0)};
    SpecificActivity::Instance().IsActivityFinished = true;
    DragonBoatActivityPopup::ShowIfNeeded();
    // The flag wins over the list: the entry is listed, yet nothing is opened.
    EXPECT_EQ(testkit::QueuedPopups("DragonBoatActivityPopup"), 0) << "the activity has finished";
    SpecificActivity::Instance().IsActivityFinished = false;
    DragonBoatActivityPopup::ShowIfNeeded();
    // The second call is for the same activity and adds nothing to the queue.
    DragonBoatActivityPopup::ShowIfNeeded();
    EXPECT_EQ(testkit::QueuedPopups("DragonBoatActivityPopup"), 1);
    SpecificActivity::listActivitySystem = {Entry(3, 52, 1, 0)};
    DragonBoatActivityPopup::ShowIfNeeded();
    EXPECT_EQ(testkit::QueuedPopups("DragonBoatActivityPopup"), 2) << "a new activity opens it again";
    SpecificActivity::Instance().IsActivityFinished = true;
    testkit::ClearDetachedNavigation();
}

TEST_F(FestivalTest, TheDragonBoatPicturesComeFromTheirBundleAndTheLoaderStopsWhenItsWaitsRunOut) {
    (void)SocialManager::instance();
    DragonBoatActivityManager& m = DragonBoatActivityManager::Instance();
    // The pictures and the flag sit in the manager's single instance, which the fixture does not
    // reset.
    m.SharePopupPic = m.SharePopupPic2 = nullptr;
    m.hasDownloadPic = false;
    // The signal is the test's sign that pictures have arrived, and a failed download must leave
    // this count at 1.
    int raised = 0;
    eng::ScopedConnection heard = m.RefreshDragonBoatShareButton.subscribeScoped([&] { ++raised; });
    // A picture of 2 by 3 pixels is small, and its width is enough to recognise it later.
    const std::string png = eng::Texture2D(2, 3).encodeToPNG();
    OnlineSettings::SetForTests({{"dragonboatshare_texture", stub.url("/dragon.bundle")}});
    // A bundle with the first picture only: the second stays as it was.
    stub.route("/dragon.bundle", HttpStub::Reply{200, eng::Bundle::Pack({{"Textures/SharePic.png", png}})});
    DragonBoatActivityManager::LoadSharePictures();
    ASSERT_TRUE(pump([&] { return raised == 1; }));
    ASSERT_NE(m.SharePopupPic, nullptr);
    EXPECT_EQ(m.SharePopupPic->width(), 2);
    EXPECT_EQ(m.SharePopupPic2, nullptr);
    EXPECT_TRUE(m.hasDownloadPic);
    // Held on to so that the failures below can be shown to leave the very same picture in place,
    // not just an equal one.
    const auto first = m.SharePopupPic;
    // Each failure at an address of its own: the one fetched is kept and not asked for again.
    const struct {
        const char* name;
        const char* path;
        HttpStub::Reply reply;
        const char* logged;
    } failures[] = {
        {"not a bundle", "/garbage.bundle", {200, "garbage"}, "downLoad collect assets asset  exception"},
        {"damaged compression",
         "/squashed.bundle",
         {200, std::string(AssetBundleManager::COMPRESSION_SIGNATURE) + "garbage"},
         "downLoad collect assets asset  exception"},
        {"a server error", "/error.bundle", {500, ""}, "downLoad collect assets exception"},
        {"silence",
         "/silent.bundle",
         {200, eng::Bundle::Pack({{"SharePic2.png", png}}), "text/plain", {}, true},
         "downLoad collect assets timeout"},
    };
    for (const auto& c : failures) {
        SCOPED_TRACE(c.name);
        testkit::LogCapture log;
        // The release at the end of the last round opened the stub for good, so holding an answer
        // needs it to be set up again.
        stub.rearm();
        stub.route(c.path, c.reply);
        OnlineSettings::SetForTests({{"dragonboatshare_texture", stub.url(c.path)}});
        DragonBoatActivityManager::LoadSharePictures();
        // The clock may be moved only once the request has gone out; moved earlier, the wait would
        // begin after the jump and not run out.
        ASSERT_TRUE(pump([&] { return stub.requestCount(c.path) > 0; }));
        // The network clock jumps one second past the limit, so the timeout is tested without
        // waiting for it.
        if (c.reply.hold) net::NetClock::advanceForTesting(SocialManager::kShareAssetsWaitSeconds + 1);
        ASSERT_TRUE(pump([&] { return log.contains(c.logged); }));
        // The loader has stopped: a picture that arrives after its waits is not taken.
        stub.release();
        // Half a second of frames gives a late answer the chance to be taken, so the checks below
        // would notice it.
        for (int i = 0; i < 30; ++i) engine.runFrame(1.0 / 60);
        EXPECT_EQ(raised, 1);
        EXPECT_EQ(m.SharePopupPic, first);
        EXPECT_EQ(m.SharePopupPic2, nullptr);
    }
    // A picture address outside the content hosts is not fetched.
    OnlineSettings::SetForTests({{"dragonboatshare_texture", "https://example.invalid/x.bundle"}});
    DragonBoatActivityManager::LoadSharePictures();
    m.SharePopupPic = m.SharePopupPic2 = nullptr;
    m.hasDownloadPic = false;
}

TEST_F(FestivalTest, TheSharePicturesAreFetchedOncePerAddressAndKeptAcrossAStart) {
    // A folder of the test's own, which hides the fixture's member of the same name. It takes over
    // the data path until the test ends, so a kept file cannot come from elsewhere.
    testkit::ScopedDataPath data;
    (void)SocialManager::instance();
    // The copy in memory would answer without any request, so it is dropped before the counting
    // begins.
    SocialManager::ForgetKeptShareAssetsForTests();
    DragonBoatActivityManager& m = DragonBoatActivityManager::Instance();
    m.SharePopupPic = m.SharePopupPic2 = nullptr;
    int raised = 0;
    eng::ScopedConnection heard = m.RefreshDragonBoatShareButton.subscribeScoped([&] { ++raised; });
    const std::string png = eng::Texture2D(3, 2).encodeToPNG();
    stub.route("/share.bundle", HttpStub::Reply{200, eng::Bundle::Pack({{"Textures/SharePic.png", png}})});
    OnlineSettings::SetForTests({{"dragonboatshare_texture", stub.url("/share.bundle")}});
    DragonBoatActivityManager::LoadSharePictures();
    DragonBoatActivityManager::LoadSharePictures();  // shown again while the download runs
    ASSERT_TRUE(pump([&] { return raised == 1; }));
    // A second request would go out in these frames, so the count of one is meaningful.
    for (int i = 0; i < 10; ++i) engine.runFrame(1.0 / 60);
    EXPECT_EQ(stub.requestCount("/share.bundle"), 1u);
    const std::string file = data.path() + "/" + std::string(SocialManager::kShareAssetsCacheFile);
    EXPECT_TRUE(std::filesystem::exists(file)) << "kept under its fixed name";

    // Shown again, and after a new start (the kept copy in the data folder): no request.
    for (const bool restart : {false, true}) {
        SCOPED_TRACE(restart ? "after a start" : "shown again");
        // Drops what is held in memory and leaves the file, which is the situation after a new
        // start.
        if (restart) SocialManager::ForgetKeptShareAssetsForTests();
        // The picture is cleared so that it has to be set again from the kept copy, and not just
        // be left over.
        m.SharePopupPic = nullptr;
        DragonBoatActivityManager::LoadSharePictures();
        for (int i = 0; i < 10; ++i) engine.runFrame(1.0 / 60);
        ASSERT_NE(m.SharePopupPic, nullptr);
        EXPECT_EQ(m.SharePopupPic->width(), 3);
        EXPECT_EQ(stub.requestCount("/share.bundle"), 1u);
    }

    // A damaged kept copy is fetched again.
    SocialManager::ForgetKeptShareAssetsForTests();
    // The first two lines of the file are kept and the rest is replaced, so the head of the file
    // still fits and only the content is damaged.
    const std::string kept = Tovrik::Common::FileUtil::ReadAllBytes(file);
    Tovrik::Common::FileUtil::WriteAllBytes(
        file, kept.substr(0, kept.find('\n', kept.find('\n') + 1) + 1) + "junk");
    DragonBoatActivityManager::LoadSharePictures();
    // The second request shows that a copy is checked for its content before it is used.
    ASSERT_TRUE(pump([&] { return stub.requestCount("/share.bundle") == 2; }));

    // Another address is fetched, and replaces the kept one.
    stub.route("/share2.bundle", HttpStub::Reply{200, eng::Bundle::Pack({{"Textures/SharePic.png", png}})});
    OnlineSettings::SetForTests({{"dragonboatshare_texture", stub.url("/share2.bundle")}});
    // Pictures from the kept copy also raised the signal above, so the test compares with the
    // present count and not with a fixed number.
    const int before = raised;
    DragonBoatActivityManager::LoadSharePictures();
    ASSERT_TRUE(pump([&] { return raised > before; }));
    EXPECT_EQ(stub.requestCount("/share2.bundle"), 1u);
    // The file holds the address it came from, which ties the copy to the setting. There is one
    // file, so the newer address takes the place of the older.
    EXPECT_NE(Tovrik::Common::FileUtil::ReadAllBytes(file).find("/share2.bundle"), std::string::npos);

    // A slow download overtaken by the kept address: its late pictures are neither shown nor kept.
    m.SharePopupPic2 = nullptr;
    // The slow answer has to be held back, which the stub does only after being set up again.
    stub.rearm();
    stub.route(
        "/slow.bundle",
        HttpStub::Reply{200, eng::Bundle::Pack({{"Textures/SharePic2.png", png}}), "text/plain", {}, true});
    OnlineSettings::SetForTests({{"dragonboatshare_texture", stub.url("/slow.bundle")}});
    DragonBoatActivityManager::LoadSharePictures();
    // The address is changed only when the slow request is under way; changed earlier, the slow
    // one would not be asked for at all.
    ASSERT_TRUE(pump([&] { return stub.requestCount("/slow.bundle") == 1; }));
    OnlineSettings::SetForTests({{"dragonboatshare_texture", stub.url("/share2.bundle")}});
    DragonBoatActivityManager::LoadSharePictures();
    stub.release();
    // This wait is meant to run out: 1.5 seconds pass without the second picture, which only the
    // slow bundle contains.
    EXPECT_FALSE(testkit::runFramesUntil(
        engine, [&] { return m.SharePopupPic2 != nullptr; }, std::chrono::milliseconds(1500)));
    EXPECT_EQ(Tovrik::Common::FileUtil::ReadAllBytes(file).find("/slow.bundle"), std::string::npos);
    // The copy in memory would outlive the test's folder and be served to a later test.
    SocialManager::ForgetKeptShareAssetsForTests();
    m.SharePopupPic = m.SharePopupPic2 = nullptr;
    m.hasDownloadPic = false;
}

TEST_F(FestivalTest, TheDragonBoatShareCardReturnsWhereItCameFromAndPaysNothing) {
    testkit::ClearDetachedNavigation();
    auto& first = engine.world().create("DragonBoatSharePopup").add<DragonBoatSharePopup>();
    auto& card = engine.world().create("DragonBoatSharePopup2").add<DragonBoatSharePopup2>();
    // The static instance is set when the card is initialised, and other code reaches the card
    // through it.
    card.Init();
    EXPECT_EQ(DragonBoatSharePopup2::Instance(), &card);
    // Opening from this popup has to replace the name left by an earlier opener, or the card would
    // go back to the wrong place.
    first.OnClickShareButton();
    EXPECT_EQ(UIScreenController::popupQueue, std::vector<std::string>{"DragonBoatSharePopup2"});
    const int coins = PlayerInfo::Instance().amountOfCoins();
    card.ClosePopup();
    EXPECT_EQ(UIScreenController::popupQueue, std::vector<std::string>{"DragonBoatSharePopup"})
        << "the card goes back to the popup that opened it";
    // The back key closes the card the same way.
    UIScreenController::popupQueue = {"DragonBoatSharePopup2"};
    // The action is looked up by the popup's name and runs the same way out as the close button,
    // so both lead to the popup noted before.
    BackBtnBehaviourAndroid::FeatureBackActions().at("DragonBoatSharePopup2")();
    EXPECT_EQ(UIScreenController::popupQueue, std::vector<std::string>{"DragonBoatSharePopup"});
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), coins);
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 0) << "the dormant activity's share pays nothing";
    testkit::ClearDetachedNavigation();
    // The name is static and outlives the test, so a value of this test must not decide where the
    // card returns in the next one.
    DragonBoatSharePopup2::backToUIScreen = "DragonBoatActivityPopup";
}

TEST_F(FestivalTest, TheBackKeyClosesTheFirstSharePopupThroughTheManager) {
    testkit::ClearDetachedNavigation();
    auto& popup = engine.world().create("HolidaySharePopup").add<HolidaySharePopup>();
    // Initialised before the signal is raised, so that the popup can answer the manager's close
    // notification.
    popup.Init();
    int heard = 0;
    auto counting =
        HolidayShareManager::Instance().HolidaySharePopupCloseButton.subscribeScoped([&] { ++heard; });
    UIScreenController::popupQueue = {"HolidaySharePopup"};
    // Looked up with find and not with at, so an action that is not registered fails with a
    // message instead of an exception.
    const auto back = BackBtnBehaviourAndroid::FeatureBackActions().find("HolidaySharePopup");
    ASSERT_NE(back, BackBtnBehaviourAndroid::FeatureBackActions().end())
        << "the back key has an action for it";
    back->second();
    EXPECT_EQ(heard, 1) << "through the manager's close notification";
    // The notification does not just get counted: the popup hears it as well and takes itself off
    // the queue.
    EXPECT_TRUE(UIScreenController::popupQueue.empty());
    testkit::ClearDetachedNavigation();
}

TEST_F(FestivalTest, ABackedUpAccountIsPaidOnlyOnceTheBackupIsTaken) {
    (void)SocialManager::instance();
    PlayerInfo& p = PlayerInfo::Instance();
    // With the restore unlocked the account has a backup, and then the payment has to wait until
    // the server has taken the new state.
    p.HasUnlockedRestore(true);
    Globals::hasSIM = true;
    OnlineSettings::SetForTests({{"holiday_share_id", "9"},
                                 {"holiday_share_end_time", "99991231"},
                                 {"holiday_rawad_type_and_amount", "3#500"}});
    HolidayShareManager& m = HolidayShareManager::Instance();
    m.ResetForTests();
    eng::Node& n = engine.world().create("HolidaySharePopup");
    auto& popup = n.add<HolidaySharePopup>();
    // The popup exists before the campaign is read, so the answer changes with the record and not
    // with the popup.
    EXPECT_FALSE(popup.HasSomethingToShow()) << "no campaign read: the screen controller passes it over";
    m.InitDragonBoatData();
    EXPECT_TRUE(popup.HasSomethingToShow());
    // The share is marked first, so the reward is due in all three rounds and only the backup's
    // answer decides.
    m.hadShared(true);
    const int coins = p.amountOfCoins();
    const struct {
        const char* name;
        HttpStub::Reply reply;
        bool paid;
    } cases[] = {
        {"refused", {200, R"({"code":3306})"}, false},
        {"garbage", {200, "nope"}, false},
        {"taken", {200, R"({"code":0})"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stub.route("/backup/saveData", c.reply);
        // The count goes on over the rounds, so a new request shows as one more than before.
        const std::size_t before = stub.requestCount("/backup/saveData");
        popup.WeixinMessageBack("");
        ASSERT_TRUE(pump([&] { return stub.requestCount("/backup/saveData") > before; }));
        // The end of a round depends on the row: a paid one shows in the record, a refused one
        // only by its banner.
        ASSERT_TRUE(pump([&] { return c.paid ? m.gotShareRaward() : restoreBanners() > 0; }));
        EXPECT_EQ(p.amountOfCoins(), coins + (c.paid ? 500 : 0));
        // As the reward stays due after a refusal, the same popup can try again in the next round,
        // and the third one pays.
        EXPECT_EQ(m.RewardDue(), !c.paid) << "a refused backup leaves the share to be paid later";
        // An old banner would end the next round's wait before its answer was handled.
        UIScreenController::detachedSlideIns.clear();
    }
    // The paid share's own backup follows, carrying the campaign id.
    ASSERT_TRUE(pump([&] { return stub.requestCount("/backup/saveData") == 4; }));
    // Three requests belong to the rounds and the fourth is sent after the payment, so the server
    // also learns which campaign was paid.
    EXPECT_NE(stub.requests().back().field("data").find("\"shareid\":9"), std::string::npos);
    popup.WeixinMessageBack("");  // a late second reply asks for nothing more
    for (int i = 0; i < 5; ++i) engine.runFrame(1.0 / 60);
    // The record is marked as paid, so a repeated reply neither asks for a backup nor adds coins.
    EXPECT_EQ(stub.requestCount("/backup/saveData"), 4u);
    EXPECT_EQ(p.amountOfCoins(), coins + 500);
    p.HasUnlockedRestore(false);
}

TEST_F(FestivalTest, TheVideoBonusBringsTwoItemsForEveryVideoWatched) {
    luckyRuns();
    stub.route("/game/actDrawSubmit", HttpStub::Reply{200, R"({"code":0})"});
    eng::Node& n = engine.world().create("LuckyHolidayPage");
    auto& page = n.add<LuckyHolidayPage>();
    LuckyHolidayManager& m = LuckyHolidayManager::Instance();
    // Counts the banners that tell of a finished award, one for each upload that was taken.
    auto awarded = [] {
        int k = 0;
        for (SlideInType t : UIScreenController::detachedSlideInTypes())
            k += t == SlideInType::AwardFinish ? 1 : 0;
        return k;
    };
    page.OnClickVideo();
    // The end of a video is announced for all slots, so the page has to compare the slot's name
    // with its own.
    CorvalaSDKController::VideoFinishEvent.invoke("another slot");
    EXPECT_EQ(m.Pending(), 0) << "another slot's video gives nothing";
    // The page is pressed again before its own slot's video ends, as a finish counts only after a
    // press.
    page.OnClickVideo();
    CorvalaSDKController::VideoFinishEvent.invoke(Corvala::videoAd_18);
    ASSERT_TRUE(pump([&] { return awarded() == 1; }));
    EXPECT_EQ(stub.requests().back().field("info"), "VideoReward");
    // One video is worth two items, and they are sent at once with a reason of their own instead
    // of waiting for a run to end.
    EXPECT_EQ(stub.requests().back().field("num"), "2");
    EXPECT_EQ(m.CollectNumInServer(), 2);
    page.OnClickVideo();
    CorvalaSDKController::VideoFinishEvent.invoke(Corvala::videoAd_18);
    ASSERT_TRUE(pump([&] { return awarded() == 2; })) << "the page sets no daily limit of its own";
    // Two videos give two uploads of 2 items, so 4 are on the server.
    EXPECT_EQ(stub.requestCount("/game/actDrawSubmit"), 2u);
    EXPECT_EQ(m.CollectNumInServer(), 4);
    CorvalaSDKController::VideoFinishEvent.invoke(Corvala::videoAd_18);
    EXPECT_EQ(m.Pending(), 0) << "a finish without a press of the video button gives nothing";
}

TEST_F(FestivalTest, ThePageSharesItsOwnPictureNotTheAppLogo) {
    uiframework::registerTypes();
    scheduledevents::registerTypes();
    eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
    const ShippedStringsIn english("english");
    const auto tpl = eng::Resources::loadTemplate("Prefabs/DynamicLoad/Pages/LuckyHolidayPage");
    ASSERT_NE(tpl, nullptr);
    LuckyHolidayPage* page = engine.world().clone(*tpl).get<LuckyHolidayPage>();
    ASSERT_NE(page, nullptr);
    const eng::Node* icon = page->node().findChild("ShareIcon");
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->isActiveSelf()) << "the picture is sent, never shown on the page";
    // Kept as a reference so that a later call can be compared by address as well as by content.
    const std::string& sent = page->SharePicture();
    // The pictures are compared after decoding, since the same pixels can be stored in different
    // PNG bytes.
    const auto picture = codec::decodePng(sent);
    const auto drawn = codec::decodePng(Tovrik::Common::FileUtil::ReadAllBytes(
        VELMOR_SOURCE_DIR "/content/Textures/Share/LuckyHolidayShare.png"));
    const auto logo = codec::decodePng(
        Tovrik::Common::FileUtil::ReadAllBytes(VELMOR_SOURCE_DIR "/content/Textures/Halvex_logo.png"));
    // Decoding gives an empty optional on failure, so all three are checked before they are read.
    ASSERT_TRUE(picture && drawn && logo);
    EXPECT_EQ(picture->width, drawn->width);
    EXPECT_EQ(picture->height, drawn->height);
    EXPECT_EQ(picture->rgba, drawn->rgba);
    EXPECT_NE(picture->rgba, logo->rgba);
    // The same address shows that the second call returns the stored picture and does not make a
    // new one.
    EXPECT_EQ(&page->SharePicture(), &sent);
    EXPECT_EQ(page->SharePicture(), sent) << "made once";
    eng::Resources::setContentRoot("");
}

TEST_F(FestivalTest, TheDoubleUpButtonPaysAFestivalAwardOnceMore) {
    // Writes down what the button hands over, so both the number of calls and the reward itself
    // can be checked.
    struct Handler : DoubleRewardHandler {
        std::vector<CelebrationReward> doubled;
        void DoubleReward(const CelebrationReward& r) override { doubled.push_back(r); }
    } handler;
    eng::Node& n = engine.world().create("LuckyHolidayDouble");
    // The button's node starts hidden, so it is the set-up that has to show it.
    engine.world().create("Button", &n).activate(false);
    auto& button = n.add<LuckyHolidayBirthdayDoubleupButton>();
    CelebrationReward coins;
    coins.rewardType = CelebrationRewardType::coins;
    coins.amount = 1000;
    coins.birthyDayLuckyHolidayDouble = true;
    button.Setup(coins, &handler);
    EXPECT_TRUE(n.findChild("Button")->isActiveSelf());
    button.OnClickDouble();
    button.OnClickDouble();  // the offer is gone
    ASSERT_EQ(handler.doubled.size(), 1u);
    EXPECT_EQ(handler.doubled[0].amount, 1000);
    // The reward is handed on with its mark taken off; with the mark still on, the doubled reward
    // would be offered for doubling again.
    EXPECT_FALSE(handler.doubled[0].birthyDayLuckyHolidayDouble);
    EXPECT_FALSE(n.findChild("Button")->isActiveSelf());
    // A copy of the coins with its mark still set, so only the reward's kind can be the reason for
    // the refusal.
    CelebrationReward ticket = coins;
    ticket.rewardType = CelebrationRewardType::treasureTickLegend;
    button.Setup(ticket, &handler);
    button.OnClickDouble();
    EXPECT_EQ(handler.doubled.size(), 1u) << "a ticket is not doubled";
    button.Setup(coins, &handler);
    // Withdrawing ends the offer without paying, and a late press finds nothing to double.
    button.Withdraw();  // the popup moved on
    button.OnClickDouble();
    EXPECT_EQ(handler.doubled.size(), 1u);
}

// The sticker bounces at the menus' pace whatever pace the reveal ran at; a button without a sticker
// only fades in. The button's resting colour is made opaque once, at its first set-up.
TEST_F(FestivalTest, TheDoubleUpStickerBouncesAtTheMenusPaceAndTheButtonRestsOpaque) {
    struct Handler : DoubleRewardHandler {
        void DoubleReward(const CelebrationReward&) override {}
    } handler;
    CelebrationReward coins;
    coins.rewardType = CelebrationRewardType::coins;
    coins.amount = 1000;
    coins.birthyDayLuckyHolidayDouble = true;
    const struct {
        const char* what;
        bool sticker;
        // The set-up starts from a time scale of 3. With a sticker it goes back to 1, without one
        // it is left as it was.
        float scaleAfter;
    } cases[] = {{"with a sticker", true, 1.0f}, {"without a sticker", false, 3.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Node& n = engine.world().create("LuckyHolidayDouble");
        eng::Node& b = engine.world().create("Button", &n);
        b.activate(false);
        // The colour component has to be on the node before the button is set up, since the set-up
        // changes its resting colour.
        auto& color = b.add<UI::Generic::ButtonColor>();
        color._normalColor = eng::Color(1, 1, 1, 0.5f);
        if (c.sticker) engine.world().create("Sticker", &b).activate(false);
        auto& button = n.add<LuckyHolidayBirthdayDoubleupButton>();
        eng::Time::setTimeScale(3);
        button.Setup(coins, &handler);
        // Thirty frames are half a second at normal pace, enough for the sticker to be shown.
        for (int i = 0; i < 30; ++i) engine.runFrame(1.0 / 60);
        EXPECT_FLOAT_EQ(eng::Time::timeScale(), c.scaleAfter);
        EXPECT_FLOAT_EQ(color._normalColor.a, 1.0f);
        if (c.sticker) {
            EXPECT_TRUE(b.findChild("Sticker")->isActiveSelf());
        }
        // Set by hand between the two set-ups: if the second one made the colour opaque again,
        // this value would be lost.
        color._normalColor.a = 0.25f;
        button.Setup(coins, &handler);
        EXPECT_FLOAT_EQ(color._normalColor.a, 0.25f) << "only at the first set-up";
        // The offer is withdrawn, the process-wide time scale put back and the node removed, so
        // the second case and later tests start clean.
        button.Withdraw();
        eng::Time::setTimeScale(1);
        engine.world().destroyNow(n);
    }
}
