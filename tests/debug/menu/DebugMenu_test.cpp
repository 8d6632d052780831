// The developer menu: the path table of adds and removals (submenus made by "/", duplicates and bad
// paths logged, empty menus pruned), the draw pass driven by presses on the immediate-mode layer, the
// three built-ins, one registered instance and the game's way in behind the debug gate.
#include "debug/menu/DebugMenu.h"

#include <gtest/gtest.h>

#include <map>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Quality.h"
#include "engine/platform/Screen.h"
#include "meta/profile/PlayerInfo.h"
#include "online/platform/Corvala.h"
#include "testkit/LogCapture.h"
#include "testkit/TempDir.h"

namespace {

using Menu = DebugMenu::Menu;

// The tree below the root without the built-in engine menu: "A[B[x] C[y]]".
std::string TreeOf(const Menu& menu, bool top = true) {
    // Works depth first, submenus before items, each submenu wrapping its own result in brackets.
    // For A holding B with x and C with y, the inner calls give "x" and "y", the call on A gives
    // "B[x] C[y]", and the root adds "A[...]". The built-in menu is skipped only at the top level,
    // since nested calls pass false.
    std::string out;
    for (const auto& sub : menu.subMenus) {
        if (top && sub->name() == DebugMenu::kEngineMenu) continue;
        if (!out.empty()) out += " ";
        out += sub->name() + "[" + TreeOf(*sub, false) + "]";
    }
    for (const auto& item : menu.menuItems) {
        if (!out.empty()) out += " ";
        out += item->name();
    }
    return out;
}

// Drives the menu through its real draw pass on a fixed 600 by 1000 screen. The size matters:
// press() converts control positions with the height 1000, and the button size checks multiply by
// both numbers.
class DebugMenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Input::reset();
        eng::Screen::setSize(600, 1000);
        eng::Quality::reset();
    }
    void TearDown() override {
        eng::Input::reset();
        eng::Screen::resetForTests();
        eng::Quality::reset();
    }
    DebugMenu& menu() {
        // Asking for the instance also creates the menu when there is none, so a test that has
        // destroyed it gets a new one from the next call.
        DebugMenu* m = DebugMenu::instance();
        EXPECT_NE(m, nullptr);
        return *m;
    }
    eng::ImmediateGui& gui() { return eng::ImmediateGui::Of(engine.world()); }
    // The texts of the controls on screen, in drawing order.
    std::vector<std::string> shown() {
        // Clears the input first, so that a touch left from an earlier press is not taken again by
        // a pass meant only to draw.
        eng::Input::reset();
        gui().runPass();
        std::vector<std::string> texts;
        for (const auto& c : gui().controls()) texts.push_back(c.text);
        return texts;
    }
    // Presses the control of that text as a finger would (false when it is not on screen).
    bool press(const std::string& text) {
        // Draws once without input, so that the lookup below works on the controls and rectangles
        // of the current menu and not on those of the pass that took the last press.
        shown();
        const auto* c = gui().find(text);
        if (c == nullptr) return false;
        // Touches count y from the bottom and the controls from the top, hence the flip: a control
        // centred at y 50 is touched at 950. Each press uses a new finger number, so it begins a
        // touch of its own.
        eng::Input::queueTouch(++finger_, {c->rect.center().x, 1000.0f - c->rect.center().y},
                               eng::TouchPhase::Began);
        // The queued touch becomes visible to the pass only once the input moves on a frame.
        eng::Input::advanceFrame();
        gui().runPass();
        return true;
    }

    // Declared before the engine, so it is built first and destroyed last, and the engine lives
    // entirely within it.
    testkit::ScopedDataPath data;
    eng::Engine engine;
    int finger_ = 0;
};

TEST_F(DebugMenuTest, PathsMakeSubmenusAndRemovalsPruneWhatTheyEmpty) {
    // "+path" adds, "-path" removes by path, "&path" removes the item added at that path by reference.
    struct Case {
        const char* what;
        std::vector<std::string> ops;
        std::string tree;
        // The complete list in order: an extra error fails the row just as a missing one does.
        std::vector<std::string> errors;
    };
    // The two ways of removing differ when a submenu is left. From A holding x and B[y], removing
    // x by path keeps A[B[y]], because A still has B. Removing the same x by reference looks only
    // at A's items, finds none left and drops A together with B, so the tree is empty.
    const Case cases[] = {
        {"one menu A holds B and C", {"+A/B/x", "+A/C/y"}, "A[B[x] C[y]]", {}},
        {"a duplicate is refused once, naming the whole path",
         {"+A/B/x", "+A/B/x"},
         "A[B[x]]",
         {"DebugMenu cannot add 'A/B/x' as it already is added"}},
        {"names are exact", {"+A/x", "+a/x", "+A/X"}, "A[x X] a[x]", {}},
        {"the last entry of B and A takes both along", {"+A/B/x", "-A/B/x"}, "", {}},
        {"a missing submenu is named",
         {"+A/B/x", "-A/Z/x"},
         "A[B[x]]",
         {"DebugMenu.RemoveMenuItem: Invalid Path. Submenu not found: Z"}},
        {"a missing item is named",
         {"+A/B/x", "-A/B/q"},
         "A[B[x]]",
         {"DebugMenu.RemoveMenuItem: Invalid Path. Item not found: q"}},
        {"by path a menu with a submenu left stays", {"+A/x", "+A/B/y", "-A/x"}, "A[B[y]]", {}},
        {"by reference a menu without items goes with its submenus", {"+A/x", "+A/B/y", "&A/x"}, "", {}},
        {"a top-level item leaves the root", {"+x", "-x"}, "", {}},
        {"an empty part is refused",
         {"+A//x"},
         "",
         {"DebugMenu cannot add 'A//x' as a part of its path is empty"}},
    };
    for (const auto& c : cases) {
        DebugMenu& m = menu();
        // Starts after the menu exists, so only messages from the operations of this row are
        // compared.
        testkit::LogCapture log;
        std::map<std::string, std::shared_ptr<DebugMenu::MenuItem>> added;
        for (const auto& op : c.ops) {
            const std::string path = op.substr(1);
            if (op[0] == '+') {
                auto item = m.AddMenuItem(path, [] {});
                // Keeps the item for a later removal by reference. A null result is not stored, so
                // it cannot overwrite an item added earlier at the same path.
                if (item) added[path] = item;
            } else if (op[0] == '-') {
                m.RemoveMenuItem(path);
            } else {
                m.RemoveMenuItem(*added.at(path));
                // The map still shares ownership, so the item can be read after the menu has let
                // go of it.
                EXPECT_EQ(added.at(path)->parent, nullptr) << c.what;
            }
        }
        EXPECT_EQ(TreeOf(m.root()), c.tree) << c.what;
        std::vector<std::string> errors;
        for (const auto& line : log.lines())
            if (line.level == eng::LogLevel::Error) errors.push_back(line.text);
        EXPECT_EQ(errors, c.errors) << c.what;
        engine.world().destroyNow(m.node());  // a fresh menu for the next row
        EXPECT_FALSE(DebugMenu::isInstanced());
    }
}

TEST_F(DebugMenuTest, TheDrawPassWalksTheTreeAndTheAntiAliasingItemCyclesItsCount) {
    DebugMenu& m = menu();
    EXPECT_EQ(shown(), std::vector<std::string>{"DebugMenu"}) << "closed: only the menu's button";
    const auto* button = gui().find("DebugMenu");
    ASSERT_NE(button, nullptr);
    // The sizes are fractions of the screen, scaled here by its height of 1000 and its width of
    // 600. They are lower limits, so a button may be larger.
    EXPECT_GE(button->rect.height, DebugMenu::BUTTON_HEIGHT * 1000);
    EXPECT_GE(button->rect.width, DebugMenu::MIN_BUTTON_WIDTH * 600);
    EXPECT_EQ(button->style.alignment, eng::GuiTextAnchor::MiddleLeft);

    ASSERT_TRUE(press("DebugMenu"));
    EXPECT_EQ(shown(), (std::vector<std::string>{"DebugMenu", "> Engine", "< Close"}));
    ASSERT_TRUE(press("> Engine"));
    EXPECT_EQ(shown(), (std::vector<std::string>{"Engine", "> Quality Settings", "> Delete Prefs",
                                                 "Reload scene", "< Back"}));
    ASSERT_TRUE(press("> Quality Settings"));
    // Each round presses the label of the current count and expects the next one: 0, 2, 4, 8 and
    // back to 0. The label has to be worked out before the press, because the press changes the
    // count.
    for (int expected : {2, 4, 8, 0}) {
        const std::string label = DebugMenu::AntiAliasingLabel(eng::Quality::antiAliasing());
        ASSERT_TRUE(press(label)) << label;
        EXPECT_EQ(eng::Quality::antiAliasing(), expected);
        EXPECT_NE(gui().find(label), nullptr) << "the pass that took the press drew the old label";
        // Control 0 is the menu's title, so the item's label is at index 1.
        EXPECT_EQ(shown()[1], DebugMenu::AntiAliasingLabel(expected));
    }
    // A count the cycle does not know starts it again from nothing.
    eng::Quality::setAntiAliasing(8);
    m.root().subMenus[0]->subMenus[0]->menuItems[0]->Invoke();
    EXPECT_EQ(eng::Quality::antiAliasing(), 0);

    // Quality Settings is still on screen, so it takes two steps back to reach the root before
    // Close is offered.
    ASSERT_TRUE(press("< Back"));
    EXPECT_EQ(m.currentMenu()->name(), "Engine");
    ASSERT_TRUE(press("< Back"));
    ASSERT_TRUE(press("< Close"));
    EXPECT_EQ(m.currentMenu(), nullptr);
    EXPECT_EQ(shown(), std::vector<std::string>{"DebugMenu"});

    // An item with neither action does nothing when pressed; one that removes itself is gone after.
    m.AddMenuItem("Idle", DebugMenu::MenuItem::Handler{});
    // The handler removes its own item while the draw pass is still handling the press, so both
    // the item and the emptied Tools menu go away in the middle of their own use.
    m.AddMenuItem("Tools/Once", [&m] { m.RemoveMenuItem("Tools/Once"); });
    m.Open();
    ASSERT_TRUE(press("Idle"));
    ASSERT_TRUE(press("> Tools"));
    ASSERT_TRUE(press("Once"));
    EXPECT_EQ(m.currentMenu(), &m.root()) << "the emptied menu on screen gives way to its parent";
    EXPECT_EQ(TreeOf(m.root()), "Idle");
}

TEST_F(DebugMenuTest, ARemovalTakesTheMenuOnScreenAwayAndShowsWhatIsLeft) {
    DebugMenu& m = menu();
    m.AddMenuItem("A/B/x", [] {});
    auto kept = m.AddMenuItem("C/y", [] {});
    m.AddMenuItem("C/D/z", [] {});
    m.Open();
    ASSERT_TRUE(press("> A"));
    ASSERT_TRUE(press("> B"));
    // Removing x empties B, then A, so both are pruned while B is on screen. The nearest menu left
    // is the root, not the direct parent.
    m.RemoveMenuItem("A/B/x");
    EXPECT_EQ(m.currentMenu(), &m.root());
    EXPECT_EQ(shown().front(), "DebugMenu");
    // By reference the menu C goes with its submenu D, which was on screen.
    ASSERT_TRUE(press("> C"));
    ASSERT_TRUE(press("> D"));
    // y is the only item directly in C. Without it C goes, and D goes along even though it still
    // holds z.
    m.RemoveMenuItem(*kept);
    EXPECT_EQ(m.currentMenu(), &m.root());
    EXPECT_EQ(TreeOf(m.root()), "");
}

TEST_F(DebugMenuTest, DeletingThePreferencesTakesTwoPressesAndReachesTheFile) {
    eng::Prefs::setString("kept until asked", "yes");
    // Writes the key to the file first. Without this the check after the reload could pass
    // although the deletion was never saved.
    eng::Prefs::save();
    menu().Open();
    ASSERT_TRUE(press("> Engine"));
    ASSERT_TRUE(press("> Delete Prefs"));
    EXPECT_TRUE(eng::Prefs::hasKey("kept until asked"));
    ASSERT_TRUE(press("Yes I'm sure"));
    EXPECT_FALSE(eng::Prefs::hasKey("kept until asked"));
    // Drops what is held in memory and reads the file again, so the next check is about the stored
    // state.
    eng::Prefs::reload();
    EXPECT_FALSE(eng::Prefs::hasKey("kept until asked")) << "the empty store was saved";
}

TEST_F(DebugMenuTest, ReloadingTheSceneBuildsItAgainAndTheMenuSurvives) {
    int builds = 0;
    // Counts how often the scene is built: once by the load below and a second time by the menu's
    // reload item.
    engine.scenes().registerScene("Level", [&builds](eng::World& w) {
        ++builds;
        w.create("level object");
    });
    ASSERT_TRUE(engine.scenes().load("Level"));
    DebugMenu* m = &menu();
    m->Open();
    ASSERT_TRUE(press("> Engine"));
    ASSERT_TRUE(press("Reload scene"));
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(DebugMenu::instance(), m) << "kept across the load";
    EXPECT_EQ(m->currentMenu()->name(), "Engine");
}

TEST_F(DebugMenuTest, ANewMenuReplacesTheRegisteredOne) {
    DebugMenu* first = &menu();
    first->AddMenuItem("Mine", [] {});
    auto& second = engine.world().create("scene menu").add<DebugMenu>();
    EXPECT_EQ(DebugMenu::instance(), &second);
    EXPECT_EQ(TreeOf(second.root()), "") << "a new menu has the built-ins only";
    // The replaced menu is unregistered at once but is destroyed only with the next frame, so the
    // count of one holds only after it.
    engine.runFrame();  // the earlier one's destruction lands
    EXPECT_EQ(engine.world().findAll<DebugMenu>().size(), 1u);
    engine.world().destroyNow(second);
    EXPECT_FALSE(DebugMenu::isInstanced());
}

TEST_F(DebugMenuTest, F1BringsTheMenuUpOnlyWhileTheDebugGateIsOn) {
    engine.world().create("keeper").add<DebugMenuGate>();
    // Holds the key for one frame and releases it in the next, so that every call is a new press
    // and not a key still held down.
    const auto pressF1 = [this] {
        eng::Input::reset();
        eng::Input::queueKey(eng::KeyCode::F1, true);
        engine.runFrame();
        eng::Input::queueKey(eng::KeyCode::F1, false);
        engine.runFrame();
    };
    // The gate needs both the test channel and the switch. The first two presses each lack one of
    // them, and the third has both. The refused presses must not even create the menu.
    Corvala::isTestServer = 1;
    PlayerInfo::Instance().channelId("CH01");
    OnlineSettings::SetForTests({{"debugSystem", "True"}});
    pressF1();
    EXPECT_FALSE(DebugMenu::isInstanced()) << "a test server's gate is shut for other channels";
    OnlineSettings::SetForTests({{"debugSystem", "False"}});
    PlayerInfo::Instance().channelId("TEST0000000");
    pressF1();
    EXPECT_FALSE(DebugMenu::isInstanced()) << "the switch is off";
    OnlineSettings::SetForTests({{"debugSystem", "True"}});
    pressF1();
    ASSERT_TRUE(DebugMenu::isInstanced());
    EXPECT_EQ(DebugMenu::instance()->currentMenu(), &DebugMenu::instance()->root());
    pressF1();
    EXPECT_EQ(DebugMenu::instance()->currentMenu(), nullptr) << "F1 again closes it";
    // The fixture's TearDown does not touch the server flag, the channel or the settings, so they
    // are put back here.
    Corvala::ResetForTests();
    PlayerInfo::Instance().channelId("");
    OnlineSettings::SetForTests({});
}

}  // namespace
