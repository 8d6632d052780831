// The mission popup redraws only when its missions changed.
#include "ui/celebration/MissionPopup.h"

#include "ShippedPageFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Toggle.h"
#include "framework/events/Layers.h"
#include "ui/celebration/MissionSetNumberLightHelper.h"
#include "ui/celebration/UIPanelStaticDelayer.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "velmor_source_dir.h"

namespace {
// The base fixture supplies the engine; the popup is cloned from its template inside the test, so
// the test itself must call Init and Show.
class MissionPopupTest : public ShippedPageTest<MissionPopup> {};
}  // namespace

TEST_F(MissionPopupTest, ShowsTheMissionsAndRedrawsOnlyWhenTheyChanged) {
    const auto tpl = eng::Resources::loadTemplate("Prefabs/Popups/Mission_popup");
    ASSERT_NE(tpl, nullptr);
    auto* popup = engine.world().clone(*tpl).get<MissionPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->MissionLabel.size(), 3u);
    // Init comes before the first Show, and the count checked after that Show includes both calls,
    // so a redraw made in Init would show up as a 2.
    popup->Init();
    popup->Show();
    EXPECT_EQ(popup->redraws(), 1);
    ASSERT_NE(popup->goshop, nullptr);
    EXPECT_EQ(popup->goshop->text, Strings::Get("MISSION_OPEN_STORE"));
    ASSERT_NE(popup->rewardLabel, nullptr);
    EXPECT_EQ(popup->rewardLabel->text, Strings::Get("MISSION_POPUP_REWARD"));
    EXPECT_EQ(popup->popupMainTitleLabel->text, MissionPopup::Title());
    EXPECT_EQ(popup->MissionNumber[0]->text, "1");
    EXPECT_FALSE(popup->MissionLabel[0]->text.empty());
    // Nothing touched the missions since the last Show, so the count must stay at 1.
    popup->Show();
    EXPECT_EQ(popup->redraws(), 1);
    // A completed mission: its short text, no number, half alpha and its box checked a frame later.
    MissionsManager::Instance().SkipMission(1, false);
    // The skip alone does not redraw the popup here; the next Show picks up the change and takes
    // the count from 1 to 2.
    popup->Show();
    EXPECT_EQ(popup->redraws(), 2);
    EXPECT_EQ(popup->MissionNumber[1]->text, "");
    EXPECT_FLOAT_EQ(popup->MissionLabel[1]->alpha(), 0.5f);
    engine.runFrames(2);
    EXPECT_TRUE(popup->MissionCheckBox[1]->value());
    EXPECT_FALSE(popup->MissionCheckBox[0]->value());
    EXPECT_EQ(MissionPopup::oneOfEach(), 4);
}

TEST(UIPanelStaticDelayer, RefreshesThePanelForItsFramesThenMarksItStatic) {
    eng::Engine engine;
    UIPanelStaticDelayer::registerType();
    eng::Node& n = engine.world().create("Panel");
    auto& panel = n.add<ui::Panel>();
    // Starts as static so that the delayer can be seen clearing the flag as soon as it is added,
    // before a frame has run.
    panel.isStatic = true;
    // Only the difference from this version is checked, because adding and setting up the panel
    // may already have moved it.
    const auto before = panel.version();
    auto& delayer = n.add<UIPanelStaticDelayer>();
    EXPECT_TRUE(delayer.inited);
    EXPECT_FALSE(panel.isStatic);
    engine.runFrames(2);
    EXPECT_FALSE(panel.isStatic);
    // Two frames leave the panel dynamic and four make it static, with three refreshes counted in
    // between.
    engine.runFrames(2);
    EXPECT_TRUE(panel.isStatic);
    EXPECT_EQ(panel.version() - before, 3u);
    // Beside no panel it stays uninitialised.
    EXPECT_FALSE(engine.world().create("Bare").add<UIPanelStaticDelayer>().inited);
}

// The light of the mission-set number rises a step each draw of its label, holds its time, falls back and
// goes out; playing again starts from no light.
TEST(MissionSetNumberLightHelper, RisesHoldsAndFallsDrawByDraw) {
    eng::Engine engine;
    eng::Node& n = engine.world().create("Multiplier");
    auto& label = n.add<ui::Label>();
    auto& light = n.add<MissionSetNumberLightHelper>();
    // Asking for the material counts as a draw and moves the light on, so every check that calls
    // this also takes a step.
    auto draw = [&] { return label.drawMaterial(); };
    ASSERT_NE(draw(), nullptr) << "the helper draws through the label's own material";
    // The fallback of -1 tells a property that was never set from one set to 0.
    EXPECT_EQ(draw()->getFloat("_IsOpenLight", -1), 0);
    light.Play();
    // Forty steps of 0.02 (one more where the sum of floats falls a hair short).
    int rises = 0;
    // The cap of 100 ends the loop if the light never leaves Add; the count check then fails
    // instead of the test hanging.
    while (light.state() == MissionSetNumberLightHelper::State::Add && rises < 100) {
        EXPECT_EQ(draw()->getFloat("_IsOpenLight"), 1);
        ++rises;
    }
    EXPECT_NEAR(rises, 40, 1);
    EXPECT_EQ(light.state(), MissionSetNumberLightHelper::State::Wait);
    EXPECT_FLOAT_EQ(draw()->getFloat("_LightPower"), 0.8f) << "held while it waits";
    float waited = 0;
    // The wait runs on unscaled time, not on draws: this loop asks for no material and still sees
    // the state end after about 0.2 s.
    while (light.state() == MissionSetNumberLightHelper::State::Wait && waited < 1) {
        engine.runFrame();
        waited += eng::Time::unscaledDelta();
    }
    EXPECT_NEAR(waited, 0.2f, 0.05f);
    int falls = 0;
    // The fall takes the same steps as the rise: 0.8 down by 0.02 a draw is about 40 draws.
    while (light.playing() && falls < 100) {
        draw();
        ++falls;
    }
    EXPECT_NEAR(falls, 40, 1);
    EXPECT_EQ(draw()->getFloat("_IsOpenLight", -1), 0);
    light.Play();
    // One step from zero gives 0.02; a power left over from the first run would show here.
    EXPECT_NEAR(draw()->getFloat("_LightPower"), 0.02f, 1e-6f);
    // Stop puts the light out at once, in the middle of a rise, without playing the fall.
    light.Stop();
    EXPECT_EQ(draw()->getFloat("_IsOpenLight", -1), 0);
}
