#include "engine/render/Camera.h"

#include <gtest/gtest.h>

namespace {

TEST(Camera, ScreenAndWorldRoundTrip) {
    eng::Camera cam;
    cam.position = {3, 4, -5};
    cam.rotation = eng::Quat::euler(20, 30, 0);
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
    EXPECT_NEAR(flat.screenToWorldPoint({640, 720, 1}).y, 0.57735f, 1e-4f);
}

}  // namespace
