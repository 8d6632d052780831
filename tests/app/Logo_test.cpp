// The logo splash shows a picture of our own drawing: the committed picture is what the drawing tool
// gives, and the splash puts it on its picture widget when the start-up scene loads.
#include "velmor_source_dir.h"

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "app/GameTypes.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/render/Texture2D.h"
#include "meta/profile/PlayerInfo.h"
#include "testkit/TempDir.h"
#include "ui/framework/UIScreenController.h"
#include "ui/front/Logo.h"

TEST(LogoSplash, ShowsTheDrawnPictureOverTheScreen) {
    const std::string cmd = "python3 \"" + std::string(VELMOR_SOURCE_DIR) + "/tools/gen_logo.py\" --check";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "run tools/gen_logo.py and commit its output";

    testkit::TempDir data;
    eng::Application::setContentPath(VELMOR_SOURCE_DIR "/content");
    eng::Application::setPersistentDataPath(data.path());
    PlayerInfo::Reset();
    UIScreenController::ResetForTests();
    {
        eng::Engine engine(std::make_unique<eng::VirtualClock>());
        velmor_app::RegisterGameTypes();
        ASSERT_TRUE(engine.scenes().load("Boot"));
        engine.runFrame();
        const auto logos = engine.world().findAll<Logo>();
        ASSERT_EQ(logos.size(), 1u);
        ASSERT_NE(logos[0]->picture, nullptr);
        ASSERT_NE(logos[0]->picture->texture, nullptr) << "Textures/Halvex_logo";
        EXPECT_EQ(logos[0]->picture->texture->width(), 640);
        EXPECT_TRUE(logos[0]->isDraw());
    }
    UIScreenController::ResetForTests();
    PlayerInfo::Reset();
}
