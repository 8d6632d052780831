/*
 * Registers the game's scene and layout types by calling the register function of each class or
 * module in one fixed sequence.
 */
#include "app/GameTypes.h"

#include "app/BootLoader.h"
#include "app/housekeeping/HouseKeeper.h"
#include "app/housekeeping/LocalNotificationTest.h"
#include "data/screen/GenericResolutionSwitchHelper.h"
#include "data/screen/ResolutionSetup.h"
#include "data/store/Settings.h"
#include "framework/core/FrameworkTypes.h"
#include "framework/events/Layers.h"
#include "online/platform/CorvalaSDKController.h"
#include "online/platform/HPushManager.h"
#include "online/transport/LoadLevelCtrl.h"
#include "run/control/RunScene.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/ingame/PlayLoopTypes.h"

namespace velmor_app {
// A new scene or layout type needs its call here or inside one of the group functions called
// below; otherwise this pass leaves it unregistered. Keep the layers ahead of the scene types when
// adding to the list.
void RegisterGameTypes() {
    BootLoader::registerType();
    Layers::RegisterEngineLayers();  // before any scene names a layer
    NORVAK::Common::FrameworkTypes::Register();
    RunScene::RegisterTypes();
    HouseKeeper::registerType();
    CorvalaSDKController::registerType();
    HPushManager::registerType();
    Settings::registerType();
    LoadLevelCtrl::registerType();
    uiframework::registerTypes();
    playloop::registerTypes();
    ResolutionSetup::registerType();
    GenericResolutionSwitchHelper::registerType();
    LocalNotificationTest::registerType();
}
}  // namespace velmor_app
