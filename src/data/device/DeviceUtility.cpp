/*
 * Forwards device queries and native dialogs to one platform bridge held in the static
 * platformBridge_. Most calls go through CheckInstance, which runs Init when no bridge exists, and
 * fall back to a neutral value if that yields none. The clipboard call uses only a bridge that is
 * already there. The unique identifier and the save folders bypass the bridge: on Android they
 * call the Java class directly, elsewhere they answer without it.
 */
#include "data/device/DeviceUtility.h"

#include <stdexcept>

#include "data/device/DeviceUtilityAndroid.h"
#include "data/device/DeviceUtilitySimulated.h"
#include "engine/core/Log.h"
#include "engine/native/Class.h"
#include "engine/platform/Application.h"

namespace Tovrik::Plugins::DeviceUtility {

using Internal::DeviceUtilityAndroid;
using Internal::DeviceUtilitySimulated;

namespace {
const std::string kPrefix = "[DeviceUtility] ";
bool onAndroid() {
    return eng::Application::platform() == eng::PlatformKind::Android;
}
}  // namespace

void DeviceUtility::Init() {
    // The new bridge is built in a local first, so when creation fails the method returns with any
    // bridge already in use untouched.
    std::unique_ptr<Internal::IDeviceUtilityPlatformBridge> bridge;
    switch (eng::Application::platform()) {
        case eng::PlatformKind::Desktop:
            bridge = std::make_unique<DeviceUtilitySimulated>();
            break;
        case eng::PlatformKind::IPhone:  // no iOS plug-in: no bridge, as on any other platform
            break;
        case eng::PlatformKind::Android:
            // A throwing constructor leaves bridge null, so this failure is logged here and again
            // by the check below, and does not reach the caller.
            try {
                bridge = std::make_unique<DeviceUtilityAndroid>();
            } catch (const std::exception& e) {
                eng::Log::error(kPrefix + "Could not create the Android bridge: " + e.what());
            }
            break;
    }
    if (!bridge) {
        eng::Log::error(kPrefix + "There's no platform bridge for the current platform.");
        return;
    }
    platformBridge_.reset();  // the old bridge unregisters its receiver before the new one registers
    platformBridge_ = std::move(bridge);
    // A failure to switch debugging off is only logged; the new bridge stays installed and usable.
    try {
        platformBridge_->SetDeviceUtilityDebugEnabled(false);
    } catch (const std::exception& e) {
        eng::Log::error(kPrefix + e.what());
    }
}

bool DeviceUtility::CheckInstance() {
    if (!platformBridge_) {
        // Failure is not remembered: while no bridge can be made, each bridge-bound call warns and
        // runs Init again.
        eng::Log::warning(kPrefix + "DeviceUtility should be initialized before use, doing it lazily.");
        Init();
    }
    return platformBridge_ != nullptr;
}

std::string DeviceUtility::GetUserDataPath() {
    std::optional<std::string> p;
    if (CheckInstance()) p = platformBridge_->GetUserDataPath();
    // Only an unset optional throws, as when there is no bridge; an empty string would be returned
    // as it is.
    if (!p) throw std::logic_error("Could not get user data path");
    return *p;
}

std::string DeviceUtility::GetCachePath() {
    std::optional<std::string> p;
    if (CheckInstance()) p = platformBridge_->GetCachePath();
    if (!p) throw std::logic_error("Could not get cache path");
    return *p;
}

// Expands to a whole return statement. CheckInstance is evaluated first, so expr runs only when a
// bridge exists. expr is pasted after the arrow and so must begin with a bridge member, and
// fallback needs a type compatible with its result.
#define VELMOR_BRIDGE_CALL(expr, fallback) return CheckInstance() ? platformBridge_->expr : fallback

std::string DeviceUtility::GetDeviceIdentifier() {
    VELMOR_BRIDGE_CALL(GetDeviceIdentifier(), std::string());
}
std::string DeviceUtility::GetBundleVersion() {
    VELMOR_BRIDGE_CALL(GetBundleVersion(), std::string());
}
std::string DeviceUtility::GetLocale() {
    VELMOR_BRIDGE_CALL(GetLocale(), std::string());
}
std::string DeviceUtility::GetOSVersion() {
    VELMOR_BRIDGE_CALL(GetOSVersion(), std::string());
}
std::string DeviceUtility::GetOSIdentifier() {
    VELMOR_BRIDGE_CALL(GetOSIdentifier(), std::string());
}
std::string DeviceUtility::GetBuildIdentifier() {
    VELMOR_BRIDGE_CALL(GetBuildIdentifier(), std::string());
}
int32_t DeviceUtility::GetDeviceFreeMemory() {
    VELMOR_BRIDGE_CALL(GetDeviceFreeMemory(), 0);
}
bool DeviceUtility::hasPhysicalBackButton() {
    VELMOR_BRIDGE_CALL(hasPhysicalBackButton(), false);
}
std::string DeviceUtility::GetAndroidExternalSavePath() {
    VELMOR_BRIDGE_CALL(GetAndroidExternalSavePath(), std::string());
}
int32_t DeviceUtility::GetAndroidApiLevel() {
    // -1 cannot be mistaken for a real API level, so callers can tell that no bridge answered.
    VELMOR_BRIDGE_CALL(GetAndroidApiLevel(), -1);
}
int32_t DeviceUtility::GetAndroidVersionCode() {
    VELMOR_BRIDGE_CALL(GetAndroidVersionCode(), -1);
}
std::string DeviceUtility::GetAndroidAdvertisingID() {
    VELMOR_BRIDGE_CALL(GetAndroidAdvertisingID(), std::string());
}
bool DeviceUtility::isKindleDevice() {
    VELMOR_BRIDGE_CALL(isKindleDevice(), false);
}
bool DeviceUtility::isFlexionDevice() {
    VELMOR_BRIDGE_CALL(isFlexionDevice(), false);
}
bool DeviceUtility::GetIOSOtherAudioPlaying() {
    VELMOR_BRIDGE_CALL(GetIOSOtherAudioPlaying(), false);
}

#undef VELMOR_BRIDGE_CALL

void DeviceUtility::SetKeyboardReturnType(int32_t kind) {
    if (CheckInstance()) platformBridge_->SetKeyboardReturnType(kind);
}

void DeviceUtility::ShowNativePopup(const std::string& title, const std::string& message,
                                    const std::string& dismissButton, Internal::DismissCallback onDismissed) {
    // The shorter overloads end in the six-argument one, with std::nullopt for each button not
    // given, so a change to how dialogs are forwarded belongs there.
    ShowNativePopup(title, message, dismissButton, std::nullopt, std::nullopt, std::move(onDismissed));
}

void DeviceUtility::ShowNativePopup(const std::string& title, const std::string& message,
                                    const std::string& dismissButton,
                                    const std::optional<std::string>& optionalButton1,
                                    Internal::DismissCallback onDismissed) {
    ShowNativePopup(title, message, dismissButton, optionalButton1, std::nullopt, std::move(onDismissed));
}

void DeviceUtility::ShowNativePopup(const std::string& title, const std::string& message,
                                    const std::string& dismissButton,
                                    const std::optional<std::string>& optionalButton1,
                                    const std::optional<std::string>& optionalButton2,
                                    Internal::DismissCallback onDismissed) {
    // Without a bridge no dialog is shown and onDismissed is dropped uncalled, so a caller must
    // not depend on it to continue.
    if (CheckInstance())
        platformBridge_->ShowNativePopup(title, message, dismissButton, optionalButton1, optionalButton2,
                                         std::move(onDismissed));
}

void DeviceUtility::SetDeviceClipBoard(const std::string& text) {
    if (platformBridge_) platformBridge_->SetDeviceClipBoard(text);
}

std::string DeviceUtility::GetUniqueIdentifierAndroid() {
    // Other platforms get an empty string and never reach the Java class.
    if (!onAndroid()) return {};
    // the class handle of the identifier query is made on its first use and kept for the process
    static const native::Class deviceUtilityClass(DEVICE_UTILITY_CLASS);
    return deviceUtilityClass.callStatic<std::string>("GetUniqueIdentifier");
}

std::string DeviceUtility::GetSavePath() {
    // Off Android the engine's persistent data folder is used, so this query works without a
    // bridge.
    if (!onAndroid()) return eng::Application::persistentDataPath();
    return native::Class(DEVICE_UTILITY_CLASS).callStatic<std::string>("getFilesDir");
}

std::optional<std::string> DeviceUtility::GetExternalSavePath() {
    if (!onAndroid()) return std::nullopt;
    // The result may be empty on Android too, so callers need a check there as well as on other
    // platforms.
    return native::Class(DEVICE_UTILITY_CLASS).callStatic<std::optional<std::string>>("getExternalFilesDir");
}

void DeviceUtility::ResetForTests() {
    // Destroys the bridge; the next call that goes through CheckInstance builds a new one.
    platformBridge_.reset();
}

}  // namespace Tovrik::Plugins::DeviceUtility
