/*
 * Checks how the front screen puts the player's avatar on stage, once through its static builder
 * and once through the component's own show and hide calls. Each test builds its own engine and
 * world, registers the layers and the component type, and then reads the resulting nodes directly,
 * with no menu controller around them. The bundle manager, device information and online settings
 * are process-wide, so they are reset before the first node exists. One test steps frames to watch
 * the animation, the other compares node pointers to tell a kept avatar from a rebuilt one.
 */
#include "ui/front/FrontScreenModel.h"

#include <gtest/gtest.h>

#include "data/device/DeviceInfo.h"
#include "data/settings/OnlineSettings.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "framework/events/Layers.h"
#include "meta/models/AvatarAnimations.h"
#include "meta/models/AvatarEyeAnimation.h"
#include "meta/models/CharacterModel.h"
#include "meta/models/CharacterRig.h"
#include "online/transport/AssetBundleManager.h"
#include "testkit/TempDir.h"
#include "ui/wardrobe/UIModelController.h"

namespace {

TEST(FrontScreenModel, MenuAvatarBreathesWithoutItsIdleBundle) {
    testkit::ScopedDataPath data;
    // Loose templates, not bundles: a bundle manager left by an earlier test would swap the avatar.
    AssetBundleManager::ResetForTesting();
    // Declared after the data path on purpose: locals go in reverse order, so the world and its
    // nodes are destroyed while the path still exists.
    eng::Engine engine;
    DeviceInfo::ResetForTests();
    OnlineSettings::SetForTests({});
    Layers::RegisterEngineLayers();
    FrontScreenModel::registerType();
    eng::Node& stage = engine.world().create("Stage");
    eng::Node* avatar = FrontScreenModel::BuildMenuAvatar(stage, {"slick", 0}, nullptr);
    ASSERT_TRUE(avatar);
    AvatarAnimations* idles = avatar->get<AvatarAnimations>();
    ASSERT_TRUE(idles);
    EXPECT_TRUE(idles->HasRoutine());
    EXPECT_EQ(idles->LastPlayed(), "Breath");
    eng::ClipPlayer* player = avatar->get<CharacterRig>()->CharacterAnimation();
    ASSERT_TRUE(player);
    EXPECT_TRUE(player->isPlaying("Breath"));

    // The eyes run on the runner's face: within the longest wait a blink shuts the lids in the drawn mesh,
    // and the pupils follow the focus in front of the face.
    AvatarEyeAnimation* eyes = avatar->get<AvatarEyeAnimation>();
    ASSERT_TRUE(eyes);
    EXPECT_TRUE(eyes->animate);
    eng::Node* face = avatar->get<CharacterRig>()->HeadJoint()->findChild("Head/Eyes");
    ASSERT_TRUE(face);
    eng::MeshRenderer& renderer = *face->get<eng::MeshRenderer>();
    ASSERT_EQ(renderer.blendShapeCount(), 1);
    bool shut = false;
    // Up to 400 frames of 1/60 s, about 6.7 s. The loop ends on the first frame whose weight is
    // exactly 100, so the checks after it see the mesh while the lids are still shut.
    for (int i = 0; i < 400 && !shut; ++i) {
        engine.runFrame(1.0 / 60);
        shut = renderer.getBlendShapeWeight(0) == 100;
    }
    EXPECT_TRUE(shut);
    EXPECT_NE(renderer.renderedMesh(), renderer.drawnMesh()) << "the shut lids are what is drawn";
    EXPECT_TRUE(eyes->shiftToFocusBlink) << "the focus is within the gaze limits";
    DeviceInfo::ResetForTests();
}

}  // namespace

namespace {

TEST(FrontScreenModel, TheAvatarStandsOnTheModelControllersCharacterAnchor) {
    testkit::ScopedDataPath data;
    AssetBundleManager::ResetForTesting();
    eng::Engine engine;
    DeviceInfo::ResetForTests();
    OnlineSettings::SetForTests({});
    Layers::RegisterEngineLayers();
    FrontScreenModel::registerType();
    eng::World& w = engine.world();
    eng::Node& stage = w.create("Stage");
    eng::Node& anchor = w.create("CharacterAnchor", &stage);
    UIModelController& models = w.create("Models").add<UIModelController>();
    models.CharacterAnchor = &anchor;
    FrontScreenModel& front = w.create("Front").add<FrontScreenModel>();
    front.stage = &stage;

    front.SetShown(true);
    ASSERT_EQ(anchor.childCount(), 1);
    eng::Node* avatar = front.Avatar();
    ASSERT_EQ(avatar, anchor.child(0));
    EXPECT_EQ(avatar->xform().localScale(), eng::Vec3(21, 21, 21));
    EXPECT_NE(avatar->get<AvatarAnimations>(), nullptr) << "dressed as a menu avatar, idles running";
    ASSERT_NE(models.GetActiveCharacterModel(), nullptr);
    EXPECT_EQ(&models.GetActiveCharacterModel()->node(), avatar);

    // Comparing the node pointer shows whether the avatar was kept: a rebuilt one could look the
    // same and would still be a different node.
    front.SetShown(false);
    front.SetShown(true);
    EXPECT_EQ(front.Avatar(), avatar) << "nothing changed: the same avatar";

    // Another screen's avatar on the anchor gives way to a fresh one of the player's choice.
    models.ActivateHoverboardModel(UIModelController::ModelScreen::Boards);
    front.SetShown(true);
    // A frame passes before the count, so what is asked for is the settled state: one child on the
    // anchor, which is also the node Avatar() reports.
    engine.runFrame(1.0 / 60);
    ASSERT_EQ(anchor.childCount(), 1);
    EXPECT_EQ(anchor.child(0)->xform().localPosition(), eng::Vec3(0, 0, 0));
    EXPECT_EQ(front.Avatar(), anchor.child(0));
    DeviceInfo::ResetForTests();
}

}  // namespace
