#include "meta/profile/ProfileServices.h"

#include <gtest/gtest.h>

#include "data/device/DeviceUtility.h"
#include "engine/native/Simulator.h"
#include "engine/platform/Application.h"

// The profile lives in the device's save folder: on Android the app's internal files folder the device
// plugin reports, on every other platform the engine's persistent data folder.
TEST(ProfileServices, TheSaveFolderIsTheDevicesSavePath) {
    using Tovrik::Plugins::DeviceUtility::DeviceUtility;
    native::Simulator::resetAll();
    DeviceUtility::ResetForTests();
    ProfileServices::ResetForTests();
    EXPECT_EQ(ProfileServices::SaveFolder(), eng::Application::persistentDataPath());

    eng::Application::setPlatform(eng::PlatformKind::Android);
    native::Simulator::forClass(DeviceUtility::DEVICE_UTILITY_CLASS)
        .returns("getFilesDir", std::string("/data/user/0/files"));
    EXPECT_EQ(ProfileServices::SaveFolder(), "/data/user/0/files");
    EXPECT_EQ(ProfileServices::PersistentDataFolder(), eng::Application::persistentDataPath())
        << "the second copy stays in the engine's folder";

    eng::Application::setPlatform(eng::PlatformKind::Desktop);
    DeviceUtility::ResetForTests();
    native::Simulator::resetAll();
    ProfileServices::ResetForTests();
}
