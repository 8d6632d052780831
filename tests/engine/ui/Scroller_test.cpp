#include "engine/ui/Scroller.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Widget.h"

namespace {

using uitest::UiFixture;

// A 200 x 200 view over a 200 x 600 list whose top starts at the view's top edge.
class ScrollerTest : public UiFixture {
  protected:
    ScrollerTest() {
        eng::Node& v = make("View");
        panel = &v.add<ui::Panel>();
        panel->clipping = ui::Clipping::SoftClip;
        panel->clipRegion = {0, 0, 200, 200};
        scroller = &v.add<ui::Scroller>();
        eng::Node& content = make("Content", &v);
        ui::Widget& w = content.add<ui::Widget>();
        w.pivot = ui::Pivot::Top;
        w.setSize(200, 600);
        content.xform().setLocalPosition({0, 100, 0});
        done = scroller->onDragFinished.subscribeScoped([this] { ++finished; });
    }
    // Drags by dy pixels per frame for n frames, then releases.
    void drag(float dy, int n) {
        scroller->onPress(true);
        for (int i = 0; i < n; ++i) {
            scroller->onDrag({0, dy});
            frame();
        }
        scroller->onPress(false);
    }
    float y() const { return scroller->node().xform().localPosition().y; }

    ui::Panel* panel = nullptr;
    ui::Scroller* scroller = nullptr;
    eng::ScopedConnection done;
    int finished = 0;
};

TEST_F(ScrollerTest, MomentumCarriesOnAfterReleaseAndDiesAway) {
    drag(10, 5);
    EXPECT_FLOAT_EQ(y(), 50.0f);
    EXPECT_FLOAT_EQ(panel->clipOffset().y, -50.0f);  // the visible region stays put
    EXPECT_GT(scroller->momentum().y, 300.0f);       // about 600 units/s at release
    frame();
    const float afterOne = y();
    EXPECT_GT(afterOne, 55.0f);
    frames(120);
    const float rest = y();
    EXPECT_GT(rest, 100.0f);
    EXPECT_LT(rest, 150.0f);  // 600/s decaying at 9/s travels about 67 more
    frames(10);
    EXPECT_FLOAT_EQ(y(), rest);
    EXPECT_EQ(finished, 1);
    // Movement is only along the allowed axis.
    scroller->moveRelative({30, 0, 0});
    EXPECT_FLOAT_EQ(scroller->node().xform().localPosition().x, 0.0f);
}

TEST_F(ScrollerTest, SpringsBackInsideTheViewOnTheVirtualClock) {
    struct Case {
        float dy;
        float restY;  // where the content ends up
    };
    const Case cases[] = {
        {-12, 0},   // pulled down past its top: back to the top
        {40, 400},  // flung past its bottom: back to the last screen (600 - 200)
    };
    for (const Case& c : cases) {
        scroller->moveRelative({0, -y(), 0});
        finished = 0;
        drag(c.dy, 5);
        frames(180);
        EXPECT_NEAR(y(), c.restY, 1e-3f) << c.dy;
        EXPECT_FALSE(scroller->isSpringing());
        EXPECT_EQ(finished, 1) << c.dy;
        EXPECT_NEAR(scroller->constrainOffset().y, 0.0f, 1e-3f);
    }
}

TEST_F(ScrollerTest, BoundsOverrideAndCenterOn) {
    scroller->setContentBoundsOverride(eng::Bounds::fromCenterSize({0, -100, 0}, {200, 400, 0}));
    drag(100, 4);  // 400 up: 200 past the overridden bottom
    frames(180);
    EXPECT_NEAR(y(), 200.0f, 1e-3f);
    scroller->setContentBoundsOverride(std::nullopt);
    eng::Node& item = make("Item", scroller->node().findChild("Content"));
    item.xform().setLocalPosition({0, -300, 0});  // 200 below the view's centre at rest
    scroller->moveRelative({0, -y(), 0});
    scroller->centerOn(item);
    frames(180);
    EXPECT_NEAR(y(), 200.0f, 1e-3f);
}

}  // namespace
