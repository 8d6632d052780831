/*
 * Calls a rank icon's methods first bare and then with a light, a UV node and a label, and sends
 * drags to a list row with and without listeners. Both must cope with whatever is not attached.
 */
#include "pvp/core/RealPvpRaceWidgets.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"

TEST(RealPvpRaceWidgets, RankIconDoesWhatItsPartsAllowAndDragsGoToTheOwner) {
    eng::Engine engine;
    eng::Node& icon = engine.world().create("RankIcon");
    auto& ani = icon.add<RealPvpUpgradeAniTime>();
    ani.waitTime = 0.4f;
    // Without animation, animator, light or label every call does nothing.
    ani.SetName("王者");
    ani.ShowAni();
    ani.HideAni();
    ani.lightValue(true);
    EXPECT_FLOAT_EQ(ani.WaitTime(), 0.4f);
    eng::Node& light = engine.world().create("Light", &icon);
    eng::Node& uv = engine.world().create("UV", &icon);
    ani.rankLight = &light;
    ani.UVAni = &uv;
    ani.labelName = &engine.world().create("Name", &icon).add<ui::Label>();
    // The nodes start out active, so the inactive states below come from these two calls.
    ani.lightValue(false);
    ani.HideAni();
    ani.SetName("宗师");
    EXPECT_FALSE(light.isActiveSelf());
    EXPECT_FALSE(uv.isActiveSelf());
    EXPECT_EQ(ani.labelName->text, "宗师");

    auto& item = engine.world().create("Row").add<InventoryItem>();
    item.onDrag({3, 4});  // nobody listens yet
    eng::Vec2 moved{};
    int ended = 0;
    item.move = [&](eng::Vec2 d) { moved = d; };
    item.endDrag = [&] { ++ended; };
    item.onDrag({0, -12});
    item.onDragEnd();
    EXPECT_FLOAT_EQ(moved.y, -12.0f);
    EXPECT_EQ(ended, 1);
    // The row only passes the drag on: its own position stays put, and moving anything is up to
    // the listener.
    EXPECT_EQ(item.node().xform().localPosition().y, 0.0f);
}
