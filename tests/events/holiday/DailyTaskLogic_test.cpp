// The daily tasks against the real CSV reader: a table made for each test (or the tool-made one),
// a seeded generator, the profile of a throw-away folder.
#include "events/holiday/DailyTaskLogic.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/settings/OnlineSettings.h"
#include "data/store/DataConfigReader.h"
#include "data/store/FileUtil.h"
#include "events/holiday/ConfigData.h"
#include "framework/random/KRandom.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "testkit/LogCapture.h"
#include "testkit/TempDir.h"

namespace {

// UseTable puts rows after these two lines. A row such as "up,Jump,1,1,10,Key,3," is task "up", 10
// jumps, big type 1, sub type 1, paid with 3 keys and with no description.
constexpr const char* kHeader =
    "caption\nTaskID,TaskType,BigType,SubType,Condition,AwardType,AwardNum,TaskDesc\n";

class DailyTaskTest : public ::testing::Test {
  protected:
    void SetUp() override {
        PlayerInfo::Reset();
        PlayerInfo::Instance().dontSaveData = true;
        DailyTaskLogic::ResetForTests();
        // A draw needs both settings, the switch and a server day; tests replace them to take one
        // away or to move the day.
        OnlineSettings::SetForTests({{"IsDailyMissionOn", "true"}, {"share_systime", "05/05/2024 10:00:00"}});
        // A fixed seed makes the draw the same on each run.
        Tovrik::Common::Utility::KRandom::random().seed(7);
    }
    void TearDown() override {
        // An empty loader is set before the reload, so the rows of UseTable do not stay in the
        // shared ConfigData.
        DataConfigReader::SetTextLoader({});
        ConfigData::Instance().Init();
        DailyTaskLogic::ResetForTests();
        OnlineSettings::SetForTests({});
        PlayerInfo::Reset();
    }
    // Loads a table of these rows (after the header) as the daily-task table.
    static void UseTable(const std::string& rows) {
        const std::string text = kHeader + rows;
        // The text is captured by value because the loader is called after this function has
        // returned. The path is ignored, so whatever table is asked for gets these rows.
        DataConfigReader::SetTextLoader(
            [text](const std::string&) { return std::optional<std::string>(text); });
        ASSERT_TRUE(ConfigData::Instance().Init());
    }
    static DailyTaskLogic& D() { return DailyTaskLogic::GetInstance(); }
    // Reads the profile, not the task list, so it shows what was stored and leaves out progress
    // that counts for the current run.
    static int Stored(int i) { return PlayerInfo::Instance().Missions().GetCurrentDailyMissionProgress(i); }

    testkit::ScopedDataPath data;
};

TEST_F(DailyTaskTest, InitDrawsSixByTypeOncePerServerDay) {
    ASSERT_TRUE(ConfigData::Instance().Init());  // the tool-made table
    ASSERT_TRUE(D().Init());
    ASSERT_EQ(D().TodayDailyMissionConfigList.size(), 6u);
    std::vector<TASKAWARDTYPE> awards;
    std::set<int> subTypes;
    for (const DailyTaskConfig& c : D().TodayDailyMissionConfigList) {
        awards.push_back(c.AwardType);
        subTypes.insert(c.SubType);
    }
    using A = TASKAWARDTYPE;
    // The order is fixed as well as the amounts: two tasks each for keys, coins and hoverboards.
    EXPECT_EQ(awards, (std::vector<A>{A::Key, A::Key, A::Coin, A::Coin, A::HoverBoard, A::HoverBoard}));
    EXPECT_EQ(subTypes.size(), 6u) << "one task per sub type";
    EXPECT_EQ(PlayerInfo::Instance().Missions().DailyMissionLastResetTime(), "05/05/2024 10:00:00");

    const std::string drawn = D().GetDailyMissionRestoreDataWithString();
    // A marker to tell a kept set from a new one: a draw zeroes it. The case with another day
    // comes last, since it wipes the marker.
    PlayerInfo::Instance().Missions().SetCurrentDailyMissionProgress(0, 1);
    struct Case {
        const char* day;
        bool redraw;
    };
    // The same day later on (or as a bare date) keeps the set; another day draws anew and zeroes.
    for (const Case c : {Case{"05/05/2024 23:59:00", false}, Case{"05/05/2024", false}, Case{"", false},
                         Case{"05/06/2024 00:00:01", true}}) {
        SCOPED_TRACE(c.day);
        OnlineSettings::SetForTests({{"IsDailyMissionOn", "true"}, {"share_systime", c.day}});
        // Another seed than the first draw's, so a wrong redraw would not just repeat the same
        // picks.
        Tovrik::Common::Utility::KRandom::random().seed(99);
        D().Init();
        EXPECT_EQ(Stored(0), c.redraw ? 0 : 1);
    }
}

TEST_F(DailyTaskTest, WithoutAServerDayInitAnswersWhetherTheSetWasRestored) {
    OnlineSettings::SetForTests({{"IsDailyMissionOn", "true"}});
    EXPECT_FALSE(D().Init());
    // Even an empty text counts as restored, which is what turns Init's answer from false to true.
    D().RestoreDailyTaskWithString("");
    EXPECT_TRUE(D().Init());
    EXPECT_TRUE(D().TodayDailyMissionList.empty()) << "no day, no draw";
}

TEST_F(DailyTaskTest, AShortTableLogsAndRunsWithFewerMissions) {
    // The only two key tasks of big type 1 share a sub type: one of them is drawn.
    UseTable(
        "k1,Jump,1,1,10,Key,1,\nk2,Roll,1,1,10,Key,1,\nb1,JumpTrain,1,2,5,HoverBoard,1,\n"
        "c1,EarnCoin,2,3,100,Coin,5,\nc2,Score,2,4,100,Coin,5,\nb2,Jetpack,2,5,5,HoverBoard,1,\n");
    testkit::LogCapture logs;
    // A short draw is no failure: Init still answers true with five tasks out of the six rows.
    ASSERT_TRUE(D().Init());
    EXPECT_EQ(D().TodayDailyMissionList.size(), 5u);
    EXPECT_TRUE(logs.contains("填表错误，符合条件的只有5个"));
}

// One task per row, the counting rules of each kind.
TEST_F(DailyTaskTest, CountingRules) {
    UseTable(
        "up,Jump,1,1,10,Key,1,\nrun,JumpSingleRun,1,2,5,Key,2,\nexact,GetExactlyAmountOfCoins,2,3,50,Coin,"
        "100,\n"
        "less,TimeDeath,2,4,30,Coin,7,\n");
    // One call of PlayerDidThis; the restore flag is off unless a case sets it.
    struct Report {
        MissionTarget target;
        int magnitude;
        bool restore = false;
    };
    struct Case {
        const char* name;
        const char* task;  // the one task of the day, with its stored progress
        bool inRun;
        std::vector<Report> reports;
        int stored;
        int keys, coins;
    };
    using T = MissionTarget;
    // Progress stops at the goal: 8 + 5 is stored as 10, not 13, and the second report finds the
    // task done and pays nothing. In the same way the single-run task at 3 + 3 is stored as 5 of
    // 5.
    const std::vector<Case> cases = {
        {"a count-up task at 8 of 10 takes 5: done at 10, paid once",
         "up,8",
         false,
         {{T::Jump, 5}, {T::Jump, 5}},
         10,
         1,
         0},
        {"a restore report moves progress but never pays", "up,8", false, {{T::Jump, 5, true}}, 10, 0, 0},
        {"other actions leave it", "up,0", false, {{T::Roll, 50}}, 0, 0, 0},
        {"a single-run task outside a run counts nothing", "run,0", false, {{T::Jump, 9}}, 0, 0, 0},
        {"a single-run task in a run counts per run, then completes",
         "run,0",
         true,
         {{T::Jump, 3}, {T::Jump, 3}},
         5,
         2,
         0},
        {"an exact task completes on the exact amount whatever came before",
         "exact,0",
         false,
         {{T::GetExactlyAmountOfCoins, 49}, {T::GetExactlyAmountOfCoins, 50}},
         50,
         0,
         100},
        {"an exact task misses on any other amount",
         "exact,0",
         false,
         {{T::GetExactlyAmountOfCoins, 51}},
         0,
         0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Keys and coins are compared as absolute amounts, so each case starts from a new profile;
        // the reset also makes it necessary to turn saving off again.
        PlayerInfo::Reset();
        PlayerInfo::Instance().dontSaveData = true;
        D().RestoreDailyTaskWithString(c.task);
        ASSERT_EQ(D().TodayDailyMissionList.size(), 1u);
        // The run starts before the reports, as a single-run task counts nothing outside one.
        if (c.inRun) D().inRun(true);
        for (const Report& r : c.reports) D().PlayerDidThis(r.target, r.magnitude, r.restore);
        EXPECT_EQ(Stored(0), c.stored);
        EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), c.keys);
        EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), c.coins);
        // Ended after the checks, so the next case does not start inside a run.
        if (c.inRun) D().inRun(false);
    }
}

TEST_F(DailyTaskTest, RunsShowPerRunProgressAndALimitTaskCompletesAtRunEndOnce) {
    UseTable("run,JumpSingleRun,1,2,5,Key,2,\nless,TimeDeath,2,4,30,Coin,7,\n");
    // The saved form: tasks are parted by a bar, and each is an id and its progress with a comma
    // between.
    D().RestoreDailyTaskWithString("run,0|less,0");
    int banners = 0;
    // The subscription is scoped because the handler writes to a local; it ends with the test.
    auto heard = D().onDailyMissionComplete.subscribeScoped([&](const std::string&) { ++banners; });
    D().inRun(true);
    D().PlayerDidThis(MissionTarget::Jump, 3, false);
    // The 3 jumps are visible while the run lasts but are not stored, as the next check shows.
    EXPECT_EQ(D().GetDailyMissionInfo(0).progress, 3) << "an open single-run task shows its run";
    EXPECT_EQ(Stored(0), 0);
    // The end of the run does two things: it drops the 3 of 5 jumps and completes the limit task,
    // which no report went over, storing its full 30.
    D().inRun(false);
    EXPECT_EQ(D().GetDailyMissionInfo(0).progress, 0) << "the run's count is dropped";
    EXPECT_EQ(Stored(1), 30) << "the limit task stayed under its goal for the run";
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), 7);
    EXPECT_EQ(banners, 0) << "TimeDeath pays without a banner";
    // A second run without any report would meet the limit again, so the stored completion has to
    // keep it from paying twice.
    D().inRun(true);
    D().inRun(false);
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), 7) << "paid once";
}

// A completion's stored progress and its reward go to the file together: the copies of one save of
// the profile, and nothing left unsaved.
TEST_F(DailyTaskTest, ACompletionAndItsRewardAreSavedInOneWrite) {
    UseTable("up,Jump,1,1,10,Key,3,\n");
    PlayerInfo& p = PlayerInfo::Instance();
    p.dontSaveData = false;
    D().RestoreDailyTaskWithString("up,8");
    int copies = 0;
    auto previous = Tovrik::Common::FileUtil::SetWriteHook(
        [&](Tovrik::Common::FileUtil::WriteStep step, const std::string&) {
            // Each file written ends with a rename, so renames count the copies. One save may
            // write more than one, which is why a plain Save is measured first and not assumed to
            // be 1.
            if (step == Tovrik::Common::FileUtil::WriteStep::Rename) ++copies;
        });
    p.Save();
    const int oneSave = copies;
    ASSERT_GT(oneSave, 0);
    copies = 0;
    // 8 + 5 reaches the goal of 10, so this one call stores the progress and pays the 3 keys.
    D().PlayerDidThis(MissionTarget::Jump, 5, false);
    // The hook refers to the local counter, so it is taken out before the test ends.
    Tovrik::Common::FileUtil::SetWriteHook(previous);
    EXPECT_EQ(Stored(0), 10);
    EXPECT_EQ(p.amountOfKeys(), 3);
    EXPECT_EQ(copies, oneSave) << "the done mission and its keys in one write";
    EXPECT_FALSE(p.dirty()) << "the reward is saved with the completion";
}

TEST_F(DailyTaskTest, TheActivePowerUpResetSparesCompleteTasks) {
    UseTable("p1,ActivePowerups,1,1,3,Key,1,\np2,ActivePowerups,1,2,3,Key,1,\n");
    D().RestoreDailyTaskWithString("p1,2|p2,3");
    // Task p1 stands at 2 of 3 and falls to 0; p2 at 3 of 3 is complete and keeps its progress.
    D().RemoveProgressForThis(MissionTarget::ActivePowerups);
    EXPECT_EQ(Stored(0), 0);
    EXPECT_EQ(Stored(1), 3);
}

TEST_F(DailyTaskTest, SavedFormsRoundTrip) {
    ASSERT_TRUE(ConfigData::Instance().Init());
    D().RestoreDailyTaskWithString("d101,3|d201,500|d206,0");
    EXPECT_EQ(D().GetDailyMissionRestoreDataWithString(), "d101,3|d201,500|d206,0");
    const MyJsonData::Json map = D().GetDailyMissionRestoreData();
    EXPECT_EQ(map.dump(), R"({"d101":3,"d201":500,"d206":0})");
    // Empties the list first, so the tasks found after the next call can only come from the map.
    D().RestoreDailyTaskWithString("");
    D().RestoreDailyTask(map);
    EXPECT_EQ(D().GetDailyMissionRestoreDataWithString(), "d101,3|d201,500|d206,0");

    struct Case {
        const char* text;
        const char* kept;
    };
    // An unknown id is dropped, and so is an entry without exactly two parts. An unreadable
    // progress keeps its task at 0, and a seventh task is cut off.
    const Case cases[] = {
        {"d101,3|nope,4|d201,5", "d101,3|d201,5"},
        {"d101,3,9|d201|d202,x", "d202,0"},
        {"d101,1|d101,2|d102,3", "d101,1|d102,3"},  // a task twice is one task
        {"d101,1|d102,1|d103,1|d104,1|d105,1|d106,1|d107,1", "d101,1|d102,1|d103,1|d104,1|d105,1|d106,1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        D().RestoreDailyTaskWithString(c.text);
        EXPECT_EQ(D().GetDailyMissionRestoreDataWithString(), c.kept);
    }
    // A value of the wrong kind is not an error to the caller; it leaves the reset flag set.
    D().RestoreDailyTask(MyJsonData::Json("not a map"));
    EXPECT_TRUE(D().bDailyTaskReset) << "the next Init draws anew";
}

}  // namespace
