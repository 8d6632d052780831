#pragma once
// The desktop bridge: engine-supplied folders and identifiers, fixed Android numbers, and an on-screen
// stand-in for native dialogs (one at a time). Owned by the facade. While it lives and an engine runs,
// the kept scene object "DeviceUtility Receiver" draws the popup in the immediate-mode layer and takes
// the presses of its buttons; it is made with the bridge, or with the first popup when no engine ran
// then (the facade is set up before the first engine), and made again in a world that lost it. It is
// active only while a popup shows.
#include "data/device/IDeviceUtilityPlatformBridge.h"
#include "engine/core/Ref.h"

namespace eng {
class ImmediateGui;
class Node;
}  // namespace eng

namespace Tovrik::Plugins::DeviceUtility::Internal {

class DeviceUtilitySimulated : public IDeviceUtilityPlatformBridge {
  public:
    DeviceUtilitySimulated();
    ~DeviceUtilitySimulated() override;
    DeviceUtilitySimulated(const DeviceUtilitySimulated&) = delete;
    DeviceUtilitySimulated& operator=(const DeviceUtilitySimulated&) = delete;

    static constexpr int SIMULATED_ANDROID_BUNDLE_VERSION_CODE = 1;
    static constexpr int SIMULATED_ANDROID_API_LEVEL = 8;
    static constexpr bool SIMULATED_IOS_OTHER_AUDIO_PLAYING = false;
    static constexpr const char* CALLBACK_RECEIVER_NAME = "DeviceUtility Receiver";

    void SetDeviceUtilityDebugEnabled(bool) override {}
    std::optional<std::string> GetUserDataPath() override;
    std::optional<std::string> GetCachePath() override;
    std::string GetDeviceIdentifier() override;
    std::string GetBundleVersion() override { return "1.0"; }
    std::string GetLocale() override;
    std::string GetOSVersion() override;
    std::string GetOSIdentifier() override;
    std::string GetBuildIdentifier() override { return GetOSIdentifier(); }
    void SetKeyboardReturnType(int32_t) override {}
    void ShowNativePopup(const std::string& title, const std::string& message, const std::string& dismiss,
                         const std::optional<std::string>& optional1,
                         const std::optional<std::string>& optional2, DismissCallback onDismissed) override;
    void SetDeviceClipBoard(const std::string& text) override { clipboard_ = text; }
    int32_t GetDeviceFreeMemory() override { return 0; }
    bool hasPhysicalBackButton() override { return true; }
    std::string GetAndroidExternalSavePath() override;
    int32_t GetAndroidApiLevel() override { return SIMULATED_ANDROID_API_LEVEL; }
    int32_t GetAndroidVersionCode() override { return SIMULATED_ANDROID_BUNDLE_VERSION_CODE; }
    std::string GetAndroidAdvertisingID() override { return {}; }
    bool isKindleDevice() override { return false; }
    bool isFlexionDevice() override { return false; }
    bool GetIOSOtherAudioPlaying() override { return SIMULATED_IOS_OTHER_AUDIO_PLAYING; }

    // The on-screen box: whether it shows, and pressing one of its buttons by text.
    bool showingPopup() const { return _showingPopup; }
    const std::string& titleText() const { return _titleText; }
    const std::string& messageText() const { return _messageText; }
    const std::string& dismissText() const { return _dismissText; }
    // Calls back with the button's text, then clears the popup.
    void TriggerNativePopupDismissEvent(const std::optional<std::string>& buttonText);
    // Clears the popup without calling back.
    void SimClosePopup();
    // One pass of the immediate-mode layer while the popup shows: a box over the whole screen
    // captioned "Native Popup", the title, the message, then the dismiss button, optional button 2 and
    // optional button 1 (each when given), each at least 100 pixels high. A pressed button dismisses
    // the popup with its text.
    void DrawPopup(eng::ImmediateGui& gui);
    const std::string& clipboard() const { return clipboard_; }

    // The locale rule, for a culture name ("" is the invariant culture).
    static std::string LocaleFromCulture(const std::string& cultureName);

  private:
    DismissCallback _simulatedOnDismissed;
    bool _showingPopup = false;
    std::string _titleText, _messageText, _dismissText;
    std::optional<std::string> _optionalButton1Text, _optionalButton2Text;
    std::string clipboard_;
    eng::Ref<eng::Node> receiver_;
    void EnsureReceiver();
};

}  // namespace Tovrik::Plugins::DeviceUtility::Internal
