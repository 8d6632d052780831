/*
 * Wakes a camera node with the demo video preference off and then on, and reads back what its
 * wake-up changed in the camera and its child objects. The preference and the object pointers have
 * to be in place before the node is activated, because activation is what triggers the changes.
 * The preference lives outside the engine built for each case, so the tests delete its key when
 * they finish.
 */
#include "run/control/MainCamera.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "run/control/DemoVideoModeManager.h"

using NORVAK::Velmor::Cameras::MainCamera;

// The sky plane, revive effect and speed stripes come on with the camera; the sky is drawn first;
// demo video mode looks further and pushes the sky out.
TEST(MainCamera, SwitchesOnItsObjectsAndWidensTheViewInDemoMode) {
    for (const bool demo : {false, true}) {
        SCOPED_TRACE(demo);
        eng::Prefs::setInt(DemoVideoModeManager::KEY, demo ? 1 : 0);
        eng::Engine engine;
        eng::World& w = engine.world();
        eng::Node& cam = w.create("Main Camera");
        // The node is held inactive while the component is added and its pointers are filled in.
        // On an active node it could wake before the pointers are set.
        cam.activate(false);
        eng::Camera& camera = cam.add<eng::Camera>();
        camera.farClip = 600.0f;
        eng::Node& sky = w.create("SkyPlane", &cam);
        sky.xform().setLocalPosition({0, 0, 590});
        sky.add<eng::MeshRenderer>().material().renderQueue = 3000;
        eng::Node& revive = w.create("ReviveEffect", &cam);
        eng::Node& stripes = w.create("SpeedStripes", &cam);
        // Starting the three objects switched off makes the later active check prove that the
        // camera switched them on.
        for (eng::Node* n : {&sky, &revive, &stripes}) n->activate(false);
        MainCamera& m = cam.add<MainCamera>();
        m._skyPlaneTransform = &sky;
        m._reviveEffectTransform = &revive;
        m._speedStripesTransform = &stripes;
        cam.activate(true);
        EXPECT_EQ(m.Camera(), &camera);
        for (eng::Node* n : {&sky, &revive, &stripes}) EXPECT_TRUE(n->isActiveSelf()) << n->name();
        EXPECT_EQ(sky.get<eng::MeshRenderer>()->material().renderQueue, 1000);
        EXPECT_FLOAT_EQ(camera.farClip, demo ? 3000.0f : 600.0f);
        // At 2900 the demo sky stays inside the widened far clip of 3000, as 590 does inside 600.
        EXPECT_FLOAT_EQ(sky.xform().localPosition().z, demo ? 2900.0f : 590.0f);
        EXPECT_FLOAT_EQ(sky.xform().localScale().x, demo ? 700.0f : 1.0f);
    }
    eng::Prefs::deleteKey(DemoVideoModeManager::KEY);
}

// Demo video mode looks further also from a camera without a sky plane.
TEST(MainCamera, DemoModeLooksFurtherWithoutASkyPlane) {
    eng::Prefs::setInt(DemoVideoModeManager::KEY, 1);
    eng::Engine engine;
    eng::Node& cam = engine.world().create("Main Camera");
    cam.activate(false);
    eng::Camera& camera = cam.add<eng::Camera>();
    camera.farClip = 600.0f;
    // The sky, revive and stripe pointers are left unset here, so the far clip must change without
    // them.
    cam.add<MainCamera>();
    cam.activate(true);
    EXPECT_FLOAT_EQ(camera.farClip, 3000.0f);
    eng::Prefs::deleteKey(DemoVideoModeManager::KEY);
}
