#include "engine/ui/Anchor.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Widget.h"

namespace {

using uitest::UiFixture;

TEST_F(UiFixture, AnchorPlacesItsNodeBySideAndOffsetsOnTheScreen) {
    struct Case {
        ui::AnchorSide side;
        eng::Vec2 relative, pixels;
        float x, y;
    };
    // The screen is 720 x 1280 units around the origin.
    const Case cases[] = {
        {ui::AnchorSide::Center, {0, 0}, {0, 0}, 0, 0},
        {ui::AnchorSide::Center, {0, -0.5f}, {0, 0}, 0, -640},
        {ui::AnchorSide::Center, {0, -1}, {0, 0}, 0, -1280},
        {ui::AnchorSide::TopRight, {0, 0}, {-10, -20}, 350, 620},
        {ui::AnchorSide::BottomLeft, {0.25f, 0.5f}, {0, 0}, -180, 0},
        {ui::AnchorSide::Left, {0, 0}, {0, 0}, -360, 0},
    };
    eng::Node& n = make("banner");
    n.xform().setPosition({5, 5, 7});
    auto& a = n.add<ui::Anchor>();
    for (const Case& c : cases) {
        a.side = c.side, a.relativeOffset = c.relative, a.pixelOffset = c.pixels;
        frame();
        const eng::Vec3 p = n.xform().position();
        EXPECT_NEAR(p.x, c.x, 1e-3f) << static_cast<int>(c.side);
        EXPECT_NEAR(p.y, c.y, 1e-3f) << static_cast<int>(c.side);
        EXPECT_NEAR(p.z, 7.0f, 1e-4f);
    }
}

TEST_F(UiFixture, AnchorFollowsAContainerAndFallsBackToTheScreenWhenItGoes) {
    eng::Node& box = make("box");
    auto& w = box.add<ui::Widget>();
    w.setSize(200, 100);
    box.xform().setLocalPosition({100, 50, 0});
    eng::Node& n = make("label");
    auto& a = n.add<ui::Anchor>();
    a.container = &box;
    a.side = ui::AnchorSide::TopRight;
    a.runOnlyOnce = true;
    frame();
    EXPECT_NEAR(n.xform().position().x, 200.0f, 1e-3f);
    EXPECT_NEAR(n.xform().position().y, 100.0f, 1e-3f);
    EXPECT_FALSE(a.enabled());  // placed once

    engine.world().destroy(box);
    frame();
    a.side = ui::AnchorSide::Top;
    ASSERT_TRUE(a.apply());
    EXPECT_NEAR(n.xform().position().y, 640.0f, 1e-3f);

    // Outside any UI tree there is nothing to place against.
    auto& loose = engine.world().create("loose").add<ui::Anchor>();
    EXPECT_FALSE(loose.apply());
}

}  // namespace
