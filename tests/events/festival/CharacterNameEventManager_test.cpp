// The letter event as the controller makes it from the online settings: its list by event value, the
// letters in order and the banners that spell them, one super-box reward on completion through the
// reward keeper (saved with the completed record), the skip prices and the refused skip, and the saved
// record per event id.
#include "events/festival/CharacterNameEventManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Resources.h"
#include "events/festival/EventClock.h"
#include "events/festival/TGEventsManagerController.h"
#include "framework/util/EnumNames.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoEvents.h"
#include "meta/progression/Statistics.h"
#include "testkit/LogCapture.h"
#include "testkit/TempDir.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "velmor_source_dir.h"

using Characters::CharacterType;
using CT = CharacterType;
using M = CharacterNameEventManager;

namespace {

// The profile, the settings, the controller and the reward queue are process-wide, so they are
// reset both before and after a test; otherwise a letter counted or a reward queued in one test
// would be seen by the next.
class LetterEventTest : public ::testing::Test {
  protected:
    void SetUp() override {
        PlayerInfo::Reset();
        OnlineSettings::ResetForTests();
        TGEventsManagerController::ResetForTests();
        RewardManager::ResetForTests();
        // The banners are cleared only here. The counts of waiting slide-ins further down hold
        // only if the list starts empty.
        UIScreenController::detachedSlideIns.clear();
    }
    void TearDown() override {
        TGEventsManagerController::ResetForTests();
        OnlineSettings::ResetForTests();
        RewardManager::ResetForTests();
        PlayerInfo::Reset();
    }
    // The letter event of this id and value in force, as after a download; its manager.
    M* Run(std::int64_t id, const std::string& value = "") {
        // The settings have to be in force before the timer starts, because starting it is what
        // makes the manager from them. The returned pointer belongs to the controller and is not
        // used after a reset.
        OnlineSettings::SetForTests(eventclock::ScheduleSettings("CharacterName", value, id));
        TGEventsManagerController::instance().StartEventTimer();
        return TGEventsManagerController::instance().GetTypeOfActiveEventManager<M>();
    }
    static int StatValue(Stat s) {
        // A profile without a statistics object reads as 0, so a comparison fails with a number
        // instead of following a null pointer.
        return PlayerInfo::Instance()._stats ? PlayerInfo::Instance()._stats->Get(s) : 0;
    }
    // As a fixture member it outlives SetUp and TearDown, so the resets there still run with the
    // temporary data path in place.
    testkit::ScopedDataPath data;
};

TEST_F(LetterEventTest, TheListFollowsTheEventValue) {
    struct Case {
        const char* value;
        // Only as many positions as a row lists are compared. In all five rows the character
        // expected at position 36 is also the one at position 1, so the event value moves both
        // places together.
        std::vector<CT> head;
        CT at36;
    } cases[] = {
        {"",
         {CT::slick, CT::marrakeshCharacter01, CT::facebookRewardCharacter01, CT::lucy, CT::monkeyking},
         CT::marrakeshCharacter01},
        {"0", {CT::slick, CT::marrakeshCharacter01}, CT::marrakeshCharacter01},
        {"25",
         {CT::slick, CT::kenyaCharacter01, CT::facebookRewardCharacter01, CT::lucy, CT::greeceCharacter01},
         CT::kenyaCharacter01},
        // A negative value counts back from the end of the extra characters.
        {"-1",
         {CT::slick, CT::halloweenCharacter01, CT::facebookRewardCharacter01, CT::lucy,
          CT::marrakeshCharacter01},
         CT::halloweenCharacter01},
        {"abc", {CT::slick, CT::marrakeshCharacter01}, CT::marrakeshCharacter01},
    };
    // The first run uses id 11, since the id is raised before use. It must not be 0, which stands
    // for no event.
    std::int64_t id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("event_value \"") + c.value + "\"");
        PlayerInfo::Reset();
        M* m = Run(++id, c.value);  // a new event each time: the list is made once per id
        ASSERT_NE(m, nullptr);
        const auto& list = m->ProgressData()->charactersList;
        // An assertion rather than an expectation, as positions up to 36 are read from the list
        // next.
        ASSERT_EQ(list.size(), 67u);
        for (std::size_t i = 0; i < c.head.size(); ++i) EXPECT_EQ(list[i], c.head[i]) << "position " << i;
        EXPECT_EQ(list[36], c.at36);
        // This value has no name array, as the last test shows, so an entry with it in the list
        // would leave nothing to spell.
        EXPECT_EQ(std::count(list.begin(), list.end(), CT::allHolidayCharacters), 0);
    }
}

TEST_F(LetterEventTest, LettersCountInOrderAndTheWordPaysOneSuperBox) {
    M* m = Run(5);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->FocusedCharacter(), CT::slick);
    EXPECT_TRUE(m->ShouldSpawnLetters()) << "the runner runs with Zeve";
    int heard = 0;
    // The subscription is declared after the counter it writes to, so it is released first when
    // the test ends.
    auto sub = M::OnLetterCollected().subscribeScoped([&](M&, const M::LetterCollectedEventArgs& e) {
        ++heard;
        // The fixed text up to the equals sign is 29 characters long, so 30 characters take in
        // exactly one letter. Narrowing that letter to char works because the letters of this word
        // are ASCII.
        EXPECT_EQ(e.ToString().substr(0, 30), "[LetterCollectedEventArgs: l=" +
                                                  std::string(1, static_cast<char>(e.CharacterCollected())));
    });
    EXPECT_EQ(m->NextLetterToSpawn(), u'Z');
    m->NotifyLetterCollected(u'E');
    EXPECT_EQ(m->GetAmountOfCollectedLetters(), 0) << "not the next letter";
    m->NotifyLetterCollected(u'Z');
    m->NotifyLetterCollected(u'Z');
    EXPECT_EQ(m->GetAmountOfCollectedLetters(), 1) << "a second Z is not the next letter";
    m->NotifyLetterCollected(u'E');
    m->NotifyLetterCollected(u'V');
    // Z, E and V are counted here, three of four letters, and nothing may be queued before the
    // last one.
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 0);
    m->NotifyLetterCollected(u'E');
    // The six reports are E, Z, Z, E, V and E; the first E and the second Z were heard but not
    // counted, which leaves the four letters of the word.
    EXPECT_EQ(heard, 6) << "every report is heard, counted or not";
    EXPECT_TRUE(m->HasCompletedCollectionForSelectedCharacter());
    EXPECT_FALSE(m->ShouldSpawnLetters());
    ASSERT_EQ(RewardManager::rewardsToUnlockCount(), 1);
    EXPECT_EQ(RewardManager::RewardsToUnlock()[0].origin,
              CelebrationRewardOrigin::CharacterEventSuperMysteryBox);
    EXPECT_EQ(RewardManager::RewardsToUnlock()[0].description, "ZEVE");
    EXPECT_EQ(RewardManager::RewardsToUnlock()[0].characterEventCompleted, 1);
    EXPECT_EQ(StatValue(Stat::WordyWeekendChallengesCompleted), 1);
    EXPECT_EQ(StatValue(Stat::WordyWeekendChallengesCompletedOneWeekend), 1);
    // The banners spell the English name: one per counted letter, then the word's own.
    using Slide = UIScreenController::SlideInType;
    // Six reports give only four banners, so the two that were not counted queue none.
    EXPECT_EQ(UIScreenController::CountWaitingSlideIns(Slide::CharacterEventWord, "ZEVE"), 4);
    EXPECT_EQ(UIScreenController::CountWaitingSlideIns(Slide::CharacterEventWordReward, "ZEVE"), 1);
    // The saved record is already complete: a restart skips the character instead of paying again.
    const auto saved =
        CharacterNameEventData::FromJson(PlayerInfo::Instance().Events().characterNameEventData());
    ASSERT_TRUE(saved);
    // The saved index is zero-based and names the last letter counted, so 3 means all four. It is
    // one less than the amount of collected letters, and -1 stands for none.
    EXPECT_EQ(saved->collectedLetterIndex, 3);
    m->NotifyLetterCollected(u'E');
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 1) << "letters after completion count nothing";
    // Only the controller is reset, not the profile, so the next manager has to take its state
    // from the saved record.
    TGEventsManagerController::ResetForTests();
    M* again = Run(5);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->FocusedCharacter(), CT::marrakeshCharacter01)
        << "the next character, at the next making";
    EXPECT_EQ(again->ProgressData()->completedCharacters, 1);
    EXPECT_TRUE(again->ShouldShowTheCompletedSign());
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 1);
}

// The price starts at 2 keys and grows by one with an incomplete skip. The test checks a refusal
// first, then a paid skip, then the way round the whole list.
TEST_F(LetterEventTest, SkipsCostKeysAndAShortBalanceIsRefused) {
    M* m = Run(6);
    ASSERT_NE(m, nullptr);
    PlayerInfo& p = PlayerInfo::Instance();
    EXPECT_EQ(m->GetNumberOfKeysToSkip(), 2);
    p.amountOfKeys(1);
    EXPECT_FALSE(m->CanAffordToSkip());
    EXPECT_EQ(m->AmountOfKeysToSkip(), 1);
    EXPECT_FALSE(m->UseKeysToSkip());
    EXPECT_EQ(p.amountOfKeys(), 1) << "nothing spent";
    p.amountOfKeys(2);
    ASSERT_TRUE(m->UseKeysToSkip());
    // Paying and moving on are two calls. The skips further down succeed with a balance of 0, so
    // this one does not check the price by itself and a caller has to pay first.
    m->SkipCurrentCharacter();
    EXPECT_EQ(p.amountOfKeys(), 0);
    EXPECT_EQ(m->FocusedCharacter(), CT::marrakeshCharacter01);
    EXPECT_EQ(m->GetNumberOfKeysToSkip(), 3) << "one incomplete skip more";
    // The display list holds the previous, the focused and the next character: with the focus at
    // position 1 these are positions 0, 1 and 2.
    EXPECT_EQ(m->GetCharactersToDisplay(),
              (std::vector<CT>{CT::slick, CT::marrakeshCharacter01, CT::facebookRewardCharacter01}));
    // The cycle: the last extra character leads back to the first occurrence of the next one.
    for (int i = 0; i < 40 && m->FocusedCharacter() != CT::halloweenCharacter01; ++i)
        m->SkipCurrentCharacter();
    // The loop above stops after 40 skips, so a cycle that never reaches this character fails here
    // instead of running for ever.
    ASSERT_EQ(m->FocusedCharacter(), CT::halloweenCharacter01);
    m->SkipCurrentCharacter();
    EXPECT_EQ(m->FocusedCharacter(), CT::marrakeshCharacter01);
    m->SkipCurrentCharacter();
    // The place in the list is looked up by character. marrakeshCharacter01 stands at 1 and at 36,
    // the first match wins, and so its follower is the entry at position 2.
    EXPECT_EQ(m->FocusedCharacter(), CT::facebookRewardCharacter01) << "found again at position 1";
    EXPECT_FALSE(m->IsLastCharacterSelected());
}

TEST_F(LetterEventTest, TheSavedRecordBelongsToItsIdAndADamagedOneStartsAfresh) {
    testkit::LogCapture log;
    M* m = Run(7);
    ASSERT_NE(m, nullptr);
    m->NotifyLetterCollected(u'Z');
    // The text is read only after the manager has let go of the game events, so this test makes no
    // claim that a single letter is saved at once.
    m->UnHookFromGameEvents();
    const std::string kept = PlayerInfo::Instance().Events().characterNameEventData();
    // The opening brace, the quoted key and the colon are 18 characters. The test fixes the order
    // of the fields as well as their values.
    EXPECT_EQ(kept.substr(0, 18), "{\"charactersList\":");
    EXPECT_NE(kept.find("\"collectedLetterIndex\":0,\"completedCharacters\":0,\"skippedCharacters\":0,"
                        "\"wasLastCharacterCompleted\":false,\"eventID\":7}"),
              std::string::npos);
    TGEventsManagerController::ResetForTests();
    // The second manager reads index 0 from the record and reports one letter.
    EXPECT_EQ(Run(7)->GetAmountOfCollectedLetters(), 1) << "the same id goes on";
    TGEventsManagerController::ResetForTests();
    EXPECT_EQ(Run(8)->GetAmountOfCollectedLetters(), 0) << "a new id starts afresh";
    for (const char* damaged :
         {"not json", "{}",
          "{\"charactersList\":[0],\"currentCharacter\":0,"
          "\"collectedLetterIndex\":9,\"completedCharacters\":0,"
          "\"skippedCharacters\":0,\"wasLastCharacterCompleted\":false,"
          "\"eventID\":9}",
          "{\"charactersList\":[99999],\"currentCharacter\":0,\"collectedLetterIndex\":-1,"
          "\"completedCharacters\":0,\"skippedCharacters\":0,"
          "\"wasLastCharacterCompleted\":false,\"eventID\":9}"}) {
        SCOPED_TRACE(damaged);
        TGEventsManagerController::ResetForTests();
        // The text is stored between the reset and the new start, when no manager is alive, and is
        // read as the next one is made. Two of the texts carry id 9 like the run, so they are
        // turned down for their content and not for their id.
        PlayerInfo::Instance().Events().characterNameEventData(damaged);
        M* fresh = Run(9);
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(fresh->ProgressData()->charactersList.size(), 67u);
        EXPECT_EQ(fresh->GetAmountOfCollectedLetters(), 0);
    }
    // The log is searched once after the loop, so it shows that at least one of the texts was
    // reported, not which.
    EXPECT_TRUE(log.contains("CharacterNameEventData could not be read"));
    // Id 0: no record at all.
    TGEventsManagerController::ResetForTests();
    OnlineSettings::SetForTests(eventclock::ScheduleSettings("CharacterName", "", 0));
    TGEventsManagerController::instance().StartEventTimer();
    EXPECT_EQ(TGEventsManagerController::ActiveEventType(), TGEventType::None);
    // Made directly with id 0, the manager has no record to read, yet its queries still answer:
    // the starting price of 2 and an empty display list.
    M none(TGEventType::CharacterName, 0);
    EXPECT_FALSE(none.IsEventActive());
    EXPECT_EQ(none.GetNumberOfKeysToSkip(), 2);
    EXPECT_TRUE(none.GetCharactersToDisplay().empty());
}

TEST_F(LetterEventTest, NamesDropTheirSpacesForTheLetters) {
    // Two forms of a name exist: the letters to collect, without spaces, and the display form that
    // keeps them. A value that is no single character gives an empty optional instead of an empty
    // string.
    EXPECT_EQ(M::GetCharacterNameArray(CT::vuradiz), std::u16string(u"BARONV"));
    EXPECT_EQ(M::GetCharacterDisplayEnglishNameArray(CT::vuradiz), std::u16string(u"BARON V"));
    EXPECT_FALSE(M::GetCharacterNameArray(CT::allHolidayCharacters).has_value());
    // The localised name as UTF-16 units: two Chinese characters are two units, not six bytes.
    eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
    Strings::Unload();
    Strings::SetLanguage("chinese");
    EXPECT_EQ(M::GetCharacterDisplayNameArray(CT::xiaoQiaoCharacter01), std::u16string(u"\u5C0F\u4E54"));
    // This name reads the same in Chinese, space included, so the display form is not stripped
    // here either.
    EXPECT_EQ(M::GetCharacterDisplayNameArray(CT::vuradiz), std::u16string(u"BARON V"));
    // The loaded strings and the content root are process-wide and the fixture does not restore
    // them, so the test does it.
    Strings::Unload();
    eng::Resources::setContentRoot("");
}

}  // namespace
