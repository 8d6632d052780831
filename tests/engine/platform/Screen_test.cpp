/*
 * Checks that the static screen state gives back a safe area that fits the current size and the
 * whole screen otherwise.
 */
#include "engine/platform/Screen.h"

#include <gtest/gtest.h>

#include <cmath>

using eng::Screen;
using eng::ScreenRect;

TEST(Screen, SafeAreaStaysInsideTheScreen) {
    Screen::resetForTests();
    EXPECT_EQ(Screen::safeArea(), (ScreenRect{0, 0, 1080, 1920}));
    Screen::setSafeArea({0, 0, 1080, 1840});  // a notch takes the top 80 pixels
    EXPECT_EQ(Screen::safeArea(), (ScreenRect{0, 0, 1080, 1840}));
    Screen::setSize(1920, 1080);  // rotated: the old area no longer fits
    EXPECT_EQ(Screen::safeArea(), (ScreenRect{0, 0, 1920, 1080}));
    // A negative x leaves the screen, so the full 1920 by 1080 reads back.
    Screen::setSafeArea({-5, 0, 100, 100});
    EXPECT_EQ(Screen::safeArea(), (ScreenRect{0, 0, 1920, 1080}));
    Screen::setDpi(std::nanf(""));
    EXPECT_EQ(Screen::dpi(), 0.0f) << "an unknown dpi reads as 0";
    Screen::resetForTests();
}
