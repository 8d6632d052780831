// The model cameras' settings: the shared render-texture defaults, partial overrides on top of them,
// and what a released pooled camera leaves behind.
#include "ui/wardrobe/CameraSettings.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Picture.h"
#include "framework/events/Layers.h"
#include "run/environment/geometry/RenderTextureManager.h"
#include "ui/wardrobe/RenderTextureCamera.h"
#include "ui/wardrobe/RenderTextureSetupBase.h"

namespace {

// One row pairs a change to an empty override set with the full camera state expected afterwards.
// The layer uses -2 for the render-texture layer because its index is known only once the layers
// are registered; -1 is not free for this, being the settings' own marker for unset.
struct CameraSettingsCase {
    const char* name;
    void (*change)(UI::CameraSettings&);
    float fieldOfView, nearClip, farClip, depth;
    eng::CameraClear clear;
    eng::Color background;
    int layer;  // -2: the render-texture layer
};

}  // namespace

TEST(CameraSettings, OverridesChangeOnlyWhatTheySetOnTopOfTheSharedDefaults) {
    // Registration comes first, since the render-texture layer index is read from the table on the
    // next line.
    Layers::RegisterEngineLayers();
    const int rt = Layers::Instance()._RENDERTEXTURE;
    const eng::Color clear{0, 0, 0, 0};
    const std::vector<CameraSettingsCase> cases{
        {"all unset", [](UI::CameraSettings&) {}, 35, 0.3f, 15, 20, eng::CameraClear::SolidColor, clear, -2},
        {"field of view only", [](UI::CameraSettings& s) { s.fieldOfView(60); }, 60, 0.3f, 15, 20,
         eng::CameraClear::SolidColor, clear, -2},
        {"markers mean unset",
         [](UI::CameraSettings& s) {
             // Setting a marker explicitly must equal not setting the field at all, so this row
             // expects the same values as the first: depth 20 rather than -1, a solid colour
             // clear, and the render-texture layer.
             s.layer(-1);
             s.depth(-1);
             s.clearFlags(UI::CameraSettings::ClearFlags::Nothing);
         },
         35, 0.3f, 15, 20, eng::CameraClear::SolidColor, clear, -2},
        {"every value",
         [](UI::CameraSettings& s) {
             // Each value here differs from its shared default, so an override that gets dropped
             // shows up as a mismatch.
             s.layer(3);
             s.clearFlags(UI::CameraSettings::ClearFlags::Depth);
             s.nearClipPlane(1);
             s.farClipPlane(99);
             s.backgroundColor({1, 0, 0, 1});
             s.depth(4);
             s.fieldOfView(50);
         },
         50, 1, 99, 4, eng::CameraClear::Depth, eng::Color{1, 0, 0, 1}, 3},
    };
    eng::Engine engine;
    // All rows share this camera, so applying settings must write every checked field and not only
    // the overridden ones. The second row leaves a field of view of 60, for example, and the third
    // expects 35 again.
    eng::Camera& cam = engine.world().create("cam").add<eng::Camera>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UI::CameraSettings o;
        c.change(o);
        UI::CameraSettings::ApplyRenderTextureCameraSettings(cam, &o);
        const int layer = c.layer == -2 ? rt : c.layer;
        EXPECT_FLOAT_EQ(cam.fieldOfView, c.fieldOfView);
        EXPECT_FLOAT_EQ(cam.nearClip, c.nearClip);
        EXPECT_FLOAT_EQ(cam.farClip, c.farClip);
        EXPECT_FLOAT_EQ(cam.depth, c.depth);
        EXPECT_EQ(cam.clearFlags, c.clear);
        EXPECT_EQ(cam.backgroundColor.r, c.background.r);
        EXPECT_EQ(cam.backgroundColor.a, c.background.a);
        EXPECT_EQ(cam.node().layer(), layer);
        // For layer 3 the mask is 1u << 3, which is 8.
        EXPECT_EQ(cam.cullingMask, 1u << layer) << "the camera sees its own layer only";
    }
    // The last row left the field of view at 50, so reading 35 shows that null overrides restore
    // the default.
    UI::CameraSettings::ApplyRenderTextureCameraSettings(cam, nullptr);
    EXPECT_FLOAT_EQ(cam.fieldOfView, 35);
}

TEST(CameraSettings, ALayerOutsideTheMaskIsTakenModuloThirtyTwo) {
    // Shifting a 32-bit value by a negative count or by 32 and more is undefined in C++, so the
    // index is wrapped first: -1 becomes 31 and 33 becomes 1.
    EXPECT_EQ(UI::CameraSettings::LayerMask(-1), 1u << 31);
    EXPECT_EQ(UI::CameraSettings::LayerMask(33), 1u << 1);
    // Defaults whose own layer is unset (no such layer in the table) still give a defined mask.
    eng::Engine engine;
    eng::Camera& cam = engine.world().create("cam").add<eng::Camera>();
    UI::CameraSettings defaults;
    // The layer is unset on both sides, so -1 reaches the mask and selects bit 31.
    defaults.ApplySettingsToCamera(cam, UI::CameraSettings{});
    EXPECT_EQ(cam.cullingMask, 1u << 31);
}

TEST(CameraSettings, AReleasedCameraLeavesNoModelAndNoPicture) {
    Layers::RegisterEngineLayers();
    eng::Engine engine;
    eng::World& w = engine.world();
    eng::Node& object = w.create("cameraObject");
    eng::Camera& cam = object.add<eng::Camera>();
    eng::Node& anchor = w.create("anchor", &object);
    w.create("model", &anchor);
    auto texture = std::make_shared<eng::RenderTarget>(8, 8);
    // Filling with opaque white first means the transparent pixel read after deactivation can only
    // come from a clear.
    texture->clear({1, 1, 1, 1});
    RenderTextureCamera record(cam, object, texture, {});
    EXPECT_FALSE(object.isActiveSelf());
    record.Activate(nullptr);
    EXPECT_TRUE(object.isActiveSelf());
    EXPECT_EQ(record.cameraLayer(), Layers::Instance()._RENDERTEXTURE);
    record.Deactivate();
    EXPECT_FALSE(record.isActive);
    // The model is removed from the anchor, while the anchor itself stays for the next use.
    EXPECT_EQ(anchor.childCount(), 0);
    EXPECT_EQ(texture->pixel(3, 3), eng::Color32(0, 0, 0, 0));
    RenderTextureCamera::ClearRenderTexture(nullptr);  // no texture: nothing to do
}

TEST(CameraSettings, ASetupShowsItsModelThroughAPooledCameraUntilReleased) {
    Layers::RegisterEngineLayers();
    eng::Engine engine;
    eng::World& w = engine.world();
    eng::Node& cameraPrefab = w.create("previewCamera");
    cameraPrefab.activate(false);
    cameraPrefab.add<eng::Camera>();
    w.create("anchor", &cameraPrefab);
    RenderTextureManager& manager = w.create("manager").add<RenderTextureManager>();
    // The prefab and texture size must be in place before Setup, which obtains its camera from
    // this manager.
    manager._cameraPrefab = &cameraPrefab;
    manager._renderTexturePrefab.width = manager._renderTexturePrefab.height = 16;
    ui::Picture& picture = w.create("picture").add<ui::Picture>();

    UI::RenderTexture::DefaultRenderTextureSetup setup;
    setup._texture = &picture;
    setup._prefab = eng::Template::fromJson(nlohmann::json::parse(R"({"name":"Shown"})"), "test model");
    setup._position = {1, 2, 3};
    setup._scale = 2;
    setup.Setup(nullptr, true);
    // An assertion that stops the test, because the next line indexes the first camera.
    ASSERT_EQ(manager.Cameras().size(), 1u);
    // The reference is read again after the release, which relies on the manager keeping the
    // record in its pool.
    const RenderTextureCamera& cam = *manager.Cameras()[0];
    EXPECT_TRUE(cam.isActive);
    EXPECT_EQ(picture.renderTarget, cam.renderTexture);
    EXPECT_TRUE(picture.enabled());
    ASSERT_EQ(cam.GetAnchor()->childCount(), 1);
    eng::Node& shown = *cam.GetAnchor()->child(0);
    EXPECT_EQ(shown.xform().localPosition(), eng::Vec3(1, 2, 3));
    EXPECT_EQ(shown.xform().localScale(), eng::Vec3(2, 2, 2));
    // The model has to sit on the camera's layer, as the culling mask admits no other.
    EXPECT_EQ(shown.layer(), Layers::Instance()._RENDERTEXTURE);

    setup.ReleaseRenderTexture();
    EXPECT_EQ(picture.renderTarget, nullptr);
    EXPECT_FALSE(picture.enabled());
    EXPECT_FALSE(cam.isActive) << "back in the pool";
    EXPECT_EQ(cam.GetAnchor()->childCount(), 0);
    setup.ReleaseRenderTexture();  // nothing held: only the widget is touched
    EXPECT_FALSE(picture.enabled());
}
