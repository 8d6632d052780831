/*
 * Steps the popup's countdown by hand in half seconds and records what the clock sprite shows
 * after each step, until a step reports the end.
 */
#include "pvp/core/RealPVPDisconnectPopup.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Sprite.h"
#include "ui/ingame/SaveMePopup.h"

TEST(RealPVPDisconnectPopup, ClockEmptiesOverFourSecondsThenThePopupEnds) {
    eng::Engine engine;
    eng::Node& root = engine.world().create("RealPVPDisconnectPopup");
    auto& popup = root.add<RealPVPDisconnectPopup>();
    eng::Node& clock = engine.world().create("Clock", &root);
    auto& sprite = clock.add<ui::Sprite>();
    popup.saveMeAnimateClock = &clock.add<SaveMeAnimateClock>();
    popup.saveMeAnimateClock->clockSprite = &sprite;
    std::vector<float> fills;
    int frames = 0;
    while (!popup.StepClock(0.5f)) {
        fills.push_back(sprite.fillAmount);
        ASSERT_LT(++frames, 20);
    }
    // Each step draws the time left before taking its own half second off: 4/4 gives 1.0, 3.5/4
    // gives 0.875. The ninth draws 0 and leaves -0.5.
    EXPECT_EQ(fills, (std::vector<float>{1.0f, 0.875f, 0.75f, 0.625f, 0.5f, 0.375f, 0.25f, 0.125f, 0.0f}));
    EXPECT_FLOAT_EQ(popup.timeLeft(), -0.5f);
    EXPECT_FLOAT_EQ(RealPVPDisconnectPopup::ANIMATION_DURATION, 4.0f);
}
