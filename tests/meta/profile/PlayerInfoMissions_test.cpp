/*
 * The tests exercise the mission, daily-word and popup parts of a PlayerInfo by setting a fake
 * clock, writing stored values through Ref and then calling the part under test. Most of them
 * check two things: the value that comes back and whether the change marks the profile dirty.
 * SaveAndReload hands back a second profile built from the saved one, so later checks read what
 * was stored. Mission removals land in the MissionsManager singleton, which outlives each
 * PlayerInfo and has to be cleared around the cases that use it.
 */
#include "meta/profile/PlayerInfoMissions.h"

#include <nlohmann/json.hpp>

#include "PlayerInfoRecords_support.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "testkit/LogCapture.h"

using Key = ProfileKey;

// The clock stands at day 1 of 2024 and the last payout at day 366, which has to count as the day
// before. The row therefore grows from 2 to 3 instead of starting again.
TEST_F(ProfileTest, DailyWordNeedsEveryLetterAndContinuesItsRowOverNewYear) {
    PlayerInfo p;
    auto& m = p.Missions();
    SetNow(2024, 1, 1, 10, 0);
    m.InitDailyWord("abba", 3600);
    p.Ref<Key::DailyWordLastPayoutDayOfYear>() = 366;  // 31 Dec 2023... a leap-year end
    p.Ref<Key::DailyWordInRow>() = 2;
    // Each pickup fills a single open place, so a letter that occurs twice must be picked up
    // twice. After a, b, b the word "abba" still has one a open.
    for (char c : {'a', 'b', 'b'}) m.PickedupLetter(c);
    EXPECT_FALSE(m.isDailyWordComplete()) << "the second a is still missing";
    const int coins = p.amountOfCoins();
    m.PickedupLetter('a');
    EXPECT_TRUE(m.isDailyWordComplete());
    EXPECT_EQ(p.Get<Key::DailyWordInRow>(), 3);
    EXPECT_EQ(p.amountOfCoins(), coins + 1050) << "the third day of a row pays 1050 coins";
    m.PickedupLetter('a');
    EXPECT_EQ(p.amountOfCoins(), coins + 1050) << "paid once";
    // Only the time left is new here. Clearing the letters on every call would reopen a finished
    // word, and with it the payout.
    m.InitDailyWord("abba", 7200);
    EXPECT_TRUE(m.isDailyWordComplete()) << "the same word keeps its letters";
    auto back = SaveAndReload(p);
    EXPECT_TRUE(back->Get<Key::DailyWordPayedOut>());
    EXPECT_EQ(back->Get<Key::DailyWordInRow>(), 3);
    bool today = false;
    // The stored row is still 3, but day 300 is not next to day 1, so the getter answers 0 for a
    // row that has lapsed.
    back->Ref<Key::DailyWordLastPayoutDayOfYear>() = 300;
    EXPECT_EQ(back->Missions().GetDailyWordDaysInARow(today), 0);
}

TEST_F(ProfileTest, GuidelineChainStepsEveryFifthRun) {
    PlayerInfo p;
    p._upgradeAmounts[PowerupType::hoverboard] = 5;
    for (int i = 0; i < 3; ++i) p.Prompts().RunCompleted();
    EXPECT_FALSE(p.Get<Key::IsSaveMePopupEnabled>());
    // The fourth run is the one that enables the save-me popup; the three before it must leave it
    // off.
    p.Prompts().RunCompleted();
    EXPECT_TRUE(p.Get<Key::IsSaveMePopupEnabled>());
    {
        testkit::LogCapture log;
        p.Prompts().RunCompleted();
        EXPECT_TRUE(log.contains("Should Show Collect popup: False")) << "cleared through its setter";
    }
    EXPECT_TRUE(p.Get<Key::ShouldShowHoverboardPopup>()) << "no hoverboard used yet";
    // Runs 6 to 10 would reach the next step of the chain, but the hoverboard popup raised at run
    // 5 is still due. The run counter goes on regardless and ends at 10.
    for (int i = 0; i < 5; ++i) p.Prompts().RunCompleted();
    EXPECT_FALSE(p.Get<Key::ShouldShowFacebookPopup>()) << "a due popup holds the chain";
    auto back = SaveAndReload(p);
    EXPECT_EQ(back->Get<Key::NumberOfRuns>(), 10);
}

TEST_F(ProfileTest, DayFlagsTurnAtLocalMidnightAgainstUtcPlus8) {
    eng::Culture::setTimeZoneOffsetMinutes(480);
    SetNow(2024, 5, 5, 15, 59);
    // SetNow is given hours and minutes only, so the 59 seconds are added in milliseconds to reach
    // the last second of the local day.
    eng::WallClock::setNowUtcMs(eng::WallClock::nowUtcMs() + 59'000);  // 23:59:59 local
    PlayerInfo p;
    p.Prompts().HasShownEffectsPopupToday(true);
    auto back = SaveAndReload(p);
    EXPECT_TRUE(back->Prompts().HasShownEffectsPopupToday());
    // One second later the UTC date is still 5 May while the local date is 6 May. A flag compared
    // by UTC date would wrongly stay set.
    SetNow(2024, 5, 5, 16, 0);  // 00:00:00 local
    EXPECT_FALSE(back->Prompts().HasShownEffectsPopupToday());
}

// The table pins the rule by the gap between expiry day and last payout. A gap of 0 keeps the
// progress, a gap of 1 keeps it only while the row is above 0, and a gap of 2 removes it.
TEST_F(ProfileTest, DailyQuestRowProgressIsRemovedOnlyWhenTheRowIsBroken) {
    struct Case {
        int expiryDay;  // day of the year of the word's expiry (2024)
        int lastPayout;
        int inRow;
        bool removed;
    };
    for (auto [expiryDay, lastPayout, inRow, removed] : {
             Case{100, 100, 3, false},  // paid today
             Case{101, 100, 3, false},  // the row goes on
             Case{102, 100, 3, true},   // a day was missed
             Case{101, 100, 0, true},   // the row is empty and today is unpaid
             Case{100, 100, 0, false},  // empty row, but today's word is paid
             Case{1, 366, 2, false},    // across the new year
         }) {
        // The manager keeps its removals between cases, so without this a removal from an earlier
        // row of the table would be counted again.
        MissionsManager::Instance().Clear();
        PlayerInfo p;
        // Day n is 1 January plus n - 1 days, so 101 adds 100 days. Day 1 adds 366 instead and
        // lands on 1 January 2025, because 2024 has 366 days; that makes it the day after payout
        // day 366.
        p.Ref<Key::DailyWordExpireTime>() = *DateTime::TryFromParts(2024, 1, 1, 16) +
                                            Tovrik::TimeSpan::FromDays(expiryDay == 1 ? 366 : expiryDay - 1);
        p.Ref<Key::DailyWordLastPayoutDayOfYear>() = lastPayout;
        p.Ref<Key::DailyWordInRow>() = inRow;
        p.Missions().CheckIfWeShouldRemoveProgressForDailyQuestInRow();
        const auto& removals = MissionsManager::Instance().Removals();
        // A case marked as removed needs exactly one entry; a second removal of the same target
        // would make the lists differ.
        EXPECT_EQ(removals == std::vector<MissionTarget>{MissionTarget::DailyQuestInRow}, removed)
            << "expiry day " << expiryDay << " last payout " << lastPayout << " in row " << inRow;
    }
    MissionsManager::Instance().Clear();
}

TEST_F(ProfileTest, MissionSaveTableRestoresFromAnObjectAndDailyWordSettersStoreQuietly) {
    PlayerInfo p;
    auto& m = p.Missions();
    EXPECT_FALSE(PlayerInfoMissions::IsCurrentMissionSetInited());
    // No value at all is the state before a restore, which differs from a table that is present
    // but empty.
    EXPECT_FALSE(m.D_missionSaveData().has_value());
    m.GetMissionSaveData(nlohmann::ordered_json::parse(R"({"missionRealPvpKey":"12,13","n":4})"));
    ASSERT_TRUE(m.D_missionSaveData().has_value());
    EXPECT_EQ(m.D_missionSaveData()->at("missionRealPvpKey"), "12,13");
    // The table holds text, so the JSON number 4 comes back as the string "4".
    EXPECT_EQ(m.D_missionSaveData()->at("n"), "4");
    // The stored value is a comma-separated list, and 13 is already one of its parts.
    EXPECT_FALSE(m.CanAddMissionSaveData("missionRealPvpKey", "13"));
    m.GetMissionSaveData(nlohmann::ordered_json::array());  // not an object: the table stays
    EXPECT_EQ(m.D_missionSaveData()->size(), 2u);

    // Saving first clears the dirty mark, so the check after the three setters speaks for them
    // alone.
    p.SaveIfDirty();
    m.dailyWord("zoom");
    m.dailyWordInRow(3);
    m.dailyWordUnlockedMask(5);
    EXPECT_FALSE(p.dirty());
    EXPECT_EQ(m.dailyWord(), "zoom");
    EXPECT_EQ(m.dailyWordInRow(), 3);
    EXPECT_EQ(m.dailyWordUnlockedMask(), 5);
    // 5 is a partly filled mask, so a reset to 0 would show. The exact tick comparison below needs
    // a clock that stands still between this call and the read.
    m.InitDailyWord("zoom", 90);
    EXPECT_EQ(m.dailyWordUnlockedMask(), 5) << "the same word keeps its picked letters";
    EXPECT_EQ(m.dailyWordTimeLeft().ticks, Tovrik::TimeSpan::FromSeconds(90).ticks);
}

// Which mission setters mark the profile: award progress and the completed sum are quiet, the daily
// tasks' reset day marks it on every call, also with the same day.
TEST_F(ProfileTest, MissionSettersMarkTheProfileByTheirPattern) {
    struct Case {
        const char* name;
        std::function<void(PlayerInfoMissions&)> set;
        bool dirty;
    };
    const std::vector<Case> cases = {
        {"award progress", [](PlayerInfoMissions& m) { m.SetCurrentMissionProgress(4, 7); }, false},
        {"completed sum", [](PlayerInfoMissions& m) { m.missionCompletedSum(6); }, false},
        {"reset day, a new one", [](PlayerInfoMissions& m) { m.DailyMissionLastResetTime("05/05/2024"); },
         true},
        {"reset day, the same one",
         [](PlayerInfoMissions& m) { m.DailyMissionLastResetTime(m.DailyMissionLastResetTime()); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerInfo p;
        // Each case starts from a saved profile, and the ASSERT stops the test if that start is
        // not clean, since a mark left over would be blamed on the setter.
        p.SaveIfDirty();
        ASSERT_FALSE(p.dirty());
        c.set(p.Missions());
        EXPECT_EQ(p.dirty(), c.dirty);
    }
    // A setter that does nothing would also leave the profile clean, so the two quiet ones are
    // read back here.
    PlayerInfo p;
    p.Missions().SetCurrentMissionProgress(4, 7);
    p.Missions().missionCompletedSum(6);
    EXPECT_EQ(p.Missions().GetCurrentMissionProgress(4), 7);
    EXPECT_EQ(p.Missions().missionCompletedSum(), 6);
}
