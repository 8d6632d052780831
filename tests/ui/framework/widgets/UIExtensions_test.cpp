#include "ui/framework/widgets/UIExtensions.h"

#include <gtest/gtest.h>

#include <limits>

#include "WidgetFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Table.h"

namespace {

using Tovrik::Common::Extensions::UIExtensions;
using UIExtensionsTest = widgettest::WidgetFixture;

// Cells 40x10, 20x30 and a hidden 60x50, padding x 5: centred by the widths and half the tallest.
TEST_F(UIExtensionsTest, TablesCentreOnTheirOrigin) {
    const struct {
        bool hideInactive;
        float x, y;
    } cases[] = {{true, -(60 + 10) / 2.0f - 5, 15}, {false, -(120 + 20) / 2.0f - 5, 25}};
    for (const auto& c : cases) {
        eng::Node& t = make("Table");
        t.xform().setLocalPosition({0, 0, 7});
        ui::Table& table = t.add<ui::Table>();
        table.padding = {5, 3};
        table.hideInactive = c.hideInactive;
        box("A", t, 40, 10);
        box("B", t, 20, 30);
        box("C", t, 60, 50).node().activate(false);
        UIExtensions::CenterAlignOnZero(table);
        EXPECT_FLOAT_EQ(t.xform().localPosition().x, c.x) << c.hideInactive;
        EXPECT_FLOAT_EQ(t.xform().localPosition().y, c.y) << c.hideInactive;
        EXPECT_FLOAT_EQ(t.xform().localPosition().z, 7);
    }
}

TEST_F(UIExtensionsTest, BoxesWithoutRenderersKeepTheirStart) {
    eng::Node& n = make("Model");
    n.xform().setLocalPosition({3, 4, 5});
    const std::vector<eng::MeshRenderer*> none;
    const float big = std::numeric_limits<float>::max();
    EXPECT_EQ(UIExtensions::GetEndPositions(n, &none), (std::array<float, 4>{big, big, -big, -big}));
    EXPECT_EQ(UIExtensions::GetEndPositions(n), (std::array<float, 4>{big, big, -big, -big}));
    const eng::Bounds b = UIExtensions::CalculateRendererBounds(n);
    EXPECT_FLOAT_EQ(b.center.x, root->node().xform().transformPoint({3, 4, 5}).x);
    EXPECT_FLOAT_EQ(b.size().x, 0);
}

TEST_F(UIExtensionsTest, ScreenHelpersFindAddAndRemoveChildren) {
    eng::Node& screen = make("Screen");
    eng::Node& panel = make("Panel", &screen);
    panel.xform().setLocalPosition({10, 20, 0});
    eng::Node& hidden = make("Title", &panel);
    hidden.xform().setLocalPosition({1, 2, 0});
    hidden.activate(false);
    ui::Sprite& icon = hidden.add<ui::Sprite>();
    EXPECT_EQ(UIUtils::FindNamedObject(screen, "Screen"), &screen);
    EXPECT_EQ(UIUtils::FindNamedObject(screen, "Title"), &hidden);
    EXPECT_EQ(UIUtils::FindNamedObject(screen, "Nothing"), nullptr);
    EXPECT_EQ(UIUtils::FindUIObject<ui::Sprite>(screen, "Title"), &icon);
    EXPECT_EQ(UIUtils::GetPositionToParent(hidden, &screen), (eng::Vec3{11, 22, 0}));
    const eng::Vec3 toRoot = UIUtils::GetPositionToParent(hidden, &panel);  // only its own position
    EXPECT_EQ(toRoot, (eng::Vec3{1, 2, 0}));

    eng::Node& tpl = make("Template");
    tpl.activate(false);
    tpl.xform().setLocalPosition({50, 50, 0});
    screen.setLayer(5);
    eng::Node* copy = UIUtils::AddChild(screen, tpl);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), &screen);
    EXPECT_TRUE(copy->isActiveSelf());
    EXPECT_EQ(copy->xform().localPosition(), (eng::Vec3{0, 0, 0}));
    EXPECT_EQ(copy->layer(), 5);
    EXPECT_EQ(UIUtils::AddChild(screen, std::string("Prefabs/Nowhere/Missing")), nullptr);
    UIUtils::RemoveAllChild(screen);
    EXPECT_TRUE(screen.children().empty());
}

// A unit box 10 units along x, seen by an orthographic camera 72 pixels a unit, on a screen of one
// pixel a UI unit.
TEST_F(UIExtensionsTest, ModelsAreMeasuredAndFittedOntoWidgets) {
    eng::Node& camNode = engine.world().create("ModelCamera");
    camNode.xform().setPosition({0, 0, -10});
    eng::Camera& cam = camNode.add<eng::Camera>();
    cam.orthographic = true;
    cam.orthographicSize = 5;
    cam.pixelWidth = 720;
    cam.pixelHeight = 720;

    eng::Node& model = engine.world().create("Model");
    eng::Node& mesh = engine.world().create("Mesh", &model);
    mesh.add<eng::MeshRenderer>();  // the unit box
    mesh.xform().setLocalPosition({10, 0, 0});
    const eng::Bounds mb = UIExtensions::CalculateMeshBounds(model);
    EXPECT_EQ(mb.center, (eng::Vec3{10, 0, 0}));
    EXPECT_EQ(mb.size(), (eng::Vec3{1, 1, 1}));
    const eng::Bounds sb = UIExtensions::CalculateScreenBounds(model, cam);
    EXPECT_NEAR(sb.size().x, 72, 1e-3);

    const struct {
        int widget;
        float scale;                          // 72 pixels wide: a factor within 0.01 of 1 changes nothing
    } fits[] = {{144, 2}, {72, 2}, {36, 1}};  // the box keeps its first measure
    for (const auto& f : fits) {
        ui::Widget& w = box("Slot", root->node(), f.widget, f.widget);
        UIExtensions::FitToWidget(model, w, mb, &cam);
        EXPECT_NEAR(model.xform().localScale().x, f.scale, 1e-4) << f.widget;
    }

    // The renderers' box starts at the model's own position: 0 .. 10.5 here (scale 1 again).
    model.xform().setLocalScale({1, 1, 1});
    UIExtensions::OffsetToCenter(model);
    EXPECT_NEAR(model.xform().position().x, -5.25f, 1e-4);

    UIExtensions::CenterInViewport(model, cam);
    EXPECT_NEAR(model.xform().position().x, 0, 1e-3);
    EXPECT_NEAR(model.xform().position().z, -10 + 0.3f + (1000 - 0.3f) / 2, 1e-2);
}

}  // namespace
