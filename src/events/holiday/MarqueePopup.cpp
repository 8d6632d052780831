#include "events/holiday/MarqueePopup.h"

#include <cctype>
#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "events/festival/TGEventsManagerController.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {
// The text form of a value: a number as written, a text as it stands.
std::optional<std::string> TextOf(const nlohmann::json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return std::to_string(v.get<std::int64_t>());
    if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
    return std::nullopt;
}

bool ParseBool(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (text == "true") return true;
    if (text == "false") return false;
    throw std::invalid_argument("not a boolean");
}
}  // namespace

void MarqueePopup::CheckShow() {
    UIScreenController* c = UIScreenController::Instance();
    if (!c || !c->marqueeAchor) return;
    const bool on = TGEventsManagerController::ActiveEventType() == TGEventType::WechatHongbao;
    MarqueePopup* marquee = c->marqueeAchor->findInTree<MarqueePopup>(true);
    if (!marquee && on) {
        // One of the controller's dynamically loaded screens, as the pause and game-over screens find it.
        const std::string path = "Prefabs/DynamicLoad/Marquee";
        if (const auto tpl = eng::Resources::loadTemplate(path))
            marquee = c->world().clone(*tpl, c->marqueeAchor).get<MarqueePopup>();
    }
    if (marquee) marquee->node().activate(on);
}

void MarqueePopup::awake() {
    UIPopUpScreen::awake();
    answers_ = CorvalaSDKController::GetWXRedPackageShareCountEvent.subscribeScoped(
        [this](const std::string& answer) { WXRedPackageShare(answer); });
}

void MarqueePopup::onEnable() {
    UIPopUpScreen::onEnable();
    // The asking goes on for as long as the marquee exists: hidden between two events, it asks again
    // once shown.
    if (!isRunning(asking_)) asking_ = startRoutine(Repeat());
}

eng::Routine MarqueePopup::Repeat() {
    co_yield eng::RealSeconds{1.0f};
    for (;;) {
        UpdateMessage();
        co_yield eng::RealSeconds{60.0f};
    }
}

void MarqueePopup::UpdateMessage() {
    Corvala::getWXRedPackageShareCount();
}

bool MarqueePopup::WXRedPackageShare(const std::string& answer) {
    try {
        const auto j = nlohmann::json::parse(answer);
        const auto& result = j.at("result");
        const auto count = TextOf(result.at("redbag_count"));
        const auto parsed = count ? Globals::TryParseInt(*count) : std::nullopt;
        if (!parsed) throw std::invalid_argument("redbag_count is no integer");
        // The count is kept even when the answer then proves unusable; the line changes only with a
        // whole answer.
        hongbaoCount = *parsed;
        const auto available = TextOf(result.at("is_avaiable"));
        if (!available) throw std::invalid_argument("is_avaiable is no boolean");
        ParseBool(*available);
        if (message1) message1->text = Strings::Get("MARQUEE_CONTENT", {std::to_string(hongbaoCount)});
        return true;
    } catch (const std::exception&) {
        eng::Log::error("get WXRedPackageShare error");
        return false;
    }
}

void MarqueePopup::remapReferences(const eng::CloneMap& map) {
    UIPopUpScreen::remapReferences(map);
    message1 = map.map(message1);
}

void MarqueePopup::registerType() {
    using P = MarqueePopup;
    eng::TypeRegistry::add<P>("MarqueePopup", {UISCREEN_FIELDS(P), ENG_FIELD(P, message1)});
}
