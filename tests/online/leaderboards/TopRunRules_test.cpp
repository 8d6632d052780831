// The tournament's rules that need no screen: collecting last week's reward once (marked on disk
// first) with its medals and statistics, the key reward's placings, the countdown across pauses with
// its banners, the pause screen's timer labels, and the run's rivals chosen from the sources that are
// available.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Messages.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/WallClock.h"
#include "engine/ui/Label.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "meta/profile/PlayerInfoSocial.h"
#include "online/friends/SocialSystemManager.h"
#include "online/leaderboards/BragCelebration.h"
#include "online/leaderboards/ChallengeManager.h"
#include "online/leaderboards/ChallengeRecords.h"
#include "online/leaderboards/FriendGhost.h"
#include "online/leaderboards/TopRunCountdown.h"
#include "online/leaderboards/TopRunRewards.h"
#include "online/leaderboards/Tournament.h"
#include "testkit/LogCapture.h"
#include "testkit/TempDir.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {

using Json = MyJsonData::Json;
using Types = Challenger::ChallengerTypes;

struct TopRunRules : ::testing::Test {
    testkit::ScopedDataPath data;
    Tournament& t = Tournament::Instance();

    void SetUp() override {
        eng::Prefs::discard();
        eng::Prefs::deleteAll();
        PlayerInfo::Reset();
        RewardManager::ResetForTests();
        UIScreenController::detachedSlideIns.clear();
        PlayerInfo::Instance().corvalaUserId("me");
        t = Tournament{};
        t.Init();
    }
    void TearDown() override {
        TopRunCountdown::StopCountdown();
        eng::WallClock::clearOverride();
        UIScreenController::detachedSlideIns.clear();
        RewardManager::ResetForTests();
        t = Tournament{};
        PlayerInfo::Reset();
    }
    // Week 42 with last week's placing for the player and three others behind it.
    void lastWeek(int placing) {
        load(placing);
        ASSERT_TRUE(t.HasReward());
    }
    void load(int placing) {
        ASSERT_TRUE(t.LoadData(*MyJsonData::Parse(
            R"({"week":43,"list":{"scores":[0],"info":[]},"oldlist":{"info":[{"userid":"me","score":900,"topRank":)" +
            std::to_string(placing) +
            R"(},{"userid":"a","score":10},{"userid":"b","score":20},{"userid":"c","score":899},{"userid":"d","score":5000}]}})")));
    }
    static int stat(Stat s) { return PlayerInfo::Instance().Rewards().StatCount(s); }
};

TEST_F(TopRunRules, CollectingPaysMedalsAndTheCelebrationOnce) {
    struct Case {
        int placing;
        int medals;
    };
    for (const Case c : {Case{1, 13}, Case{2, 10}, Case{5, 3}, Case{6, 0}, Case{0, 0}}) {
        SCOPED_TRACE(c.placing);
        SetUp();
        lastWeek(c.placing);
        TopRunResultsButton button;
        button.OnClick();
        EXPECT_EQ(PlayerInfo::Instance().AmountOfMedals(), c.medals);
        // Marked collected for this device and for the account, on disk.
        eng::Prefs::reload();
        EXPECT_EQ(eng::Prefs::getInt("ToprunReward41"), 1);
        EXPECT_EQ(Tournament::LastTimeCollectedReward(), 42);
        EXPECT_FALSE(t.HasReward());
        ASSERT_EQ(RewardManager::RewardsToUnlock().size(), 1u);
        const CelebrationReward& r = RewardManager::RewardsToUnlock()[0];
        EXPECT_EQ(r.origin, CelebrationRewardOrigin::TopRun);
        EXPECT_EQ(r.rank, c.placing);
        EXPECT_EQ(r.score, 900);
        EXPECT_EQ(r.weekNumber, 41);
        // Three friends were behind the player: three single steps.
        EXPECT_EQ(stat(Stat::TopRunFriendsBeaten), 3);

        testkit::LogCapture logs;
        button.OnClick();
        EXPECT_TRUE(logs.contains("doesn't have a result"));
        EXPECT_EQ(PlayerInfo::Instance().AmountOfMedals(), c.medals);
        EXPECT_EQ(RewardManager::RewardsToUnlock().size(), 1u);
        EXPECT_EQ(stat(Stat::TopRunFriendsBeaten), 3);
        TearDown();
    }
}

// A stop, a new start and a second click: what the two collections paid together. The reward
// keeper writes the profile itself when it queues the celebration, mid-way through the steps, and the
// preferences reach the disk only when they are saved.
TEST_F(TopRunRules, AStopBetweenTheStepsOfTheCollectionStillPaysOnce) {
    const auto restart = [&] {
        eng::Prefs::discard();
        PlayerInfo::Reset();
        PlayerInfo::Instance().Load();
        PlayerInfo::Instance().corvalaUserId("me");
        RewardManager::ResetForTests();
        t = Tournament{};
        t.Init();
        load(2);
    };
    const auto collectAgain = [&] {
        if (t.HasReward()) TopRunResultsButton{}.OnClick();
    };
    const auto paid = [&] {
        return std::vector<int>{PlayerInfo::Instance().AmountOfMedals(), stat(Stat::TopRunFriendsBeaten),
                                static_cast<int>(PlayerInfo::Instance()._pendingRewards.size())};
    };
    const std::vector<int> once{10, 3, 1};

    // The steps one after the other as listed, with nothing but the preference marking the week: a
    // stop once the celebration's queueing wrote the profile pays the friends and the celebration again.
    lastWeek(2);
    t.HasReward(false);
    TopRunResultsButton::SetBeatTopRunFriendsAwardProgression(t.GetAmountOfFriendsBeatenLastWeek());
    TopRunRewardHelper::PrepareAndCallCelebrationScreen();
    restart();
    ASSERT_TRUE(t.HasReward());
    collectAgain();
    EXPECT_EQ(paid(), (std::vector<int>{10, 6, 2})) << "paid twice";

    // The button: a stop before the preferences were saved (the profile's write holds the mark), or
    // after everything.
    for (const bool prefsSaved : {false, true}) {
        SCOPED_TRACE(prefsSaved);
        SetUp();
        lastWeek(2);
        ASSERT_TRUE(eng::Prefs::save());
        const std::string before = data.file("prefs-before.json");
        std::filesystem::copy_file(eng::Prefs::filePath(), before,
                                   std::filesystem::copy_options::overwrite_existing);
        TopRunResultsButton{}.OnClick();
        EXPECT_FALSE(PlayerInfo::Instance().dirty());
        if (!prefsSaved)
            std::filesystem::copy_file(before, eng::Prefs::filePath(),
                                       std::filesystem::copy_options::overwrite_existing);
        restart();
        EXPECT_FALSE(t.HasReward());
        collectAgain();
        EXPECT_EQ(paid(), once);
        TearDown();
    }
}

TEST_F(TopRunRules, TheRevealCountsThePlacingStatistics) {
    struct Case {
        int rank;
        Stat own;
        bool fiveOrBetter;
    };
    const Case cases[] = {{1, Stat::TopRunRank1, true},    {4, Stat::TopRunRank4, true},
                          {5, Stat::TopRunRank5, false},   {6, Stat::TopRunRank6, false},
                          {10, Stat::TopRunRank10, false}, {11, Stat::NotSet, false}};
    for (const Case& c : cases) {
        SetUp();
        CelebrationReward r = TopRunRewardHelper::GetPendingReward();
        r.rank = c.rank;
        TopRunRewardHelper::TrackRewardStats(r);
        EXPECT_EQ(stat(c.own), 1) << c.rank;
        EXPECT_EQ(stat(Stat::TopRunRank5orBetter), c.fiveOrBetter ? 1 : 0) << c.rank;
        TearDown();
    }
}

TEST_F(TopRunRules, OnlyTheFirstThreePlacingsEarnKeys) {
    for (auto [placing, keys] : std::vector<std::pair<int, int>>{{1, 5}, {2, 3}, {3, 1}, {4, 0}, {0, 0}}) {
        SetUp();
        lastWeek(placing);
        const int before = PlayerInfo::Instance().amountOfKeys();
        TopRunRewardHelper::GiveReward();
        EXPECT_EQ(PlayerInfo::Instance().amountOfKeys() - before, keys) << placing;
        TearDown();
    }
}

TEST_F(TopRunRules, TheCountdownTicksOncePerSecondAndSkipsAPause) {
    eng::WallClock::setNowUtcMs(1'000'000'000'000);
    ASSERT_TRUE(
        t.LoadData(*MyJsonData::Parse(R"({"week":3,"limitTime":602,"list":{"scores":[0],"info":[]}})")));
    ASSERT_TRUE(TopRunCountdown::HasCountdownStarted());
    TopRunCountdown::Tick(1.0);
    TopRunCountdown::Tick(1.5);  // within the same second: nothing
    EXPECT_EQ(t.limitedTime, 601);
    TopRunCountdown::Tick(2.0);
    EXPECT_EQ(t.limitedTime, 600);
    // The ten-minute banner, on any screen.
    ASSERT_EQ(UIScreenController::detachedSlideIns.size(), 1u);
    EXPECT_EQ(UIScreenController::detachedSlideIns[0].type(), UIScreenController::SlideInType::TopRunTimer);
    EXPECT_EQ(UIScreenController::detachedSlideIns[0].payloadInt(), 10);

    // A pause of 90.7 seconds takes 90 off, with no banner for the marks it passed.
    TopRunCountdown::ApplicationPaused(true);
    eng::WallClock::advanceMs(90'700);
    TopRunCountdown::ApplicationPaused(false);
    EXPECT_EQ(t.limitedTime, 510);
    EXPECT_TRUE(TopRunCountdown::HasCountdownStarted());
    // The one-minute mark only during a run: not here, and then in the run.
    t.limitedTime = 61;
    TopRunCountdown::Tick(3.0);
    EXPECT_EQ(UIScreenController::detachedSlideIns.size(), 1u);
    UIScreenController::topScreenName = "IngameUI";
    t.limitedTime = 61;
    TopRunCountdown::Tick(4.0);
    ASSERT_EQ(UIScreenController::detachedSlideIns.size(), 2u);
    EXPECT_EQ(UIScreenController::detachedSlideIns[1].payloadInt(), 1);
    UIScreenController::topScreenName.clear();
    // A pause past the end stops the countdown.
    TopRunCountdown::ApplicationPaused(true);
    eng::WallClock::advanceMs(3'600'000);
    TopRunCountdown::ApplicationPaused(false);
    EXPECT_FALSE(TopRunCountdown::HasCountdownStarted());
}

// ---- the run's rivals ----

std::shared_ptr<Chall::Interface::IChallengePlayer> Ranked(const std::string& id, int score) {
    auto p = std::make_shared<Chall::Internal::ChallengePlayer>();
    p->userId = id;
    p->score = score;
    p->name = id;
    return p;
}

TopRun::Internal::Player TopRunner(const std::string& id, int score) {
    TopRun::Internal::Player p;
    p.publicKey = id;
    p.score = score;
    p.name = id;
    return p;
}

GFellow Fellow(const std::string& id, int score) {
    GFellow f;
    f.Id = id;
    f.Score = score;
    f.Name = id;
    return f;
}

std::vector<std::string> Names(const std::vector<Challenger>& list) {
    std::vector<std::string> out;
    for (const auto& c : list) out.push_back(c.Name);
    return out;
}

// The pause screen's labels: days while a day or more is left, then a clock written once per whole
// second; the points to the next band; nothing offline; and one refresh asked of the parents when the
// clock has run out after a resume.
struct RefreshHeard : eng::Script {
    ENG_MESSAGES(RefreshHeard, M("RefreshTopRunTimer", &RefreshHeard::Heard))
  public:
    void Heard() { ++count; }
    int count = 0;
};

TEST_F(TopRunRules, ThePauseTimerShowsDaysThenAClockAndAsksOnceForARefreshWhenTheWeekIsOver) {
    eng::Engine engine;
    eng::Node& pause = engine.world().create("Pause");
    auto& heard = pause.add<RefreshHeard>();
    eng::Node& top = engine.world().create("TopRun", &pause);
    auto& timer = top.add<UITopRunTimer>();
    timer._currentTopRunWeek = &engine.world().create("Week", &top).add<ui::Label>();
    timer._timerLabel = &engine.world().create("Time", &top).add<ui::Label>();
    const std::int64_t now = 1767225600000;
    eng::WallClock::setNowUtcMs(now);

    timer.DoTimer();
    EXPECT_EQ(timer._timerLabel->text, "") << "offline: nothing shown";
    t.weekSequenceId = 43;
    t.endTime = now + (2 * 86400 + 3 * 3600) * 1000LL;
    t.me.score = 120000;
    timer.DoTimer();
    std::string days, points;
    ASSERT_TRUE(Strings::Format(Strings::Get("COLLECT_GREAT_WALL_ACTIVITY_REST_DAY_TEXT"), {"3"}, days));
    ASSERT_TRUE(Strings::Format(Strings::Get("TOPRUN_PAUSE_CONTENT01"), {"130000"}, points));
    EXPECT_EQ(timer._timerLabel->text, Strings::Get("TOPRUN_PAUSETIME") + days);
    EXPECT_EQ(timer._timerLabel->fontSize, 24);
    EXPECT_FALSE(timer.lessThanADayLeft());
    EXPECT_EQ(timer._currentTopRunWeek->text, points);
    EXPECT_EQ(timer._currentTopRunWeek->spacingY, 6);
    t.me.score = 600000;
    timer.DoTimer();
    EXPECT_EQ(timer._currentTopRunWeek->text, Strings::Get("TOPRUN_PAUSE_TITLE")) << "above the top band";

    t.endTime = now + 5 * 3600 * 1000LL;
    timer.DoTimer();
    ASSERT_TRUE(timer.lessThanADayLeft());
    engine.runFrame();
    EXPECT_EQ(timer._timerLabel->text, Strings::Get("TOPRUN_PAUSETIME") + "05:00:00");
    timer._timerLabel->text = "unchanged";
    engine.runFrame();
    EXPECT_EQ(timer._timerLabel->text, "unchanged") << "written once per whole second";
    eng::WallClock::advanceMs(1000);
    engine.runFrame();
    EXPECT_EQ(timer._timerLabel->text, Strings::Get("TOPRUN_PAUSETIME") + "04:59:59");

    // The week ends while the application is away; back, the clock stops at zero and asks once.
    timer.onApplicationPause(true);
    eng::WallClock::advanceMs(6 * 3600 * 1000LL);
    timer.onApplicationPause(false);
    engine.runFrame();
    EXPECT_EQ(timer._timerLabel->text, "00:00:00");
    EXPECT_EQ(heard.count, 1);
    eng::WallClock::advanceMs(1000);
    engine.runFrame();
    EXPECT_EQ(heard.count, 1);

    // The last part-second still counts as time left: the clock, no refresh; once it is gone, one.
    timer.onApplicationPause(false);
    t.endTime = eng::WallClock::nowUtcMs() + 500;
    timer.DoTimer();
    engine.runFrame();
    EXPECT_EQ(timer._timerLabel->text, Strings::Get("TOPRUN_PAUSETIME") + "00:00:00");
    EXPECT_EQ(heard.count, 1);
    eng::WallClock::advanceMs(1000);
    engine.runFrame();
    EXPECT_EQ(heard.count, 1) << "the same whole second";
    eng::WallClock::advanceMs(1000);
    engine.runFrame();
    EXPECT_EQ(timer._timerLabel->text, "00:00:00");
    EXPECT_EQ(heard.count, 2);
}

TEST(TopRunTimerPoints, ThePointsUpToTheNextBand) {
    const std::vector<std::int32_t> best{500000, 250000, 100000, 10000, 0};
    struct Row {
        std::int32_t score;
        int missing;
    } rows[] = {{0, 10000}, {120000, 130000}, {499999, 1}, {500000, -1}, {600000, -1}};
    for (const Row& r : rows) EXPECT_EQ(UITopRunTimer::MissingPoints(best, r.score), r.missing) << r.score;
    EXPECT_EQ(UITopRunTimer::MissingPoints({}, 5), -1);
}

TEST(FriendGhostRivals, TheAvailableSourcesAreJoinedInTheirOrderWithoutSortingOrRemovingRepeats) {
    const std::vector<TopRun::Internal::Player> topRuns{TopRunner("t1", 900), TopRunner("me", 500),
                                                        TopRunner("t2", 300)};
    const std::vector<GFellow> fellows{Fellow("f1", 800), Fellow("me", 400), Fellow("t2", 700),
                                       Fellow("f2", 100)};
    const Chall::Interface::PlayerList ranks{Ranked("r1", 1000), Ranked("me", 600), Ranked("r2", 650)};
    struct Case {
        const char* what;
        bool T, F, R;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        // Each part keeps its source's order; the own entries (at the own score) are left out.
        {"all three", true, true, true, {"r1", "r2", "f1", "t2", "t1"}},
        {"tournament and ranks", true, false, true, {"r1", "r2", "t1"}},
        {"friends and ranks", false, true, true, {"r1", "r2", "f1", "t2"}},
        {"tournament and friends", true, true, false, {"f1", "t2", "t1"}},
        {"tournament", true, false, false, {"t1"}},
        {"ranks", false, false, true, {"r1", "r2"}},
        {"friends", false, true, false, {"f1", "t2"}},
        {"none", false, false, false, {}},
    };
    for (const Case& c : cases) {
        FriendGhostHandler::Sources s;
        s.topRunRunning = c.T;
        s.topRunPlayers = &topRuns;
        s.topRunOwnScore = 500;
        s.hasFriends = c.F;
        s.fellows = &fellows;
        s.fellowOwnScore = 400;
        s.hasRealRanks = c.R;
        s.realRanks = &ranks;
        s.realRankOwnScore = 600;
        const std::vector<Challenger> joined = FriendGhostHandler::GetChallengers(s);
        EXPECT_EQ(Names(joined), c.expected) << c.what;
        if (!(c.T && c.F && c.R)) continue;
        // The search walks from the end: the tournament's rival first, and once it is passed the
        // entries of earlier parts below it are skipped.
        EXPECT_EQ(joined[FriendGhostHandler::getNextChallengerWithHigherScoreIndex(joined, 0)].Name, "t1");
        EXPECT_EQ(joined[FriendGhostHandler::getNextChallengerWithHigherScoreIndex(joined, 901)].Name, "r1");
    }

    // Every tournament player at or below the own score: the friends alone.
    const std::vector<TopRun::Internal::Player> behind{TopRunner("t3", 500)};
    FriendGhostHandler::Sources s;
    s.topRunRunning = true;
    s.topRunPlayers = &behind;
    s.topRunOwnScore = 500;
    s.hasFriends = true;
    s.fellows = &fellows;
    s.fellowOwnScore = 400;
    EXPECT_EQ(Names(FriendGhostHandler::GetChallengers(s)), (std::vector<std::string>{"f1", "t2"}));

    // A ranking of the player's own entry alone is not filtered: that entry is the rival.
    const Chall::Interface::PlayerList own{Ranked("me", 600)};
    FriendGhostHandler::Sources r;
    r.hasRealRanks = true;
    r.realRanks = &own;
    r.realRankOwnScore = 600;
    EXPECT_EQ(Names(FriendGhostHandler::GetChallengers(r)), std::vector<std::string>{"me"});
}

TEST(FriendGhostRivals, TheNextRivalIsTheLowestAboveTheScore) {
    std::vector<Challenger> list(3);
    list[0].Score = 900;
    list[1].Score = 500;
    list[2].Score = 100;
    EXPECT_EQ(FriendGhostHandler::getNextChallengerWithHigherScoreIndex(list, 0), 2);
    EXPECT_EQ(FriendGhostHandler::getNextChallengerWithHigherScoreIndex(list, 100), 1);
    EXPECT_EQ(FriendGhostHandler::getNextChallengerWithHigherScoreIndex(list, 499), 1);
    EXPECT_EQ(FriendGhostHandler::getNextChallengerWithHigherScoreIndex(list, 900), -1);
    EXPECT_EQ(FriendGhostHandler::getNextChallengerWithHigherScoreIndex({}, 0), -1);
}

// ---- the brag celebration of a new best ----

struct BragRules : ::testing::Test {
    testkit::ScopedDataPath data;
    void SetUp() override {
        eng::Prefs::discard();
        PlayerInfo::Reset();
        RewardManager::ResetForTests();
        SocialSystemManager::ResetForTests();
        ChallengeManager::Instance().ResetForTests();
        PlayerInfo::Instance().corvalaUserId("me");
    }
    void TearDown() override {
        RewardManager::ResetForTests();
        SocialSystemManager::ResetForTests();
        ChallengeManager::Instance().ResetForTests();
        PlayerInfo::Reset();
    }
};

TEST_F(BragRules, FriendsPassedCountOnceAndOwedBoxesAreQueuedEach) {
    auto& fellows = SocialSystemManager::Instance().SocialSystem.GFellows;
    fellows = {Fellow("a", 500), Fellow("b", 300), Fellow("c", 200), Fellow("me", 250), Fellow("d", 100)};
    SocialSystemManager::Instance().InitLeaderboard();
    PlayerInfo& p = PlayerInfo::Instance();
    p.Social().socialsystemOldScore(200);
    p.Social().socialsystemNewScore(500);
    p.Social().socialSystemGetSuperbox(3);
    const BragCelebrationHandler first;
    // Equal to the old friend score counts, equal to the new one does not, the player never.
    std::vector<std::string> passed;
    for (const auto& f : first.surpassedFriends()) passed.push_back(f.Id);
    EXPECT_EQ(passed, (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(first.bestSurpassedFriend()->Id, "b");
    EXPECT_EQ(first.state(), BragCelebrationHandler::State::BeatenFriendsOnlineAll);
    EXPECT_EQ(p.Social().socialSystemBeatFellowNum(), 2);
    EXPECT_EQ(p.Social().socialsystemOldScore(), 500);
    EXPECT_EQ(p.Social().socialSystemGetSuperbox(), 0);
    int boxes = 0;
    for (const auto& r : RewardManager::RewardsToUnlock())
        if (r.origin == CelebrationRewardOrigin::BeatFellowSuperMysteryBox) ++boxes;
    EXPECT_EQ(boxes, 3);
    // A second celebration counts nothing again.
    const BragCelebrationHandler second;
    EXPECT_TRUE(second.surpassedFriends().empty());
    EXPECT_EQ(second.state(), BragCelebrationHandler::State::BeatenOnlySelf);
    EXPECT_EQ(p.Social().socialSystemBeatFellowNum(), 2);

    // Each box went to the disk with the count it left owed: a stop owes none of them again.
    PlayerInfo::Reset();
    PlayerInfo& kept = PlayerInfo::Instance();
    kept.Load();
    EXPECT_EQ(kept.Social().socialSystemGetSuperbox(), 0);
    int saved = 0;
    for (const auto& r : kept._pendingRewards)
        if (r.origin == CelebrationRewardOrigin::BeatFellowSuperMysteryBox) ++saved;
    EXPECT_EQ(saved, 3);
}

TEST_F(BragRules, TheRankedPlayerPassedFollowsTheClimbOrTheNewScore) {
    using State = BragCelebrationHandler::State;
    using Activity = ChallengeManager::CHALLENGE_ACTIVITY_STATE;
    const auto ranked = [](int rank, const std::string& id, int score) {
        return R"({"userid":")" + id + R"(","rank":)" + std::to_string(rank) + R"(,"nick":")" + id +
               R"(","role":"0","score":)" + std::to_string(score) + "}";
    };
    // Around the player (rank 4, challenge score 500): a 1000, b 900, me 500, c 400.
    const std::string around = ranked(1, "a", 1000) + "," + ranked(2, "b", 900) + "," + ranked(4, "me", 500) +
                               "," + ranked(5, "c", 400);
    const std::string ownLast = ranked(1, "a", 1000) + "," + ranked(4, "me", 500);
    const std::string above = ranked(1, "a", 1000) + "," + ranked(2, "b", 900) + "," + ranked(3, "d", 700);
    struct Case {
        const char* what;
        Activity activity;
        const std::string* list;
        int rise;
        int newScore;
        const char* passed;  // none: nobody
        int places;
        State rankState;
    };
    const Case cases[] = {
        {"a climb passes the player right below", Activity::ChanllengeActivity, &around, 2, 600, "c", 2,
         State::BeatenFriendsOnlineAll},
        {"a climb with the own entry last", Activity::ChanllengeActivity, &ownLast, 2, 600, nullptr, 2,
         State::BeatenFriendsOnlineAll},
        {"a new score above everybody", Activity::HighScoreActivity, &above, 0, 1200, "a", 3,
         State::BeatenOnlySelf},
        {"a new score between two", Activity::ChanllengeActivity, &above, 0, 800, "d", 1,
         State::BeatenOnlySelf},
        {"a new score equal to an entry's", Activity::ChanllengeActivity, &above, 0, 900, nullptr, 0,
         State::BeatenOnlySelf},
        {"a new score not above the own", Activity::ChanllengeActivity, &around, 0, 500, nullptr, 0,
         State::BeatenOnlySelf},
        {"no activity", Activity::None, &around, 2, 600, nullptr, 0, State::BeatenOnlySelf},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChallengeManager& m = ChallengeManager::Instance();
        m.ResetForTests();
        auto& board = m.challengeLeaderboard();
        ASSERT_TRUE(board.LoadAroundMeRankData(
            *MyJsonData::Parse(R"({"currank":4,"curscore":500,"beforerank":[)" + *c.list + "]}")));
        board.CurrentRise(c.rise);
        m.ActivityState = c.activity;
        PlayerInfo::Instance().Social().socialsystemOldScore(c.newScore);
        PlayerInfo::Instance().Social().socialsystemNewScore(c.newScore);
        BragCelebrationHandler handler;
        if (c.passed) {
            ASSERT_NE(handler.bestSurpassedRank(), nullptr);
            EXPECT_EQ(handler.bestSurpassedRank()->UserId(), c.passed);
            EXPECT_EQ(handler.state(), State::BeatenFriendsOnlineAll);
        } else {
            EXPECT_EQ(handler.bestSurpassedRank(), nullptr);
            EXPECT_EQ(handler.state(), State::BeatenOnlySelf);
        }
        EXPECT_EQ(handler.surpassedRankCount(), c.places);
        // The ranking's own view of the state: a climb counts while an activity runs.
        EXPECT_EQ(handler.CalculateRankState(), c.rankState);
        EXPECT_EQ(handler.state(), c.rankState);
    }
}

}  // namespace
