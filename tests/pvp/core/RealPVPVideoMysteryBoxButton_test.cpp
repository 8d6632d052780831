/*
 * Taps a mystery box button and fires the SDK's static video events by hand, to check what its
 * callback is told and how long it stays subscribed. The events carry the slot of any video, so
 * the button itself compares it with its own.
 */
#include "pvp/core/RealPVPVideoMysteryBoxButton.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "online/platform/CorvalaSDKController.h"

// Another slot's failed video is ignored; another slot's finished video pays nothing but ends the
// waiting, as the own one does.
TEST(RealPVPVideoMysteryBoxButton, OneSubscriptionPerEventAndAnyFinishedVideoEndsTheWait) {
    eng::Engine engine;
    RealPVPVideoMysteryBoxButton button;
    std::vector<std::pair<std::string, std::string>> told;
    button.FinshVideoMysteryBox = [&](const std::string& id, const std::string& ok) {
        told.emplace_back(id, ok);
    };
    const std::string& slot = RealPVPVideoMysteryBoxButton::Slot();
    // Without a video ready the failure comes at once, each time.
    button.OnRelease();
    button.OnRelease();
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[1], std::make_pair(slot, std::string("false")));
    EXPECT_TRUE(button.subscribed()) << "a failure keeps the subscriptions";
    // Emptied so that the next count comes from the event alone; a second subscription would make
    // it 2.
    told.clear();
    CorvalaSDKController::VideoFailedEvent.invoke(slot);
    EXPECT_EQ(told.size(), 1u) << "subscribed once although tapped twice";
    CorvalaSDKController::VideoFailedEvent.invoke("another slot");
    EXPECT_EQ(told.size(), 1u);
    EXPECT_TRUE(button.subscribed()) << "another slot's failure is ignored";
    CorvalaSDKController::VideoFinishEvent.invoke("another slot");
    EXPECT_EQ(told.size(), 1u);
    EXPECT_FALSE(button.subscribed()) << "another slot's finished video ends the wait";
    // Subscribes again after the wait has ended. The tap also reports a failure at once, hence the
    // clearing after it.
    button.OnRelease();
    told.clear();
    CorvalaSDKController::VideoFinishEvent.invoke(slot);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], std::make_pair(slot, std::string("true")));
    EXPECT_FALSE(button.subscribed());
    // Nobody listens any more, so a repeated finish cannot pay twice.
    CorvalaSDKController::VideoFinishEvent.invoke(slot);
    EXPECT_EQ(told.size(), 1u);
}
