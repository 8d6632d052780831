// The festival item on the track: one item per placing, whatever the collisions.
#include <gtest/gtest.h>

#include "events/festival/LuckyHolidayManager.h"
#include "events/festival/LuckyHolidayPickup.h"
#include "run/pickups/PickupFixture.h"

TEST(LuckyHolidayPickup, CountsOnceEachTimeItIsPlaced) {
    PickupWorld w;
    LuckyHolidayManager& m = LuckyHolidayManager::Instance();
    m.ResetForTests();
    auto& item = w.eventPickup<LuckyHolidayPickup>("LuckyHoliday");
    auto hit = [&] { item.node().get<PickupEvent>()->NotifyPickup(nullptr); };
    hit();  // not placed yet
    EXPECT_EQ(m.GetCollectNum(), 0);
    item.node().get<PickupController>()->Activate();
    hit();
    hit();  // the same placing
    EXPECT_EQ(m.GetCollectNum(), 1);
    item.node().get<PickupController>()->Activate();
    hit();
    EXPECT_EQ(m.GetCollectNum(), 2);
    m.ResetForTests();
}
