/*
 * Drives the mission manager through runs, reports, skips, set changes and profile migration, and
 * checks what it stores and announces. Game code reports an action with PlayerDidThis; the manager
 * matches it to the missions of the current set, keeps progress in the profile or for the run, and
 * raises events on progress, completion and the end of a set. Finishing a set moves the profile on
 * and can queue a reward. Manager, profile, preferences, screens and rewards are process-wide, so
 * the fixture resets them before each test.
 */
#include "meta/progression/MissionsManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/platform/Prefs.h"
#include "meta/catalogue/Characters.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/ProfileFixture.h"
#include "meta/progression/Statistics.h"
#include "testkit/MenuScene.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

using Key = ProfileKey;
using T = MissionTarget;

namespace {
class MissionsTest : public ProfileTest {
  protected:
    // Tests that loop over cases call this again to give each case a new profile, so it must stay
    // repeatable within one test.
    void SetUp() override {
        ProfileTest::SetUp();
        PlayerInfo::Reset();
        eng::Prefs::deleteAll();
        UIScreenController::ResetForTests();
        RewardManager::ResetForTests();
        // Empties the recorded reports and turns recording on again, in case an earlier test
        // stopped it.
        MissionsManager::Clear();
    }
    void TearDown() override {
        PlayerInfo::Reset();
        ProfileTest::TearDown();
    }
    // Both helpers ask for the singleton on each use and keep no reference, so they go on working
    // after a Reset in the middle of a test.
    static PlayerInfo& P() { return PlayerInfo::Instance(); }
    static MissionsManager& M() { return MissionsManager::Instance(); }
    // Puts the player on a set with fresh progress.
    static void OnSet(int set) {
        // Asking for the manager first lets its migration and its move from set -1 to 0 happen
        // before the set is chosen; later they would disturb the choice.
        M();
        // A player already on the wanted set is sent through -2 first, so that the next call is a
        // real change of set and clears the progress. The second OnSet(7) of the TimeDeath test
        // depends on this.
        if (set == P().currentMissionSet()) P().Missions().InitCurrentMissionSet(-2, 3, true);
        P().Missions().InitCurrentMissionSet(set, 3, true);
    }
    // Reads the profile's own value, which can differ from GetMissionInfo: during a run that one
    // shows the run's progress for single-run missions.
    static int Stored(int i) { return P().Missions().GetCurrentMissionProgress(i); }
    // A profile without statistics counts as zero instead of being dereferenced.
    static int StatOf(Stat s) { return P()._stats ? (*P()._stats)[s] : 0; }
};
}  // namespace

TEST_F(MissionsTest, ANewProfileStartsOnTheFirstSetAndIsMigratedOnce) {
    EXPECT_EQ(P().currentMissionSet(), -1);
    // The call is made for its effect: the first access to the manager puts the new profile on set
    // 0 and records the migration version.
    M();
    EXPECT_EQ(P().currentMissionSet(), 0);
    EXPECT_EQ(P().Get<Key::MissionsVersionLastUpdate>(), 1);
    const auto infos = M().GetMissionInfo();
    EXPECT_EQ(infos[0].mission, Mission(MissionType::EarnCoin, 100));
    EXPECT_EQ(infos[1].mission, Mission(MissionType::ScoreSingleRun, 1000));
    for (const auto& i : infos) EXPECT_EQ(i.progress, 0);
    EXPECT_EQ(M().GetNextMissionInfos()[0].mission, Mission(MissionType::EarnCoinSingleRun, 100));
}

TEST_F(MissionsTest, ReportsFollowTheRuleFamilies) {
    OnSet(1);  // EarnCoinSingleRun 100; Jump 10; ScoreSingleRun 2000
    std::vector<std::pair<int, float>> progressed;
    M().onMissionProgressed.subscribe([&](int i, float f) { progressed.emplace_back(i, f); });

    M().PlayerDidThis(T::EarnCoin, 60);
    EXPECT_EQ(M().GetMissionInfo(0).progress, 0) << "a single-run counter is ignored outside a run";
    M().inRun(true);
    M().PlayerDidThis(T::EarnCoin, 60);
    EXPECT_EQ(M().GetMissionInfo(0).progress, 60) << "shown from the run's own progress";
    // A single-run counter lives with the run, so the profile still holds 0 while 60 is shown.
    EXPECT_EQ(Stored(0), 0);
    // Ending a run with the pause screen on top counts as abandoning it. The 60 coins are lost,
    // and the next run has to collect its own 60 + 60 = 120 to pass the goal of 100.
    UIScreenController::topScreenName = "PauseUI";
    M().inRun(false);
    EXPECT_EQ(M().GetMissionInfo(0).progress, 0) << "falls back to the stored value";
    M().inRun(true);
    M().PlayerDidThis(T::EarnCoin, 60);
    M().PlayerDidThis(T::EarnCoin, 60);
    EXPECT_TRUE(M().GetMissionInfo(0).complete) << "one run's total reaches the goal";

    progressed.clear();
    // Starts at 8 so that a report of 3 overshoots: 11 is cut to the goal of 10, and the event
    // carries the full fraction 1.0.
    P().Missions().SetCurrentMissionProgress(1, 8);
    M().PlayerDidThis(T::Jump, 3);
    EXPECT_EQ(Stored(1), 10);
    ASSERT_EQ(progressed.size(), 1u);
    EXPECT_EQ(progressed[0], (std::pair<int, float>{1, 1.0f}));
    M().PlayerDidThis(T::Jump, 1);
    EXPECT_EQ(progressed.size(), 1u) << "a finished entry is never completed twice";
}

TEST_F(MissionsTest, StoppedRecordingKeepsNoReportsAndStillCountsThem) {
    OnSet(1);  // EarnCoinSingleRun 100; Jump 10; ScoreSingleRun 2000
    M().PlayerDidThis(T::Jump, 2);
    M().RemoveProgressForThis(T::EarnCoin);
    ASSERT_EQ(MissionsManager::Reports().size(), 1u);
    // Stopping also empties what was recorded before. Progress is kept apart from the recording,
    // so the jumps go on from 2 to 2 + 3 = 5.
    MissionsManager::StopRecording();
    EXPECT_TRUE(MissionsManager::Reports().empty());
    EXPECT_TRUE(MissionsManager::Removals().empty());
    M().PlayerDidThis(T::Jump, 3);
    M().RemoveProgressForThis(T::EarnCoin);
    EXPECT_TRUE(MissionsManager::Reports().empty()) << "as in the game, which never reads them";
    EXPECT_TRUE(MissionsManager::Removals().empty());
    EXPECT_EQ(Stored(1), 5) << "the reports still count";
    MissionsManager::Clear();
    M().PlayerDidThis(T::Jump, 1);
    EXPECT_EQ(MissionsManager::Reports().size(), 1u) << "a test's Clear records again";
}

TEST_F(MissionsTest, ExactCoinsCompleteOnlyOnTheExactMagnitude) {
    OnSet(35);  // GetExactlyAmountOfCoins 300
    // Chosen so that 250 + 50 would make 300. The mission must still stay open, because each
    // report is compared with the goal on its own and nothing is added up.
    P().Missions().SetCurrentMissionProgress(0, 250);
    M().PlayerDidThis(T::GetExactlyAmountOfCoins, 299);
    M().PlayerDidThis(T::GetExactlyAmountOfCoins, 50);
    EXPECT_FALSE(M().GetMissionInfo(0).complete);
    M().PlayerDidThis(T::GetExactlyAmountOfCoins, 300);
    EXPECT_TRUE(M().GetMissionInfo(0).complete);
}

TEST_F(MissionsTest, TimeDeathCompletesAtTheEndOfARunNotAbandonedFromThePause) {
    OnSet(7);  // ...; TimeDeath 10
    std::vector<std::string> banners;
    M().onMissionComplete.subscribe([&](const std::string& text) { banners.push_back(text); });
    M().inRun(true);
    UIScreenController::topScreenName = "PauseUI";
    M().inRun(false);
    EXPECT_FALSE(M().GetMissionInfo(2).complete);
    M().inRun(true);
    UIScreenController::topScreenName = "IngameUI";
    // The end of the run completes the mission by itself; the test reports nothing. Just the
    // screen on top differs from the abandoned run above, so its name has to be set before this
    // call.
    M().inRun(false);
    EXPECT_TRUE(M().GetMissionInfo(2).complete);
    EXPECT_EQ(banners.size(), 1u);
    // The announced goal is remembered in the preferences, outside the profile. When the set is
    // played again, the stored 10 equals the goal and no second banner is sent. SetUp deletes the
    // preferences, so other tests start without it.
    EXPECT_EQ(eng::Prefs::getInt("TimeDeathGoal"), 10);
    OnSet(7);
    M().inRun(true);
    M().inRun(false);
    EXPECT_EQ(banners.size(), 1u) << "the same goal is not announced again";
}

TEST_F(MissionsTest, TheCompletionTextIsFormattedAsTheTablesFormatWithTheGoal) {
    struct Case {
        const char* text;
        const char* shown;
    };
    // A doubled brace stands for one brace, {0,4} pads the goal on the left to four characters, so
    // 10 gets two spaces before it, and {1} has no argument and is left as written.
    for (const Case& c : {Case{"Dodge {0} barriers, {0} in all", "Dodge 10 barriers, 10 in all"},
                          Case{"{{Dodge}} {0}", "{Dodge} 10"}, Case{"Dodge {0,4}", "Dodge   10"},
                          Case{"Dodge {1}", "Dodge {1}"}}) {
        SCOPED_TRACE(c.text);
        SetUp();
        const std::string table =
            std::string("[MISSION_DODGE_BARRIERS_ULTRASHORT_DESCRIPTION]") + c.text + "\n";
        Strings::SetLoader([&](const std::string&) -> std::optional<std::string> { return table; });
        // The loaded texts must go before the language is set, so that they are read again through
        // the new loader.
        Strings::Unload();
        Strings::SetLanguage("english");
        OnSet(3);  // CoinsWithMagnet 20; DodgeBarriers 10; ScoreSingleRun 6000
        std::vector<std::string> banners;
        M().onMissionComplete.subscribe([&](const std::string& text) { banners.push_back(text); });
        M().PlayerDidThis(T::DodgeBarriers, 10);
        EXPECT_EQ(banners, std::vector<std::string>{c.shown});
        // The loader holds a reference to this round's table, so it has to be removed before the
        // table goes out of scope.
        Strings::SetLoader({});
        Strings::Unload();
    }
}

TEST_F(MissionsTest, SetCompletionRunsItsStepsInOrder) {
    OnSet(3);  // CoinsWithMagnet 20; DodgeBarriers 10; ScoreSingleRun 6000
    std::vector<std::string> events;
    M().onMissionProgressed.subscribe(
        [&](int i, float) { events.push_back("progress " + std::to_string(i)); });
    M().onMissionComplete.subscribe([&](const std::string&) { events.push_back("complete"); });
    M().onMissionSetComplete.subscribe([&] {
        events.push_back("set complete, now on " + std::to_string(P().currentMissionSet()) + ", reports " +
                         std::to_string(MissionsManager::Reports().size()));
    });
    // Missions 0 and 2 are put on their goals directly, which leaves a single report to finish
    // both mission 1 and the set.
    P().Missions().SetCurrentMissionProgress(0, 20);
    P().Missions().SetCurrentMissionProgress(2, 6000);
    const int sum = P().Missions().missionCompletedSum();
    // Forgets earlier reports, so that the exact list below holds just what the next call causes.
    MissionsManager::Clear();
    M().PlayerDidThis(T::DodgeBarriers, 10);
    // When the set event fires, the profile is already on set 4 and three reports are in.
    // ReachMissionSet is the fourth and follows the event, so listeners see the new set but not
    // yet that report.
    const std::vector<std::string> expected{"progress 1", "complete", "set complete, now on 4, reports 3"};
    EXPECT_EQ(events, expected);
    const std::vector<MissionsManager::Report> reports{
        {T::DodgeBarriers, 10}, {T::MissionSet, 1}, {T::UpgradeLv, 1}, {T::ReachMissionSet, 1}};
    EXPECT_EQ(MissionsManager::Reports(), reports);
    EXPECT_EQ(P().Missions().missionCompletedSum(), sum + 1);
    EXPECT_EQ(StatOf(Stat::MissionCompleted), 1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Stored(i), 0) << "the new set starts afresh";
    EXPECT_TRUE((RewardManager::rewardsToUnlockCount() == 0)) << "a storyline set pays nothing";
}

TEST_F(MissionsTest, TheStorylineEndsAtSet28AndTheRepeatableSetsWrapAround) {
    struct Case {
        int set;
        int next;
        bool popup;
        std::size_t boxes;
    };
    // Set 28 leads into the repeatable sets with a popup and no box, set 29 pays one box, and set
    // 72 goes back to 29, not to 73 or 0.
    for (const auto& c : {Case{28, 29, true, 0}, Case{29, 30, false, 1}, Case{72, 29, false, 1}}) {
        SetUp();
        OnSet(c.set);
        for (int i = 0; i < 3; ++i) M().SkipMission(i, false);
        EXPECT_EQ(P().currentMissionSet(), c.next) << c.set;
        EXPECT_EQ(P().Get<Key::ShouldShowMission2Popup>(), c.popup) << c.set;
        EXPECT_EQ(static_cast<std::size_t>(RewardManager::rewardsToUnlockCount()), c.boxes) << c.set;
        // Outside a run the box is shown at once, and the file holds the box with the next set.
        EXPECT_EQ(UIScreenController::popupQueueNames(),
                  c.boxes ? std::vector<std::string>{"CelebrationPopup"} : std::vector<std::string>{})
            << c.set;
        // Loads the profile from storage to show that the box was saved together with the new set.
        // Otherwise a restart could lose the box or pay it again.
        PlayerInfo saved;
        saved.Load();
        if (c.boxes) {
            EXPECT_EQ(saved.currentMissionSet(), c.next) << c.set;
        }
        EXPECT_EQ(saved._pendingRewards.size(), c.boxes) << c.set;
    }
}

TEST_F(MissionsTest, TwoSetMissionsInOneRunReportTheSingleRunAchievement) {
    std::vector<std::string> reported;
    OnSet(2);  // EarnCoin 500; Roll 15; ScoreSingleRun 3000
    M().onAchievementReported.subscribe([&](std::string_view id, float pct) {
        // Partial progress is reported through the same event, so just the finished achievements
        // are collected.
        if (pct == 100.0f) reported.emplace_back(id);
    });
    M().inRun(true);
    // Mission 0 is set to its goal and the 15 rolls finish mission 1. That makes two missions done
    // in this run, which is the achievement's goal.
    P().Missions().SetCurrentMissionProgress(0, 500);
    M().PlayerDidThis(T::Roll, 15);
    EXPECT_EQ(reported, std::vector<std::string>{"MissionSetSingleRun"});
    reported.clear();
    OnSet(2);
    P().Missions().SetCurrentMissionProgress(0, 500);
    M().PlayerDidThis(T::Score, 3000);
    EXPECT_TRUE(reported.empty()) << "missions 0 and 2 complete, 1 open: the walk stops at 1";
}

TEST_F(MissionsTest, SkipsReportBeforeCompletingAndTheVideoSkipPicksAnOpenMission) {
    OnSet(35);  // GetExactlyAmountOfCoins 300; SkipMission 1; ScoreWithScorebooster
    // The second argument marks a skip paid for by video. Mission 2 stays open, so the set doesn't
    // advance and the used video skip still bars mission 2 from another.
    M().SkipMission(0, true);
    EXPECT_TRUE(M().GetMissionInfo(0).complete);
    EXPECT_TRUE(M().GetMissionInfo(1).complete) << "the skip counted for the skip mission of the same set";
    EXPECT_TRUE(M().hasSkippedMissionForVideoThisSet());
    EXPECT_FALSE(M().CanThisMissionSkipWithVideo(2));

    OnSet(10);
    // Puts missions 0 and 1 on their goals. The old choice, 0, is then finished and the new one
    // must land on 2.
    P().Missions().SetCurrentMissionProgress(0, 4000);
    P().Missions().SetCurrentMissionProgress(1, 20);
    M().currentSkipForVideoMissionIndex(0);
    M().DetermineNewSkipForVideoMissionIndex();
    EXPECT_EQ(M().currentSkipForVideoMissionIndex(), 2) << "the one open mission";
    M().currentSkipForVideoMissionIndex(2);
    M().DetermineNewSkipForVideoMissionIndex();
    EXPECT_EQ(M().currentSkipForVideoMissionIndex(), 2) << "no other candidate: the choice is kept";
}

TEST_F(MissionsTest, SkipAllMissionAdvancesQuietly) {
    OnSet(5);
    int setEvents = 0;
    M().onMissionSetComplete.subscribe([&] { ++setEvents; });
    M().SkipAllMission();
    EXPECT_EQ(P().currentMissionSet(), 6);
    // Unlike finishing the missions one by one, this raises no set event and adds nothing to the
    // statistics.
    EXPECT_EQ(setEvents, 0);
    EXPECT_EQ(StatOf(Stat::MissionCompleted), 0);
}

TEST_F(MissionsTest, MigrationRestartsReplacedMissionsAndShiftsRepeatableSets) {
    // The old profile is written before the manager is first asked for, because that access runs
    // the migration. Slot 2 got another mission, so its progress restarts while slot 0 keeps its
    // 1.
    P().Ref<Key::CurrentMissionSet>() = 5;  // set number 6 lost its slot 2 in version 1
    P()._currentMissionSetProgress = std::vector<int>{1, 1, 1};
    M();
    EXPECT_EQ(Stored(2), 0);
    EXPECT_EQ(Stored(0), 1);
    PlayerInfo::Reset();
    // Repeatable index 3: the sets inserted at positions 2, 4, 5 and 7 come before it, one after another.
    P().Ref<Key::CurrentMissionSet>() = 29 + 3;
    P()._currentMissionSetProgress = std::vector<int>{2, 2, 2};
    M();
    // Counted from 1, index 3 is position 4. The insertions at 2, 4, 5 and 7 push it to 5, 6, 7
    // and 8, which is index 7. They have to be applied in this order, since each one is judged by
    // the position already moved.
    EXPECT_EQ(P().currentMissionSet(), 29 + 7);
    EXPECT_EQ(Stored(0), 2) << "progress kept";
}

TEST_F(MissionsTest, UsedCharactersRoundTripAndStopAtTheFirstBadPart) {
    // Reading ends at x, so the valid 9 behind it is dropped too, and the next save writes just
    // 3|7.
    M().RestoreUsedCharacterData("3|7|x|9");
    EXPECT_EQ(M().UsedCharacterList, (std::vector<int>{3, 7}));
    EXPECT_EQ(M().GetUsedCharacterSaveData(), "3|7");
    M().ResetUsedCharacter();
    EXPECT_EQ(M().GetUsedCharacterSaveData(), "");
}

TEST_F(MissionsTest, ThePhoneBindingOfferIsMadeOnceAfterEnoughSets) {
    OnlineSettings::SetForTests({{"Boundphone", "true"}});
    Globals::hasSIM = true;
    P().Set<Key::TutorialCompleted>(true);
    P().Missions().missionCompletedSum(2);
    testkit::ClearDetachedNavigation();
    M().CheckShowBindingPhoneNumber();
    EXPECT_EQ(testkit::QueuedPopups("DataMovePopup"), 0) << "two sets are too few";
    P().Missions().missionCompletedSum(3);
    M().CheckShowBindingPhoneNumber();
    // The second call finds the offer already marked in the profile and queues nothing more.
    M().CheckShowBindingPhoneNumber();
    EXPECT_EQ(testkit::QueuedPopups("DataMovePopup"), 1);
    EXPECT_TRUE(P().showBindingPhoneNumber());
    testkit::ClearDetachedNavigation();
    // The SIM flag is a plain global that would otherwise stay on for later tests.
    Globals::hasSIM = false;
    OnlineSettings::SetForTests({});
}

TEST_F(MissionsTest, TheEndOfARunOverwritesTheOwnershipAchievements) {
    Characters::Model king = Characters::characterData.Get(Characters::CharacterType::king);
    // Changes a copy of the model, which takes effect when Set writes it back to the catalogue.
    king.missionTargetKey = MissionTarget::HaveKing;
    Characters::characterData.Set(Characters::CharacterType::king, king);
    P()._collectedCharacterTokens.assign(16, 0);
    P()._collectedCharacterTokens[static_cast<std::size_t>(Characters::CharacterType::king)] = 1;
    P().Missions().InitCurrentMissionSet(11, 3, true);
    M().inRun(true);
    M().inRun(false);
    // Slots 0 to 2 hold the set's missions and achievement k is stored at 3 + k.
    // AllMissionsCompleted is row 16 of the achievements, so it sits in slot 19 and takes the set
    // index 11.
    EXPECT_EQ(Stored(3 + 21), 1) << "UnlockKing follows the king's tokens";
    EXPECT_EQ(Stored(3 + 16), 11) << "AllMissionsCompleted follows the set index";
    // The catalogue is shared by the whole process, so the changed king must not reach later
    // tests.
    Characters::ResetToBuiltIn();
}
