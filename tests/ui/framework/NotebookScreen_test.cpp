/*
 * Drives a NotebookScreen on a hand-built node tree and checks which of its child nodes are
 * showing. The fixture makes the panel and its children and wires them into the screen's public
 * fields. Each test then calls the screen and reads the active or enabled flags back, running
 * frames where a delay has to pass.
 */
#include "ui/framework/NotebookScreen.h"

#include <gtest/gtest.h>

#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "ui/framework/widgets/WidgetFixture.h"

namespace {

class NotebookTest : public widgettest::WidgetFixture {
  protected:
    NotebookTest() {
        eng::Node& n = make("NotebookPanel2");
        // The panel is inactive until all five pointers are set, so its activation comes after the
        // wiring.
        n.activate(false);
        screen = &n.add<NotebookScreen>();
        screen->jieshuanzhong = &make("Sign", &n);
        screen->decal = &make("Decal", &n).add<ui::Sprite>();
        screen->blurredBackground = &make("Blur", &n).add<ui::Picture>();
        screen->realPVPSinglePropBG = &make("Single", &n);
        screen->realPVPResultDataBG = &make("Result", &n);
        n.activate(true);
    }
    NotebookScreen* screen = nullptr;
};

TEST_F(NotebookTest, TheSettlingSignHidesAfterItsDelayOrWithTheScreen) {
    EXPECT_EQ(NotebookScreen::Instance(), screen);
    screen->Init();
    // 1280 / 720 x 184 above the centre.
    EXPECT_FLOAT_EQ(screen->decal->node().xform().localPosition().y, 1280.0f / 720.0f * 184.0f);
    screen->Show();
    EXPECT_FALSE(screen->blurredBackground->enabled()) << "the paper shows when no run was frozen";
    screen->SetJieShuanZhong(true, 3);
    // Frames 170 and 190 bracket the 3-second delay: the sign is still up at the first and gone by
    // the second.
    frames(170);
    EXPECT_TRUE(screen->jieshuanzhong->isActiveSelf());
    frames(20);
    EXPECT_FALSE(screen->jieshuanzhong->isActiveSelf());
    screen->SetJieShuanZhong(true, 3);
    // No frame runs between the new call and this one, so Hide itself must drop the sign, not the
    // timer.
    screen->Hide();
    EXPECT_FALSE(screen->jieshuanzhong->isActiveSelf());
    EXPECT_FALSE(screen->blurredBackground->enabled());
}

// Each call schedules its own hide: a later, longer one does not hold the sign past the first's delay.
TEST_F(NotebookTest, EachSettlingSignCallSchedulesItsOwnHide) {
    screen->Show();
    screen->SetJieShuanZhong(true, 3);
    frames(60);
    screen->SetJieShuanZhong(true, 10);
    frames(100);
    EXPECT_TRUE(screen->jieshuanzhong->isActiveSelf());
    frames(30);  // past the first call's 3 seconds
    EXPECT_FALSE(screen->jieshuanzhong->isActiveSelf());
}

TEST_F(NotebookTest, RaceBackgroundsAndTheDecalSwitch) {
    screen->SetRealPVPSingleBG(true);
    EXPECT_TRUE(screen->realPVPSinglePropBG->isActiveSelf());
    EXPECT_FALSE(screen->realPVPResultDataBG->isActiveSelf());
    screen->SetRealPVPResultBG(true);
    // Nothing switched the single background off; turning the result one on did.
    EXPECT_FALSE(screen->realPVPSinglePropBG->isActiveSelf());
    EXPECT_TRUE(screen->realPVPResultDataBG->isActiveSelf());
    NotebookScreen::SetDecalState(false);
    EXPECT_FALSE(screen->decal->node().isActiveSelf());
}

}  // namespace
