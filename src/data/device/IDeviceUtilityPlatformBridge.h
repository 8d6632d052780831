#pragma once
// What the device facade asks of a platform: one implementation per platform kind.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Tovrik::Plugins::DeviceUtility::Internal {

// Receives the pressed button's text exactly as it was passed in (absent for a missing optional button).
using DismissCallback = std::function<void(const std::optional<std::string>&)>;

class IDeviceUtilityPlatformBridge {
  public:
    virtual ~IDeviceUtilityPlatformBridge() = default;
    virtual void SetDeviceUtilityDebugEnabled(bool enabled) = 0;
    virtual std::optional<std::string> GetUserDataPath() = 0;
    virtual std::optional<std::string> GetCachePath() = 0;
    virtual std::string GetDeviceIdentifier() = 0;
    virtual std::string GetBundleVersion() = 0;
    virtual std::string GetLocale() = 0;
    virtual std::string GetOSVersion() = 0;
    virtual std::string GetOSIdentifier() = 0;
    virtual std::string GetBuildIdentifier() = 0;
    virtual void SetKeyboardReturnType(int32_t kind) = 0;
    virtual void ShowNativePopup(const std::string& title, const std::string& message,
                                 const std::string& dismiss, const std::optional<std::string>& optional1,
                                 const std::optional<std::string>& optional2,
                                 DismissCallback onDismissed) = 0;
    virtual void SetDeviceClipBoard(const std::string& text) = 0;
    virtual int32_t GetDeviceFreeMemory() = 0;
    virtual bool hasPhysicalBackButton() = 0;
    virtual std::string GetAndroidExternalSavePath() = 0;
    virtual int32_t GetAndroidApiLevel() = 0;
    virtual int32_t GetAndroidVersionCode() = 0;
    virtual std::string GetAndroidAdvertisingID() = 0;
    virtual bool isKindleDevice() = 0;
    virtual bool isFlexionDevice() = 0;
    virtual bool GetIOSOtherAudioPlaying() = 0;
};

}  // namespace Tovrik::Plugins::DeviceUtility::Internal
