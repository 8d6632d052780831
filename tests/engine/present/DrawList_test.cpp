#include "engine/present/DrawList.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace {

using eng::Vec3;

struct Scene {
    eng::Engine engine;
    eng::Camera* cam = nullptr;

    Scene() {
        eng::Node& c = engine.world().create("Cam");
        c.xform().setPosition({0, 0, -10});
        cam = &c.add<eng::Camera>();
    }
    eng::MeshRenderer& box(const char* name, Vec3 pos, int layer, Vec3 scale = Vec3::one()) {
        eng::Node& n = engine.world().create(name);
        n.xform().setPosition(pos);
        n.xform().setLocalScale(scale);
        n.setLayer(layer);
        return n.add<eng::MeshRenderer>();
    }
    std::vector<std::string> names(int pass = 0) {
        eng::DrawList list = eng::DrawList::build(engine.world(), 320, 200);
        std::vector<std::string> out;
        if (pass < static_cast<int>(list.passes.size()))
            for (const eng::DrawItem& it : list.passes[pass].items) out.push_back(it.renderer->node().name());
        return out;
    }
};

TEST(DrawList, CullingMaskAndPerLayerDistances) {
    Scene s;
    s.box("Near", {0, 0, 0}, 0);
    s.box("Far", {0, 0, 50}, 8);
    s.box("Masked", {0, 0, 1}, 3);
    s.box("Disabled", {0, 0, 2}, 0).setEnabled(false);
    s.box("Inactive", {0, 0, 3}, 0).node().activate(false);
    // A long strip whose centre is far but whose near end is close.
    s.box("Ground", {0, -1, 100}, 8, {1, 1, 200});
    s.cam->cullingMask = ~(1u << 3);
    EXPECT_EQ(s.names(), (std::vector<std::string>{"Near", "Ground", "Far"}));

    struct Case {
        float layer8;
        std::vector<std::string> drawn;
    };
    const Case cases[] = {
        {0.0f, {"Near", "Ground", "Far"}},  // unset: up to the far plane
        {40.0f, {"Near", "Ground"}},        // Far's nearest face is 59.5 away
        {59.6f, {"Near", "Ground", "Far"}},
        {5.0f, {"Near"}},  // the strip starts 10 away
    };
    for (const Case& c : cases) {
        s.cam->layerCullDistances[8] = c.layer8;
        EXPECT_EQ(s.names(), c.drawn) << c.layer8;
    }
    s.cam->layerCullDistances[8] = 0;
    s.cam->farClip = 30.0f;  // the far plane caps every layer
    EXPECT_EQ(s.names(), (std::vector<std::string>{"Near", "Ground"}));
}

TEST(DrawList, CamerasInDepthOrderWithTheirOwnRenderers) {
    Scene s;
    s.box("World", {0, 0, 0}, 0);
    s.box("Ui", {0, 0, 0}, 5);
    eng::Node& ui = s.engine.world().create("UiCam");
    auto& uiCam = ui.add<eng::Camera>();
    uiCam.depth = 10;
    uiCam.cullingMask = 1u << 5;
    uiCam.clearFlags = eng::CameraClear::Depth;
    uiCam.rect = {0.5f, 0.5f, 0.5f, 0.5f};
    s.cam->cullingMask = ~(1u << 5);
    s.cam->depth = 1;
    eng::DrawList list = eng::DrawList::build(s.engine.world(), 320, 200);
    ASSERT_EQ(list.passes.size(), 2u);
    EXPECT_EQ(list.passes[0].camera, s.cam);
    EXPECT_EQ(list.passes[1].camera, &uiCam);
    EXPECT_EQ(s.names(0), (std::vector<std::string>{"World"}));
    EXPECT_EQ(s.names(1), (std::vector<std::string>{"Ui"}));
    EXPECT_EQ(list.passes[1].x, 160);
    EXPECT_EQ(list.passes[1].y, 100);
    EXPECT_EQ(list.passes[1].width, 160);
    EXPECT_EQ(list.passes[1].clear, eng::CameraClear::Depth);
    // Swapping depths swaps the passes.
    uiCam.depth = -5;
    EXPECT_EQ(s.names(0), (std::vector<std::string>{"Ui"}));
}

TEST(DrawList, OpaqueNearToFarThenTranslucentFarToNear) {
    Scene s;
    auto glass = std::make_shared<eng::Material>();
    glass->renderQueue = eng::Material::kTransparentQueue;
    glass->color = {1, 1, 1, 0.5f};
    s.box("FarSolid", {0, 0, 20}, 0);
    s.box("NearSolid", {0, 0, 5}, 0);
    s.box("NearGlass", {0, 0, 2}, 0).setSharedMaterial(glass);
    s.box("FarGlass", {0, 0, 30}, 0).setSharedMaterial(glass);
    auto& late = s.box("LateSolid", {0, 0, 1}, 0);
    late.sortingOrder = 1;
    EXPECT_EQ(s.names(),
              (std::vector<std::string>{"NearSolid", "FarSolid", "LateSolid", "FarGlass", "NearGlass"}));
}

// Moves its node to `to` when the world is next drawn, and asks again from there when told to.
class DrawListDeferredMove : public eng::Script {
  public:
    void onWillDraw() override {
        ++*calls;
        node().xform().setPosition(to);
        if (askAgain) requestWillDraw();
    }
    Vec3 to;
    int* calls = nullptr;  // kept by the test, so a destroyed mover's count stays readable
    bool askAgain = false;
};

TEST(DrawList, PutOffWorkLandsOnceBeforeTheNextListIsBuilt) {
    Scene s;
    eng::World& world = s.engine.world();
    std::vector<DrawListDeferredMove*> movers;
    int calls[4] = {};
    const int &aCalls = calls[0], &bCalls = calls[1], &cCalls = calls[2], &dCalls = calls[3];
    for (const char* name : {"A", "B", "C", "D"}) {
        DrawListDeferredMove& m = s.box(name, {0, 0, 0}, 0).node().add<DrawListDeferredMove>();
        m.to = {0, 0, 5};
        m.calls = &calls[movers.size()];
        movers.push_back(&m);
    }
    DrawListDeferredMove& a = *movers[0];
    DrawListDeferredMove& b = *movers[1];
    DrawListDeferredMove& c = *movers[2];
    for (DrawListDeferredMove* m : movers) m->requestWillDraw();
    a.requestWillDraw();  // asked twice: still once
    // Frames that draw nothing do none of it.
    s.engine.runFrame();
    s.engine.runFrame();
    EXPECT_EQ(aCalls, 0);
    // A script whose node went inactive still gets its call; a destroyed one is forgotten (the first
    // of the list, so the others' places move).
    c.node().activate(false);
    world.destroyNow(a);
    b.askAgain = true;
    eng::DrawList list = eng::DrawList::build(world, 320, 200);
    EXPECT_EQ(aCalls, 0);
    EXPECT_EQ(bCalls, 1);
    EXPECT_EQ(cCalls, 1);
    EXPECT_EQ(dCalls, 1);
    // What it did shows in the list built right after.
    const eng::DrawItem* drawnD = list.find(0, "D");
    ASSERT_NE(drawnD, nullptr);
    EXPECT_EQ(drawnD->model.multiplyPoint({0, 0, 0}), (Vec3{0, 0, 5}));
    // Only b asked again, from inside its call: it runs at the next build, one camera's as well.
    (void)eng::DrawList::buildFor(world, *s.cam, 320, 200);
    EXPECT_EQ(bCalls, 2);
    EXPECT_EQ(cCalls, 1);
    EXPECT_EQ(dCalls, 1);
    // Destroying a script that still waits (the last of the list) leaves nothing behind to call.
    world.destroyNow(b);
    s.engine.runFrame();
    (void)eng::DrawList::build(world, 320, 200);
    EXPECT_EQ(bCalls, 2);
    EXPECT_EQ(dCalls, 1);
}

TEST(DrawList, RenderersBecomeVisibleAndInvisibleAsTheFramesDrawThem) {
    Scene s;
    eng::World& world = s.engine.world();
    eng::MeshRenderer& front = s.box("Front", {0, 0, 0}, 0);
    eng::MeshRenderer& masked = s.box("Masked", {0, 0, 1}, 3);
    s.cam->cullingMask = ~(1u << 3);
    std::vector<std::string> seen;
    auto watch = [&](eng::MeshRenderer& r) {
        return r.visibilityChanged().subscribeScoped(
            [&seen, &r](bool on) { seen.push_back(r.node().name() + (on ? "+" : "-")); });
    };
    eng::ScopedConnection a = watch(front), b = watch(masked);
    // Frames that draw nothing show nothing.
    s.engine.runFrame();
    EXPECT_FALSE(front.isVisible());
    (void)eng::DrawList::build(world, 320, 200);
    EXPECT_EQ(seen, (std::vector<std::string>{"Front+"}));
    EXPECT_TRUE(front.isVisible());
    EXPECT_FALSE(masked.isVisible());
    // Still shown: nothing fires again.
    (void)eng::DrawList::build(world, 320, 200);
    EXPECT_EQ(seen.size(), 1u);

    // A render target's camera that draws the masked layer shows it at the next frame's draw.
    eng::Node& other = world.create("TargetCam");
    other.xform().setPosition({0, 0, -10});
    eng::Camera& targetCam = other.add<eng::Camera>();
    targetCam.cullingMask = 1u << 3;
    other.activate(false);  // drawn only when asked, as a render target's camera is
    (void)eng::DrawList::buildFor(world, targetCam, 64, 64);
    EXPECT_FALSE(masked.isVisible());
    (void)eng::DrawList::build(world, 320, 200);
    EXPECT_TRUE(masked.isVisible());
    // Not drawn by the target since: gone at the next frame's draw.
    (void)eng::DrawList::build(world, 320, 200);
    EXPECT_EQ(seen, (std::vector<std::string>{"Front+", "Masked+", "Masked-"}));

    // Switched off: invisible at once; moved to a layer no camera draws: at the next draw.
    front.setEnabled(false);
    EXPECT_EQ(seen.back(), "Front-");
    front.setEnabled(true);
    (void)eng::DrawList::build(world, 320, 200);
    EXPECT_EQ(seen.back(), "Front+");
    front.node().setLayer(3);
    (void)eng::DrawList::build(world, 320, 200);
    EXPECT_EQ(seen.back(), "Front-");
    EXPECT_EQ(seen.size(), 6u);
}

}  // namespace
