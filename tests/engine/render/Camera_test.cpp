/*
 * Checks that a camera's conversions between screen pixels and world points undo each other and
 * agree with its projection matrix. The first tests use free-standing cameras, which take their
 * pose from their own position and rotation fields. The later ones put cameras on nodes, where the
 * node's transform decides the pose and the world lists the active cameras by depth. The last
 * loads a camera from JSON and reads its fields back.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "testkit/LogCapture.h"

namespace {

TEST(Camera, ScreenAndWorldRoundTrip) {
    eng::Camera cam;
    cam.position = {3, 4, -5};
    cam.rotation = eng::Quat::euler(20, 30, 0);
    // The middle of the default 1280 by 720 view, so the point must lie straight ahead, two units
    // along the camera's forward axis.
    const eng::Vec3 centre = cam.screenToWorldPoint({640, 360, 2});
    EXPECT_NEAR(eng::Vec3::distance(centre, cam.position + cam.rotation * eng::Vec3{0, 0, 2}), 0.0f, 1e-4f);
    for (eng::Vec3 p : {eng::Vec3{0, 0, 2}, eng::Vec3{1280, 720, 2}, eng::Vec3{100, 600, 10}}) {
        const eng::Vec3 back = cam.worldToScreenPoint(cam.screenToWorldPoint(p));
        EXPECT_NEAR(back.x, p.x, 1e-2f);
        EXPECT_NEAR(back.y, p.y, 1e-2f);
        EXPECT_NEAR(back.z, p.z, 1e-4f);
    }
    // The top edge at depth 1 sits tan(fov/2) above the axis.
    eng::Camera flat;
    // With the default 60 degree field of view this is tan(30 degrees) = 0.57735.
    EXPECT_NEAR(flat.screenToWorldPoint({640, 720, 1}).y, 0.57735f, 1e-4f);
}

}  // namespace

namespace {

// The projection matrix and the screen conversion must agree: a point the matrix puts at NDC (x, y)
// is the pixel the conversion names, for both kinds of projection.
TEST(Camera, ProjectionMatrixMatchesScreenPoints) {
    for (bool ortho : {false, true}) {
        eng::Camera cam;
        cam.orthographic = ortho;
        cam.orthographicSize = 3.0f;
        cam.position = {1, 2, -10};
        cam.rotation = eng::Quat::euler(10, -25, 0);
        cam.pixelWidth = 800;
        cam.pixelHeight = 600;
        for (eng::Vec3 s : {eng::Vec3{400, 300, 5}, eng::Vec3{0, 600, 2}, eng::Vec3{750, 20, 40}}) {
            const eng::Vec3 world = cam.screenToWorldPoint(s);
            const eng::Vec3 ndc = (cam.projectionMatrix() * cam.worldToCameraMatrix()).multiplyPoint(world);
            // NDC runs from -1 to 1, so it is halved and shifted to 0..1 before scaling to pixels:
            // x 0.875 gives 0.9375 * 800 = 750.
            EXPECT_NEAR((ndc.x * 0.5f + 0.5f) * 800, s.x, 0.05f) << ortho;
            EXPECT_NEAR((ndc.y * 0.5f + 0.5f) * 600, s.y, 0.05f) << ortho;
            const eng::Vec3 back = cam.worldToScreenPoint(world);
            EXPECT_NEAR(back.x, s.x, 1e-2f);
            EXPECT_NEAR(back.y, s.y, 1e-2f);
            EXPECT_NEAR(back.z, s.z, 1e-3f);
        }
        // Near and far planes land on depth -1 and +1.
        const eng::Vec3 fwd = cam.rotation * eng::Vec3::forward();
        const eng::Mat4 vp = cam.projectionMatrix() * cam.worldToCameraMatrix();
        EXPECT_NEAR(vp.multiplyPoint(cam.position + fwd * cam.nearClip).z, -1.0f, 1e-3f);
        EXPECT_NEAR(vp.multiplyPoint(cam.position + fwd * cam.farClip).z, 1.0f, 1e-3f);
    }
}

TEST(Camera, OnANodeItFollowsTheNodeAndSortsByDepth) {
    eng::Engine engine;
    eng::Node& a = engine.world().create("A");
    a.xform().setPosition({0, 5, -3});
    auto& ca = a.add<eng::Camera>();
    ca.depth = 2;
    eng::Node& b = engine.world().create("B");
    b.setTag("MainCamera");
    auto& cb = b.add<eng::Camera>();
    cb.depth = -1;
    eng::Node& c = engine.world().create("C");
    c.add<eng::Camera>().depth = 0;
    // Its depth of 0 would place C between the other two, so the list below also proves that
    // inactive nodes are left out.
    c.activate(false);
    EXPECT_TRUE(ca.eyePosition() == (eng::Vec3{0, 5, -3}));
    ca.position = {9, 9, 9};  // ignored on a node
    // One unit ahead of the node at z -3 is z -2; the ignored field would have given z 10. This
    // relies on the default pixel size, so it must come before fitTo changes it.
    EXPECT_TRUE(ca.screenToWorldPoint({640, 360, 1}) == (eng::Vec3{0, 5, -2}));
    EXPECT_EQ(eng::Camera::allCameras(engine.world()), (std::vector<eng::Camera*>{&cb, &ca}));
    EXPECT_EQ(eng::Camera::main(engine.world()), &cb);
    // The viewport sets the pixel size from the target.
    ca.rect = {0.5f, 0, 0.5f, 0.25f};
    // Half of 1000 is 500 wide and a quarter of 800 is 200 high.
    ca.fitTo(1000, 800);
    EXPECT_FLOAT_EQ(ca.pixelWidth, 500);
    EXPECT_FLOAT_EQ(ca.pixelHeight, 200);
}

TEST(Camera, TemplatesAuthorItsFields) {
    eng::Engine engine;
    auto tpl =
        eng::Template::fromJson(nlohmann::json::parse(R"({"name": "Cam", "components": [{"type": "Camera",
        "fields": {"orthographic": true, "depth": 3, "clearFlags": "Depth", "backgroundColor": "#ff0000",
                   "cullingMask": 5, "layerCullDistances": [0, 0, 0, 0, 0, 0, 0, 0, 40], "rect": [0, 0, 0.5, 1]}}]})"),
                                "inline");
    ASSERT_TRUE(tpl);
    auto* cam = engine.world().clone(*tpl).get<eng::Camera>();
    ASSERT_TRUE(cam);
    EXPECT_TRUE(cam->orthographic);
    EXPECT_EQ(cam->clearFlags, eng::CameraClear::Depth);
    EXPECT_EQ(cam->backgroundColor, eng::Color::red());
    // Mask 5 is binary 101, so layers 0 and 2 are drawn and layer 1 is not.
    EXPECT_TRUE(cam->drawsLayer(2));
    EXPECT_FALSE(cam->drawsLayer(1));
    EXPECT_FLOAT_EQ(cam->cullDistance(8), 40.0f);
    // The JSON gives nine distances, for layers 0 to 8. Layer 9 has none of its own and falls back
    // to the far plane, yet the list still holds 32 entries.
    EXPECT_FLOAT_EQ(cam->cullDistance(9), cam->farClip);
    EXPECT_EQ(cam->layerCullDistances.size(), 32u);
    EXPECT_FLOAT_EQ(cam->rect.width, 0.5f);
    testkit::LogCapture log;
    // An unknown enum name makes the whole template fail to load rather than leaving the field at
    // its default.
    EXPECT_FALSE(eng::Template::fromJson(
        nlohmann::json::parse(
            R"({"name": "Cam", "components": [{"type": "Camera", "fields": {"clearFlags": "Sky"}}]})"),
        "inline"));
}

}  // namespace
