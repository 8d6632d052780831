/*
 * Drives the HUD's head-start and score-booster dials and the two displays of the hoverboard
 * stock. The dial tests fire the power-up helper's events directly, run frames for a given time,
 * and then read the dials' states, panel alphas and needle angle. While one dial is lit the other
 * shows dimmed, and both fade out together. The last test changes the stock in the profile and
 * follows it to the HUD button and to the label in the popup.
 */
#include <gtest/gtest.h>

#include "ReviveFixture.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "run/control/GameStats.h"
#include "shop/store/BuyHoverboardButton.h"
#include "ui/framework/widgets/GlobalColors.h"
#include "ui/ingame/IngameHoverboard.h"
#include "ui/ingame/IngameScreen.h"
#include "ui/ingame/ScrollingTextLabel.h"
#include "ui/ingame/SlideinPowerupHelper.h"
#include "ui/ingame/UIHoverboardUpdateLabel.h"

using State = IngameScreen::SpeedometerState;

namespace {

// Takes over the HUD that the revive fixture has already built, so nothing is loaded here;
// GameStats is global and is reset on both sides of a test.
class HudSpeedometers : public ReviveTest {
  protected:
    void SetUp() override {
        ReviveTest::SetUp();
        GameStats::Instance()->Reset();
        dials = IngameScreen::Current();
        // A fatal failure in SetUp keeps the test body from running, so the tests use the pointer
        // unchecked.
        ASSERT_NE(dials, nullptr);
    }
    void TearDown() override {
        GameStats::Instance()->Reset();
        ReviveTest::TearDown();
    }
    // Adding a half before the cut rounds to the nearest frame, so 0.4 s gives 24 frames even if
    // the float product falls just short.
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
    // The HUD connects the dials to the power-up events only in a run, so without a controller the
    // events below would go unheard.
    bool withRunController() const override { return true; }
    // A missing panel gives -1, which no expected alpha equals, so the check fails instead of
    // crashing.
    static float alpha(const ui::Panel* panel) { return panel ? panel->alpha : -1.0f; }

    IngameScreen* dials = nullptr;
};

}  // namespace

TEST_F(HudSpeedometers, AHeadStartLightsItsGearAndDimsTheOtherDial) {
    SlideinPowerupHelper::OnHeadstartActivated.invoke(1);
    // The state changes inside the event call; no frame is needed before it can be read.
    EXPECT_EQ(dials->_currentHeadstartState, State::fadingIn);
    EXPECT_TRUE(dials->jetpackIsActive());
    EXPECT_FALSE(IngameScreen::Current()->hoverboardButton->isActiveSelf());
    // The cap, 1 << 20, lies far above the pending amount, so this call takes all of it. The later
    // read gives 650 for gears 2 and 3 alone, without the 1000 taken here.
    EXPECT_EQ(GameStats::Instance()->ConsumeAmountNeededToAdjustScoreBy(1 << 20), 1000);
    seconds(0.4f);
    EXPECT_EQ(dials->_currentHeadstartState, State::active);
    EXPECT_FLOAT_EQ(alpha(dials->_turboHeadstartPanel), 1.0f);
    // The booster was not used, so its dial is shown dimmed and without its indicator, which is a
    // different state from hidden.
    EXPECT_EQ(dials->_currentScoreboosterState, State::inactive);
    EXPECT_NEAR(alpha(dials->_scoreBoosterPanel), IngameScreen::INACTIVE_SPEEDOMETER_ALPHA, 1e-5);
    EXPECT_FALSE(dials->_scoreBoosterIndicator->isActiveSelf());
    seconds(0.6f);
    EXPECT_NEAR(dials->_currentHeadstartIndicatorZRotation, 69.0f, 0.01f);
    // Gears count from 1 and the arrays from 0, so gear 1 is entry 0. The comparison is made in
    // whole colour bytes, free of float noise.
    EXPECT_EQ(eng::Color32(dials->_turboHeadstartGearBackgrounds[0]->color),
              GlobalColors::ACTIVE_HEADSTART_GEAR_BACKGROUND_COLOR);

    // Two more: gears 2 and 3, the needle on to 41 and then 12 degrees.
    SlideinPowerupHelper::OnHeadstartActivated.invoke(2);
    // The lit gear flashes white before it takes its colour, its glow at full strength meanwhile.
    frames(6);
    EXPECT_EQ(eng::Color32(dials->_turboHeadstartGearBackgrounds[1]->color),
              eng::Color32(255, 255, 255, 255));
    EXPECT_FLOAT_EQ(dials->_turboHeadstartGearsGlow[1]->color.a, 1.0f);
    // With the six frames above this makes one second since the second gear, the same time the
    // first gear was given.
    seconds(0.9f);
    EXPECT_EQ(eng::Color32(dials->_turboHeadstartGearBackgrounds[1]->color),
              GlobalColors::ACTIVE_HEADSTART_GEAR_BACKGROUND_COLOR);
    // The last step passes t = 1, where the sine turns back: the needle stops a hair short of its gear.
    EXPECT_GT(dials->_currentHeadstartIndicatorZRotation, 41.0f);
    EXPECT_LT(dials->_currentHeadstartIndicatorZRotation, 41.05f);
    SlideinPowerupHelper::OnHeadstartActivated.invoke(3);
    seconds(1.0f);
    EXPECT_NEAR(dials->_currentHeadstartIndicatorZRotation, 12.0f, 0.05f);
    EXPECT_EQ(GameStats::Instance()->ConsumeAmountNeededToAdjustScoreBy(1 << 20), 650);

    // The flight ends: both fade out and the hoverboard button returns.
    dials->OnHeadstartDeactivated();
    seconds(0.5f);
    EXPECT_EQ(dials->_currentHeadstartState, State::hidden);
    EXPECT_EQ(dials->_currentScoreboosterState, State::hidden);
    // The gear goes back to none, so the next flight starts from the first one.
    EXPECT_EQ(dials->_currentHeadstartGear, 0);
    EXPECT_TRUE(IngameScreen::Current()->hoverboardButton->isActiveSelf());
}

TEST_F(HudSpeedometers, AScoreBoosterShowsThreeSecondsOrFiveWhileTheOfferIsUp) {
    SlideinPowerupHelper::OnScoreBoostActivated.invoke(1);
    seconds(2.9f);
    EXPECT_EQ(dials->_currentScoreboosterState, State::active);
    seconds(0.5f);
    // At 3.4 s the fade may be under way or over, so the check only rules out the active state;
    // 3.9 s must find it hidden.
    EXPECT_NE(dials->_currentScoreboosterState, State::active);
    seconds(0.5f);
    EXPECT_EQ(dials->_currentScoreboosterState, State::hidden);
    EXPECT_EQ(dials->_currentHeadstartState, State::hidden);

    // The offer goes up before the event fires. The same booster is then still active at 4.8 s and
    // gone by 5.8 s.
    SlideinPowerupHelper::Instance()->ShowPowerups();
    SlideinPowerupHelper::OnScoreBoostActivated.invoke(1);
    seconds(4.8f);
    EXPECT_EQ(dials->_currentScoreboosterState, State::active);
    seconds(1.0f);
    EXPECT_EQ(dials->_currentScoreboosterState, State::hidden);
}

TEST_F(HudSpeedometers, TheBoosterPeriodEndingDuringAFlightKeepsBothDials) {
    SlideinPowerupHelper::OnHeadstartActivated.invoke(1);
    SlideinPowerupHelper::OnScoreBoostActivated.invoke(1);
    // Half a second past the three the booster gets by itself: the running flight is what keeps
    // its dial up.
    seconds(3.5f);
    EXPECT_EQ(dials->_currentScoreboosterState, State::active);
    EXPECT_EQ(dials->_currentHeadstartState, State::active);
    // The end of the flight takes both dials away, the booster's too, as its own time has already
    // run out.
    dials->OnHeadstartDeactivated();
    seconds(0.5f);
    EXPECT_EQ(dials->_currentScoreboosterState, State::hidden);
    EXPECT_EQ(dials->_currentHeadstartState, State::hidden);
}

TEST_F(HudSpeedometers, TheHoverboardButtonShowsTheStockAndTheLabelFloatsTheGrant) {
    // A run after the tutorial: the button shows (before it, the HUD keeps it away).
    EXPECT_FALSE(IngameScreen::Current()->hoverboardButton->isActiveSelf());
    IngameScreen::Current()->SetHoverBoardActive(true);
    auto* button = IngameScreen::Current()->hoverboardButton->get<IngameHoverboard>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->numLabel->text, "0");
    PlayerInfo::Instance().Powerups().IncreaseUpgradeAmount(PowerupType::hoverboard, 2);
    // No frame runs between the grant and this check, so the button follows the profile's change
    // directly.
    EXPECT_EQ(button->numLabel->text, "2");

    UIScreenController::QueuePopup("HoverboardPopup");
    // The popup is queued, not opened on the spot; the frames let it load and start before it is
    // looked up.
    frames(3);
    UIScreen* popup = UIScreenController::GetScreenFromCache("HoverboardPopup");
    ASSERT_NE(popup, nullptr);
    auto* stock = popup->node().findChild("BoardStock")->get<UIHoverboardUpdateLabel>();
    ASSERT_NE(stock, nullptr);
    EXPECT_EQ(stock->amountLabel->text, "2");
    // Finds a label that is really floating. A destroyed child can still be listed under its
    // parent, and an instance that has not started scrolling is there as well, so both are passed
    // over.
    const auto floating = [&]() -> ScrollingTextLabel* {
        for (const auto& child : stock->amountLabel->node().children())
            if (auto* scroll = child->get<ScrollingTextLabel>();
                scroll && !child->isDestroyed() && scroll->isScrolling())
                return scroll;
        return nullptr;
    };
    // A rise nobody announced jumps and flashes but floats nothing.
    BuyHoverboardButton::s_hoverBoardNum = 0;
    PlayerInfo::Instance().Powerups().IncreaseUpgradeAmount(PowerupType::hoverboard, 1);
    frames(2);
    EXPECT_EQ(stock->amountLabel->text, "3");
    EXPECT_EQ(floating(), nullptr);
    // Its instance stands unstarted and empty under the number.
    int unstarted = 0;
    for (const auto& child : stock->amountLabel->node().children())
        if (auto* scroll = child->get<ScrollingTextLabel>(); scroll && !child->isDestroyed()) {
            ++unstarted;
            EXPECT_EQ(scroll->label->text, "");
        }
    EXPECT_EQ(unstarted, 1);
    // Lets the flash of this rise run out, so that the flash checked below belongs to the next
    // one.
    seconds(0.4f);
    // The grant floats the number its granter announced, above the number in a label of its own.
    BuyHoverboardButton::s_hoverBoardNum = 9;
    // The announced number is set before the stock rises, because the label reads it when it sees
    // the rise. The text is "+9" from that announcement, while the stock itself goes from 3 to 12.
    PlayerInfo::Instance().Powerups().IncreaseUpgradeAmount(PowerupType::hoverboard, 9);
    frames(2);
    EXPECT_EQ(stock->amountLabel->text, "12");
    ScrollingTextLabel* plus = floating();
    ASSERT_NE(plus, nullptr);
    EXPECT_EQ(plus->label->text, "+9");
    EXPECT_TRUE(plus->label->node().isActiveSelf());
    EXPECT_TRUE(stock->blinkSprite->node().isActiveSelf());
    seconds(0.4f);
    EXPECT_FALSE(stock->blinkSprite->node().isActiveSelf());
    // A board used shows at once, without a flash.
    PlayerInfo::Instance().Powerups().UseUpgrade(PowerupType::hoverboard);
    // 12 less the one used, read without a frame in between.
    EXPECT_EQ(stock->amountLabel->text, "11");
    seconds(1.2f);
    EXPECT_EQ(floating(), nullptr) << "the floating label is gone once it has scrolled";
}
