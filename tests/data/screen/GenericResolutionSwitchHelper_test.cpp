/*
 * Runs the resolution switch helper on one large and one small screen and checks what it changes
 * on its node. On the 720x1280 screen the sprite size, the local position and the scale tween's
 * target double while the parent's scale halves; on 320x480 they stay as set. Each pass builds a
 * parent and a child, fills in the child while it is inactive, then wakes it and steps one frame,
 * so the helper finds finished fields.
 */
#include "data/screen/GenericResolutionSwitchHelper.h"

#include <gtest/gtest.h>

#include "data/device/DeviceInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tween.h"
#include "testkit/LogCapture.h"

namespace {

struct GenericResolutionSwitchHelperTest : ::testing::Test {
    eng::Engine engine;
    void TearDown() override {
        DeviceInfo::ResetForTests();
        eng::Screen::resetForTests();
    }
};

TEST_F(GenericResolutionSwitchHelperTest, DoublesTheSpriteOnlyOnHighResScreens) {
    struct Case {
        int w, h;
        bool switched;
    };
    for (const Case c : {Case{720, 1280, true}, Case{320, 480, false}}) {
        DeviceInfo::ResetForTests();
        eng::Screen::setSize(c.w, c.h);
        testkit::LogCapture log;
        eng::Node& parent = engine.world().create("Parent");
        eng::Node& n = engine.world().create("Icon", &parent);
        n.activate(false);
        // Three different numbers show that the doubling is in the plane only: (10, 5, 3) becomes
        // (20, 10, 3), with the depth kept.
        n.xform().setLocalPosition({10, 5, 3});
        ui::Sprite& s = n.add<ui::Sprite>();
        s.spriteName = "icon", s.width = 40, s.height = 20;
        ui::TweenScale& ts = n.add<ui::TweenScale>();
        ts.from = {1, 1, 1}, ts.to = {2, 3, 1};
        ts.setEnabled(false);
        // The helper does not convert this tween, so its presence logs an error, but only where a
        // switch takes place.
        n.add<ui::TweenTransform>().setEnabled(false);
        auto& helper = n.add<GenericResolutionSwitchHelper>();
        helper.highResName = "icon_hd";
        n.activate(true);
        engine.runFrame(1.0 / 60);
        EXPECT_TRUE(helper.inited());
        EXPECT_EQ(s.spriteName, c.switched ? "icon_hd" : "icon");
        EXPECT_EQ(s.width, c.switched ? 80 : 40);
        EXPECT_EQ(s.height, c.switched ? 40 : 20);
        EXPECT_EQ(n.xform().localPosition(), c.switched ? eng::Vec3(20, 10, 3) : eng::Vec3(10, 5, 3));
        EXPECT_EQ(parent.xform().localScale(), c.switched ? eng::Vec3(0.5f, 0.5f, 1) : eng::Vec3::one());
        EXPECT_EQ(ts.to, c.switched ? eng::Vec3(4, 6, 1) : eng::Vec3(2, 3, 1));
        EXPECT_EQ(
            log.has(eng::LogLevel::Error, "TweenTransform used and not handled in resolution switcher."),
            c.switched);
        engine.runFrame(1.0 / 60);
        EXPECT_EQ(s.width, c.switched ? 80 : 40);  // applied once
        engine.world().destroyNow(parent);
    }
}

}  // namespace
