/*
 * Checks components that fit sprites, models, backgrounds and renderers to the screen or to a
 * widget. Sizes and form factors are passed in directly where a function takes them, so those
 * results do not depend on the machine running the test. The others work from the fixture's
 * screen, 1280 units high, and act either on activation or in the next frame.
 */
#include "ui/framework/widgets/ScreenFit.h"

#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"

namespace {

using ScreenFitTest = widgettest::WidgetFixture;
using Mode = FitSpriteToWidget::FittingMode;

TEST(FitSpriteSizes, ModesTakeTheContainerSideTheyNameAndKeepTheAspect) {
    const struct {
        Mode mode;
        eng::Vec2 picture, container, size;
    } cases[] = {
        {Mode::Constrain, {100, 50}, {200, 100}, {200, 100}},  // equal aspect: by width
        {Mode::Fill, {100, 50}, {200, 100}, {200, 100}},       // equal aspect: by height
        {Mode::Constrain, {100, 50}, {300, 100}, {200, 100}},  // wider container: by height
        {Mode::Fill, {100, 50}, {300, 100}, {300, 150}},       // wider container: by width, overflowing
        {Mode::FitWidth, {30, 20}, {45, 10}, {45, 30}},
        {Mode::FitHeight, {30, 20}, {45, 10}, {15, 10}},
        {Mode::Stretch, {30, 20}, {45, 10}, {45, 10}},
        {Mode::PixelPerfect, {30, 20}, {45, 10}, {30, 20}},
    };
    // With a picture of 30 x 20 in 45 x 10, fitting the width gives 45 * 20 / 30 = 30 high, and
    // fitting the height gives 10 * 30 / 20 = 15 wide. The side not named may overflow the
    // container.
    for (const auto& c : cases) {
        const eng::Vec2 s = FitSpriteToWidget::FittedSize(c.mode, c.picture, c.container);
        EXPECT_EQ(s.x, c.size.x) << static_cast<int>(c.mode) << " " << c.container.x;
        EXPECT_EQ(s.y, c.size.y) << static_cast<int>(c.mode) << " " << c.container.x;
    }
}

TEST_F(ScreenFitTest, ModelsScaleDownByFormFactor) {
    using A = UIScaleDown3dModels::ScaleAnchorType;
    const struct {
        FormFactor f;
        A anchor;
        float scale;
        eng::Vec3 pos;
    } cases[] = {
        {FormFactor::iPad, A::CharacterAnchor, 0.9f, {1, 2, 3}},
        {FormFactor::iPhone5, A::GameOverAnchor, 0.75f, {1, 2, 3}},
        {FormFactor::medium, A::GameOverAnchor, 0.85f, {-75, 10, 30}},
        {FormFactor::small, A::TutorialPupupAnchor, 0.85f, {75, 10, 30}},
        {FormFactor::medium, static_cast<A>(7), 0.85f, {1, 2, 3}},  // an unknown anchor only scales
        {FormFactor::iPhone6, A::CharacterAnchor, 1, {1, 2, 3}},
    };
    // Only the medium and small rows with a known anchor replace the position; the iPad and
    // iPhone5 rows change the scale alone. A new node for each row keeps one case's scale out of
    // the next.
    for (const auto& c : cases) {
        eng::Node& n = make("Model");
        auto& s = n.add<UIScaleDown3dModels>();  // enabling applies this machine's form factor: undone
        n.xform().setLocalPosition({1, 2, 3});
        n.xform().setLocalScale({1, 1, 1});
        s.anchorType = c.anchor;
        s.Apply(c.f);
        EXPECT_FLOAT_EQ(n.xform().localScale().x, c.scale) << static_cast<int>(c.f);
        EXPECT_EQ(n.xform().localPosition(), c.pos) << static_cast<int>(c.f);
    }
    eng::Node& n = make("Panel");
    // The z of 4 differs from x and y to show that only those two are set: large leaves the scale
    // as it is, iPad writes 390 and 520.
    n.xform().setLocalScale({1, 1, 4});
    auto& scale = n.add<UIScale>();
    scale.Apply(FormFactor::large);
    EXPECT_EQ(n.xform().localScale(), (eng::Vec3{1, 1, 4}));
    scale.Apply(FormFactor::iPad);
    EXPECT_EQ(n.xform().localScale(), (eng::Vec3{390, 520, 4}));
}

TEST_F(ScreenFitTest, BackgroundsAndAnchorsFollowTheVirtualScreen) {
    eng::Node& bg = make("Background");
    ui::Widget& w = bg.add<ui::Widget>();
    w.setSize(300, 10);
    // The node is inactive while the component is added, so its background field is already set
    // when activation runs the resizing.
    bg.activate(false);
    bg.add<UIWidgetResizer>()._anchorBackground = &w;
    bg.activate(true);
    EXPECT_EQ(w.height, 1280 - 84);
    EXPECT_EQ(w.width, 300);

    eng::Node& top = make("Top");
    top.xform().setLocalPosition({5, 0, 1});
    top.add<CenterAnchor>().useY = true;
    // Only y is taken from the screen, half of 1280; x and z keep their 5 and 1.
    frame();
    EXPECT_EQ(top.xform().localPosition(), (eng::Vec3{5, 640, 1}));
}

// The widget's queue stands for its draw call's: renderers go two in front of or behind it and are
// left alone while it stays the same.
TEST_F(ScreenFitTest, RenderersTakeTheirQueueAndOrderFromTheWidget) {
    eng::Node& ui = make("Panel");
    ui.add<ui::Panel>().depth = 4;
    ui::Widget& target = box("Target", ui, 10, 10);
    eng::Node& model = make("Model");
    eng::MeshRenderer& r = make("Mesh", &model).add<eng::MeshRenderer>();
    // The modifiers sit on the parent and reach the renderer on its child.
    auto& q = model.add<RenderQueueModifier>();
    q.m_target = &target;
    q.m_type = RenderQueueModifier::RenderType::BACK;
    model.add<RenderOrderModifier>().sortOrder = 9;
    frame();
    // The expected queues fit a widget queue of 3000 plus the panel depth, with BACK two lower:
    // 3004 - 2 = 3002, and after the depth change 3010 - 2 = 3008.
    EXPECT_EQ(r.material().renderQueue, 3002);
    EXPECT_EQ(r.sortingOrder, 9);
    // A value the modifier would not choose: it stays until the widget's own queue changes, so the
    // modifier does not write in each frame.
    r.material().renderQueue = 1;
    frame();
    EXPECT_EQ(r.material().renderQueue, 1);
    target.panel()->depth = 10;
    frame();
    EXPECT_EQ(r.material().renderQueue, 3008);
}

}  // namespace
