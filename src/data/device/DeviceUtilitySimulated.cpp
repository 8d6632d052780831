#include "data/device/DeviceUtilitySimulated.h"

#include <sys/utsname.h>

#include <cctype>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/math/Rect.h"
#include "engine/platform/Application.h"
#include "engine/platform/Culture.h"
#include "engine/platform/Device.h"
#include "engine/platform/Screen.h"
#include "engine/ui/ImmediateGui.h"

namespace Tovrik::Plugins::DeviceUtility::Internal {

namespace {
const std::string kPrefix = "[DeviceUtilitySimulated] ";
constexpr float kButtonHeight = 100;
}  // namespace

// The script of the receiver object: draws the popup of the bridge that made it.
class DeviceUtilitySimulatedReceiver : public eng::GuiScript {
  public:
    DeviceUtilitySimulated* bridge = nullptr;
    void onGUI(eng::ImmediateGui& gui) override {
        if (bridge && bridge->showingPopup()) bridge->DrawPopup(gui);
    }
};

DeviceUtilitySimulated::DeviceUtilitySimulated() {
    EnsureReceiver();
}

DeviceUtilitySimulated::~DeviceUtilitySimulated() {
    // The object may outlive this bridge by a frame (destruction is deferred): cut its link first.
    if (eng::Node* node = receiver_.get(); node && eng::Engine::hasCurrent()) {
        if (auto* script = node->get<DeviceUtilitySimulatedReceiver>()) script->bridge = nullptr;
        eng::World::current().destroy(*node);
    }
}

void DeviceUtilitySimulated::EnsureReceiver() {
    if (!eng::Engine::hasCurrent()) return;
    if (eng::Node* node = receiver_.get(); node && !node->isDestroyed()) return;
    eng::World& world = eng::World::current();
    eng::Node& node = world.create(CALLBACK_RECEIVER_NAME);
    world.keepAcrossScenes(node);
    node.add<DeviceUtilitySimulatedReceiver>().bridge = this;
    // active only while a popup shows: the layer's passes then find no script of ours and cost nothing
    node.activate(_showingPopup);
    receiver_ = eng::Ref<eng::Node>(node);
    // the layer that asks the receiver for the popup each frame, made on its first use
    eng::ImmediateGui::Of(world);
}

void DeviceUtilitySimulated::DrawPopup(eng::ImmediateGui& gui) {
    const eng::GuiStyle label = gui.label;
    gui.label.face = gui.button.face;
    gui.Label(
        eng::Rect{0, 0, static_cast<float>(eng::Screen::width()), static_cast<float>(eng::Screen::height())},
        "");
    gui.label = label;
    gui.Label("Native Popup");
    gui.Label(_titleText);
    gui.Label(_messageText);
    std::optional<std::optional<std::string>> pressed;
    if (gui.Button(_dismissText, 0, kButtonHeight)) pressed = _dismissText;
    if (_optionalButton2Text && gui.Button(*_optionalButton2Text, 0, kButtonHeight))
        pressed = _optionalButton2Text;
    if (_optionalButton1Text && gui.Button(*_optionalButton1Text, 0, kButtonHeight))
        pressed = _optionalButton1Text;
    if (pressed) TriggerNativePopupDismissEvent(*pressed);
}

std::optional<std::string> DeviceUtilitySimulated::GetUserDataPath() {
    return eng::Application::persistentDataPath();
}
std::optional<std::string> DeviceUtilitySimulated::GetCachePath() {
    return eng::Application::temporaryCachePath();
}
std::string DeviceUtilitySimulated::GetDeviceIdentifier() {
    return eng::Device::uniqueId();
}
std::string DeviceUtilitySimulated::GetAndroidExternalSavePath() {
    return eng::Application::persistentDataPath();
}
std::string DeviceUtilitySimulated::GetLocale() {
    return LocaleFromCulture(eng::Culture::name());
}

std::string DeviceUtilitySimulated::LocaleFromCulture(const std::string& name) {
    if (name.empty()) return "en-US";
    if (name.size() == 5 && name[2] == '-') return name;
    const std::string language = name.substr(0, name.find('-'));
    if (language.size() == 2) return language;
    return "en-US";
}

std::string DeviceUtilitySimulated::GetOSVersion() {
    // Four dot-separated numbers from the host kernel's release ("6.1.0-18-amd64" gives 6.1.0.18).
    int parts[4] = {0, 0, 0, 0};
    utsname u{};
    if (uname(&u) == 0) {
        int n = 0;
        for (const char* p = u.release; *p && n < 4; ++p) {
            if (std::isdigit(static_cast<unsigned char>(*p))) {
                int v = 0;
                while (std::isdigit(static_cast<unsigned char>(*p)) && v < 100000) v = v * 10 + (*p++ - '0');
                parts[n++] = v;
                if (!*p) break;
            }
        }
    }
    return std::to_string(parts[0]) + "." + std::to_string(parts[1]) + "." + std::to_string(parts[2]) + "." +
           std::to_string(parts[3]);
}

std::string DeviceUtilitySimulated::GetOSIdentifier() {
    switch (eng::Application::platform()) {
        case eng::PlatformKind::Desktop:
            return "linux";
        case eng::PlatformKind::Android:
            return "android";
        case eng::PlatformKind::IPhone:
            return "ios";
    }
    return "other";
}

void DeviceUtilitySimulated::ShowNativePopup(const std::string& title, const std::string& message,
                                             const std::string& dismiss,
                                             const std::optional<std::string>& optional1,
                                             const std::optional<std::string>& optional2,
                                             DismissCallback onDismissed) {
    if (_showingPopup) {
        eng::Log::error(kPrefix + "Already showing popup");
        return;
    }
    _simulatedOnDismissed = std::move(onDismissed);
    _titleText = title;
    _messageText = message;
    _dismissText = dismiss;
    _optionalButton1Text = optional1;
    _optionalButton2Text = optional2;
    _showingPopup = true;
    EnsureReceiver();
    if (eng::Node* node = receiver_.get()) node->activate(true);
}

void DeviceUtilitySimulated::TriggerNativePopupDismissEvent(const std::optional<std::string>& buttonText) {
    // a copy: the callback may ask for another popup, which is refused while this one still shows
    if (DismissCallback cb = _simulatedOnDismissed) cb(buttonText);
    SimClosePopup();
}

void DeviceUtilitySimulated::SimClosePopup() {
    if (eng::Node* node = receiver_.get(); node && !node->isDestroyed()) node->activate(false);
    _simulatedOnDismissed = nullptr;
    _showingPopup = false;
    _titleText.clear();
    _messageText.clear();
    _dismissText.clear();
    _optionalButton1Text.reset();
    _optionalButton2Text.reset();
}

}  // namespace Tovrik::Plugins::DeviceUtility::Internal
