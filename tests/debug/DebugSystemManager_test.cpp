// The debug panel's entries against the services they drive: the typed numbers and their refusals,
// saturated sums, the switches and the collisions they change, the time scale around the panel, and the
// online gate that every action tests itself.
#include "debug/DebugSystemManager.h"

#include <gtest/gtest.h>

#include <any>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "../meta/profile/ProfileFixture.h"
#include "data/settings/OnlineSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "events/collection/GatherExchangeManager.h"
#include "events/festival/FreeCharacterManager.h"
#include "events/lottery/MysteriousMallManager.h"
#include "framework/events/EventDispatcher.h"
#include "framework/events/Layers.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "run/control/Game.h"
#include "run/pickups/PickupManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {

using T = DebugSystemManager::DebugType;

// Gives each test a profile, an open debug gate and reset debug services. The switches and
// durations are static or belong to singletons, so TearDown undoes by hand what the tests may
// change; otherwise a switch left on would leak into the next test.
class DebugEntriesTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        PlayerInfo::Instance().channelId("TEST0000000");  // the gate opens to the test channel on any server
        Layers::RegisterEngineLayers();
        OnlineSettings::SetForTests({{"debugSystem", "true"}});
        DebugSystemManager::ResetForTests();
        UIScreenController::ResetForTests();
        // Trial durations are a static array that one test overwrites; this copy goes back in
        // TearDown.
        savedTrial = FreeCharacterManager::FreeStateTime;
    }
    void TearDown() override {
        DebugSystemManager::ResetForTests();
        UIScreenController::ResetForTests();
        OnlineSettings::SetForTests({});
        FreeCharacterManager::FreeStateTime = savedTrial;
        MysteriousMallManager::Instance().IsDebug = false;
        Game::isDebugActivityTrip = false;
        eng::Time::setTimeScale(1.0f);
        ProfileTest::TearDown();
    }
    static DebugSystemManager& panel() { return DebugSystemManager::Instance(); }
    static PlayerInfo& profile() { return PlayerInfo::Instance(); }

    // As a member, the engine exists before SetUp and outlives TearDown, so it is still there when
    // the time scale is put back.
    eng::Engine engine;
    std::array<int, 3> savedTrial{};
};

// One typed entry: the value before, the text, the value after, and whether the entry acted.
struct TypedCase {
    const char* what;
    T type;
    int before;
    std::string text;
    int after;
    // This is the entry's return value, not a sign that the counter moved: the medal entry given 0
    // returns true and leaves 4 at 4.
    bool done;
};

// Reads and writes one counter directly, past the panel, so a case can set the value before and
// check the value after without relying on the entry under test.
struct Counter {
    std::function<int()> get;
    std::function<void(int)> set;
};

// Maps an entry to the counter it changes. The lambdas refer to the profile singleton itself, not
// to a local copy, so a Counter stays usable after this function returns.
Counter CounterOf(T type) {
    PlayerInfo& p = PlayerInfo::Instance();
    switch (type) {
        case T::Coins:
            return {[&p] { return p.amountOfCoins(); }, [&p](int v) { p.amountOfCoins(v); }};
        case T::AddKeys:
            return {[&p] { return p.amountOfKeys(); }, [&p](int v) { p.amountOfKeys(v); }};
        case T::ZeveCoin:
            return {[&p] { return p.amountOfZeveCoins(); }, [&p](int v) { p.amountOfZeveCoins(v); }};
        case T::AddMedals:
            return {[&p] { return p.AmountOfMedals(); }, [&p](int v) { p.AmountOfMedals(v); }};
        case T::TreasurePiece:
            return {[&p] { return p.Treasures().treasureTokenNum(); },
                    [&p](int v) { p.Treasures().treasureTokenNum(v); }};
        case T::OpenMysteryBoxTimes:
            return {[] { return DebugSystemManager::OpenMysteryBoxTimes; },
                    [](int v) { DebugSystemManager::OpenMysteryBoxTimes = v; }};
        case T::OpenSuperMysteryBoxTimes:
            return {[] { return DebugSystemManager::OpenSuperMysteryBoxTimes; },
                    [](int v) { DebugSystemManager::OpenSuperMysteryBoxTimes = v; }};
        case T::MissionPvpFight:
            return {[&p] { return p.Rewards().StatCount(Stat::PVP_WIN); },
                    [&p](int v) { p.Rewards().SetStat(Stat::PVP_WIN, v); }};
        case T::REAL_PVP_FIGHT_Friend:
            return {[&p] { return p.Rewards().StatCount(Stat::REAL_PVP_FIGHT_Friend); },
                    [&p](int v) { p.Rewards().SetStat(Stat::REAL_PVP_FIGHT_Friend, v); }};
        case T::MissionGiveFriendSkateboard:
            return {[&p] { return p.Rewards().StatCount(Stat::Give_Friend_Skateboard_Count); },
                    [&p](int v) { p.Rewards().SetStat(Stat::Give_Friend_Skateboard_Count, v); }};
        case T::GatherExchangeCakeNum:
            return {[] { return GatherExchangeManager::CollectNumInServer(); },
                    [](int v) { GatherExchangeManager::CollectNumInServer(v); }};
        // An entry without a counter fails the test but still gets two callable functions, because
        // calling an empty std::function would throw and end the loop over the cases.
        default:
            ADD_FAILURE() << "no counter for the entry";
            return {[] { return 0; }, [](int) {}};
    }
}

TEST_F(DebugEntriesTest, TypedNumbersReachTheirCountersFlooredAndSaturated) {
    // Most rows add the number to the counter and clamp the sum: 200 + 300 = 500, 200 - 500 stops
    // at 0, and INT_MAX - 10 + 2000 stops at INT_MAX. Negative input differs by entry: medals
    // accept "-3" and change nothing, while festival cakes refuse it with a message.
    const TypedCase cases[] = {
        {"coins take away down to 0", T::Coins, 200, "-500", 0, true},
        {"coins add", T::Coins, 200, "300", 500, true},
        {"coins saturate", T::Coins, INT_MAX - 10, "2000", INT_MAX, true},
        {"blanks and a plus sign read", T::Coins, 1, " +12 ", 13, true},
        {"letters after the digits are refused", T::Coins, 200, "12abc", 200, false},
        {"a decimal is no whole number", T::Coins, 200, "1.5", 200, false},
        {"beyond 32 bits is refused", T::Coins, 200, "99999999999", 200, false},
        {"an empty text does nothing", T::Coins, 200, "", 200, false},
        {"keys floor at 0", T::AddKeys, 5, "-10", 0, true},
        {"vu coins add", T::ZeveCoin, 0, "7", 7, true},
        {"treasure pieces take away", T::TreasurePiece, 3, "-1", 2, true},
        {"treasure pieces floor at 0", T::TreasurePiece, 3, "-2147483648", 0, true},
        {"medals add", T::AddMedals, 4, "6", 10, true},
        {"no medals for 0", T::AddMedals, 4, "0", 4, true},
        {"no medals taken away", T::AddMedals, 4, "-3", 4, true},
        {"box batch below 1 keeps the offer's 10", T::OpenMysteryBoxTimes, 0, "0", 0, true},
        {"box batch of 25", T::OpenMysteryBoxTimes, 0, "25", 25, true},
        {"super box batch of 3", T::OpenSuperMysteryBoxTimes, 0, "3", 3, true},
        {"an unreadable batch is refused", T::OpenSuperMysteryBoxTimes, 4, "x", 4, false},
        {"a duel statistic adds", T::MissionPvpFight, 2, "5", 7, true},
        {"a statistic saturates", T::REAL_PVP_FIGHT_Friend, 1, "2147483647", INT_MAX, true},
        {"a statistic floors at 0", T::MissionGiveFriendSkateboard, 2, "-9", 0, true},
        {"festival cakes add", T::GatherExchangeCakeNum, 5, "3", 8, true},
        {"festival cakes saturate", T::GatherExchangeCakeNum, INT_MAX - 1, "9", INT_MAX, true},
        {"festival cakes are never taken", T::GatherExchangeCakeNum, 5, "-3", 5, false},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Counter counter = CounterOf(c.type);
        counter.set(c.before);
        // The list of slide-ins carries over between cases, so it is emptied here; otherwise a
        // message from an earlier refusal would count for this one.
        UIScreenController::detachedSlideIns.clear();
        EXPECT_EQ(panel().OnClickSureButton(c.type, c.text), c.done);
        EXPECT_EQ(counter.get(), c.after);
        // A refused text says so on screen; an empty one is quietly nothing.
        const bool told =
            UIScreenController::detachedSlideInTypes() == std::vector<SlideInType>{SlideInType::ErrorMessage};
        // The comparison is with a list of exactly one error message, so two messages for one
        // refusal would fail as well.
        EXPECT_EQ(told, !c.done && !c.text.empty());
    }
}

TEST_F(DebugEntriesTest, TheSwitchesReachTheirServicesAndComeBack) {
    eng::Physics& physics = eng::Physics::current();
    const Layers& layers = Layers::Instance();
    // This has to hold first: if the layers already ignored each other, the checks after switching
    // on would prove nothing.
    ASSERT_FALSE(physics.getIgnoreLayerCollision(layers.Character, layers.Hit));
    struct SwitchCase {
        const char* what;
        T type;
        std::function<bool()> on;
    };
    const SwitchCase cases[] = {
        {"never die", T::NeverDie,
         [&] {
             // The switch counts as on only with both the flag and the ignored collision. After
             // switching off, one of them going back would be enough to make this false, so the
             // collision is checked on its own after the loop.
             return DebugSystemManager::NeverDie &&
                    physics.getIgnoreLayerCollision(layers.Character, layers.Hit);
         }},
        {"never pick up", T::NeverPickup,
         [&] { return physics.getIgnoreLayerCollision(layers.Character, layers.Pickup); }},
        {"the device clock", T::UseLocalTime, [] { return DebugSystemManager::UseLocalTime; }},
        {"the mall's odds", T::MysteriousMallTest, [] { return MysteriousMallManager::Instance().IsDebug; }},
        {"the long march", T::ActivityTrip, [] { return Game::isDebugActivityTrip; }},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(panel().OnClickBoolButton(c.type, true));
        EXPECT_TRUE(c.on());
        EXPECT_TRUE(panel().OnClickBoolButton(c.type, false));
        EXPECT_FALSE(c.on());
    }
    // The runner meets walls and pickups again after both switches went back.
    EXPECT_FALSE(physics.getIgnoreLayerCollision(layers.Character, layers.Hit));
    EXPECT_FALSE(physics.getIgnoreLayerCollision(layers.Character, layers.Pickup));
    // Neither switch is meant to touch this pair, so it guards against a reset that goes too far.
    EXPECT_FALSE(physics.getIgnoreLayerCollision(layers.Character, layers.Default));

    std::vector<bool> heard;
    // The handler is kept in a variable because the same object must be given to
    // RemoveEventListener. The cast to bool throws if the event carries another type, so the type
    // of the argument is checked too.
    const MyEventHandler listener([&heard](const MyEventHandler::Args& a) {
        if (!a.empty()) heard.push_back(std::any_cast<bool>(a[0]));
        return std::any();
    });
    EventDispatcher::GameWorld().AddEventListener("OPEN_DAILY_MISSION_REFRESH_BUTTON", listener);
    panel().OnClickBoolButton(T::RefreshDailyMission, true);
    panel().OnClickBoolButton(T::RefreshDailyMission, false);
    EventDispatcher::GameWorld().RemoveEventListener("OPEN_DAILY_MISSION_REFRESH_BUTTON", listener);
    // Each press sends one event with the state of the button, in the order pressed.
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

// The pickup manager's switches flip; the panel's buttons set a state, so pressing one twice keeps it.
TEST_F(DebugEntriesTest, PickupSwitchesHoldTheStateOfTheButtonPressed) {
    using Kind = SpawnSetup::SpawnPrefabType;
    EXPECT_FALSE(panel().OnClickBoolButton(T::SuperMysteryBox, true)) << "no run loaded: nothing to switch";
    eng::Node& n = engine.world().create("Pickups");
    // The node is switched off before the component is added, so the manager wakes only at
    // activate(true), when its list of setups is already filled.
    n.activate(false);
    auto& pickups = n.add<PickupManager>();
    SpawnSetup box;
    box.SPAWN_PREFAB_TYPE = Kind::SuperMysteryBox;
    box.SPAWN_MINIMUM_TIME = 30;
    box.SPAWN_MAXIMUM_TIME = 720;
    box.SPAWN_PROBABILTY = 0.0023f;
    pickups.spawnSetups.push_back(box);
    n.activate(true);
    // The repeated values are the point: a plain flip would turn the second true into off and the
    // second false into on.
    for (bool on : {true, true, false, false, true}) {
        SCOPED_TRACE(on);
        EXPECT_TRUE(panel().OnClickBoolButton(T::SuperMysteryBox, on));
        EXPECT_EQ(pickups.IsDebugProbabilityOn(Kind::SuperMysteryBox), on);
        // Switching off has to bring back 0.0023, so the old probability must be kept from the
        // first press; if the second press stored the value again, it would store 1.0 and the
        // setup would stay there.
        EXPECT_FLOAT_EQ(pickups.FindSetup(Kind::SuperMysteryBox)->SPAWN_PROBABILTY, on ? 1.0f : 0.0023f);
    }
    // The entry reports success although the list holds a setup for SuperMysteryBox alone.
    EXPECT_TRUE(panel().OnClickBoolButton(T::GatherExchangeCake_Probabilty, true))
        << "a kind without a setup";
}

TEST_F(DebugEntriesTest, TheGateClosedEveryEntryDoesNothing) {
    // This overrides the open gate that SetUp has put in place.
    OnlineSettings::SetForTests({{"debugSystem", "false"}});
    profile().amountOfCoins(100);
    eng::Physics& physics = eng::Physics::current();
    // Walks the panel's own list, so an entry added there later is covered without a change here.
    // Both kinds of button are tried on every entry, whichever kind it really has.
    for (const auto& entry : panel().debugSystemData) {
        SCOPED_TRACE(entry.showName);
        // "5" is a number that the coin entry accepts once the gate is open, so its refusal here
        // comes from the gate and not from the text.
        EXPECT_FALSE(panel().OnClickSureButton(entry.debugType, "5"));
        EXPECT_FALSE(panel().OnClickBoolButton(entry.debugType, true));
    }
    EXPECT_EQ(profile().amountOfCoins(), 100);
    EXPECT_FALSE(DebugSystemManager::NeverDie);
    EXPECT_FALSE(DebugSystemManager::UseLocalTime);
    EXPECT_EQ(DebugSystemManager::OpenMysteryBoxTimes, 0);
    EXPECT_FALSE(physics.getIgnoreLayerCollision(Layers::Instance().Character, Layers::Instance().Hit));
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
    // A test server lets the switch reach the test channel only.
    OnlineSettings::SetForTests({{"debugSystem", "true"}});
    // The same call works once the gate is open again, and 100 + 5 = 105 shows that the closed
    // gate had let nothing through before.
    EXPECT_TRUE(panel().OnClickSureButton(T::Coins, "5"));
    EXPECT_EQ(profile().amountOfCoins(), 105);
}

TEST_F(DebugEntriesTest, TheTimeScaleComesBackWhenThePanelHides) {
    struct SpeedCase {
        const char* text;
        bool taken;
        float scale;
    };
    // Zero is a valid speed and stops time, while negative numbers and 1000 are refused. "nan" and
    // "inf" need their own rows because common float parsers accept them as numbers.
    const SpeedCase speeds[] = {{"2.5", true, 2.5f},   {"0", true, 0.0f},    {"abc", false, 1.0f},
                                {"-1", false, 1.0f},   {"nan", false, 1.0f}, {"inf", false, 1.0f},
                                {"1000", false, 1.0f}, {"", false, 1.0f}};
    for (const SpeedCase& c : speeds) {
        SCOPED_TRACE(c.text);
        // Every row starts from 1, so a refused text must leave exactly 1 and cannot pass or fail
        // because of the scale set by the row before.
        eng::Time::setTimeScale(1.0f);
        EXPECT_EQ(panel().OnClickSureButton(T::GameSpeed, c.text), c.taken);
        EXPECT_FLOAT_EQ(eng::Time::timeScale(), c.scale);
    }
    // The in-run button freezes the run; hiding the panel gives the run its scale back.
    eng::Time::setTimeScale(1.5f);
    // PauseForPanel has to remember 1.5 before it sets 0, since by the time the panel is shown the
    // old scale can no longer be read from the clock.
    panel().PauseForPanel();
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.0f);
    panel().PanelShown();
    panel().PanelHidden();
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.5f);
    // A scale the tester typed stays after the panel.
    panel().PauseForPanel();
    panel().PanelShown();
    // The typed 3 replaces the frozen 0 and also cancels the return to 1.5 that hiding would
    // otherwise bring.
    panel().OnClickSureButton(T::GameSpeed, "3");
    panel().PanelHidden();
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 3.0f);
    // Shown from the menus, the panel leaves the scale as it found it.
    eng::Time::setTimeScale(1.0f);
    // No pause came before this showing, so hiding must not bring back a scale remembered from the
    // rounds above; a leftover 1.5 would show up here.
    panel().PanelShown();
    panel().PanelHidden();
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
}

TEST_F(DebugEntriesTest, TrialDurationsReplaceAsFarAsBothListsReach) {
    struct TrialCase {
        const char* text;
        bool done;
        std::array<int, 3> after;
    };
    // Numbers replace durations from the front: two numbers leave the third at 1800, and of five
    // numbers the last two are ignored. The text is taken whole or not at all: "5 x" leaves even
    // the first duration at 3600, and the double blank in "5  6" is refused too.
    const TrialCase cases[] = {
        {"10 20", true, {10, 20, 1800}},    {"1 2 3 4 5", true, {1, 2, 3}},
        {"5  6", false, {3600, 600, 1800}}, {"5 x", false, {3600, 600, 1800}},
        {"-5", false, {3600, 600, 1800}},   {"", false, {3600, 600, 1800}},
    };
    for (const TrialCase& c : cases) {
        SCOPED_TRACE(c.text);
        // The static array is refilled for each row, so a refused text is checked against known
        // values and not against the row before.
        FreeCharacterManager::FreeStateTime = {3600, 600, 1800};
        EXPECT_EQ(panel().OnClickSureButton(T::FreeCharacterTime, c.text), c.done);
        EXPECT_EQ(FreeCharacterManager::FreeStateTime, c.after);
    }
}

TEST_F(DebugEntriesTest, DeletingTheBoardsSavesTheProfileOnTheNormalBoard) {
    PlayerInfo& p = profile();
    panel().OnClickBoolButton(T::UnlockCharactersAndHoverboard, true);
    EXPECT_TRUE(p.Boards().isHoverboardUnlocked(Rovurirediz::BoardType::bouncer));
    // The bouncer is made the current board so that the deletion has to move the choice back to
    // normal, not just lock a board that nobody uses.
    p.Boards().currentHoverboard(Rovurirediz::BoardType::bouncer);
    EXPECT_TRUE(panel().OnClickBoolButton(T::DeleteAllHoverboard, true));
    EXPECT_EQ(p.Boards().currentHoverboard(), Rovurirediz::BoardType::normal);
    EXPECT_FALSE(p.Boards().isHoverboardUnlocked(Rovurirediz::BoardType::bouncer));
    EXPECT_FALSE(p.dirty()) << "the deletion is saved at once";
    EXPECT_TRUE(panel().OnClickBoolButton(T::DeleteAllCharacter, true));
    // Deleting the characters likewise leaves the one with value 0 as the current character.
    EXPECT_EQ(static_cast<int>(p.Collection().currentCharacter()), 0);
    EXPECT_FALSE(p.dirty());
}

TEST_F(DebugEntriesTest, UnknownIdsAreRefused) {
    // The statistic serves as a witness: a refused id must not only return false but also leave
    // the count as it was.
    const int treasuresBefore = profile().Rewards().StatCount(Stat::Treasure_Count);
    for (const char* id : {"2147483647", "-1", "999"})
        EXPECT_FALSE(panel().OnClickSureButton(T::Treasure, id)) << id;
    EXPECT_EQ(profile().Rewards().StatCount(Stat::Treasure_Count), treasuresBefore);
    // A known id raises the count by exactly one, which shows that the unchanged count above means
    // something.
    EXPECT_TRUE(panel().OnClickSureButton(T::Treasure, "1"));
    EXPECT_EQ(profile().Rewards().StatCount(Stat::Treasure_Count), treasuresBefore + 1);
    EXPECT_FALSE(panel().OnClickSureButton(T::RewardAvatarFrame, "999"));
    EXPECT_TRUE(panel().OnClickSureButton(T::RewardAvatarFrame, "1"));
}

TEST(DebugServerDate, TheLabelShowsTheDatePartOnly) {
    // The strings are process-wide, so they are unloaded before the language changes, and again at
    // the end before English is put back.
    Strings::Unload();
    Strings::SetLanguage("chinese");
    // Dashes, slashes and dots all part the date; the time is cut off, and short months and days
    // are padded, so "2026/1/5 23:59" shows 2026-01-05. An empty text, a word, month 13 or a year
    // with too many digits gives the label for an unknown date instead of an exception.
    const std::pair<const char*, const char*> cases[] = {
        {"2026-12-31 09:30:00", "服务器时间：2026-12-31"},
        {"2026/1/5 23:59", "服务器时间：2026-01-05"},
        {"2026.07.04", "服务器时间：2026-07-04"},
        {"", "服务器时间：未知"},
        {"soon", "服务器时间：未知"},
        {"2026-13-01", "服务器时间：未知"},
        {"99999999999999-01-01", "服务器时间：未知"},
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(DebugSystemManager::ServerDateText(text), shown) << text;
    Strings::Unload();
    Strings::SetLanguage("english");
}

}  // namespace
