// Prize models drawn over a page: placed at their guide's screen point in front of the view's camera,
// turned and fitted by their row, and drawn into the picture that covers the screen.
#include "ui/celebration/PrizeModelView.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Root.h"
#include "engine/ui/Widget.h"
#include "meta/models/PrizePositionData.h"
#include "ui/framework/widgets/UIExtensions.h"

namespace {

class PrizeModelViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Screen::setSize(1280, 720);
        auto& w = engine.world();
        eng::Node& rootNode = w.create("UI Root");
        root = &rootNode.add<ui::Root>();
        eng::Node& guideNode = w.create("Guide", &rootNode);
        guideNode.xform().setLocalPosition({200, 100, 0});
        guide = &guideNode.add<ui::Widget>();
        guide->setSize(120, 120);
        eng::Node& viewNode = w.create("View", &rootNode);
        viewNode.xform().setLocalPosition({-300, 40, 0});
        picture = &viewNode.add<ui::Picture>();
        eng::Node& camNode = w.create("ModelCamera", &viewNode);
        camera = &camNode.add<eng::Camera>();
        camera->fieldOfView = 30;
        camera->nearClip = 0.3f;
        camera->farClip = 60;
        camera->clearFlags = eng::CameraClear::Depth;
        view = &viewNode.add<PrizeModelView>();
        view->view = picture;
        view->modelCamera = camera;
        eng::Node& boxNode = w.create("Box");
        boxNode.add<eng::MeshRenderer>();
        box = &boxNode;
        view->Adopt(boxNode);
    }

    eng::Engine engine;
    ui::Root* root = nullptr;
    ui::Widget* guide = nullptr;
    ui::Picture* picture = nullptr;
    eng::Camera* camera = nullptr;
    PrizeModelView* view = nullptr;
    eng::Node* box = nullptr;
};

}  // namespace

TEST_F(PrizeModelViewTest, AModelStandsOnItsGuideFacesTheCameraTurnsByItsRowAndFillsTheGuide) {
    const auto row = PrizePositionData::TokenMysteryBox();
    PrizePositionData::PositionModel(row, *box, guide, false, view->Camera());
    // Where the 2D interface shows the guide, three units in front of the model camera.
    const eng::Vec2 g = root->worldToScreen(guide->node().xform().position());
    const eng::Vec3 s = camera->worldToScreenPoint(box->xform().position());
    EXPECT_NEAR(s.x, g.x, 0.5f);
    EXPECT_NEAR(s.y, g.y, 0.5f);
    EXPECT_NEAR(s.z, PrizePositionData::kModelDepth, 1e-3f);
    // Facing the camera, then the row's turn about its own axes.
    const eng::Quat expected = eng::Quat::lookRotation(camera->eyePosition() - box->xform().position()) *
                               eng::Quat::euler(row.RotationOffset);
    const eng::Quat got = box->xform().rotation();
    EXPECT_NEAR(std::fabs(got.x * expected.x + got.y * expected.y + got.z * expected.z + got.w * expected.w),
                1, 1e-4f);
    // A uniform scale that keeps the model inside its slot and fills most of it (the row's 0.9 after the
    // fit).
    const eng::Vec3 scale = box->xform().localScale();
    EXPECT_FLOAT_EQ(scale.x, scale.y);
    EXPECT_FLOAT_EQ(scale.y, scale.z);
    const eng::Bounds onScreen =
        Tovrik::Common::Extensions::UIExtensions::CalculateScreenBounds(*box, *camera);
    const float larger = 2 * std::max(onScreen.extents.x, onScreen.extents.y);
    EXPECT_LE(larger, 120 * 1.2f);
    EXPECT_GE(larger, 120 * 0.5f);
}

TEST_F(PrizeModelViewTest, WithoutAGuideTheModelStandsAtTheScreensCorner) {
    PrizePositionData::PositionModel(PrizePositionData::SuperMysteryBox(), *box, nullptr, false,
                                     view->Camera());
    const eng::Vec3 s = camera->worldToScreenPoint(box->xform().position());
    EXPECT_NEAR(s.x, 0, 0.5f);
    EXPECT_NEAR(s.y, 0, 0.5f);
    EXPECT_NEAR(s.z, PrizePositionData::kModelDepth, 1e-3f);
}

TEST_F(PrizeModelViewTest, TheViewDrawsItsStageIntoAPictureOverTheWholeScreen) {
    PrizePositionData::PositionModel(PrizePositionData::TokenMysteryBox(), *box, guide, false,
                                     view->Camera());
    // The camera left the page for the stage, far from the interface, and draws nothing by itself.
    EXPECT_EQ(camera->node().parent(), box->parent());
    EXPECT_FALSE(camera->enabled());
    auto presenting = engine.renderHook.subscribeScoped([] {});
    engine.runFrame();
    ASSERT_NE(view->target(), nullptr);
    EXPECT_EQ(picture->renderTarget, view->target());
    EXPECT_EQ(picture->width, 1280);
    EXPECT_EQ(picture->height, 720);
    EXPECT_EQ(picture->node().xform().position().x, root->node().xform().position().x);
    const auto& target = *view->target();
    const eng::Vec2 g = root->worldToScreen(guide->node().xform().position());
    EXPECT_EQ(target.pixel(static_cast<int>(g.x), static_cast<int>(g.y)).a, 255);
    EXPECT_EQ(target.pixel(5, 5).a, 0);
    // The stage goes with the view.
    eng::Ref<eng::Node> stage = &view->Stage();
    engine.world().destroy(view->node());
    engine.runFrame();
    EXPECT_FALSE(stage);
}
