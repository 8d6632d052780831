#pragma once
// The one facade through which the game asks the device for folders, identifiers, the bundle version,
// the locale, native dialogs and the clipboard. It holds one platform bridge, chosen by the platform
// kind on first use (desktop: simulated; Android: the Java plugin). Static state, main thread.
//
// Bridge-bound operations set the bridge up lazily (warning once) and give neutral answers when no
// bridge can be made; the two folder queries raise std::logic_error then.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "data/device/IDeviceUtilityPlatformBridge.h"

namespace Tovrik::Plugins::DeviceUtility {

class DeviceUtility {
  public:
    static constexpr const char* DEVICE_UTILITY_CLASS = "com.tovrik.vantelplugins.DeviceUtility";

    static void Init();
    static bool IsSupportedOnPlatform() { return true; }
    static std::string GetUserDataPath();
    static std::string GetCachePath();
    static std::string GetDeviceIdentifier();
    static std::string GetBundleVersion();
    static std::string GetLocale();
    static std::string GetOSVersion();
    static std::string GetOSIdentifier();
    static std::string GetBuildIdentifier();
    static void SetKeyboardReturnType(int32_t kind);
    static void ShowNativePopup(const std::string& title, const std::string& message,
                                const std::string& dismissButton, Internal::DismissCallback onDismissed);
    static void ShowNativePopup(const std::string& title, const std::string& message,
                                const std::string& dismissButton,
                                const std::optional<std::string>& optionalButton1,
                                Internal::DismissCallback onDismissed);
    static void ShowNativePopup(const std::string& title, const std::string& message,
                                const std::string& dismissButton,
                                const std::optional<std::string>& optionalButton1,
                                const std::optional<std::string>& optionalButton2,
                                Internal::DismissCallback onDismissed);
    // Forwards without the lazy set-up; nothing when no bridge exists yet.
    static void SetDeviceClipBoard(const std::string& text);
    static int32_t GetDeviceFreeMemory();
    static bool hasPhysicalBackButton();
    static std::string GetAndroidExternalSavePath();
    static int32_t GetAndroidApiLevel();
    static int32_t GetAndroidVersionCode();
    static std::string GetAndroidAdvertisingID();
    static bool isKindleDevice();
    static bool isFlexionDevice();
    static bool GetIOSOtherAudioPlaying();

    // Not bridge-bound.
    static std::string GetDeviceUniqueIdentifier() { return GetUniqueIdentifierAndroid(); }
    static std::string GetUniqueIdentifierAndroid();
    // The folder of the profile and cache files, without a trailing separator.
    static std::string GetSavePath();
    static std::optional<std::string> GetExternalSavePath();

    // The bridge now in use (nullptr before the first bridge-bound call); for tests and the debug menu.
    static Internal::IDeviceUtilityPlatformBridge* Bridge() { return platformBridge_.get(); }
    static void ResetForTests();

  private:
    static bool CheckInstance();
    static inline std::unique_ptr<Internal::IDeviceUtilityPlatformBridge> platformBridge_;
};

}  // namespace Tovrik::Plugins::DeviceUtility
