#include "data/device/DeviceUtilityAndroid.h"

#include <any>
#include <charconv>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/core/Node.h"
#include "engine/core/Script.h"
#include "engine/core/World.h"
#include "engine/native/Receivers.h"
#include "framework/events/Depository.h"

namespace Tovrik::Plugins::DeviceUtility::Internal {

namespace {
const std::string kPrefix = "[DeviceUtilityAndroid] ";

// What the ticket store holds while a dialog is open.
using ButtonIndexCallback = std::function<void(int)>;

std::optional<int> parseInt(std::string_view s) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}
}  // namespace

// The script of the receiver object: hands the callbacks to the bridge that made it.
class DeviceUtilityReceiver : public eng::Script {
    ENG_MESSAGES(DeviceUtilityReceiver,
                 M("_callback_alertViewDidDismissWithButtonIndex", &DeviceUtilityReceiver::onDismiss))
  public:
    DeviceUtilityAndroid* bridge = nullptr;
    void onDismiss(std::string message) {
        if (bridge) bridge->_callback_alertViewDidDismissWithButtonIndex(message);
    }
};

DeviceUtilityAndroid::DeviceUtilityAndroid() : bridge_(native::Object::construct(BRIDGE_CLASS)) {
    if (eng::Engine::hasCurrent()) {
        eng::World& world = eng::World::current();
        eng::Node& node = world.create(CALLBACK_RECEIVER_NAME);
        world.keepAcrossScenes(node);
        node.add<DeviceUtilityReceiver>().bridge = this;
        receiver_ = eng::Ref<eng::Node>(node);
    }
    native::Receivers::add(CALLBACK_RECEIVER_NAME,
                           [this](const std::string& method, const std::string& text) {
                               if (method == "_callback_alertViewDidDismissWithButtonIndex")
                                   _callback_alertViewDidDismissWithButtonIndex(text);
                               else
                                   eng::Log::warning(kPrefix + "unknown callback " + method);
                           });
}

DeviceUtilityAndroid::~DeviceUtilityAndroid() {
    native::Receivers::remove(CALLBACK_RECEIVER_NAME);
    // The object may outlive this bridge by a frame (destruction is deferred): cut its link first.
    if (eng::Node* node = receiver_.get(); node && eng::Engine::hasCurrent()) {
        if (auto* script = node->get<DeviceUtilityReceiver>()) script->bridge = nullptr;
        eng::World::current().destroy(*node);
    }
    // Callbacks of dialogs still open would run against a bridge that is gone.
    Common::Depository::RemoveByContext(this);
}

void DeviceUtilityAndroid::SetDeviceUtilityDebugEnabled(bool enabled) {
    bridge_.setField("debugLogEnabled", enabled);
}

std::optional<std::string> DeviceUtilityAndroid::GetUserDataPath() {
    try {
        std::string path = bridge_.call<std::string>("getUserDataPath");
        if (path.empty()) throw native::NativeError("Could not get user data path");
        return path;
    } catch (const std::exception& e) {
        eng::Log::error(std::string("GetUserDataPath") + e.what());
        return std::nullopt;
    }
}

std::optional<std::string> DeviceUtilityAndroid::GetCachePath() {
    std::string path;
    try {
        path = bridge_.call<std::string>("getCachePath");
    } catch (const std::exception& e) {
        eng::Log::error(std::string("GetCachePath") + e.what());
        return std::nullopt;
    }
    if (path.empty()) eng::Log::error("GetCachePathCould not get cache path");
    return path;
}

std::string DeviceUtilityAndroid::GetDeviceIdentifier() {
    return bridge_.call<std::string>("getDeviceIdentifier");
}
std::string DeviceUtilityAndroid::GetBundleVersion() {
    return bridge_.call<std::string>("getBundleVersion");
}
std::string DeviceUtilityAndroid::GetLocale() {
    return bridge_.call<std::string>("getLocale");
}
std::string DeviceUtilityAndroid::GetOSVersion() {
    return bridge_.call<std::string>("getOSVersion");
}
void DeviceUtilityAndroid::SetDeviceClipBoard(const std::string& text) {
    bridge_.call("setDeviceClipBoard", text);
}
int32_t DeviceUtilityAndroid::GetDeviceFreeMemory() {
    return bridge_.call<int32_t>("getDeviceFreeMemory");
}
std::string DeviceUtilityAndroid::GetAndroidExternalSavePath() {
    return bridge_.call<std::string>("getAndroidExternalSavePath");
}
int32_t DeviceUtilityAndroid::GetAndroidApiLevel() {
    return bridge_.call<int32_t>("getAndroidApiLevel");
}
int32_t DeviceUtilityAndroid::GetAndroidVersionCode() {
    return bridge_.call<int32_t>("getAndroidVersionCode");
}
std::string DeviceUtilityAndroid::GetAndroidAdvertisingID() {
    return bridge_.call<std::string>("getAndroidAdvertisingID");
}
bool DeviceUtilityAndroid::GetIOSOtherAudioPlaying() {
    eng::Log::warning(kPrefix + "GetIOSOtherAudioPlaying is not supported on this platform.");
    return false;
}

void DeviceUtilityAndroid::ShowNativePopup(const std::string& title, const std::string& message,
                                           const std::string& dismiss,
                                           const std::optional<std::string>& optional1,
                                           const std::optional<std::string>& optional2,
                                           DismissCallback onDismissed) {
    int32_t ticket = 0;
    if (onDismissed) {
        ButtonIndexCallback byIndex = [onDismissed, dismiss, optional1, optional2](int index) {
            if (index == ANDROID_BUTTON_POSITIVE)
                onDismissed(optional1);
            else if (index == ANDROID_BUTTON_NEUTRAL)
                onDismissed(optional2);
            else
                onDismissed(dismiss);
        };
        ticket = Common::Depository::CheckIn(std::move(byIndex), this);
    }
    bridge_.call("showNativePopup", ticket, title, message, dismiss, optional1, optional2);
}

void DeviceUtilityAndroid::_callback_alertViewDidDismissWithButtonIndex(const std::string& message) {
    const size_t sep = message.find(PARAMETER_SEPARATOR);
    const bool twoParts =
        sep != std::string::npos && message.find(PARAMETER_SEPARATOR, sep + 1) == std::string::npos;
    const auto malformed = [] { eng::Log::error(kPrefix + "Malformed dialog callback message"); };
    auto ticket = twoParts ? parseInt(std::string_view(message).substr(0, sep)) : std::nullopt;
    if (!ticket) return malformed();
    // The ticket is out of the store before the index is read: a bad index loses that dialog's
    // callback, and is not noticed for a ticket that is not open.
    std::any deposit = Common::Depository::CheckOut(*ticket);
    auto* cb = std::any_cast<ButtonIndexCallback>(&deposit);
    if (cb == nullptr) return;
    auto index = parseInt(std::string_view(message).substr(sep + 1));
    if (!index) return malformed();
    try {
        (*cb)(*index);
    } catch (const std::exception&) {
        malformed();
    }
}

}  // namespace Tovrik::Plugins::DeviceUtility::Internal
