/*
 * These tests drive the static screen stack and popup queue of UIScreenController and compare the
 * events raised with exact expected sequences. The fixture's recording screens and popups write
 * into one shared trace. A test sets up its state, calls take() to drop what that raised, acts,
 * and then takes the trace to compare. Much of the state involved is static (flags, hooks, the
 * time scale, screen metrics), so tests that change it put it back before they end. Later tests
 * add a run controller or a second engine to cover focus loss, pausing and leftovers from an
 * earlier world.
 */
#include "ui/framework/UIScreenController.h"

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Events.h"
#include "framework/events/Layers.h"
#include "meta/profile/PlayerInfo.h"
#include "online/platform/Corvala.h"
#include "run/character/Hoverboard.h"
#include "run/control/Game.h"
#include "run/control/PvpBehaviour.h"
#include "run/control/PvpDirector.h"
#include "run/control/RunScene.h"
#include "shop/offers/GiftManager.h"
#include "testkit/LogCapture.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/BackBtnBehaviourAndroid.h"
#include "ui/framework/widgets/Buttons.h"
#include "ui/front/FrontScreen.h"
#include "ui/front/UICimeliaIcon.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "ui/wardrobe/BoardScreen.h"
#include "ui/wardrobe/BoardScreenManager.h"
#include "ui/wardrobe/CharacterScreen.h"
#include "ui/wardrobe/UIModelController.h"
#include "velmor_source_dir.h"

namespace {
using screentest::ScreenFixture;
using screentest::trace;
using Trace = std::vector<std::string>;
using Stack = std::vector<std::string>;

// The subclass adds nothing; it gives the single tests their own suite name beside the two
// parameterized suites built on the same fixture.
class UIScreenControllerTest : public ScreenFixture {};

// One row of the stack table. The names in before are pushed first, then act runs, and stack
// (bottom screen first) and events describe the state and the trace after act alone.
struct StackCase {
    const char* name;
    std::vector<std::string> before;  // pushed before the trace starts
    std::function<void()> act;
    Stack stack;
    Trace events;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name. Without it the
// parameter would be dumped as raw bytes, which tells nothing about a failed row.
void PrintTo(const StackCase& c, std::ostream* os) {
    *os << c.name;
}

// Value-parameterized form of the fixture: each StackCase becomes a test of its own with a fresh
// fixture, so rows cannot pass screens on to one another.
class StackOrder : public ScreenFixture, public ::testing::WithParamInterface<StackCase> {};

TEST_P(StackOrder, RaisesItsEventsInOrder) {
    const StackCase& c = GetParam();
    for (const auto& n : c.before) UIScreenController::PushScreen(n);
    // Drops the events of the preparing pushes. The screens pushed there have had their Init by
    // now, which is why the expected events show Init just for screens that are new in act.
    take();
    c.act();
    // Both the end state and the order are compared whole, so an extra event fails a row just as a
    // missing one does.
    EXPECT_EQ(UIScreenController::screenStack(), c.stack);
    EXPECT_EQ(take(), c.events);
}

using C = UIScreenController;
// In these rows a push that brings in a new screen runs Init on it, hides the old top, switches
// NotebookPanel2, shows the screen and then reports the change. Pushing "CharacterScreen" on
// {"FrontUI"} gives CharacterScreen.Init, FrontUI.Hide, NotebookPanel2.Show, CharacterScreen.Show,
// changed:CharacterScreen. Going back differs: the screen below shows before the panel does, and
// no change is reported. The panel shows over the character, board and shop screens here and hides
// over "FrontUI" and "IngameUI".
INSTANTIATE_TEST_SUITE_P(
    Stack, StackOrder,
    ::testing::Values(
        StackCase{"FirstPush",
                  {},
                  [] { C::PushScreen("FrontUI"); },
                  {"FrontUI"},
                  {"FrontUI.Init", "NotebookPanel2.Hide", "FrontUI.Show", "changed:FrontUI"}},
        StackCase{"PushHidesTheOldTop",
                  {"FrontUI"},
                  [] { C::PushScreen("CharacterScreen"); },
                  {"FrontUI", "CharacterScreen"},
                  {"CharacterScreen.Init", "FrontUI.Hide", "NotebookPanel2.Show", "CharacterScreen.Show",
                   "changed:CharacterScreen"}},
        StackCase{
            "PushOfANameOnTheStackUnwinds",
            {"FrontUI", "CharacterScreen", "BoardScreen"},
            [] { C::PushScreen("CharacterScreen"); },
            {"FrontUI", "CharacterScreen"},
            {"BoardScreen.Hide", "NotebookPanel2.Show", "CharacterScreen.Show", "changed:CharacterScreen"}},
        StackCase{"PushOfTheTopShowsItAgain",
                  {"FrontUI", "CharacterScreen", "BoardScreen"},
                  [] { C::PushScreen("BoardScreen"); },
                  {"FrontUI", "CharacterScreen", "BoardScreen"},
                  {"NotebookPanel2.Show", "BoardScreen.Show", "changed:BoardScreen"}},
        // Leaving the run shows "FrontUI", and the push shows it once more.
        StackCase{"LeavingTheRunUnwindsToFront",
                  {"FrontUI", "IngameUI", "GameoverUI"},
                  [] { C::PushScreen("FrontUI"); },
                  {"FrontUI"},
                  {"IngameUI.Hide", "GameoverUI.Hide", "NotebookPanel2.Hide", "FrontUI.Show",
                   "changed:FrontUI", "NotebookPanel2.Hide", "FrontUI.Show", "changed:FrontUI"}},
        StackCase{"BackShowsTheOneBelow",
                  {"FrontUI", "CoinsUI_shop", "UpgradesUI_shop"},
                  [] { C::BackToPrevious(); },
                  {"FrontUI", "CoinsUI_shop"},
                  {"UpgradesUI_shop.Hide", "CoinsUI_shop.Show", "NotebookPanel2.Show"}},
        StackCase{"PushWithArguments",
                  {"FrontUI"},
                  [] {
                      // Two arguments give one IngameUI.Data2 event, raised after the old top is
                      // hidden and before Show, so a screen can rely on its data when it shows. A
                      // push without arguments raises no data event.
                      C::PushScreen("IngameUI", {std::any(1), std::any(2)});
                  },
                  {"FrontUI", "IngameUI"},
                  {"IngameUI.Init", "FrontUI.Hide", "IngameUI.Data2", "NotebookPanel2.Hide", "IngameUI.Show",
                   "changed:IngameUI"}},
        StackCase{"BackOnTheOnlyScreen", {"FrontUI"}, [] { C::BackToPrevious(); }, {"FrontUI"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A switch keeps the depth of the stack: "CoinsUI_shop" goes and "UpgradesUI_shop" takes its
// place, with "FrontUI" untouched below. The target's name is read from the UIButtonChangeScreen
// component on the node passed in.
TEST_F(UIScreenControllerTest, SwitchScreenReplacesTheTopByTheSendersName) {
    UIScreenController::PushScreen("FrontUI");
    UIScreenController::PushScreen("CoinsUI_shop");
    eng::Node& button = engine.world().create("ToUpgrades");
    button.add<UIButtonChangeScreen>().ScreenNameToOpen = "UpgradesUI_shop";
    UIScreenController::SwitchScreen(&button);
    EXPECT_EQ(UIScreenController::screenStack(), (Stack{"FrontUI", "UpgradesUI_shop"}));
}

// The menu and the game-over screen ask the housekeeper's refresh, whichever way they come up; other
// screens do not.
TEST_F(UIScreenControllerTest, TheMenuAndTheGameOverScreenAskForTheSettingsRefresh) {
    // Each call of the hook notes which screen is on top at that moment, so the list proves both
    // how often the refresh is asked and that the new screen is already on top by then.
    std::vector<std::string> asked;
    // The hook is static and the replacement captures the local list by reference. It has to be
    // put back before the test returns, or a later push would write into a list that no longer
    // exists.
    const auto kept = Corvala::refreshOnlineSettingsAndInapps;
    Corvala::refreshOnlineSettingsAndInapps = [&] {
        asked.push_back(UIScreenController::GetTopScreenName());
    };
    // Four moves give three calls: the push of "FrontUI" asks, "CoinsUI_shop" does not, going back
    // to "FrontUI" asks again, and "GameoverUI" asks.
    UIScreenController::PushScreen("FrontUI");
    UIScreenController::PushScreen("CoinsUI_shop");
    UIScreenController::BackToPrevious();
    UIScreenController::PushScreen("GameoverUI");
    Corvala::refreshOnlineSettingsAndInapps = kept;
    EXPECT_EQ(asked, (std::vector<std::string>{"FrontUI", "FrontUI", "GameoverUI"}));
}

// Going back with one screen left is refused: the stack stays {"FrontUI"}, so there is still a
// screen to show, and one error is logged.
TEST_F(UIScreenControllerTest, BackOnTheOnlyScreenLogsTheError) {
    UIScreenController::PushScreen("FrontUI");
    testkit::LogCapture log;
    UIScreenController::BackToPrevious();
    // The line names the controller's object it is about.
    EXPECT_EQ(log.count(eng::LogLevel::Error), 1);
    // The match stops at the opening bracket, because what follows it names the controller's
    // object.
    EXPECT_TRUE(log.contains("Tried to remove the only screen in the stack. You dun goofed. ("));
    EXPECT_EQ(UIScreenController::screenStack(), std::vector<std::string>{"FrontUI"});
}

// The menu's remembered sub-screen is static, hence the reset at both ends. The two ways home
// start from the same stack, {"FrontUI", "BoardScreen"}, so the difference comes from the kind of
// push alone.
TEST_F(UIScreenControllerTest, PushingFrontRemembersTheMenuSubScreenOnlyForANamedPush) {
    UIScreens::ResetForTests();
    UIScreenController::PushScreen("FrontUI");
    UIScreenController::PushScreen("BoardScreen");
    eng::Node& button = engine.world().create("Home");
    button.add<UIButtonChangeScreen>().ScreenNameToOpen = "FrontUI";
    UIScreenController::PushScreen(&button, "");
    // No character screen was pushed in this test, so this is still the value the reset left:
    // going home through the button did not record "BoardScreen".
    EXPECT_EQ(UIScreens::meMenu_lastScreen, "CharacterScreen");
    UIScreenController::PushScreen("BoardScreen");
    // The same move made by name does record the screen being left, and both ways unwind the stack
    // to "FrontUI".
    UIScreenController::PushScreen("FrontUI");
    EXPECT_EQ(UIScreens::meMenu_lastScreen, "BoardScreen");
    EXPECT_EQ(UIScreenController::screenStack(), (Stack{"FrontUI"}));
    UIScreens::ResetForTests();
}

// A name without a layout must leave no trace in the state. The screen does not enter the stack,
// and the popup does not stay at the head of the queue, where it would keep "A" from showing.
TEST_F(UIScreenControllerTest, AMissingTemplateIsLoggedAndTheControllerStaysUsable) {
    UIScreenController::PushScreen("FrontUI");
    testkit::LogCapture log;
    UIScreenController::PushScreen("NoSuchScreen");
    UIScreenController::QueuePopup("NoSuchPopup");
    UIScreenController::QueuePopup("A");
    EXPECT_TRUE(log.contains("no layout Prefabs/Screens/NoSuchScreen"));
    EXPECT_TRUE(log.contains("no layout Prefabs/Popups/NoSuchPopup"));
    EXPECT_EQ(UIScreenController::screenStack(), (Stack{"FrontUI"}));
    EXPECT_EQ(UIScreenController::popupQueueNames(), (Stack{"A"}));
    EXPECT_TRUE(controller->popupActive());
}

// An offer whose content went while it waited in the queue (every board bought meanwhile, or one
// opened by name with nothing to sell): its turn passes unshown and the popup after it shows.
class EmptyingPopup : public screentest::RecordingPopup {
  public:
    // Static because the popup is built from its layout by type name, so the test holds no pointer
    // to it and switches its answer through the class.
    static inline bool empty = false;
    bool HasSomethingToShow() const override { return !empty; }
};

// With A showing and Offer and B waiting, closing A reaches Offer, finds it empty, and goes on to
// B in the same call. The queue is then {"B"}, with B on view.
TEST_F(UIScreenControllerTest, APopupWithNothingToShowLeavesTheQueueUnshown) {
    // The layout names its component by this string, so the type has to be registered before the
    // popup is first loaded.
    eng::TypeRegistry::add<EmptyingPopup>("EmptyingPopup", {UISCREEN_FIELDS(EmptyingPopup)});
    layout("Prefabs/Popups/Offer", "EmptyingPopup");
    UIScreenController::PushScreen("FrontUI");
    EmptyingPopup::empty = false;
    UIScreenController::QueuePopup("A");
    UIScreenController::QueuePopup("Offer");
    UIScreenController::QueuePopup("B");
    // Set after Offer was queued, at a time when it still had content. This shows that the answer
    // is asked again when the popup's turn comes.
    EmptyingPopup::empty = true;
    take();
    testkit::LogCapture log;
    UIScreenController::ClosePopup();
    EXPECT_EQ(UIScreenController::popupQueueNames(), (Stack{"B"}));
    const Trace events = take();
    // Counting Show events, instead of comparing the whole trace, leaves open whether the skipped
    // popup's layout was loaded on the way.
    EXPECT_EQ(std::count(events.begin(), events.end(), "Offer.Show"), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "B.Show"), 1);
    EXPECT_TRUE(controller->popupActive());
    EXPECT_TRUE(log.contains("popup Offer has nothing to show now and is skipped"));
    // With something to show again, it shows as any other.
    EmptyingPopup::empty = false;
    // B is still showing, so the queue becomes {"B", "Offer"}. Closing B now lets Offer have its
    // turn, since being skipped once leaves no mark on it.
    UIScreenController::QueuePopup("Offer");
    UIScreenController::ClosePopup();
    EXPECT_EQ(UIScreenController::popupQueueNames(), (Stack{"Offer"}));
}

// One row of the popup table. It needs no list of earlier pushes, because every row starts over a
// lone "FrontUI"; queue lists the names left after act, with the head first.
struct QueueCase {
    const char* name;
    std::function<void()> act;
    Stack queue;
    Trace events;
};
// As for StackCase, this makes a failed row print its name.
void PrintTo(const QueueCase& c, std::ostream* os) {
    *os << c.name;
}

// Runs the popup rows, each with a fresh queue from the fixture.
class QueueOrder : public ScreenFixture, public ::testing::WithParamInterface<QueueCase> {};

// The screen is pushed before the trace is cleared, so the expected events start with the first
// popup call of act.
TEST_P(QueueOrder, RaisesItsEventsInOrder) {
    UIScreenController::PushScreen("FrontUI");
    traceClosed();
    take();
    GetParam().act();
    EXPECT_EQ(UIScreenController::popupQueueNames(), GetParam().queue);
    EXPECT_EQ(take(), GetParam().events);
}

// A popup's first activation.
Trace first(const std::string& p) {
    // Init comes once, when the popup is loaded. Its data follows even when none was passed, as
    // Data0, and so before Show. The change and the shown popup are reported last.
    return {p + ".Init", p + ".Data0", p + ".Show", "changed:" + p, "shown:" + p};
}
// A popup that was shown before is still loaded, so it gets its data and Show again but no Init.
// Rows that bring a popup back use this to prove that the instance was reused.
Trace again(const std::string& p) {
    return {p + ".Data0", p + ".Show", "changed:" + p, "shown:" + p};
}
// Joins event lists so that a row reads as a chain of steps. Trace is an alias of a standard
// vector, so argument-dependent lookup would not search this namespace; the operator is found
// because it is declared in the namespace where the rows use it. The first list is taken by value
// and extended.
Trace operator+(Trace a, const Trace& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// The tail raised when the last popup closes: the screen below is reported as the current one and
// gets its focus back, then the shown popup is reported with no name, and "last" ends it.
const Trace lastClosed = {"changed:FrontUI", "FrontUI.Focus", "shown:", "last"};

// The rows separate three ways for a popup to leave the view. A close raises Hide and a closed
// event; being covered by a pushed popup, or removed by RemoveAllPopup, raises Hide alone. The
// closing tail follows when a close empties the queue.
INSTANTIATE_TEST_SUITE_P(Queue, QueueOrder,
                         ::testing::Values(QueueCase{"QueueShowsAtOnceTheSecondWaits",
                                                     [] {
                                                         // The first name finds an empty queue and shows at
                                                         // once. The second raises nothing at all, not even
                                                         // its Init, until its turn comes.
                                                         C::QueuePopup("A");
                                                         C::QueuePopup("B");
                                                     },
                                                     {"A", "B"},
                                                     first("A")},
                                           QueueCase{"ClosingShowsTheNextTheLastRunsTheTail",
                                                     [] {
                                                         // The first close brings B up without the tail,
                                                         // because the queue is not empty yet. The second
                                                         // close empties it, so lastClosed appears once, at
                                                         // the very end.
                                                         C::QueuePopup("A");
                                                         C::QueuePopup("B");
                                                         C::ClosePopup();
                                                         C::ClosePopup();
                                                     },
                                                     {},
                                                     first("A") + Trace{"A.Hide", "closed:A"} + first("B") +
                                                         Trace{"B.Hide", "closed:B"} + lastClosed},
                                           QueueCase{"InsertAtPositionOne",
                                                     [] {
                                                         C::QueuePopup("A");
                                                         C::QueuePopup("B");
                                                         // The flag puts C directly behind the showing head:
                                                         // {"A", "B"} becomes {"A", "C", "B"}. Position 0
                                                         // belongs to the popup on view, so A is neither
                                                         // hidden nor shown again.
                                                         C::QueuePopup("C", true);
                                                     },
                                                     {"A", "C", "B"},
                                                     first("A")},
                                           QueueCase{"PushHidesTheHeadWhichComesBack",
                                                     [] {
                                                         C::QueuePopup("A");
                                                         // A pushed popup goes in front of the showing one. A
                                                         // is hidden but not reported as closed, since it
                                                         // keeps its place in the queue and returns, without
                                                         // a second Init, once P closes.
                                                         C::PushPopup("P");
                                                         C::ClosePopup();
                                                     },
                                                     {"A"},
                                                     first("A") + Trace{"A.Hide"} + first("P") +
                                                         Trace{"P.Hide", "closed:P"} + again("A")},
                                           QueueCase{"ANameQueuedTwiceShowsTwice",
                                                     [] {
                                                         C::QueuePopup("A");
                                                         // Equal names are not merged. Closing the first A
                                                         // leaves one A in the queue, and the same loaded
                                                         // popup shows a second time.
                                                         C::QueuePopup("A");
                                                         C::ClosePopup();
                                                     },
                                                     {"A"},
                                                     first("A") + Trace{"A.Hide", "closed:A"} + again("A")},
                                           QueueCase{"RemoveAllTakesTheHeadOffSoTheNextShows",
                                                     [] {
                                                         C::QueuePopup("A");
                                                         // A is hidden with no closed event and no tail, but
                                                         // its name does leave the queue. If it stayed there,
                                                         // B would wait behind a popup that is no longer on
                                                         // view.
                                                         C::RemoveAllPopup();
                                                         C::QueuePopup("B");
                                                     },
                                                     {"B"},
                                                     first("A") + Trace{"A.Hide"} + first("B")},
                                           QueueCase{"CloseAllDropsTheWaitingOnes",
                                                     [] {
                                                         C::QueuePopup("A");
                                                         C::QueuePopup("B");
                                                         // A is closed in the normal way and B is dropped
                                                         // without being loaded, so the trace has no B event
                                                         // and the tail runs once.
                                                         C::CloseAllPopup();
                                                     },
                                                     {},
                                                     first("A") + Trace{"A.Hide", "closed:A"} + lastClosed},
                                           QueueCase{"CloseActiveWithANameNotQueued",
                                                     [] {
                                                         C::QueuePopup("A");
                                                         // B is not in the queue, so the call changes
                                                         // nothing: A stays at the head and gets no Hide.
                                                         C::CloseActivePopups("B");
                                                     },
                                                     {"A"},
                                                     first("A")}),
                         [](const auto& info) { return std::string(info.param.name); });

// The flag works for one closing of the last popup and clears itself there. The second round has
// the flag off, so its trace must again end with "last".
TEST_F(UIScreenControllerTest, IgnoreLastPopupClosedSkipsTheEventOnce) {
    UIScreenController::PushScreen("FrontUI");
    controller->ignoreLastPopupClosed = true;
    UIScreenController::QueuePopup("A");
    UIScreenController::ClosePopup();
    EXPECT_FALSE(controller->ignoreLastPopupClosed);
    UIScreenController::QueuePopup("A");
    take();
    UIScreenController::ClosePopup();
    EXPECT_EQ(take().back(), "last");
}

// The celebration causes the character screen to show again when it closes, but not while other
// popups wait. With {"CelebrationPopup", "A"} the first close brings up A and leaves the screen
// alone; with the celebration alone in the queue, its close shows the screen exactly once.
TEST_F(UIScreenControllerTest, ClosingTheCelebrationWaitsForTheQueueOverTheCharacterScreen) {
    UIScreenController::PushScreen("FrontUI");
    UIScreenController::PushScreen("CharacterScreen");
    UIScreenController::QueuePopup("CelebrationPopup");
    UIScreenController::QueuePopup("A");
    take();
    UIScreenController::ClosePopup();
    Trace t = take();
    EXPECT_EQ(std::count(t.begin(), t.end(), "CharacterScreen.Show"), 0);
    // Closes A to empty the queue. The events of this close are dropped by the next take(), so the
    // second half counts just what the lone celebration causes.
    UIScreenController::ClosePopup();
    UIScreenController::QueuePopup("CelebrationPopup");
    take();
    UIScreenController::ClosePopup();
    t = take();
    EXPECT_EQ(std::count(t.begin(), t.end(), "CharacterScreen.Show"), 1);
}

// Closing a popup puts back what it took from the screens: the prize-draw screens a celebration held
// back, the front screen's ad flag, the floating package, the board screen's animation.
TEST_F(UIScreenControllerTest, ClosingAPopupRestoresWhatItTookFromTheScreens) {
    // arrange sets the state that the celebration is meant to act on, popup names the one to open
    // and close, and check looks at the screens afterwards.
    struct Case {
        const char* what;
        std::function<void()> arrange;
        const char* popup;
        std::function<void()> check;
    };
    // The controller gets a bare node as its floating package, so the test can read from the
    // node's active state whether the package was hidden or brought back.
    eng::Node& package = engine.world().create("FloatingPackage");
    controller->floatingPackage = &package;
    // The flags, the offer list and the icon's data are static and would carry over from one case
    // to the next, and into later tests.
    const auto reset = [] {
        CharacterScreen::needToCenterOnGuaJiang = false;
        BoardScreen::forceCenterOnGuaJiang = false;
        FrontScreen::StopShowAndroidAd = false;
        GiftManager::ResetForTests();
        UICimeliaIcon::data.reset();
        BoardScreenManager::Instance().ResetForTests();
    };
    // The first three cases belong together: the same prize-draw flag that opens "CharacterScreen"
    // after the celebration must do nothing after the plain popup "A", so the effect depends on
    // which popup closed.
    const std::vector<Case> cases = {
        {"a prize-draw character", [] { CharacterScreen::needToCenterOnGuaJiang = true; }, "CelebrationPopup",
         [] {
             EXPECT_EQ(UIScreenController::screenStack(), (Stack{"FrontUI", "CharacterScreen"}));
             EXPECT_TRUE(FrontScreen::StopShowAndroidAd) << "the front screen showed again first";
         }},
        {"a prize-draw board", [] { BoardScreen::forceCenterOnGuaJiang = true; }, "CelebrationPopup",
         [] {
             EXPECT_EQ(UIScreenController::screenStack(), (Stack{"FrontUI", "BoardScreen"}));
         }},
        {"a popup that restores nothing", [] { CharacterScreen::needToCenterOnGuaJiang = true; }, "A",
         [] {
             EXPECT_EQ(UIScreenController::screenStack(), (Stack{"FrontUI"}));
             EXPECT_FALSE(FrontScreen::StopShowAndroidAd);
         }},
        {"the floating package",
         [&] {
             // An offer made to qualify at any time: its end lies at the greatest date, and its
             // trigger's condition holds always. The package type 7 is there to be recognised, as
             // the check expects to find it in the icon's data.
             CustomizationDataStruct offer;
             offer.packageType = 7;
             offer.floatPackage = 1;
             offer.floatArea = 1;
             offer.activityEndTime = Tovrik::DateTime::MaxValue();
             GiftManager::screenUITriggerlist = {std::make_shared<GiftTrigger>(
                 std::make_shared<const CustomizationDataStruct>(offer),
                 std::make_unique<GiftCond_AlwaysTrue>(nullptr), GiftShowAction{"offer", [] {}}, 0.0f, true)};
         },
         "CelebrationPopup",
         [&] {
             // The package is visible again and the icon holds the offer that was found for it, so
             // both halves of the restore are covered.
             EXPECT_TRUE(package.isActiveSelf());
             ASSERT_TRUE(UICimeliaIcon::data);
             EXPECT_EQ(UICimeliaIcon::data->packageType, 7);
         }},
        {"no floating package to offer", [] {}, "CelebrationPopup",
         [&] {
             // The node was activated before the case began. Finding it inactive proves that the
             // celebration hid it and that, with no offer in the list, nothing brought it back.
             EXPECT_FALSE(package.isActiveSelf()) << "hidden while the celebration showed";
             EXPECT_FALSE(UICimeliaIcon::data);
         }},
    };
    UIScreenController::PushScreen("FrontUI");
    // "FrontUI" is pushed once, before the loop. At its end each case goes back until one screen
    // is left, so the next case may compare the stack with exact names.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        package.activate(true);
        // Has to come after reset(), which would clear the flag or the offer that the case sets
        // up.
        c.arrange();
        UIScreenController::QueuePopup(c.popup);
        UIScreenController::ClosePopup();
        c.check();
        while (UIScreenController::screenStack().size() > 1) UIScreenController::BackToPrevious();
    }

    // With the board screen cached, its animation resets once the last popup has closed.
    UIScreenController::PushScreen("BoardScreen");
    // Going back takes the board screen off the stack but leaves it loaded, which is the state
    // this part needs.
    UIScreenController::BackToPrevious();
    reset();
    UIScreenController::QueuePopup("A");
    UIScreenController::QueuePopup("B");
    UIScreenController::ClosePopup();
    // B is still waiting after the first close, so the request must not be set yet. It appears
    // with the second close, which empties the queue.
    EXPECT_FALSE(BoardScreenManager::Instance().willResetBoardAnimation);
    UIScreenController::ClosePopup();
    EXPECT_TRUE(BoardScreenManager::Instance().willResetBoardAnimation);
    reset();
}

// The flag is decided when the celebration opens, by the screen below it: false over "FrontUI",
// true over "GameoverUI". The first popup is closed in between, so the second one shows at once
// and does not wait.
TEST_F(UIScreenControllerTest, TheCelebrationOverTheGameOverScreenRevealsEveryReward) {
    RewardManager::ResetForTests();
    UIScreenController::PushScreen("FrontUI");
    UIScreenController::QueuePopup("CelebrationPopup");
    EXPECT_FALSE(RewardManager::openCelebrationFromGameOverScreen);
    UIScreenController::ClosePopup();
    UIScreenController::PushScreen("GameoverUI");
    take();
    UIScreenController::QueuePopup("CelebrationPopup");
    EXPECT_TRUE(RewardManager::openCelebrationFromGameOverScreen);
    const Trace t = take();
    EXPECT_EQ(std::count(t.begin(), t.end(), "GameoverUI.Hide"), 0) << "the game-over screen stays";
    RewardManager::ResetForTests();
}

// The loaded popups go and the stack falls back to "FrontUI", but the names in the queue stay. The
// controller is then in a state it does not reach by closing: a queue with a head and no popup on
// view.
TEST_F(UIScreenControllerTest, DestroyAllThePopupsKeepsTheQueueWhoseHeadIsLoadedAgain) {
    UIScreenController::PushScreen("FrontUI");
    UIScreenController::PushScreen("CharacterScreen");
    UIScreenController::QueuePopup("A");
    UIScreenController::QueuePopup("B");
    controller->DestroyAllThePopups();
    engine.runFrame();
    EXPECT_EQ(UIScreenController::screenStack(), (Stack{"FrontUI"}));
    EXPECT_EQ(UIScreenController::popupQueueNames(), (Stack{"A", "B"})) << "the queue is not emptied";
    EXPECT_FALSE(controller->popupActive());
    // The cached popup is forgotten along with its node, so a later request cannot return a
    // destroyed one. The cached "FrontUI" is kept.
    EXPECT_EQ(UIScreenController::GetScreenFromCache("A"), nullptr);
    EXPECT_NE(UIScreenController::GetScreenFromCache("FrontUI"), nullptr);
    take();
    // Queuing C gives the waiting head its chance: since no popup is active, A is shown and not C.
    // The Init in first("A") proves that A was built anew.
    UIScreenController::QueuePopup("C");
    EXPECT_EQ(take(), first("A")) << "the head comes back from its layout";
}

// The top bar slides by the popup's answer before the popup takes its arguments and shows.
class TopBarAskedPopup : public screentest::RecordingPopup {
  public:
    // Writes into the same trace as the recording popup's own events, which makes the moment of
    // the question visible among them.
    bool ShouldShowTopBar() override {
        screentest::trace().push_back(node().name() + ".TopBar");
        return true;
    }
};

// The expected trace is that of first("Bar") with Bar.TopBar between Init and Data0. A popup must
// therefore be able to answer before it has received its arguments.
TEST_F(UIScreenControllerTest, APopupIsAskedForTheTopBarBeforeItsDataAndShow) {
    eng::TypeRegistry::add<TopBarAskedPopup>("TopBarAskedPopup", {UISCREEN_FIELDS(TopBarAskedPopup)});
    layout("Prefabs/Popups/Bar", "TopBarAskedPopup");
    UIScreenController::PushScreen("FrontUI");
    take();
    UIScreenController::QueuePopup("Bar");
    EXPECT_EQ(take(), (Trace{"Bar.Init", "Bar.TopBar", "Bar.Data0", "Bar.Show", "changed:Bar", "shown:Bar"}));
}

// The reset forgets the payout popups that were due: none of them opens at the next screen change.
TEST_F(UIScreenControllerTest, DestroyAllThePopupsForgetsTheDuePayouts) {
    UIScreenController::PushScreen("FrontUI");
    UIScreenController::PushScreen("IngameUI");
    // The five requests are made during the run and kept in static flags. If the reset left one of
    // them set, it would outlive the popups it was meant to clear.
    UIScreenController::QueueFacebookPayoutPopup();
    UIScreenController::QueueGameCenterPayoutPopup();
    UIScreenController::QueueACResultPopup();
    UIScreenController::QueueNewActivityPopup();
    UIScreenController::FirstChallengePrize();
    controller->DestroyAllThePopups();
    EXPECT_FALSE(UIScreenController::_facebookPayoutPopupQueued ||
                 UIScreenController::_gameCenterPayoutPopupQueued ||
                 UIScreenController::_acResultPopupQueued || UIScreenController::_newActivityPopupQueued ||
                 UIScreenController::_firstChallengePrize);
    // The push home is a screen change at which a request still due could open its popup. The
    // empty queue shows that none did.
    UIScreenController::PushScreen("FrontUI");
    EXPECT_TRUE(UIScreenController::IsPopupQueueEmpty());
}

// There is no Game in this engine, although "IngameUI" is on top. Losing focus is recorded, but
// the clock keeps running and the return brings up no pause screen: the screen's name alone is not
// enough to pause.
TEST_F(UIScreenControllerTest, FocusLossWithoutARunPausesNothing) {
    UIScreenController::PushScreen("FrontUI");
    UIScreenController::PushScreen("IngameUI");
    engine.sendAppFocus(false);
    EXPECT_FALSE(controller->IsApplicationFocused());
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    engine.sendAppFocus(true);
    engine.runFrame();
    EXPECT_EQ(UIScreenController::GetTopScreenName(), "IngameUI");
}

// The counter reads 0 right after the resume, 1 after the next frame and still 1 after another, so
// the event is put off to a frame and raised once.
TEST_F(UIScreenControllerTest, ResumingRaisesTheResumedEventOnTheNextFrame) {
    int resumed = 0;
    // The scoped subscription ends with the test. The handler captures the local counter by
    // reference and must not outlive it.
    auto c = UIScreenController::OnApplicationResumed().subscribeScoped([&] { ++resumed; });
    engine.sendAppPause(true);
    engine.sendAppPause(false);
    EXPECT_EQ(resumed, 0);
    engine.runFrame();
    EXPECT_EQ(resumed, 1);
    engine.runFrame();
    EXPECT_EQ(resumed, 1);
}

TEST_F(UIScreenControllerTest, CamerasAndThresholds) {
    eng::Node& camNode = engine.world().create("Cam3D");
    auto& cam = camNode.add<eng::Camera>();
    controller->Camera3D = &cam;
    controller->Disable3DCameras();
    cam.setEnabled(true);  // changed meanwhile: the first recorded state is kept
    // The second call finds the camera switched on by hand and must not record that as a new
    // state. The enable further down restores what the first call saw.
    controller->Disable3DCameras();
    EXPECT_FALSE(controller->isCamera3DEnable());
    controller->HideInAppPurchaseOverlay();
    controller->Enable3DCameras();
    EXPECT_TRUE(cam.enabled());
    EXPECT_TRUE(controller->isCamera3DEnable());

    cam.pixelWidth = 1920;
    cam.pixelHeight = 1080;
    // A perspective camera gets its field of view from its pixel size and the two given numbers.
    // The orthographic camera below keeps the 60 it was given, since a field of view has no effect
    // on such a projection.
    UIScreenController::CalculateCameraFieldOfView(&cam, 740, 450);
    EXPECT_NEAR(cam.fieldOfView, 22.79f, 0.01f);
    cam.orthographic = true;
    cam.fieldOfView = 60;
    UIScreenController::CalculateCameraFieldOfView(&cam, 740, 450);
    EXPECT_EQ(cam.fieldOfView, 60);
    UIScreenController::SetViewportRectWidthForCamera(&cam, 0.5f);
    EXPECT_EQ(cam.rect.width, 0.5f);
    // Setting the width leaves the left edge where it was; the rectangle is not centred again.
    EXPECT_EQ(cam.rect.x, 0.0f);

    auto& events = controller->node().add<ui::EventCamera>();
    controller->nguiCamera = &events;
    // The threshold follows the screen's density: 25.6 is 0.08 of 320. For a density of 0 that
    // ratio would give a threshold of 0, so the fixed value 30 is expected in its place. Drag and
    // click share the same number.
    for (auto [dpi, threshold] : {std::pair{320.0f, 25.6f}, std::pair{0.0f, 30.0f}}) {
        eng::Screen::setDpi(dpi);
        controller->UpdateNguiTouchThresholds();
        EXPECT_FLOAT_EQ(events.dragThreshold, threshold);
        EXPECT_FLOAT_EQ(events.clickThreshold, threshold);
    }
    // The density is static and would otherwise change the thresholds seen by later tests.
    eng::Screen::resetForTests();
}

TEST(UIScreens, FlurryNamesAndProportion) {
    // Pins the length and both ends of the name list, so a name added, lost or moved to an end
    // shows up here and the numbers have to be changed with it.
    EXPECT_EQ(UIScreens::All.size(), 268u);
    EXPECT_EQ(UIScreens::All.front(), "BragPopup");
    EXPECT_EQ(UIScreens::All.back(), "NewYearPopup");
    // The suffix is not simply cut at the first underscore: "_online", "_Pause" and
    // "_Permanent(Clone)" are dropped, while "_quick" and "_shop" stay part of the reported name.
    EXPECT_EQ(UIScreens::GetFlurryScreenName("FriendsUI_online"), "UI Screen FriendsUI");
    EXPECT_EQ(UIScreens::GetFlurryScreenName("CoinsUI_quick_Pause"), "UI Screen CoinsUI_quick");
    EXPECT_EQ(UIScreens::GetFlurryScreenName("UpgradesUI_shop_Permanent(Clone)"),
              "UI Screen UpgradesUI_shop");
    EXPECT_EQ(UIScreens::GetFlurryScreenName("RatingPopup"), "");
    EXPECT_EQ(UIScreens::GetFlurryPopUpWithOkAndCloseName("UpdateAppPopup"), "POPUP Screen Update App");
    EXPECT_EQ(UIScreens::GetFlurryPopUpWithOkAndCloseName("SettingsPopup"), "");
    // The two sizes bracket the limit: a height of 1.76 times the width counts as out of
    // proportion, 1.75 times does not.
    eng::Screen::setSize(1000, 1760);
    EXPECT_TRUE(UIScreen::IsScreenHeightOutOfProportion());
    eng::Screen::setSize(1000, 1750);
    EXPECT_FALSE(UIScreen::IsScreenHeightOutOfProportion());
    eng::Screen::resetForTests();
}

// The awards screen is shown, left by going home, and shown again from the cache. The footer must
// be built on the first show and kept, or each visit would add another one.
TEST_F(UIScreenControllerTest, FooterIsBuiltOnceOnTheFirstShow) {
    layout("Prefabs/DynamicLoad/Footer", "UIWidget");
    layout("Prefabs/Screens/AwardsScreen", "RecordingScreen");
    // Replaces the plain layout just written with one that names a footer. The stream is a
    // temporary, so the file is flushed and closed at the end of the statement, before any screen
    // is loaded from it.
    std::ofstream(dir.file("Prefabs/Screens/AwardsScreen.node.json"))
        << R"({ "name": "AwardsScreen", "components": [ { "type": "RecordingScreen", "fields": {
             "FooterPrefab": "Prefabs/DynamicLoad/Footer", "selectedFooterButton": 4 } } ] })";
    eng::Resources::setContentRoot(dir.path());
    UIScreenController::PushScreen("FrontUI");
    UIScreenController::PushScreen("AwardsScreen");
    UIScreenController::PushScreen("FrontUI");
    UIScreenController::PushScreen("AwardsScreen");
    UIScreen* s = UIScreenController::GetScreenFromCache("AwardsScreen");
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->footerInited());
    int footers = 0;
    // Matches by the start of the name, so a copy with something added to its name would be
    // counted too.
    for (const auto& child : s->node().children()) footers += child->name().starts_with("Footer") ? 1 : 0;
    EXPECT_EQ(footers, 1);
}

// The footer's button named by the screen shows selected and keeps that look; 0 and 4 select none.
TEST_F(UIScreenControllerTest, FooterSelectsAndLocksTheScreensButton) {
    layout("Prefabs/DynamicLoad/Footer", "UIWidget");  // the folder; the footer is written below
    std::ofstream(dir.file("Prefabs/DynamicLoad/Footer.node.json"))
        << R"({ "name": "Footer", "components": [ { "type": "UIFooterHandler", "fields": {
             "button1": { "ref": "B1#UIButtonOverlayOff" }, "button2": { "ref": "B2#UIButtonOverlayOff" },
             "button3": { "ref": "B3#UIButtonOverlayOff" } } } ], "children": [
             { "name": "B1", "components": [ { "type": "UIButtonOverlayOff" } ] },
             { "name": "B2", "components": [ { "type": "UIButtonOverlayOff" } ] },
             { "name": "B3", "components": [ { "type": "UIButtonOverlayOff" } ] } ] })";
    // The footer has three buttons. 2 and 3 name one of them, while 0 and 4 lie on either side of
    // the range 1 to 3 and so match none.
    const std::pair<const char*, int> cases[] = {
        {"CoinsUI_shop", 0}, {"UpgradesUI_shop", 2}, {"FriendsUI", 3}, {"ChallengeScreen", 4}};
    for (auto [screen, selected] : cases) {
        // Writes one layout per screen, differing just in its name and button number. All of them
        // exist before the first push.
        std::ofstream(dir.file(std::string("Prefabs/Screens/") + screen + ".node.json"))
            << R"({ "name": ")" << screen << R"(", "components": [ { "type": "RecordingScreen", "fields": {
                 "FooterPrefab": "Prefabs/DynamicLoad/Footer", "selectedFooterButton": )"
            << selected << " } } ] }";
    }
    eng::Resources::setContentRoot(dir.path());
    UIScreenController::PushScreen("FrontUI");
    for (auto [screen, selected] : cases) {
        SCOPED_TRACE(screen);
        UIScreenController::PushScreen(screen);
        UIScreen* s = UIScreenController::GetScreenFromCache(screen);
        ASSERT_NE(s, nullptr);
        ASSERT_NE(s->footerHandler(), nullptr);
        for (int i = 1; i <= 3; ++i) {
            ASSERT_NE(s->footerHandler()->button(i), nullptr);
            // For "UpgradesUI_shop" with 2, button 1 is free, button 2 locked and button 3 free.
            // For 0 and 4 the comparison is false in all three rounds, so no button may be locked.
            EXPECT_EQ(s->footerHandler()->button(i)->isLocked(), i == selected) << i;
        }
    }
}

// A popup that hides takes the models it put on the popup stage with it.
TEST_F(UIScreenControllerTest, HidingAPopupClearsItsModels) {
    UIScreenController::PushScreen("FrontUI");
    UIScreenController::QueuePopup("A");
    engine.world().create("Model", &UIModelController::TutorialPopupAnchor());
    // Also proves that the anchor was empty before, so the count at the end speaks about this
    // model alone.
    ASSERT_EQ(UIModelController::TutorialPopupAnchor().children().size(), 1u);
    UIScreenController::ClosePopup();
    engine.runFrame();
    std::size_t alive = 0;
    // Children already marked as destroyed are left out, so the result does not depend on when the
    // anchor drops them from its list.
    for (const auto& child : UIModelController::TutorialPopupAnchor().children())
        alive += child->isDestroyed() ? 0 : 1;
    EXPECT_EQ(alive, 0u);
}

}  // namespace

namespace {
// With a run controller: focus loss during a normal run freezes time and the resume pauses the run.
TEST_F(UIScreenControllerTest, FocusLossAndResumeDuringANormalRunPushPause) {
    // The run needs its own time, the engine layers and a PvpDirector in the world before the Game
    // controller is added, and then a frame for them to start.
    PvpBehaviour::Time::reset();
    Layers::RegisterEngineLayers();
    engine.world().create("PvpDirector").add<PvpDirector>();
    Game& game = RunScene::AddController(engine.world().create("Game"), 42);
    engine.runFrame();
    UIScreenController::PushScreen("FrontUI");
    UIScreenController::PushScreen("IngameUI");
    // Just the normal run may stop: in both player-against-player types the clock goes on at 1 and
    // "IngameUI" stays on top.
    const std::pair<GameType, bool> cases[] = {
        {GameType::PVP, false}, {GameType::RealPVP, false}, {GameType::Normal, true}};
    for (auto [type, pauses] : cases) {
        SCOPED_TRACE(static_cast<int>(type));
        // Each round starts from the run screen with a running clock, so a round cannot inherit
        // the pause or the stopped clock of the one before.
        UIScreenController::PushScreen("IngameUI");
        eng::Time::setTimeScale(1.0f);
        game.type_ = type;
        game.isDead = false;
        engine.sendAppFocus(false);
        // The clock is checked right after the focus goes, without a frame in between: the freeze
        // is immediate, while the pause screen appears with the frame after the return.
        EXPECT_EQ(eng::Time::timeScale(), pauses ? 0.0f : 1.0f);
        engine.sendAppFocus(true);
        engine.runFrame();
        EXPECT_EQ(UIScreenController::GetTopScreenName(), pauses ? "PauseUI" : "IngameUI");
    }
    // Not when the runner is dead, nor with the hoverboard offer at the head of the queue.
    UIScreenController::PushScreen("IngameUI");
    // The dead runner's state is set before the focus goes, so this covers a loss during the die
    // sequence; the case below covers a death after the clock has stopped.
    game.isDead = true;
    engine.sendAppFocus(false);
    engine.sendAppFocus(true);
    engine.runFrame();
    EXPECT_EQ(UIScreenController::GetTopScreenName(), "IngameUI");
    // A runner that dies in the frame the focus went (the clock already stopped) gets his clock back
    // at the resume: no pause screen comes to start it, and the die sequence must go on.
    game.isDead = false;
    eng::Time::setTimeScale(1.0f);
    engine.sendAppFocus(false);
    // The premise of this part: the runner was alive when the focus went, so the clock really
    // stands still. Otherwise finding it at 1 later would prove nothing.
    ASSERT_EQ(eng::Time::timeScale(), 0.0f);
    game.isDead = true;
    engine.sendAppFocus(true);
    engine.runFrame();
    EXPECT_EQ(UIScreenController::GetTopScreenName(), "IngameUI");
    EXPECT_EQ(eng::Time::timeScale(), 1.0f) << "the die sequence's clock runs again";
    // Nor the pause button: a dying runner's fall and die sequence are not paused halfway.
    UIScreenController::PushScreen("PauseUI");
    // The push is refused outright and the run screen stays on top. Two lines on, the same push
    // succeeds with a living runner, so the refusal hangs on isDead.
    EXPECT_EQ(UIScreenController::GetTopScreenName(), "IngameUI");
    game.isDead = false;
    UIScreenController::PushScreen("PauseUI");
    EXPECT_EQ(UIScreenController::GetTopScreenName(), "PauseUI");
    UIScreenController::PushScreen("IngameUI");
    // The runner is alive here, so the popup at the head of the queue is what keeps the pause
    // screen away after the focus returns.
    UIScreenController::QueuePopup("HoverboardPopup");
    engine.sendAppFocus(false);
    engine.sendAppFocus(true);
    engine.runFrame();
    EXPECT_EQ(UIScreenController::GetTopScreenName(), "IngameUI");
    // The time scale is global, and the focus loss may have left it at 0 for the tests that
    // follow.
    eng::Time::setTimeScale(1.0f);
}

// A race's scene left behind with its engine (its world freed without the destroy steps, as a benchmark
// or a second engine of the process leaves it), then the shipped menus in the next engine: the front
// screen's avatar asks the run's hoverboard for the board's ability sets, and must find none rather
// than the race's freed one.
TEST(UIScreenControllerAfterARace, OpensTheFrontScreenInTheNextEngine) {
    // This test uses no fixture, so it registers the layers and the types itself and points the
    // content root at the shipped content. Both engines below rely on that.
    Layers::RegisterEngineLayers();
    uiframework::registerTypes();
    playloop::registerTypes();
    RunScene::RegisterTypes();
    eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
    PvpBehaviour::Time::reset();
    PlayerInfo::Reset();
    {
        eng::Engine race;
        race.time().realtime = 1.0;
        PvpDirector& director = race.world().create("PvpDirector").add<PvpDirector>();
        Game& game = RunScene::AddController(race.world().create("Game"), 42);
        race.runFrame(1.0 / 60.0);
        // The type is set before the start, so the run begins as a race between players.
        game.type_ = GameType::RealPVP;
        director.StartRun();
        for (int i = 0; i < 30; ++i) race.runFrame(1.0 / 60.0);
        // After 30 frames of a sixtieth of a second, half a second of the race, the hoverboard
        // must exist. Without it the null check in the second engine would pass for the wrong
        // reason.
        ASSERT_NE(Hoverboard::Instance(), nullptr);
    }
    // Clears the controller's static state between the two engines, so that the menus do not start
    // with a stack or an instance belonging to the world just freed.
    UIScreenController::ResetForTests();
    {
        eng::Engine menus;
        ASSERT_TRUE(menus.scenes().load("MenuUI"));
        menus.runFrame(1.0 / 60.0);
        UIScreenController::PushScreen("FrontUI");
        menus.runFrame(1.0 / 60.0);
        EXPECT_EQ(UIScreenController::GetTopScreenName(), "FrontUI");
        // The static accessor has to answer with null now: the object it gave during the race was
        // freed with the first engine.
        EXPECT_EQ(Hoverboard::Instance(), nullptr);
    }
    // Undoes the global changes of this test: open modals, the controller's state, the content
    // root and the player's data.
    HUIModal::ResetForTests();
    UIScreenController::ResetForTests();
    eng::Resources::setContentRoot("");
    PlayerInfo::Reset();
}
}  // namespace

// A second controller woke and went: the scene's remaining one answers, found and stored again.
TEST_F(UIScreenControllerTest, InstanceFindsTheScenesControllerWhenTheStoredOneIsGone) {
    // Instance() gives the second controller while it lives. Once its node is destroyed and a
    // frame has passed, it must give the fixture's controller and not the stored pointer to the
    // one that is gone.
    eng::Node& other = engine.world().create("OtherController");
    UIScreenController& second = other.add<UIScreenController>();
    ASSERT_EQ(UIScreenController::Instance(), &second) << "the last one to wake is stored";
    engine.world().destroy(other);
    engine.runFrame();
    EXPECT_EQ(UIScreenController::Instance(), controller);
}

namespace {

// The pause and game-over screens ask for the red-envelope marquee hidden; outside the WeChat
// red-envelope event the call leaves the marquee anchor alone (nothing made, nothing shown or hidden).
TEST_F(UIScreenControllerTest, OutsideItsEventTheRedEnvelopeMarqueeIsLeftAlone) {
    layout("Prefabs/DynamicLoad/Marquee", "RecordingPopup");
    controller->marqueeAchor = &engine.world().create("MarqueeAnchor", &controller->node());
    eng::Node& anchor = *controller->marqueeAchor;
    UIScreenController::PushScreen("FrontUI");
    // This push is itself one of the requests to hide the marquee; the direct call after it
    // repeats the request with a known layout name.
    UIScreenController::PushScreen("PauseUI");
    UIScreenController::_ActivateMarquee("Marquee", false);
    EXPECT_EQ(anchor.childCount(), 0) << "nothing is made";
    // The child carries the name that the call asks for, so a hide that did act would find it and
    // switch it off.
    eng::Node& made = engine.world().create("Marquee", &anchor);
    UIScreenController::_ActivateMarquee("Marquee", false);
    EXPECT_TRUE(made.isActiveSelf()) << "a marquee made before stays as it is";
}

}  // namespace
