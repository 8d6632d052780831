#include "ui/front/FrontScreenModel.h"

#include <gtest/gtest.h>

#include "data/device/DeviceInfo.h"
#include "data/settings/OnlineSettings.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "framework/events/Layers.h"
#include "meta/models/AvatarAnimations.h"
#include "meta/models/CharacterRig.h"
#include "testkit/TempDir.h"

namespace {

TEST(FrontScreenModel, MenuAvatarBreathesWithoutItsIdleBundle) {
    testkit::ScopedDataPath data;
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
    DeviceInfo::ResetForTests();
}

}  // namespace
