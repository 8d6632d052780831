#pragma once
// The Android bridge: forwards to the Java plugin object and receives dialog results as the message
// "_callback_alertViewDidDismissWithButtonIndex" ("<ticket>;<index>") sent to "DeviceUtility Receiver".
// Owned by the facade. While it lives, the receiver is a kept scene object of that name when an engine
// runs, and always a registered receiver as well, which takes the messages when no such object exists
// (no engine yet, or the world was torn down).
#include "data/device/IDeviceUtilityPlatformBridge.h"
#include "engine/core/Ref.h"
#include "engine/native/Object.h"

namespace eng {
class Node;
}

namespace Tovrik::Plugins::DeviceUtility::Internal {

class DeviceUtilityAndroid : public IDeviceUtilityPlatformBridge {
  public:
    static constexpr char PARAMETER_SEPARATOR = ';';
    static constexpr const char* OS_IDENTIFIER = "android";
    static constexpr int ANDROID_BUTTON_POSITIVE = -1;
    static constexpr int ANDROID_BUTTON_NEGATIVE = -2;
    static constexpr int ANDROID_BUTTON_NEUTRAL = -3;
    static constexpr const char* CALLBACK_RECEIVER_NAME = "DeviceUtility Receiver";
    static constexpr const char* BRIDGE_CLASS =
        "com.tovrik.vantelplugin.deviceutility.DeviceUtilityBridgeAndroid";

    // Creates the Java bridge object; raises native::NativeError when it cannot.
    DeviceUtilityAndroid();
    ~DeviceUtilityAndroid() override;

    void SetDeviceUtilityDebugEnabled(bool enabled) override;
    std::optional<std::string> GetUserDataPath() override;
    std::optional<std::string> GetCachePath() override;
    std::string GetDeviceIdentifier() override;
    std::string GetBundleVersion() override;
    std::string GetLocale() override;
    std::string GetOSVersion() override;
    std::string GetOSIdentifier() override { return OS_IDENTIFIER; }
    std::string GetBuildIdentifier() override { return OS_IDENTIFIER; }
    void SetKeyboardReturnType(int32_t) override {}
    void ShowNativePopup(const std::string& title, const std::string& message, const std::string& dismiss,
                         const std::optional<std::string>& optional1,
                         const std::optional<std::string>& optional2, DismissCallback onDismissed) override;
    void SetDeviceClipBoard(const std::string& text) override;
    int32_t GetDeviceFreeMemory() override;
    bool hasPhysicalBackButton() override { return true; }
    std::string GetAndroidExternalSavePath() override;
    int32_t GetAndroidApiLevel() override;
    int32_t GetAndroidVersionCode() override;
    std::string GetAndroidAdvertisingID() override;
    bool isKindleDevice() override { return false; }
    bool isFlexionDevice() override { return false; }
    bool GetIOSOtherAudioPlaying() override;

    // The dismiss message handler.
    void _callback_alertViewDidDismissWithButtonIndex(const std::string& message);

  private:
    native::Object bridge_;
    eng::Ref<eng::Node> receiver_;
};

}  // namespace Tovrik::Plugins::DeviceUtility::Internal
