// The shipped debug panel's layout opened through the screen controller: one row per entry in order,
// each with the controls of its kind and the alternating colours, the server date, a row's own buttons
// reaching the manager, and the panel closed to a tester the server does not let in.
#include "debug/DebugSystemPopup.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "../meta/profile/ProfileFixture.h"
#include "data/settings/OnlineSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextField.h"
#include "framework/events/Layers.h"
#include "testkit/MenuScene.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "velmor_source_dir.h"

namespace {

// Starts each panel test from clean process-wide state. The settings, the controller, the manager,
// the content root and the time scale outlive a single test, so whatever SetUp or a test changes
// there is put back in TearDown. The profile part is left to the base class, which is set up first
// and torn down last.
class DebugPanelScreenTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        PlayerInfo::Instance().channelId("TEST0000000");  // the gate opens to the test channel on any server
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        playloop::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        UIScreenController::ResetForTests();
        DebugSystemManager::ResetForTests();
        testkit::MakeMenuScene(engine);
    }
    void TearDown() override {
        UIScreenController::ResetForTests();
        DebugSystemManager::ResetForTests();
        OnlineSettings::SetForTests({});
        // The panel can freeze time at scale 0, so a test that stops before closing it would
        // otherwise leave the next one frozen.
        eng::Time::setTimeScale(1.0f);
        eng::Resources::setContentRoot("");
        ProfileTest::TearDown();
    }
    // Queuing only asks for the popup; the three frames let the controller build it before it is
    // looked up by name under the popup anchor. Returns null when the node or its component is not
    // there, so callers assert on the result first.
    DebugSystemPopup* open() {
        UIScreenController::QueuePopup(DebugSystemPopup::NAME);
        for (int i = 0; i < 3; ++i) engine.runFrame(1.0 / 60);
        eng::Node* popup = UIScreenController::Instance()->popupAnchor->findChild(DebugSystemPopup::NAME);
        return popup ? popup->get<DebugSystemPopup>() : nullptr;
    }
    // Calls the handler directly, without a touch. The active check stands in for what a finger
    // could reach: a button hidden for the row's kind fails here instead of being pressed.
    static void click(eng::Node* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isActiveInTree());
        button->get<ui::Button>()->onClick();
    }

    eng::Engine engine;
};

TEST_F(DebugPanelScreenTest, EveryEntryHasItsRowInOrderWithTheControlsOfItsKind) {
    // The setting carries a time of day as well, but the label is expected to show only the date
    // part, 2026-12-31.
    OnlineSettings::SetForTests({{"debugSystem", "true"}, {"share_systime", "2026-12-31 09:30:00"}});
    DebugSystemPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->_grid, nullptr);
    EXPECT_EQ(popup->ServerTimeLabel->text,
              Strings::Get(std::string_view("DEBUG_SYSTEM_SERVER_TIME"), {"2026-12-31"}));
    const auto& entries = DebugSystemManager::Instance().debugSystemData;
    ASSERT_EQ(entries.front().debugType, DebugSystemManager::DebugType::UseLocalTime);
    ASSERT_EQ(entries.back().debugType, DebugSystemManager::DebugType::HolidayMission);
    const auto& rows = popup->_grid->node().children();
    ASSERT_EQ(rows.size(), entries.size());
    using B = DebugSystemManager::DebugButtonType;
    // Starts far above any row so that the first comparison passes; from then on each row must lie
    // strictly below the one before.
    float lastY = 1e9f;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        char name[24];
        // Rows are named by their index padded to three digits, so entry 0 is "000" and entry 22
        // is "022".
        std::snprintf(name, sizeof name, "%03zu", i);
        SCOPED_TRACE(name);
        eng::Node& row = *rows[i];
        EXPECT_EQ(row.name(), name);
        auto* crew = row.get<DebugSystemCrew>();
        ASSERT_NE(crew, nullptr);
        EXPECT_EQ(crew->debugType, entries[i].debugType);
        EXPECT_EQ(crew->title->text, entries[i].showName);
        // Two empty strings would also match in the title check above.
        EXPECT_FALSE(entries[i].showName.empty());
        const B kind = entries[i].debugButtonType;
        // An input row shows its field and sure button, a bool row both true and false, and any
        // other kind the true button alone.
        EXPECT_EQ(crew->input->node().isActiveSelf(), kind == B::inputButton);
        EXPECT_EQ(crew->sureButton->isActiveSelf(), kind == B::inputButton);
        EXPECT_EQ(crew->trueButton->isActiveSelf(), kind != B::inputButton);
        EXPECT_EQ(crew->falseButton->isActiveSelf(), kind == B::boolButton);
        EXPECT_EQ(crew->background->color, i % 2 == 0 ? DebugSystemCrew::kEvenRow : DebugSystemCrew::kOddRow);
        // The grid stacks the rows downwards in list order.
        const float y = row.xform().localPosition().y;
        EXPECT_LT(y, lastY);
        lastY = y;
    }

    // A row's own field and buttons reach the manager: coins typed, then the never-die switch.
    PlayerInfo::Instance().amountOfCoins(200);
    // Rows 22 and 12 are fixed places in the entry list. The type assertions stop the test if an
    // entry is inserted or moved, before the wrong row is pressed.
    eng::Node& coins = *rows[22];
    ASSERT_EQ(coins.get<DebugSystemCrew>()->debugType, DebugSystemManager::DebugType::Coins);
    coins.get<DebugSystemCrew>()->input->setValue("-500");
    click(coins.get<DebugSystemCrew>()->sureButton);
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), 0);
    DebugSystemCrew& neverDie = *rows[12]->get<DebugSystemCrew>();
    ASSERT_EQ(neverDie.debugType, DebugSystemManager::DebugType::NeverDie);
    click(neverDie.trueButton);
    EXPECT_TRUE(DebugSystemManager::NeverDie);
    click(neverDie.falseButton);
    EXPECT_FALSE(DebugSystemManager::NeverDie);
}

TEST_F(DebugPanelScreenTest, TheInRunFreezeEndsWithThePanel) {
    OnlineSettings::SetForTests({{"debugSystem", "true"}});
    // Gives the freeze a known scale to return to, which the last check compares with.
    eng::Time::setTimeScale(1.0f);
    // The freeze comes before the panel, as in a run. The panel must still open while the scale is
    // 0, and opening it must not lift the freeze.
    DebugSystemManager::Instance().PauseForPanel();
    DebugSystemPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.0f);
    EXPECT_EQ(popup->ServerTimeLabel->text,
              Strings::Get(std::string_view("DEBUG_SYSTEM_SERVER_TIME"),
                           {Strings::Get(std::string_view("DEBUG_SYSTEM_SERVER_TIME_UNKNOWN"))}))
        << "no share_systime yet";
    popup->OnClose();
    for (int i = 0; i < 3; ++i) engine.runFrame(1.0 / 60);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
}

TEST_F(DebugPanelScreenTest, WithTheSwitchOffThePanelListsNothing) {
    // The popup itself still opens with the switch off. The empty child list shows that no rows
    // were built, not merely that the grid hides them.
    OnlineSettings::SetForTests({{"debugSystem", "false"}});
    DebugSystemPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->_grid->node().isActiveSelf());
    EXPECT_TRUE(popup->_grid->node().children().empty());
    EXPECT_EQ(popup->ServerTimeLabel->text, Strings::Get(std::string_view("DEBUG_SYSTEM_OFF")));
}

}  // namespace
