/*
 * Tests the manager that shows models through cameras drawing into textures. Each request takes a
 * free camera or adds one made from the prefab, hangs the model under that camera's anchor and
 * returns the texture. Releasing the texture empties the anchor and frees the camera, so the next
 * request gets the same texture back.
 */
#include "run/environment/geometry/RenderTextureManager.h"

#include <gtest/gtest.h>

#include "engine/anim/ClipPlayer.h"
#include "engine/render/Camera.h"
#include "framework/EngineFixture.h"
#include "framework/events/Layers.h"

namespace {

class RenderTextureManagerTest : public EngineFixture {
  protected:
    RenderTextureManagerTest() {
        // The prefab is an inactive node of the same world, with the camera on it and a child that
        // serves as the anchor for models.
        eng::Node& prefab = world.create("previewCamera");
        prefab.activate(false);
        prefab.setLayer(9);
        prefab.add<eng::Camera>();
        world.create("anchor", &prefab);
        manager = &world.create("manager").add<RenderTextureManager>();
        manager->_cameraPrefab = &prefab;
        manager->_renderTexturePrefab.width = 64;
        manager->_renderTexturePrefab.height = 32;
        manager->_renderTexturePrefab.filterMode = eng::TextureFilterMode::Point;
    }
    eng::Node& Model() {
        eng::Node& m = world.create("model");
        world.create("part", &m);
        m.xform().setLocalPosition({1, 2, 3});
        return m;
    }
    RenderTextureManager* manager = nullptr;
};

}  // namespace

TEST_F(RenderTextureManagerTest, CamerasStackTenThousandApartAndReleasedOnesAreReused) {
    EXPECT_EQ(RenderTextureManager::instance(), manager);
    std::vector<std::shared_ptr<eng::RenderTarget>> textures;
    // Only the first request asks for the manager's texture settings, so the other cameras show
    // what the defaults are.
    for (int i = 0; i < 3; ++i)
        textures.push_back(manager->GetRenderTextureFor(Model(), nullptr, nullptr, i == 0));
    ASSERT_EQ(manager->Cameras().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const RenderTextureCamera& cam = *manager->Cameras()[static_cast<std::size_t>(i)];
        // The spacing keeps the models of different cameras far apart: the third camera sits at y
        // 20000.
        EXPECT_FLOAT_EQ(cam.camera()->node().xform().localPosition().y, i * 10000.0f);
        EXPECT_EQ(cam.renderTextureSettings.name, "RenderTexture" + std::to_string(i));
        EXPECT_EQ(cam.renderTexture, textures[static_cast<std::size_t>(i)]);
        EXPECT_EQ(cam.camera()->targetTexture, cam.renderTexture);
    }
    EXPECT_EQ(textures[0]->width(), 64);
    EXPECT_EQ(manager->Cameras()[0]->renderTextureSettings.filterMode, eng::TextureFilterMode::Point);
    EXPECT_EQ(manager->Cameras()[1]->renderTextureSettings.filterMode, eng::TextureFilterMode::Bilinear)
        << "settings copied only when asked";

    eng::Node* anchor = manager->Cameras()[1]->GetAnchor();
    ASSERT_EQ(anchor->childCount(), 1);
    eng::Node& shown = *anchor->child(0);
    EXPECT_EQ(shown.xform().localPosition(), eng::Vec3(1, 2, 3));
    // Checked on the child, which shows that the layer is applied to the whole model and not just
    // to its root.
    EXPECT_EQ(shown.child(0)->layer(), Layers::Instance()._RENDERTEXTURE)
        << "the cameras run on the shared defaults";
    EXPECT_NE(shown.get<eng::ClipPlayer>(), nullptr) << "an animation component even without a clip";

    manager->ReleaseTexture(textures[1]);
    EXPECT_EQ(anchor->childCount(), 0);
    EXPECT_FALSE(manager->Cameras()[1]->isActive);
    // Releasing a texture twice must do no harm; the next request still finds this camera free.
    manager->ReleaseTexture(textures[1]);
    EXPECT_EQ(
        manager->GetRenderTextureFor(Model(), std::make_shared<eng::Clip>("spin", 1.0f), nullptr, false),
        textures[1]);
    // Still three, so the fourth request reused the freed camera. The anchor pointer taken earlier
    // stays valid for the same reason.
    EXPECT_EQ(manager->Cameras().size(), 3u);
    EXPECT_TRUE(anchor->child(0)->get<eng::ClipPlayer>()->isPlaying("spin"));
}
