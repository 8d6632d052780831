/*
 * Makes the sharing components known to the type registry in one call; each class adds its own
 * entry, and this code only runs those registrations one after another.
 */
#include "online/platform/ShareTypes.h"

#include "engine/core/TypeRegistry.h"
#include "online/platform/HUIShare.h"
#include "online/platform/ORQSDKBinding.h"
#include "online/platform/PrintScreen.h"
#include "online/platform/ScreenShotShareManager.h"
#include "online/platform/ShareBoxAwdManager.h"
#include "online/platform/SharePopup.h"

// Layouts must use exactly this text to name the component.
void ORQSDKBinding::registerType() {
    eng::TypeRegistry::add<ORQSDKBinding>("ORQSDKBinding", {});
}

namespace sharing {
void registerTypes() {
    PrintScreen::registerType();
    ScreenShotShareManager::registerType();
    ScreenShotShareButton::registerType();
    HUIShare::registerType();
    SharePopup::registerType();
    ShareHongbao::registerType();
    ShareBoxAwdManager::registerType();
    ORQSDKBinding::registerType();
}
}  // namespace sharing
