// The start-up scene's own objects: the player's device options are read when the scene wakes up,
// before any screen asks for them.
#include "velmor_source_dir.h"

#include <gtest/gtest.h>

#include "app/GameTypes.h"
#include "data/store/Settings.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "meta/profile/PlayerInfo.h"
#include "testkit/TempDir.h"
#include "ui/framework/UIScreenController.h"

// The housekeeper of the same scene mutes the listener as it wakes up: a stored "on" that is heard
// after the boot was read when the settings object woke, after it.
TEST(BootScene, ItsSettingsObjectAppliesTheStoredSoundOptionAtWakeUp) {
    testkit::TempDir data;
    eng::Application::setContentPath(VELMOR_SOURCE_DIR "/content");
    eng::Application::setPersistentDataPath(data.path());
    for (const int stored : {1, 0}) {
        PlayerInfo::Reset();
        UIScreenController::ResetForTests();
        Settings::ResetForTests();
        eng::Prefs::setInt("OPTION_SOUND", stored);
        eng::AudioListener::setVolume(0.5f);
        {
            eng::Engine engine(std::make_unique<eng::VirtualClock>());
            velmor_app::RegisterGameTypes();
            ASSERT_TRUE(engine.scenes().load("Boot"));
            EXPECT_EQ(engine.world().findAll<Settings>().size(), 1u);
            EXPECT_EQ(eng::AudioListener::volume(), static_cast<float>(stored))
                << "the stored sound option " << stored << " is applied at wake-up";
        }
    }
    eng::Prefs::deleteKey("OPTION_SOUND");
    Settings::ResetForTests();
    UIScreenController::ResetForTests();
    PlayerInfo::Reset();
}
