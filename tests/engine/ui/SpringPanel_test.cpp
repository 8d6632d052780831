#include "engine/ui/SpringPanel.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Panel.h"

namespace {

using uitest::UiFixture;
using SpringPanelTest = UiFixture;

// The panel's node glides to the target while the clip offset moves the other way, lands on it,
// switches the spring off and reports once; aiming it again reuses the same spring.
TEST_F(SpringPanelTest, GlidesToTheTargetKeepingTheClipInPlace) {
    eng::Node& n = make("Panel");
    ui::Panel& p = n.add<ui::Panel>();
    p.clipping = ui::Clipping::SoftClip;
    int finished = 0;
    ui::SpringPanel& sp = ui::SpringPanel::Begin(n, {0, 200, 0}, 8);
    sp.onFinished = [&] { ++finished; };
    sp.advance(0.1f);
    const float k = 1 - std::exp(-0.8f);
    EXPECT_NEAR(n.xform().localPosition().y, 200 * k, 1e-3);
    EXPECT_NEAR(p.clipOffset().y, -200 * k, 1e-3);
    for (int i = 0; i < 100 && sp.enabled(); ++i) sp.advance(0.1f);
    EXPECT_FLOAT_EQ(n.xform().localPosition().y, 200.0f);
    EXPECT_FLOAT_EQ(p.clipOffset().y, -200.0f);
    EXPECT_FALSE(sp.enabled());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(&ui::SpringPanel::Begin(n, {0, 0, 0}, 8), &sp);
    EXPECT_TRUE(sp.enabled());
    frames(120);  // frames run it in unscaled time
    EXPECT_FLOAT_EQ(n.xform().localPosition().y, 0.0f);
    EXPECT_EQ(finished, 2);
}

}  // namespace
