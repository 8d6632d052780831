// The holiday calendar's model, saved text, day numbers and grants, on the tool-made mission table, a
// driven device clock on UTC+8 and a pinned server clock.
#include "events/holiday/HolidayMissionManager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "../../ui/framework/ShippedStrings.h"
#include "data/settings/OnlineSettings.h"
#include "engine/platform/Culture.h"
#include "engine/platform/WallClock.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoEvents.h"
#include "online/account/clock/ServerTimeManager.h"
#include "testkit/TempDir.h"
#include "ui/celebration/RewardManager.h"

namespace {

// 2026-01-01 00:00 UTC+8, as Unix seconds.
constexpr long long kStart = 1767196800;
// Seconds, like the Unix time above, so that the tests can write a moment as the start plus days
// and hours.
constexpr long long kHour = 3600, kDay = 86400;

// An activity of exactly seven days around the given steps. The id is a parameter so that a test
// can pretend that another activity has replaced the first.
std::string Reply(const std::string& steps, const std::string& id = "17") {
    return R"({"code":0,"data":{"list":{"id":")" + id + R"(","title":"节日","starttime":)" +
           std::to_string(kStart) + R"(,"endtime":)" + std::to_string(kStart + 7 * kDay) +
           R"(,"content":"规则","missionConfig":[)" + steps + "]}}}";
}

// Step i needs 2i + 1 exchange items and pays 100(i + 1) coins, so three steps stand at 1, 3 and 5
// items for 100, 200 and 300 coins. The condition, the claims a day must reach, is the same for
// each step. With n = 0 the text is empty and the reply has no steps.
std::string Steps(int n, int condition = 2) {
    std::string out;
    for (int i = 0; i < n; ++i) {
        if (i) out += ",";
        out += R"({"awardCondition":)" + std::to_string(condition) + R"(,"exchangeNum":)" +
               std::to_string(2 * i + 1) + R"(,"awardList":[{"award":"coin","type":"Currencys","num":)" +
               std::to_string(100 * (i + 1)) + "}]}";
    }
    return out;
}

// Needs no engine and no server: replies are handed to the net data object directly, and time
// moves only when a test sets the clocks.
class HolidayMissionTest : public ::testing::Test {
  protected:
    // Rewards waiting from an earlier test would spoil the counts, so they are drained first. The
    // offset of 480 minutes is UTC+8, which puts the activity's start at local midnight, and the
    // clock then stands at 10:00 on day 1. The table is loaded after the manager's reset, as the
    // day's missions are built from its rows.
    void SetUp() override {
        PlayerInfo::Reset();
        PlayerInfo::Instance().dontSaveData = true;
        RewardManager::GetAndClearRewardsToUnlock();
        eng::Culture::setTimeZoneOffsetMinutes(480);
        At(kStart + 10 * kHour);
        M().ResetForTests();
        ASSERT_TRUE(M().LoadTable());
    }
    void TearDown() override {
        M().ResetForTests();
        RewardManager::GetAndClearRewardsToUnlock();
        ServerTimeManager::pinnedForTests.reset();
        eng::WallClock::clearOverride();
        eng::Culture::reset();
        PlayerInfo::Reset();
    }
    // Both clocks at this Unix time.
    static void At(long long unix) {
        // The device clock takes milliseconds and the server clock seconds. Both move together, so
        // no test depends on which of them a rule reads.
        eng::WallClock::setNowUtcMs(unix * 1000);
        ServerTimeManager::pinnedForTests = unix;
    }
    static HolidayMissionManager& M() { return HolidayMissionManager::Instance(); }
    // Returns whether the reply was found usable, which the net data object tells by calling back.
    // The callback writes to a local variable, so this works only because the call comes before
    // OnReply returns. Text that doesn't parse gets a content code of its own instead of being
    // read.
    static bool Apply(const std::string& body) {
        GenericNetworkManager::NetworkResult r;
        r.resultCode = 0;
        r.jsonData = MyJsonData::Parse(body);
        r.contentCode = r.jsonData ? static_cast<int>(MyJsonData::GetInt(*r.jsonData, "code")) : -9999;
        bool called = false;
        M().MissionNetDate().OnReply(r, [&] { called = true; });
        return called;
    }
    static std::string Saved() { return PlayerInfo::Instance().Events().HolidayMission(); }
    // The day's mission by position, valid once GetData has built the list. An index past the end
    // throws instead of reading outside it.
    static HolidayMission& Mission(std::size_t i) { return *M().MissionSaveData().Missions().at(i); }

    testkit::ScopedDataPath data;
};

// Every task of the table reads in the chosen language: the English table names each one without a
// Chinese character, and the Chinese table keeps the row's own caption.
TEST_F(HolidayMissionTest, EveryTasksCaptionIsTheChosenLanguages) {
    // An empty table would let the loops below pass without checking a single caption.
    ASSERT_FALSE(M().HolidayMissions.empty());
    for (const char* language : {"english", "chinese"}) {
        ShippedStringsIn table(language);
        for (const auto& [id, row] : M().HolidayMissions) {
            // Built from the table row alone, with no owner, so no saved state can influence the
            // caption.
            const HolidayMission mission(row, nullptr);
            if (std::string_view(language) == "english")
                EXPECT_FALSE(HasHan(mission.Desc())) << id << ": " << mission.Desc();
            else
                EXPECT_EQ(mission.Desc(), row.Name) << id;
            EXPECT_FALSE(mission.Desc().empty()) << id;
        }
    }
}

TEST_F(HolidayMissionTest, DayNumbersTurnAtTheStartsTimeAndHoldUntilFourInTheMorning) {
    ASSERT_TRUE(Apply(Reply(Steps(7))));
    struct Case {
        const char* name;
        long long at;
        int day;
    };
    // The day is the number of whole days since the start plus one, and the second week repeats
    // the first: seven days and an hour in gives 1 again. That happens once only, so after
    // fourteen full days the number is 8. The count goes on past the activity's own end at seven
    // days.
    const Case cases[] = {{"the first hour", kStart, 1},
                          {"one second before midnight", kStart + kDay - 1, 1},
                          {"midnight", kStart + kDay, 2},
                          {"the eighth day comes round to the first", kStart + 7 * kDay + kHour, 1},
                          {"the fifteenth day is past both rounds", kStart + 14 * kDay, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        At(c.at);
        EXPECT_EQ(M().CurrentDay(), c.day);
    }

    // A game showing day 1 keeps it past midnight until 04:00 of the server clock.
    At(kStart + 23 * kHour);
    // Reading the data at 23:00 is what fixes day 1 as the day shown; the next lines then test how
    // long it is held.
    M().MissionSaveData().GetData();
    ASSERT_EQ(M().MissionSaveData().CurrentDayMissions().front()->ResourceID, 1);
    At(kStart + kDay + 2 * kHour);
    EXPECT_EQ(M().MissionSaveData().CurrentDayMissions().front()->ResourceID, 1);
    // 28 hours after the start it is 04:00, and the same running game changes to day 2 without
    // being told to.
    At(kStart + kDay + 4 * kHour);
    EXPECT_EQ(M().MissionSaveData().CurrentDayMissions().front()->ResourceID, 2);
    // A game started at 02:00 shows the new day at once.
    M().MissionSaveData().Clear();
    // Clear has dropped the day being shown, as a fresh start would, so there is nothing to hold
    // on to: at 02:00 on the third day the missions are day 3's at once.
    At(kStart + 2 * kDay + 2 * kHour);
    EXPECT_EQ(M().MissionSaveData().CurrentDayMissions().front()->ResourceID, 3);
    At(kStart + 14 * kDay);
    M().MissionSaveData().Clear();
    // Day 8 has no missions, and the answer is an empty list, so a caller must not take its first
    // element unchecked.
    EXPECT_TRUE(M().MissionSaveData().CurrentDayMissions().empty());
}

TEST_F(HolidayMissionTest, TheDaysClaimConditionIsZeroWithoutStepsOrBeforeTheStart) {
    ASSERT_TRUE(Apply(Reply("")));
    EXPECT_EQ(M().MissionNetDate().GetDayMissionNum(1), 0);
    ASSERT_TRUE(Apply(Reply(Steps(3, 4))));
    EXPECT_EQ(M().MissionNetDate().GetDayMissionNum(0), 0);
    EXPECT_EQ(M().MissionNetDate().GetDayMissionNum(-3), 0);
    // Day 5 still gets a condition although there are only three steps: the number of steps
    // doesn't limit the days.
    EXPECT_EQ(M().MissionNetDate().GetDayMissionNum(5), 4);
}

TEST_F(HolidayMissionTest, ProgressRules) {
    ASSERT_TRUE(Apply(Reply(Steps(7))));
    At(kStart + kDay + 11 * kHour);  // day 2: 201 login, 202 login at 12, 203 roll 60
    M().MissionSaveData().GetData();
    ASSERT_EQ(Mission(1).ID(), "202");
    struct Case {
        int hour;
        HolidayMissionState state;
    };
    // The order matters, since a finished mission stays finished: 11 o'clock must come first to
    // show that a login before 12 isn't enough. For this kind of mission the hour on the clock
    // decides and not the amount reported.
    for (const Case c : {Case{11, HolidayMissionState::Ongoing}, Case{13, HolidayMissionState::Complete}}) {
        At(kStart + kDay + c.hour * kHour);
        EXPECT_EQ(Mission(1).AddProgress(1), c.state) << "hour " << c.hour;
    }
    // The login came at 13, but the progress stored is the target hour 12, cut in the same way as
    // the counted missions.
    EXPECT_EQ(Mission(1).targetProgress, 12);

    // From 58, a report of 5 would make 63 of a target of 60. The surplus is dropped, and the
    // mission completes in the same call.
    Mission(2).SetValue(58);
    EXPECT_EQ(Mission(2).AddProgress(5), HolidayMissionState::Complete);
    EXPECT_EQ(Mission(2).targetProgress, 60) << "cut to the target";
    const std::string before = Saved();
    // The saved text is blanked so that any write by the next report would show, even one that
    // wrote the same text again.
    PlayerInfo::Instance().Events().HolidayMission("");
    EXPECT_EQ(Mission(2).AddProgress(5), HolidayMissionState::Complete);
    EXPECT_EQ(Saved(), "") << "a report for a complete mission writes nothing";
    // The earlier report did save: mission 203, progress 60, state 1 for Complete.
    EXPECT_NE(before.find("203_60_1"), std::string::npos) << before;
}

TEST_F(HolidayMissionTest, SavedTextRoundTripsInItsKeyOrder) {
    ASSERT_TRUE(Apply(Reply(Steps(4))));
    // Each mission is stored as id, progress and state, where 0 is Ongoing, 1 Complete and 2
    // Award. The day's fourth mission is left out on purpose: it starts fresh and is written back
    // as 104_0_0.
    PlayerInfo::Instance().Events().HolidayMission(
        "missions,101_3_0&102_3_1&103_1000_2,dateState,6&2&0&0,itemNum,2,ID,17");
    M().MissionSaveData().GetData();
    EXPECT_EQ(Mission(0).targetProgress, 3);
    EXPECT_EQ(Mission(1).MissionState(), HolidayMissionState::Complete);
    EXPECT_EQ(Mission(2).MissionState(), HolidayMissionState::Award);
    M().MissionSaveData().SaveData();
    EXPECT_EQ(Saved(), "missions,101_3_0&102_3_1&103_1000_2&104_0_0,dateState,6&2&0&0,itemNum,2,ID,17");
    // The guide state appears in the text only once it has been set, and goes before the ID, which
    // stays last.
    M().SetGuide(HolidayMissionGuideState::Front_Guide);
    EXPECT_EQ(Saved(),
              "missions,101_3_0&102_3_1&103_1000_2&104_0_0,dateState,6&2&0&0,itemNum,2,guideState,1,ID,17");

    // Another activity's text is thrown away.
    ASSERT_TRUE(Apply(Reply(Steps(4), "18")));
    // The saved ID is still 17 while the activity is now 18. Loading notices the difference,
    // blanks the stored text and starts missions and items from zero, so progress never carries
    // over to another activity.
    M().MissionSaveData().GetData();
    EXPECT_EQ(Saved(), "");
    EXPECT_EQ(Mission(1).MissionState(), HolidayMissionState::Ongoing);
    EXPECT_EQ(M().MissionSaveData().ExchangeItemNum(), 0);
}

TEST_F(HolidayMissionTest, AClaimPaysOnceAndTheDaysConditionEarnsOneExchangeItemAndOneStep) {
    ASSERT_TRUE(Apply(Reply(Steps(3))));  // steps at 1, 3 and 5 items; two claims a day
    M().MissionSaveData().GetData();
    HolidayMissionManager& m = M();
    EXPECT_FALSE(m.ClaimMission(Mission(0))) << "an ongoing mission pays nothing";
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 0);
    // Completes all four missions of the day, two more than the day's condition asks for, so that
    // claims beyond it can be tested as well.
    for (std::size_t i = 0; i < 4; ++i) Mission(i).DebugCompleteMission();

    // Mission rewards are paid at once and without a tip; the step earned goes through the celebration.
    PlayerInfo& p = PlayerInfo::Instance();
    const int coins = p.amountOfCoins();
    ASSERT_TRUE(m.ClaimMission(Mission(0)));
    EXPECT_FALSE(m.ClaimMission(Mission(0))) << "a second tap pays nothing";
    EXPECT_EQ(p.amountOfCoins(), coins + 500) << "day 1's first mission pays 500 coins, once";
    // Nothing waits in the queue, because the coins went straight into the profile; only a step's
    // reward is queued.
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 0);
    EXPECT_EQ(m.MissionSaveData().ExchangeItemNum(), 0);
    const int keys = p.amountOfKeys();
    ASSERT_TRUE(m.ClaimMission(Mission(1)));
    EXPECT_EQ(p.amountOfKeys(), keys + 2);
    // The count goes from 0 to 1 on the second claim of the day. That is the first step's
    // threshold, so one claim pays its mission, earns the item and grants the step.
    EXPECT_EQ(m.MissionSaveData().ExchangeItemNum(), 1) << "the second claim meets the day's condition";
    // The states are bit flags: 4 marks a granted step and 2 the goal. The first step keeps its
    // goal flag when granted, which makes the 6 in the text checked at the end, and the second
    // step stands at 2.
    EXPECT_EQ(m.MissionSaveData().dayState[0] & 4, 4) << "the first step is granted and marked";
    EXPECT_EQ(m.MissionSaveData().dayState[1] & 2, 2) << "the next step is the goal";
    const auto waiting = RewardManager::GetAndClearRewardsToUnlock();
    ASSERT_EQ(waiting.size(), 1u) << "the step's reward waits for the celebration";
    // The amount is the first step's own 100 coins, not a mission's reward.
    EXPECT_EQ(waiting.front().amount, 100);
    ASSERT_TRUE(m.ClaimMission(Mission(2)));
    ASSERT_TRUE(m.ClaimMission(Mission(3)));
    EXPECT_EQ(m.MissionSaveData().ExchangeItemNum(), 1) << "claims beyond the condition earn nothing";
    // After four claims the steps still read as after the second: one granted, one the goal, one
    // untouched.
    EXPECT_NE(Saved().find("dateState,6&2&0"), std::string::npos) << Saved();
}

// The keyed form of one mission, and what each kind of saved map restores.
TEST_F(HolidayMissionTest, TheKeyedFormNamesTheStateAndRestoresWhatItCanRead) {
    ASSERT_TRUE(Apply(Reply(Steps(4))));
    M().MissionSaveData().GetData();
    HolidayMission& mission = Mission(0);
    mission.SetValue(3);
    // The positional form carries the state as a number, the keyed form below as a name. The same
    // Complete mission is 1 here and "Complete" there.
    mission.SetData(std::vector<std::string_view>{"101", "3", "1"});
    const auto keyed = mission.GetSaveData_Dictionary();
    EXPECT_EQ(keyed, (std::map<std::string, std::string>{{"progress", "3"}, {"state", "Complete"}}));

    struct Case {
        const char* map;
        int progress;
        HolidayMissionState state;
    };
    // Progress is read from text or from a number, and becomes 0 when missing or unreadable. The
    // state has two fallbacks: with no state at all the mission goes back to Ongoing, but with an
    // unknown name it keeps the one it had, here Complete.
    const Case cases[] = {
        {R"({"progress":"4","state":"Award"})", 4, HolidayMissionState::Award},
        {R"({"progress":7,"state":"Complete"})", 7, HolidayMissionState::Complete},
        {R"({"progress":"x","state":"Ongoing"})", 0, HolidayMissionState::Ongoing},
        {R"({"state":"Claimed"})", 0, HolidayMissionState::Complete},  // no such state: kept
        {R"({"progress":"2"})", 2, HolidayMissionState::Ongoing},      // no state: Ongoing
    };
    int calls = 0;
    const auto counting = M().complete.subscribeScoped([&](HolidayMission&) { ++calls; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        // Each pass starts from Complete at 9, values that no case expects together, so anything
        // left over from before the restore can be told from what the map brought.
        mission.SetData(std::vector<std::string_view>{"101", "9", "1"});  // Complete at 9
        const auto map = MyJsonData::Parse(c.map);
        ASSERT_TRUE(map);
        mission.SetData(*map);
        EXPECT_EQ(mission.targetProgress, c.progress);
        EXPECT_EQ(mission.MissionState(), c.state);
    }
    // Several of the restores above end in Complete, and still the completion signal stays silent;
    // it is meant for missions finished in play.
    EXPECT_EQ(calls, 0) << "a restore tells no listener";
}

TEST_F(HolidayMissionTest, AStepIsGrantedOnceTheHighestReachedFirst) {
    ASSERT_TRUE(Apply(Reply(Steps(3))));  // thresholds 1, 3, 5
    M().MissionSaveData().GetData();
    HolidayMissionSaveData& save = M().MissionSaveData();
    // Set directly to 3, which reaches the thresholds 1 and 3 at the same time. Claims would have
    // passed through 1 and granted the first step on the way.
    save.exchangeItemNum = 3;
    EXPECT_TRUE(save.CheckExchangeItem(nullptr));
    EXPECT_EQ(save.dayState[1] & 4, 4);
    EXPECT_EQ(save.dayState[0] & 4, 0) << "only the highest step reached";
    // The second call doesn't fall back to the lower step either, although that one was reached
    // and never granted; the queue therefore holds a single reward.
    EXPECT_FALSE(save.CheckExchangeItem(nullptr)) << "granted already";
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 1);
}

// The replies build on each other. The first two come before any activity is known, and the last
// is laid over a good one, so what it leaves untouched can be seen.
TEST_F(HolidayMissionTest, RepliesThatAreNotUsableChangeNothingOrStopReading) {
    EXPECT_FALSE(Apply(R"({"code":3,"data":{"list":{"id":"9"}}})"));
    EXPECT_FALSE(M().MissionNetDate().HasNetData());
    EXPECT_FALSE(Apply(R"({"code":0,"data":{}})"));
    EXPECT_TRUE(M().MissionNetDate().HasNetData()) << "a reply came, without an activity";
    ASSERT_TRUE(Apply(Reply(Steps(2))));
    // A broken award stops the reading: what came before stays.
    EXPECT_FALSE(Apply(R"({"code":0,"data":{"list":{"id":"21","endtime":0,"missionConfig":[)"
                       R"({"awardCondition":1,"exchangeNum":1},{"awardList":[{"num":3}]}]}}})"));
    // The id comes before the broken award in the reading and has already been replaced, so a
    // reply that fails part way leaves a mix of new and old values.
    EXPECT_EQ(M().ID(), "21");
    // The first step of the broken reply was complete and stays; the second, whose award has no
    // name, is not added.
    EXPECT_EQ(M().MissionNetConfigs().size(), 1u);
    EXPECT_EQ(M().MissionNetDate().EndTime(),
              M().MissionNetDate().StartTime() + Tovrik::TimeSpan::FromDays(7))
        << "an end of 0 keeps the end";
}

}  // namespace
