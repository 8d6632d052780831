#include "engine/ui/Anchor.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Ref.h"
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
    // The screen turned and resized: the next frame places against the new one.
    a.side = ui::AnchorSide::TopRight, a.relativeOffset = {0, 0}, a.pixelOffset = {-10, -20};
    frame();
    eng::Screen::setSize(1280, 720);  // 1280 high in units: 2275.6 wide
    frame();
    EXPECT_NEAR(n.xform().position().x, 1280.0f * 1280.0f / 720.0f * 0.5f - 10, 1e-2f);
    EXPECT_NEAR(n.xform().position().y, 620.0f, 1e-3f);
    root->manualHeight = 640;  // the fields of the root count as much as the screen
    frame();
    EXPECT_NEAR(n.xform().position().x, 1280.0f / (720.0f / 640.0f) * 0.5f - 10, 1e-2f);
    EXPECT_NEAR(n.xform().position().y, 300.0f, 1e-3f);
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

TEST_F(UiFixture, AnchorPlacesItsNodeAgainWhateverChangedSinceTheLastFrame) {
    // Each change after a first placement must show in the next frame's placement, though a frame in
    // which nothing changed places nothing.
    struct Case {
        const char* change;
        void (*apply)(eng::World&, eng::Node& box, ui::Widget& w, eng::Node& label, ui::Anchor& a);
        float x, y;
    };
    const Case cases[] = {
        {"container resized",
         [](eng::World&, eng::Node&, ui::Widget& w, eng::Node&, ui::Anchor&) { w.setSize(400, 300); }, 300,
         200},
        {"container moved",
         [](eng::World&, eng::Node& box, ui::Widget&, eng::Node&, ui::Anchor&) {
             box.xform().setLocalPosition({0, 0, 0});
         },
         100, 50},
        {"side changed",
         [](eng::World&, eng::Node&, ui::Widget&, eng::Node&, ui::Anchor& a) {
             a.side = ui::AnchorSide::BottomLeft;
         },
         0, 0},
        {"offset changed",
         [](eng::World&, eng::Node&, ui::Widget&, eng::Node&, ui::Anchor& a) {
             a.pixelOffset = {5, -5};
         },
         205, 95},
        {"node moved away",
         [](eng::World&, eng::Node&, ui::Widget&, eng::Node& label, ui::Anchor&) {
             label.xform().setPosition({-300, -300, 2});
         },
         200, 100},
        // Back to the screen's top right.
        {"container lost",
         [](eng::World& world, eng::Node& box, ui::Widget&, eng::Node&, ui::Anchor&) { world.destroy(box); },
         360, 640},
        {"container turned plain",
         [](eng::World& world, eng::Node&, ui::Widget& w, eng::Node&, ui::Anchor&) { world.destroy(w); }, 100,
         50},
    };
    for (const Case& c : cases) {
        eng::Node& box = make("box");
        auto& w = box.add<ui::Widget>();
        w.setSize(200, 100);
        box.xform().setLocalPosition({100, 50, 0});
        eng::Node& label = make("label");
        auto& a = label.add<ui::Anchor>();
        a.container = &box;
        a.side = ui::AnchorSide::TopRight;
        const eng::Ref<eng::Node> boxLeft = &box;
        frames(2);
        ASSERT_NEAR(label.xform().position().x, 200.0f, 1e-3f) << c.change;
        c.apply(engine.world(), box, w, label, a);
        frames(2);
        EXPECT_NEAR(label.xform().position().x, c.x, 1e-3f) << c.change;
        EXPECT_NEAR(label.xform().position().y, c.y, 1e-3f) << c.change;
        engine.world().destroy(label);
        if (boxLeft) engine.world().destroy(*boxLeft);
        frame();
    }
}

TEST_F(UiFixture, AnchorOnTheScreenFollowsTheRootAboveWhenItChanges) {
    eng::Node& panel = make("panel");
    eng::Node& n = make("banner", &panel);
    auto& a = n.add<ui::Anchor>();
    a.side = ui::AnchorSide::Top;
    frame();
    EXPECT_NEAR(n.xform().position().y, 640.0f, 1e-3f);

    // A nearer Root of another size takes over, and a taller screen reaches it.
    auto& inner = panel.add<ui::Root>();
    inner.manualHeight = 2000;
    inner.fitHeight = true;
    frame();
    const float innerTop = panel.xform().position().y + inner.virtualSize().y * 0.5f;
    EXPECT_NEAR(n.xform().position().y, innerTop, 1e-2f);
    EXPECT_GT(innerTop, 640.0f);

    // Gone again: back to the outer screen.
    engine.world().destroy(inner);
    frames(2);  // a destroyed script goes at the end of the first
    EXPECT_NEAR(n.xform().position().y, 640.0f, 1e-3f);

    // Moved out of every UI tree: nothing to place against any more, so it stays where it was.
    eng::Node& loose = engine.world().create("loose");
    n.setParent(&loose, true);
    n.xform().setPosition({1, 2, 3});
    frame();
    EXPECT_NEAR(n.xform().position().y, 2.0f, 1e-4f);
    EXPECT_FALSE(a.apply());
}

TEST_F(UiFixture, AnchorNoticesItsParentsMovingWhetherOrNotThePosesWereSettled) {
    // The anchor trusts its last reading of its world position until its node's pose is told to have
    // changed; a node already told since the last settle hears no more, so every move of a parent
    // must still show, settled in between or not.
    struct Case {
        const char* change;
        void (*apply)(eng::World&, eng::Node& holder, eng::Node& label);
    };
    const Case cases[] = {
        {"holder moved",
         [](eng::World&, eng::Node& holder, eng::Node&) {
             holder.xform().setLocalPosition({40, 30, 0});
         }},
        {"holder moved twice",
         [](eng::World&, eng::Node& holder, eng::Node&) {
             holder.xform().setLocalPosition({40, 30, 0});
             holder.xform().setLocalPosition({-70, 10, 0});
         }},
        {"holder scaled",
         [](eng::World&, eng::Node& holder, eng::Node&) {
             holder.xform().setLocalScale({2, 2, 1});
         }},
        {"label moved, then its holder",
         [](eng::World&, eng::Node& holder, eng::Node& label) {
             label.xform().setLocalPosition({5, 5, 0});
             holder.xform().setLocalPosition({40, 30, 0});
         }},
        {"holder put under a moved node",
         [](eng::World& world, eng::Node& holder, eng::Node&) {
             eng::Node& other = world.create("other", holder.parent());
             other.xform().setLocalPosition({25, -25, 0});
             holder.setParent(&other, false);
         }},
    };
    for (bool settled : {true, false})
        for (const Case& c : cases) {
            eng::Node& holder = make("holder");
            eng::Node& label = make("label", &holder);
            auto& a = label.add<ui::Anchor>();
            a.side = ui::AnchorSide::TopRight;
            // A few frames, so the anchor has placed the label and read it back unmoved.
            for (int i = 0; i < 3; ++i) {
                frame();
                if (settled) eng::Node::settlePoseChanges();
            }
            ASSERT_NEAR(label.xform().position().x, 360.0f, 1e-3f) << c.change;
            c.apply(engine.world(), holder, label);
            frame();
            EXPECT_NEAR(label.xform().position().x, 360.0f, 1e-3f) << c.change << " settled " << settled;
            EXPECT_NEAR(label.xform().position().y, 640.0f, 1e-3f) << c.change << " settled " << settled;
            // And once more after a quiet frame, now that the anchor trusts its reading again.
            if (settled) eng::Node::settlePoseChanges();
            frame();
            holder.xform().setLocalPosition({-15, 80, 0});
            frame();
            EXPECT_NEAR(label.xform().position().x, 360.0f, 1e-3f) << c.change << " settled " << settled;
            EXPECT_NEAR(label.xform().position().y, 640.0f, 1e-3f) << c.change << " settled " << settled;
            engine.world().destroy(holder.parent() != &root->node() ? *holder.parent() : holder);
            frame();
        }
}

}  // namespace
