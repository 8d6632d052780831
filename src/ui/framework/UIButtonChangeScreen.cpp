#include "ui/framework/UIButtonChangeScreen.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "framework/analytics/EventLog.h"
#include "framework/analytics/Flurry.h"
#include "ui/framework/UIScreenController.h"

namespace {
eng::Ref<MessageCenter>& stored() {
    static eng::Ref<MessageCenter> centre;
    return centre;
}

// An empty target becomes the message centre's node (remembered); null when there is none.
eng::Node* resolveTarget(eng::Node*& target) {
    if (!target)
        if (MessageCenter* centre = MessageCenter::Instance()) target = &centre->node();
    return target;
}
}  // namespace

MessageCenter* MessageCenter::Instance() {
    if (MessageCenter* c = stored().get()) return c;
    eng::Log::info("Instance requested before being instantiated");
    MessageCenter* found =
        eng::Engine::hasCurrent() ? eng::Engine::current().world().findFirst<MessageCenter>(true) : nullptr;
    if (!found) eng::Log::error("MessageCenter not found in the scene.");
    stored() = found;
    return found;
}

bool MessageCenter::IsInstanced() {
    return stored().get() != nullptr;
}

void MessageCenter::awake() {
    stored() = this;
}

void MessageCenter::onDestroy() {
    if (stored().get() == this) stored().reset();
}

void DeliverMessage(eng::Node& target, const std::string& message, eng::Node& sender) {
    target.post(message, std::any(&sender), eng::MessageScope::Down, false);
}

void UIBasicButton::onHover(bool isOver) {
    if ((trigger == Trigger::OnMouseOver && isOver) || (trigger == Trigger::OnMouseOut && !isOver)) Send();
}

void UIBasicButton::onPress(bool isPressed) {
    if ((trigger == Trigger::OnPress && isPressed) || (trigger == Trigger::OnRelease && !isPressed)) Send();
}

void UIBasicButton::onClick() {
    if (trigger == Trigger::OnClick) Send();
}

void UIButtonChangeScreen::awake() {
    if (!useSend) return;
    static constexpr const char* kNames[] = {"PushScreen", "SwitchScreen", "BackToPrevious", "PushPopup",
                                             "ClosePopup"};
    const int i = static_cast<int>(screenChangeType);
    if (i >= 0 && i < 5) functionName = kNames[i];
}

void UIButtonChangeScreen::Send() {
    if (!useSend) return;
    const std::string name = ScreenToOpen();
    UIScreenController* screens = UIScreenController::Instance();
    if (name == "CoinsUI_quick") {
        if (screens && !screens->GetTopScreenName().empty())
            Flurry::LogEventWithAParameter("More coins button clicked", "Screen Name",
                                           screens->GetTopScreenName());
        else
            Flurry::LogEvent("More coins button clicked");
        if (screens && screens->isShowingPopup()) screens->PushPopup("CoinsUI_quick");
    }
    if (!isActiveAndEnabled()) return;
    using T = ScreenChangeType;
    if (screenChangeType == T::PushScreen && name == "PauseUI")
        EventLog::LogStr(EventLogType::MainMenu, "MainMenu", "Pause");
    else if (screenChangeType == T::ClosePopup && screens)
        EventLog::LogStr(EventLogType::ClickButton, "ClickClose", screens->GetCurrentPopupName());
    if (name.empty() && (screenChangeType == T::PushScreen || screenChangeType == T::SwitchScreen ||
                         screenChangeType == T::PushPopup))
        eng::Log::error(node().name() + " tried to send an empty Change Screen message");
    if (eng::Node* to = resolveTarget(target)) DeliverMessage(*to, functionName, node());
}

void UIButtonMessageCenter::Send() {
    if (!isActiveAndEnabled() || functionName.empty()) return;
    if (!target && !MessageCenter::IsInstanced() && !MessageCenter::Instance()) {
        eng::Log::error("MessageCenter called but not instanced.");
        return;
    }
    if (eng::Node* to = resolveTarget(target)) DeliverMessage(*to, functionName, node());
}

namespace uiframework {
void registerButtonTypes() {
    using eng::TypeRegistry;
    TypeRegistry::addEnum<UIBasicButton::Trigger>("UIBasicButton.Trigger",
                                                  {{"OnClick", UIBasicButton::Trigger::OnClick},
                                                   {"OnMouseOver", UIBasicButton::Trigger::OnMouseOver},
                                                   {"OnMouseOut", UIBasicButton::Trigger::OnMouseOut},
                                                   {"OnPress", UIBasicButton::Trigger::OnPress},
                                                   {"OnRelease", UIBasicButton::Trigger::OnRelease}});
    using CT = UIButtonChangeScreen::ScreenChangeType;
    TypeRegistry::addEnum<CT>("UIButtonChangeScreen.ScreenChangeType",
                              {{"PushScreen", CT::PushScreen},
                               {"SwitchScreen", CT::SwitchScreen},
                               {"BackToPrevious", CT::BackToPrevious},
                               {"PushPopup", CT::PushPopup},
                               {"ClosePopup", CT::ClosePopup}});
    TypeRegistry::add<MessageCenter>("MessageCenter");
    TypeRegistry::add<UIButtonChangeScreen>(
        "UIButtonChangeScreen",
        {eng::field<UIButtonChangeScreen>(
             "trigger", static_cast<UIBasicButton::Trigger UIButtonChangeScreen::*>(&UIBasicButton::trigger)),
         ENG_FIELD(UIButtonChangeScreen, target), ENG_FIELD(UIButtonChangeScreen, functionName),
         ENG_FIELD(UIButtonChangeScreen, screenChangeType), ENG_FIELD(UIButtonChangeScreen, ScreenNameToOpen),
         ENG_FIELD(UIButtonChangeScreen, MandatoryScreenNameToOpen_button0),
         ENG_FIELD(UIButtonChangeScreen, useSend)});
    TypeRegistry::add<UIButtonMessageCenter>(
        "UIButtonMessageCenter",
        {eng::field<UIButtonMessageCenter>(
             "trigger",
             static_cast<UIBasicButton::Trigger UIButtonMessageCenter::*>(&UIBasicButton::trigger)),
         ENG_FIELD(UIButtonMessageCenter, target), ENG_FIELD(UIButtonMessageCenter, functionName)});
}
}  // namespace uiframework
