/*
 * Checks that pickup names of the older system convert to PickupType values and that a pickup's
 * turn is offset by its world z. Rotation is started through the TrackObject on the same node, or
 * by a direct Activate call where there is none.
 */
#include "run/pickups/PickupTypes.h"

#include <gtest/gtest.h>

#include <cmath>

#include "framework/EngineFixture.h"
#include "framework/core/SwitchDefaultException.h"
#include "run/pickups/PickupRotate.h"
#include "run/routes/track/TrackObject.h"

using namespace NORVAK::Velmor::Pickups;

TEST(PickupsMigration, OlderSystemNamesConvertExactly) {
    EXPECT_TRUE(PickupsMigration::Migration_IsActivePickupSystemVersion2014());
    EXPECT_FALSE(PickupsMigration::Migration_IsActivePickupSystemVersion2015());
    EXPECT_EQ(PickupsMigration::Migration_ConvertFromPickupTypeName2014("jetpack pickup"),
              PickupType::JetPack);
    EXPECT_EQ(PickupsMigration::Migration_ConvertFromPickupTypeName2014("jetpackPickup"),
              PickupType::JetPack);
    EXPECT_EQ(PickupsMigration::Migration_ConvertFromPickupTypeName2014("saveMeToken"), PickupType::Key);
    // Matching is case-sensitive: this differs from an accepted name only in its capital J, and an
    // unmatched name throws instead of giving a default type.
    EXPECT_THROW(PickupsMigration::Migration_ConvertFromPickupTypeName2014("JetpackPickup"),
                 NORVAK::Common::Exceptions::SwitchDefaultException);
}

class PickupRotateTest : public EngineFixture {};

TEST_F(PickupRotateTest, PhaseFollowsWorldZAndCoinsWaitForTheirRenderer) {
    auto make = [&](float z, bool track) -> PickupRotate& {
        eng::Node& n = world.create("p");
        n.xform().setPosition({0, 0, z});
        if (track) n.add<TrackObject>();
        return n.add<PickupRotate>();
    };
    PickupRotate& a = make(0, true);
    PickupRotate& b = make(100, true);
    a.node().get<TrackObject>()->Activate();
    b.node().get<TrackObject>()->Activate();
    for (float t : {0.0f, 1.5f, 7.0f}) {
        a.PhasedRotate(t);
        b.PhasedRotate(t);
        // Both turn at the same speed, so the time cancels out and only the phase is left: 100
        // units of z give 90 degrees, or 0.9 degrees per unit.
        EXPECT_NEAR(b.LocalYAngle() - a.LocalYAngle(), 90.0f, 1e-3);
    }
    // Without a track object it never starts by itself; a coin never turns in its own frame step.
    PickupRotate& loose = make(0, false);
    EXPECT_FALSE(loose.WillRotate());
    loose.Activate();
    EXPECT_TRUE(loose.WillRotate());
    PickupRotate& coin = make(0, true);
    coin._isCoin = true;
    coin.node().get<TrackObject>()->Activate();
    frames(10);
    // The coin was activated, yet ten frames leave its angle at 1.
    EXPECT_EQ(coin.LocalYAngle(), 1.0f);
}
