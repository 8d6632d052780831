/*
 * Checks which characters the wardrobe list admits, when the manager builds and keeps its lists,
 * and how a selection or an unlock reaches the profile and the registered handlers. Almost
 * everything here works on process-wide state: the character catalogue, the online settings, the
 * profile, the SIM flag and the manager singleton. The two fixtures therefore reset that state
 * both before and after each test, and a test that needs a fresh manager calls ResetForTesting and
 * then asks for Instance() again. StartTrial writes a trial into the profile as text and has the
 * trial manager load it.
 */
#include "ui/wardrobe/CharacterScreenManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "events/collection/CollectManager.h"
#include "events/festival/FestivalRunHooks.h"
#include "events/festival/TGEventsManagerController.h"
#include "events/welfare/LuckyRollManager.h"
#include "framework/text/ProfileClock.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoEvents.h"
#include "meta/progression/MysteryBox.h"
#include "testkit/ScheduledEvent.h"
#include "testkit/TempDir.h"

using Characters::CharacterType;
using Characters::UnlockType;

namespace {
// A free trial of the character that started now, as the profile saves it (ten minutes of play).
void StartTrial(CharacterType x) {
    // The current settings are copied first, so the table handed to SetForTests still carries the
    // switches that were already set.
    std::map<std::string, std::string> table(OnlineSettings::instance().settings().begin(),
                                             OnlineSettings::instance().settings().end());
    table["FreeCharacter"] = "true";
    OnlineSettings::SetForTests(table);
    const std::string now = ProfileClock::GeneralDateTime(ProfileClock::NowLocal());
    const std::string later =
        ProfileClock::GeneralDateTime(ProfileClock::NowLocal() + Tovrik::TimeSpan::FromSeconds(600));
    // The text must be in the profile before Load runs, because the trial manager takes up the
    // trial through that call.
    PlayerInfo::Instance().Events().FreeCharacterData("{\"Popup\":\"" + now + "\",\"Play\":\"" + now +
                                                      "\",\"Purchase\":\"" + later + "\"}|" +
                                                      std::string(NameOf(x)) + "|True|0|slick");
    FreeCharacterManager::Instance().Load();
}
}  // namespace

namespace {

// The copies of the catalogue order and the in-app list are taken when the fixture object is
// constructed, which googletest does afresh for each test and before SetUp. TearDown writes them
// back, so the next fixture again copies the unchanged lists. The data path is a member and so
// lasts through SetUp, the test body and TearDown.
class CharacterListTest : public ::testing::Test {
  public:
    testkit::ScopedDataPath data;
    const CharacterType x = CharacterType::harbinCharacter01;  // limited, with online settings
    const std::vector<CharacterType> order = Characters::characterOrder;
    const std::vector<CharacterType> inApp = Characters::CharactersBuyInApp;

    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    void Reset() {
        Characters::ResetToBuiltIn();
        Characters::characterOrder = order;
        Characters::CharactersBuyInApp = inApp;
        PlayerInfo::Reset();
        OnlineSettings::ResetForTests();
        CharacterScreenManager::ResetForTesting();
        Globals::hasSIM = false;
        // The trial text is emptied before Load, so that a trial started by an earlier case is not
        // carried into the next one.
        PlayerInfo::Instance().Events().FreeCharacterData("");
        FreeCharacterManager::Instance().Load();
        Globals::hasSIM = false;
        LuckyRollManager::Instance().isInProcess = false;
        // Points the recyclable character at slick, so x does not pass the visibility rule through
        // this route unless a case asks for it.
        MysteryBox::currentRecyclableCharacter = CharacterType::slick;
        testkit::ClearEvent();
    }
    void facebookOn() {
        Globals::hasSIM = true;
        OnlineSettings::SetForTests({{"IsFacebookCharacterOn", "true"}});
    }
    // Pays the whole price in tokens at once, and at least one token, so a character priced 0
    // still gets max(1, 0) = 1. A failed ASSERT leaves only this helper; the calling test records
    // the failure but carries on.
    void own(CharacterType t) {
        auto& c = PlayerInfo::Instance().Collection();
        c.CollectToken(t, std::max(1, Characters::characterData.Get(t).Price), false, false);
        ASSERT_TRUE(c.IsCollectionComplete(t));
    }
};

// Each case changes global state to open or close one route into the list, then asks the rule
// about the same character x. The lambdas capture nothing and reach the fixture through their
// parameter.
TEST_F(CharacterListTest, TheVisibilityRule) {
    struct Case {
        const char* what;
        std::function<void(CharacterListTest&)> setUp;
        bool shown;
    } cases[] = {
        {"hidden by default", [](CharacterListTest&) {}, false},
        {"owned", [](CharacterListTest& t) { t.own(t.x); }, true},
        {"in its free trial", [](CharacterListTest& t) { StartTrial(t.x); }, true},
        {"recyclable box character, Facebook on",
         [](CharacterListTest& t) {
             t.facebookOn();
             MysteryBox::currentRecyclableCharacter = t.x;
         },
         true},
        {"recyclable box character, Facebook off",
         [](CharacterListTest& t) { MysteryBox::currentRecyclableCharacter = t.x; }, false},
        {"lucky character, Facebook on",
         [](CharacterListTest& t) {
             t.facebookOn();
             Characters::LuckyCharactersList = {t.x};
         },
         true},
        {"bought in the app with a SIM",
         [](CharacterListTest& t) {
             Globals::hasSIM = true;
             Characters::CharactersBuyInApp = {t.x};
         },
         true},
        {"bought in the app without a SIM",
         [](CharacterListTest& t) { Characters::CharactersBuyInApp = {t.x}; }, false},
        {"activity while the lucky roll runs",
         [](CharacterListTest& t) {
             // Edit changes the shared catalogue row itself, so the Reset at the start of the next
             // case is needed to undo it.
             Characters::characterData.Edit(t.x).unlockType = UnlockType::activity;
             LuckyRollManager::Instance().isInProcess = true;
         },
         true},
        {"activity without the lucky roll",
         [](CharacterListTest& t) { Characters::characterData.Edit(t.x).unlockType = UnlockType::activity; },
         false},
        {"collect follows the collect feature even when otherwise shown",
         [](CharacterListTest& t) {
             // The trial alone would show x, as the earlier trial case proves; the collect type
             // overrides it, and x stays hidden while the feature is off.
             Characters::characterData.Edit(t.x).unlockType = UnlockType::collect;
             StartTrial(t.x);
         },
         false},
        {"collect while the feature shows it",
         [](CharacterListTest& t) {
             Characters::characterData.Edit(t.x).unlockType = UnlockType::collect;
             Characters::characterData.Edit(t.x).hasOnlineSettings = false;
             OnlineSettings::SetForTests({{"Collect", "true"}}), Globals::hasSIM = true;
         },
         true},
        {"reward for in-app is always shown",
         [](CharacterListTest& t) {
             Characters::characterData.Edit(t.x).unlockType = UnlockType::RewardForInApp;
         },
         true},
    };
    // Reset runs ahead of every case, and TearDown cleans up after the last one, so the rows can
    // be reordered or extended freely.
    for (const Case& c : cases) {
        Reset();
        c.setUp(*this);
        EXPECT_EQ(CharacterScreen::CanShowInCharacterList(x), c.shown) << c.what;
    }
}

// With this order x is hidden, leaving nimble, lvbu and slick: three entries. Owning x does not
// change the kept list until InitCharacters rebuilds it to four. An empty list does not count as
// built, so the last part goes from no entries to one without a call to InitCharacters.
TEST_F(CharacterListTest, ListsFollowTheCatalogueOrderAndAreBuiltOnce) {
    Characters::characterOrder = {CharacterType::nimble, x, CharacterType::lvbu, CharacterType::slick};
    Globals::hasSIM = true;
    Characters::CharactersBuyInApp = {CharacterType::lvbu};  // admitted by the rule alone
    auto types = [](const std::vector<CharacterScreenManager::Entry>& l) {
        std::vector<CharacterType> out;
        for (const auto& e : l) out.push_back(e.first);
        return out;
    };
    CharacterScreenManager& m = CharacterScreenManager::Instance();
    EXPECT_EQ(types(m.GetCharacterList()),
              (std::vector<CharacterType>{CharacterType::nimble, CharacterType::lvbu, CharacterType::slick}));
    // The pre-cache list is narrower: lvbu, which is listed only through the in-app route, is left
    // out.
    EXPECT_EQ(types(m.GetPreCacheCharacterList()),
              (std::vector<CharacterType>{CharacterType::nimble, CharacterType::slick}));
    EXPECT_EQ(m.GetCharacterList().front().second.modelName, "nimble");
    own(x);
    EXPECT_EQ(m.GetCharacterList().size(), 3u) << "kept until rebuilt";
    m.InitCharacters();
    EXPECT_EQ(m.GetCharacterList().size(), 4u);
    Characters::characterOrder = {x};
    CharacterScreenManager::ResetForTesting();
    PlayerInfo::Reset();
    // The singleton is fetched anew because m was taken before the reset.
    EXPECT_TRUE(CharacterScreenManager::Instance().GetCharacterList().empty());
    own(x);
    EXPECT_EQ(CharacterScreenManager::Instance().GetCharacterList().size(), 1u)
        << "an empty list rebuilds on each call";
}

// The first read picks the character and overwrites an earlier write, so spike is lost the first
// time. A write after that read stays.
TEST_F(CharacterListTest, TheShownCharacterIsDecidedOnTheFirstRead) {
    PlayerInfo::Instance().Collection().currentCharacter(CharacterType::nimble);
    CharacterScreenManager& m = CharacterScreenManager::Instance();
    m.currenlyShownCharacter(CharacterType::spike);  // before the first read: replaced by it
    testkit::ScheduleEvent(TGEventType::CharacterDay);
    testkit::SetEventValue(std::string(NameOf(CharacterType::lvbu)));
    // The character day features the version's own character, whatever the value names.
    EXPECT_EQ(m.currenlyShownCharacter(), Characters::GetUniqueCharacterInCurrentVersion());
    m.currenlyShownCharacter(CharacterType::spike);
    EXPECT_EQ(m.currenlyShownCharacter(), CharacterType::spike);
    // The selected character comes from the profile, so showing spike leaves it at nimble.
    EXPECT_EQ(m.GetCurrenlySelectedCharacter(), CharacterType::nimble);
    testkit::ScheduleEvent(TGEventType::CharacterName);
    EXPECT_FALSE(CharacterScreenManager::GetCharacterTypeActiveInEvent().has_value());
}

}  // namespace

namespace {

// This fixture leaves the catalogue and the settings alone, so tests that edit those belong in the
// list fixture.
class CharacterSelectionTest : public ::testing::Test {
  public:
    testkit::ScopedDataPath data;
    void SetUp() override {
        PlayerInfo::Reset();
        CharacterScreenManager::ResetForTesting();
    }
    void TearDown() override {
        PlayerInfo::Reset();
        CharacterScreenManager::ResetForTesting();
    }
    PlayerInfoCollection& Profile() { return PlayerInfo::Instance().Collection(); }
};

TEST_F(CharacterSelectionTest, SelectCharacterWritesTheChoiceThenTellsTheHandlers) {
    CharacterScreenManager& m = CharacterScreenManager::Instance();
    // Without a handler the selection still happens.
    m.SelectCharacter(CharacterType::lucy, 0);
    EXPECT_EQ(Profile().currentCharacter(), CharacterType::lucy);

    // The handlers append to this local by reference. It is declared before the scoped
    // subscription, so it is destroyed after it.
    std::vector<std::string> calls;
    const auto first = m.AddOnShownCharacterSelectedListener(
        [&] { calls.push_back("shown:" + std::to_string(static_cast<int>(Profile().currentCharacter()))); });
    auto staticEvent =
        CharacterScreenManager::OnCharacterSelected().subscribeScoped([&] { calls.push_back("static"); });
    // A null handler is not registered and gets id 0, which makes 0 usable as "no listener";
    // removing it below has no effect.
    EXPECT_EQ(m.AddOnShownCharacterSelectedListener(nullptr), 0u);
    m.SelectCharacter(CharacterType::tony, 0);
    // The first handler reads the profile while it runs. It sees 17, the value of tony, which
    // proves that the choice was written before the handlers were told. The manager's own
    // listeners come before the static event.
    EXPECT_EQ(calls, (std::vector<std::string>{"shown:17", "static"}));
    m.RemoveOnShownCharacterSelectedListener(first);
    m.RemoveOnShownCharacterSelectedListener(0);
    m.SelectCharacter(CharacterType::lucy, 0);
    // Two calls came from tony; the selection of lucy adds only the static one, as the first
    // listener is gone.
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(CharacterSelectionTest, UnlockNotifiesInOrderThenSelectsAndWithoutHandlersDoesNothing) {
    CharacterScreenManager& m = CharacterScreenManager::Instance();
    const CharacterType before = Profile().currentCharacter();
    // Unlike SelectCharacter, an unlock with no handler registered leaves the profile's character
    // unchanged.
    m.OnFirstPurchaseCharacterUnlocked();
    EXPECT_EQ(Profile().currentCharacter(), before);

    std::vector<std::string> calls;
    const auto a = m.AddOnCharacterUnlockedListener([&](CharacterType t, int i) {
        calls.push_back("a" + std::to_string(static_cast<int>(t)) + ":" + std::to_string(i));
        // The handlers run before the selection.
        EXPECT_EQ(Profile().currentCharacter(), before);
    });
    m.AddOnCharacterUnlockedListener([&](CharacterType, int) { calls.push_back("b"); });
    EXPECT_EQ(m.AddOnCharacterUnlockedListener(nullptr), 0u);
    m.OnFirstPurchaseCharacterUnlocked();
    // 92 is the value of firstPurchaseBonusCharacter01 and 0 the index passed with it. Handlers
    // run in the order they were added.
    EXPECT_EQ(calls, (std::vector<std::string>{"a92:0", "b"}));
    EXPECT_EQ(Profile().currentCharacter(), CharacterType::firstPurchaseBonusCharacter01);
    m.RemoveOnCharacterUnlockedListener(a);
    m.OnCharacterUnlocked(CharacterType::tony, 0);
    EXPECT_EQ(calls.back(), "b");
    // The first unlock recorded two calls, and tony's adds one from the remaining handler.
    EXPECT_EQ(calls.size(), 3u);
}

}  // namespace
