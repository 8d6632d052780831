#include "ui/framework/widgets/UIExtensions.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "WidgetFixture.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Table.h"
#include "framework/debug/GizmoUtility.h"

namespace {

using Tovrik::Common::Extensions::UIExtensions;
using UIExtensionsTest = widgettest::WidgetFixture;

namespace {
// An orthographic camera 72 pixels a unit, 10 units in front of the origin, on a 720-pixel square.
eng::Camera& ModelCamera(eng::World& world) {
    eng::Node& camNode = world.create("ModelCamera");
    camNode.xform().setPosition({0, 0, -10});
    eng::Camera& cam = camNode.add<eng::Camera>();
    cam.orthographic = true;
    cam.orthographicSize = 5;
    cam.pixelWidth = 720;
    cam.pixelHeight = 720;
    return cam;
}
}  // namespace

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

// The lines' lists are kept between calls: a line laid out after a longer one must place its own
// children alone, as if nothing had been laid out before. A is 40 x 10, B 20 x 30, padding 5.
TEST_F(UIExtensionsTest, ALineAfterALongerOnePlacesOnlyItsOwnChildren) {
    using Children = UIExtensions::Children;
    struct Case {
        const char* name;
        float (*byNode)(eng::Node&);
        float (*byList)(const Children&, eng::Node&);
        bool vertical;
        float total, a, b;  // the line's length and the centres of A and B on its axis
    } cases[] = {
        {"centre row", [](eng::Node& n) { return UIExtensions::CenterChildrenHorizontally(n, 5); },
         [](const Children& c, eng::Node& p) { return UIExtensions::CenterChildrenHorizontally(c, 5, p); },
         false, 65, -12.5f, 22.5f},
        {"left row", [](eng::Node& n) { return UIExtensions::AlignChildrenHorizontally(n, 5, true); },
         [](const Children& c, eng::Node& p) {
             return UIExtensions::AlignChildrenHorizontally(c, 5, p, true);
         },
         false, 65, 20, 55},
        {"right row", [](eng::Node& n) { return UIExtensions::AlignChildrenHorizontally(n, 5, false); },
         [](const Children& c, eng::Node& p) {
             return UIExtensions::AlignChildrenHorizontally(c, 5, p, false);
         },
         false, 65, -45, -10},
        {"centre column", [](eng::Node& n) { return UIExtensions::CenterChildrenVertically(n, 5); },
         [](const Children& c, eng::Node& p) { return UIExtensions::CenterChildrenVertically(c, 5, p); },
         true, 45, 17.5f, -7.5f},
        {"down column", [](eng::Node& n) { return UIExtensions::AlignChildrenVertically(n, 5, true); },
         [](const Children& c, eng::Node& p) { return UIExtensions::AlignChildrenVertically(c, 5, p, true); },
         true, 45, -5, -30},
        {"up column", [](eng::Node& n) { return UIExtensions::AlignChildrenVertically(n, 5, false); },
         [](const Children& c, eng::Node& p) {
             return UIExtensions::AlignChildrenVertically(c, 5, p, false);
         },
         true, 45, 40, 15},
    };
    auto along = [](const ui::Widget& w, bool vertical) {
        const eng::Vec3 p = w.node().xform().localPosition();
        return vertical ? p.y : p.x;
    };
    for (const Case& c : cases) {
        for (bool byList : {false, true}) {
            const std::string label = std::string(c.name) + (byList ? " (list)" : " (node)");
            eng::Node& longer = make("Longer");
            for (const char* n : {"1", "2", "3", "4", "5"}) box(n, longer, 30, 30);
            c.byNode(longer);
            eng::Node& line = make("Line");
            ui::Widget& a = box("A", line, 40, 10);
            box("Off", line, 90, 90).node().activate(false);
            ui::Widget& b = box("B", line, 20, 30);
            const Children list{&a.node(), nullptr, &b.node()};
            const float total = byList ? c.byList(list, line) : c.byNode(line);
            EXPECT_FLOAT_EQ(total, c.total) << label;
            EXPECT_FLOAT_EQ(along(a, c.vertical), c.a) << label;
            EXPECT_FLOAT_EQ(along(b, c.vertical), c.b) << label;
        }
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

    // The debug outline: the four edges of the x-y rectangle, at the centre's depth.
    Tovrik::Common::GizmoUtility::Clear();
    UIExtensions::DrawBounds(eng::Bounds::fromCenterSize({1, 2, 7}, {4, 2, 6}), eng::Color::white());
    const auto& lines = Tovrik::Common::GizmoUtility::Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].from, (eng::Vec3{-1, 1, 7}));
    EXPECT_EQ(lines[1].from, (eng::Vec3{-1, 3, 7}));
    EXPECT_EQ(lines[2].from, (eng::Vec3{3, 3, 7}));
    EXPECT_EQ(lines[3].to, (eng::Vec3{-1, 1, 7}));
    Tovrik::Common::GizmoUtility::Clear();
}

struct UIExtensionsMarker : eng::Script {};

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
    // Through a component: the one its object carries, or a new one on that object.
    EXPECT_EQ(&UIUtils::GetOrAddComponent<ui::Sprite>(static_cast<eng::Script&>(icon)), &icon);
    auto& added = UIUtils::GetOrAddComponent<UIExtensionsMarker>(static_cast<eng::Script&>(icon));
    EXPECT_EQ(&added.node(), &hidden);
    EXPECT_EQ(hidden.get<UIExtensionsMarker>(), &added);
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
    eng::Camera& cam = ModelCamera(engine.world());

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

// The same camera: a model spanning 72 pixels fitted by half a 288-pixel widget doubles its scale.
TEST_F(UIExtensionsTest, ASimpleFitScalesOnlyAndPutsModelAndWidgetBack) {
    ModelCamera(engine.world());  // the camera the fit looks through
    eng::Node& model = engine.world().create("Model");
    model.xform().setPosition({3, 2, 0});
    engine.world().create("Mesh", &model).add<eng::MeshRenderer>();  // the unit box
    ui::Widget& w = box("Slot", root->node(), 288, 144);
    w.node().xform().setLocalPosition({100, 50, 0});
    const eng::Vec3 widgetAt = w.node().xform().position();

    const struct {
        bool horizontal;
        float scale;
    } fits[] = {{true, 2}, {false, 1}};  // 288 / 72 / 2 = 2, then 2 x 144 / 144 / 2 on the doubled box
    for (const auto& f : fits) {
        UIExtensions::SimpleFitToWidget(model, w, f.horizontal);
        EXPECT_NEAR(model.xform().localScale().x, f.scale, 1e-3) << f.horizontal;
        EXPECT_EQ(model.xform().position(), (eng::Vec3{3, 2, 0}));
        EXPECT_EQ(w.node().xform().position(), widgetAt);
    }
}

}  // namespace
