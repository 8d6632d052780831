// The free trial's states over a driven clock, the character's return, and the saved text: written
// invariant, read invariant, then in the device's format or a day-first form, else as the minimum; the
// trial's coin purchase.
#include "events/festival/FreeCharacterManager.h"

#include <gtest/gtest.h>

#include "data/settings/OnlineSettings.h"
#include "engine/platform/Culture.h"
#include "engine/platform/WallClock.h"
#include "framework/text/ProfileClock.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoEvents.h"
#include "shop/offers/CustomizationDataManager.h"
#include "testkit/TempDir.h"

using Characters::CharacterType;
using F = FreeCharacterManager;
using S = F::FreeState;

namespace {

// Fixture for the free trial on a pinned clock. The trial state comes from three things, the saved
// player data, the FreeCharacter setting and the current time, and each test moves one or more of
// them and reads the state again.
class FreeTrialTest : public ::testing::Test {
  protected:
    void SetUp() override {
        PlayerInfo::Reset();
        OnlineSettings::ResetForTests();
        OnlineSettings::SetForTests({{"FreeCharacter", "true"}});
        // This instant is 1 January 2026, 00:00:00 UTC. With the zone offset at 0 the saved text
        // shows the same date and time, which the text checks below rely on.
        eng::WallClock::setNowUtcMs(1767225600000);
        eng::Culture::setTimeZoneOffsetMinutes(0);
        // The manager is a singleton that keeps its trial in memory, so it has to load again after
        // the player data was reset.
        F::Instance().Load();
    }
    void TearDown() override {
        PlayerInfo::Reset();
        // Loading from the emptied player data drops this test's trial from the singleton before
        // the next test.
        F::Instance().Load();
        OnlineSettings::ResetForTests();
        eng::WallClock::clearOverride();
        eng::Culture::reset();
    }
    // Seconds count from the fixed start and do not add up: After(700) following After(2401) moves
    // the clock back. The LL suffix keeps the product in 64 bits.
    static void After(int seconds) { eng::WallClock::setNowUtcMs(1767225600000 + seconds * 1000LL); }
    testkit::ScopedDataPath data;
};

TEST_F(FreeTrialTest, PlayThenPurchaseThenTheCharacterUsedBeforeComesBack) {
    // Set before the trial starts, because this is the character that CheckRestore must bring
    // back.
    PlayerInfo::Instance().Collection().currentCharacter(CharacterType::nimble);
    F& f = F::Instance();
    f.CurrentCharacter(CharacterType::lucy);
    EXPECT_EQ(F::GetCurrentState(), S::Popup) << "not started";
    f.FreePlayCharacter();
    EXPECT_EQ(PlayerInfo::Instance().Collection().currentCharacter(), CharacterType::lucy);
    // Play lasts through second 600 and the purchase window through second 2400, both ends
    // included. At 601 that leaves 2400 - 601 = 1799 seconds to buy; at 1 it leaves 599 to play.
    // The exact start reads 0 left although the state is already Play.
    struct Case {
        int at;
        S state;
        int playLeft, purchaseLeft;
    } cases[] = {{0, S::Play, 0, 0},          {1, S::Play, 599, 0},      {600, S::Play, 0, 0},
                 {601, S::Purchase, 0, 1799}, {2400, S::Purchase, 0, 0}, {2401, S::Popup, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        After(c.at);
        EXPECT_EQ(F::GetCurrentState(), c.state);
        EXPECT_EQ(f.GetTimeRemaining(S::Play), c.playLeft);
        EXPECT_EQ(f.GetTimeRemaining(S::Purchase), c.purchaseLeft);
        // The character counts as free in the purchase window too, not only while it can be
        // played.
        EXPECT_EQ(F::IsFreeState(CharacterType::lucy), c.state != S::Popup);
    }
    // Goes back into the play time. Reading the state past the end, as the last case did, has not
    // ended the trial.
    After(300);
    F::CheckRestore();
    EXPECT_EQ(PlayerInfo::Instance().Collection().currentCharacter(), CharacterType::lucy) << "still playing";
    // 100 seconds past the play time, with the purchase window still open: the earlier character
    // returns as soon as play ends.
    After(700);
    F::CheckRestore();
    EXPECT_EQ(PlayerInfo::Instance().Collection().currentCharacter(), CharacterType::nimble);
    // The clock still stands at 700, which would be Purchase, so the change to Popup comes from
    // the missing setting alone.
    OnlineSettings::SetForTests({});
    EXPECT_EQ(F::GetCurrentState(), S::Popup) << "the switch off ends it";
    EXPECT_FALSE(F::CheckPopup()) << "the trial is never offered in this build";
}

TEST_F(FreeTrialTest, TheSavedTextIsReadInvariantThenDayFirstElseAsTheMinimum) {
    F& f = F::Instance();
    f.CurrentCharacter(CharacterType::lucy);
    f.FreePlayCharacter();
    // Kept as a copy, since the loop below overwrites the stored text and the first case feeds
    // this one back.
    const std::string saved = PlayerInfo::Instance().Events().FreeCharacterData();
    EXPECT_NE(saved.find("\"Play\":\"01/01/2026 "), std::string::npos) << saved;
    // After the JSON object with the three dates, the rest of the trial follows in fields split by
    // bars.
    EXPECT_NE(saved.find("|lucy|True|0|slick"), std::string::npos) << saved;
    struct Case {
        const char* what;
        std::string text;
        S state;
    } cases[] = {
        {"as written", saved, S::Play},
        {"day first, as an older device wrote it",
         "{\"Popup\":\"01-01-2026 00:00:00\",\"Play\":\"01-01-2026 00:00:00\",\"Purchase\":\"01-01-2026 "
         "00:10:00\"}"
         "|lucy|True|0|slick",
         S::Play},
        {"in the device's own format (a 12-hour clock)",
         "{\"Popup\":\"1/1/2026 12:00:00 AM\",\"Play\":\"1/1/2026 12:00:00 AM\",\"Purchase\":\"1/1/2026 "
         "12:10:00 AM\"}|lucy|True|0|slick",
         S::Play},
        {"unreadable dates start no trial",
         "{\"Popup\":\"soon\",\"Play\":\"2026年1月1日\",\"Purchase\":\"x\"}|lucy|True|0|slick", S::Popup},
        {"a damaged object", "{{{|lucy|True", S::Popup},
        {"an empty text", "", S::Popup},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Writing the text does not touch the trial held in memory; the Load that follows makes
        // the manager read it.
        PlayerInfo::Instance().Events().FreeCharacterData(c.text);
        f.Load();
        // One minute in tells the cases apart: dates read correctly put this inside the ten
        // minutes between Play and Purchase, while unreadable ones leave no trial running and give
        // Popup.
        After(60);
        EXPECT_EQ(F::GetCurrentState(), c.state);
        // Back to the start, so that each case loads its text at the same moment.
        eng::WallClock::setNowUtcMs(1767225600000);
    }
}

TEST_F(FreeTrialTest, TheTrialCharacterIsBoughtForTheTrialPriceAndStaysAfterTheTrial) {
    PlayerInfo& p = PlayerInfo::Instance();
    p.Collection().currentCharacter(CharacterType::nimble);
    F& f = F::Instance();
    f.CurrentCharacter(CharacterType::lucy);
    f.FreePlayCharacter();
    // Second 700 lies in the purchase window, which runs from 601 to 2400.
    After(700);
    p.amountOfCoins(F::kTrialPrice - 1);
    std::vector<bool> answers;
    // The return value is true here and in the successful call below, so only the callback tells
    // whether the character was bought. The answer is checked right after the call, so the
    // callback must have run by then.
    EXPECT_TRUE(f.PurchaseCharacter([&](bool bought) { answers.push_back(bought); }));
    EXPECT_EQ(answers, std::vector<bool>{false}) << "one coin short";
    EXPECT_EQ(p.amountOfCoins(), F::kTrialPrice - 1);
    EXPECT_FALSE(p.Collection().IsCollectionComplete(CharacterType::lucy));

    // Five coins above the price, so the remainder shows exactly what was charged.
    p.amountOfCoins(F::kTrialPrice + 5);
    EXPECT_TRUE(f.PurchaseCharacter([&](bool bought) { answers.push_back(bought); }));
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    EXPECT_EQ(p.amountOfCoins(), 5) << "the trial price, whatever the catalogue asks";
    EXPECT_TRUE(p.Collection().IsCollectionComplete(CharacterType::lucy));
    // Buying replaces the character to return to: it is now lucy instead of nimble, so the
    // CheckRestore below leaves her in place.
    EXPECT_EQ(f.PreFreeCharacter(), CharacterType::lucy);
    After(3000);
    F::CheckRestore();
    EXPECT_EQ(p.Collection().currentCharacter(), CharacterType::lucy);
    EXPECT_EQ(F::GetCurrentState(), S::Popup) << "owned: no trial any more";
}

// The next character to try walks the character-and-board pairs after the trial character, round the
// list once, past the owned ones and the trial character itself.
TEST_F(FreeTrialTest, TheNextCharacterToTryIsTheNextPairsCharacterNotOwned) {
    const auto& pairs = CustomizationDataManager::CombineList();
    // Four pairs are needed so that the last one is a different entry from the first three used in
    // the cases.
    ASSERT_GE(pairs.size(), 4u);
    const CharacterType first = pairs[0].character, second = pairs[1].character, third = pairs[2].character;
    const CharacterType last = pairs.back().character;
    F& f = F::Instance();
    struct Case {
        const char* what;
        CharacterType trial;
        std::vector<CharacterType> owned;
        CharacterType next;
    } cases[] = {
        {"no trial character: from the top", F::FreeCharacterNull, {}, first},
        {"the pair after the trial character", first, {}, second},
        {"owned characters are passed", first, {second}, third},
        {"after the last pair, round to the top", last, {}, first},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Ownership lives in the player data, so it is cleared for each case; otherwise the second
        // character, owned in one case, would still be passed over in the next.
        PlayerInfo::Reset();
        for (CharacterType o : c.owned)
            PlayerInfo::Instance().Collection().CollectToken(o, 1'000'000, true, false);
        f.CurrentCharacter(c.trial);
        EXPECT_EQ(f.GetNextCharacter(), c.next);
    }
    PlayerInfo::Reset();
    // Compares characters rather than positions, so any other pair with the same character stays
    // unowned as well.
    for (const auto& pair : pairs)
        if (pair.character != first)
            PlayerInfo::Instance().Collection().CollectToken(pair.character, 1'000'000, true, false);
    f.CurrentCharacter(first);
    // The walk goes round once, passes each owned character and then the trial character itself,
    // and ends with the null value instead of offering the same one again.
    EXPECT_EQ(f.GetNextCharacter(), F::FreeCharacterNull) << "only the trial character is not owned";
}

}  // namespace
