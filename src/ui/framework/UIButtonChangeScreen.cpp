/*
 * Turns pointer events on buttons into named messages for a node tree. The basic button compares
 * each event with its trigger and calls Send, which the two derived buttons override to post
 * functionName with their own node as sender. A button without a target falls back to the message
 * centre, held in one shared slot that awake fills, onDestroy clears and Instance refills by
 * searching the world. The change-screen button also derives its message from its change type and
 * logs the navigation before posting.
 */
#include "ui/framework/UIButtonChangeScreen.h"

#include <functional>
#include <map>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "framework/analytics/EventLog.h"
#include "framework/analytics/Flurry.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoSocial.h"
#include "online/platform/Corvala.h"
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

MessageCenter* MessageCenter::Instance(bool reportMissing) {
    if (MessageCenter* c = stored().get()) return c;
    eng::Log::info("Instance requested before being instantiated");
    // Without a running engine there is no world to search, and the result is null.
    MessageCenter* found =
        eng::Engine::hasCurrent() ? eng::Engine::current().world().findFirst<MessageCenter>(true) : nullptr;
    if (!found && reportMissing) eng::Log::error("MessageCenter not found in the scene.");
    // A failed search stores null, so the next call searches again and can find a centre created
    // later.
    stored() = found;
    return found;
}

bool MessageCenter::IsInstanced() {
    return stored().get() != nullptr;
}

void MessageCenter::awake() {
    // The centre that woke last takes the slot, replacing an earlier one.
    stored() = this;
}

void MessageCenter::onDestroy() {
    // Clears the slot only if it still holds this centre, so destroying an old one does not drop
    // its successor.
    if (stored().get() == this) stored().reset();
}

void DeliverMessage(eng::Node& target, const std::string& message, eng::Node& sender) {
    // The argument is stored as an eng::Node*, so a receiver has to cast the std::any to exactly
    // that type.
    target.post(message, std::any(&sender), eng::MessageScope::Down, false);
}

// Each handler reacts to the one edge its trigger names: a button set to OnMouseOut ignores the
// pointer entering and sends when it leaves.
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
    // With useSend off, a functionName set beforehand is kept and Send does nothing, which leaves
    // the opening to other code.
    if (!useSend) return;
    // The order must follow ScreenChangeType, whose value is the index: PushPopup is 3 and picks
    // the fourth name.
    static constexpr const char* kNames[] = {"PushScreen", "SwitchScreen", "BackToPrevious", "PushPopup",
                                             "ClosePopup"};
    const int i = static_cast<int>(screenChangeType);
    // Replaces whatever functionName held; a type outside 0 to 4 leaves it unchanged.
    if (i >= 0 && i < 5) functionName = kNames[i];
}

void UIButtonChangeScreen::Send() {
    if (!useSend) return;
    // The mandatory name wins over ScreenNameToOpen whenever it is not empty.
    const std::string name = ScreenToOpen();
    UIScreenController* screens = UIScreenController::Instance();
    // This block stands before the active check, so the coin shop click is reported even for a
    // button that is inactive by now.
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
    // Logging comes before any navigation, so the screen and popup names it reads are those the
    // player tapped on.
    LogNavigation(name);
    // In the coin shop, with NewSecondConfirm on, a push of any screen becomes a step back, and no
    // message is sent.
    if (screenChangeType == T::PushScreen && OnlineSettings::instance().NewSecondConfirm() && screens &&
        screens->GetTopScreenName() == "CoinsUI_shop") {
        screens->BackToPrevious();
        return;
    }
    // An empty name is only reported, and the message still goes out. Going back and closing a
    // popup need no name, so they are not checked.
    if (name.empty() && (screenChangeType == T::PushScreen || screenChangeType == T::SwitchScreen ||
                         screenChangeType == T::PushPopup))
        eng::Log::error(node().name() + " tried to send an empty Change Screen message");
    if (eng::Node* to = resolveTarget(target)) DeliverMessage(*to, functionName, node());
}

// Covers four of the five change types; BackToPrevious leaves no entry.
void UIButtonChangeScreen::LogNavigation(const std::string& name) const {
    using T = ScreenChangeType;
    if (screenChangeType == T::SwitchScreen) {
        // Built once on first use.
        static const std::map<std::string, std::string, std::less<>> kMenus{
            {"CharacterScreen", "Character"},
            {"BoardScreen", "Board"},
            {"TrophiesScreen", "Trophy"},
            {"AwardsScreen", "AchieveMents"},
            {"UpgradesUI_shop", "Item"},
            {"UpgradesUI_shop_Permanent", "Upgrade"},
            {"CoinsUI_shop", "Treasure"},
            {"FriendsUI", "Friends"},
            {"RealRankUI", "HighScore"},
            {"TopRunUI", "TopRun"},
            {"PauseUI", "Pause"}};
        // Screens missing from the table are switched to without an entry.
        if (auto it = kMenus.find(name); it != kMenus.end())
            EventLog::LogStr(EventLogType::MainMenu, "MainMenu", it->second);
    } else if (screenChangeType == T::PushScreen && name == "PauseUI") {
        EventLog::LogStr(EventLogType::MainMenu, "MainMenu", "Pause");
    } else if (screenChangeType == T::PushPopup) {
        struct Click {
            const char* popup;
            EventLogType type;
            const char* key;
            const char* value;
        };
        static constexpr Click kClicks[] = {
            {"CoinsUI_quick", EventLogType::ClickButton, "ClickButton", "ClickCoins"},
            {"RealprizePopup", EventLogType::ClickButton, "ClickButton", "ClickRealRankPrize"},
            {"TopRunPopup", EventLogType::ClickButton, "ClickButton", "ClickTopRunRule"},
            {"Invite_Friends_Popup", EventLogType::clickGetFriendButtonOfSocial,
             "clickGetFriendButtonOfSocial", "clickGetFriendButtonOfSocial"},
            {"CoinsUI_quick_Pause", EventLogType::ClickButton, "Pause", "ClickCoins"},
            {"ReturnTopMenuFromGame", EventLogType::ClickButton, "Pause", "ClickGameOver"}};
        // Names are compared whole and the popups in the table are distinct, so at most one row
        // matches: CoinsUI_quick_Pause does not also count as CoinsUI_quick.
        for (const Click& c : kClicks)
            if (name == c.popup) EventLog::LogStr(c.type, c.key, c.value);
    } else if (screenChangeType == T::ClosePopup) {
        // The close message has not been delivered yet, so the current popup is still the one
        // about to close.
        if (UIScreenController* screens = UIScreenController::Instance())
            EventLog::LogStr(EventLogType::ClickButton, "ClickClose", screens->GetCurrentPopupName());
    }
}

// The payout is checked once, at awake, so a later payout has no effect on this instance. A
// mandatory name on the button still overrides the name set here.
void ChangeScreenNameToOpen::awake() {
    if (Corvala::Version_Halvex() && uiButtonChangeScreen && !screenNameToOpen.empty() &&
        PlayerInfo::Instance().Social().hasPayedOutFacebook())
        uiButtonChangeScreen->ScreenNameToOpen = screenNameToOpen;
}

void UIButtonMessageCenter::Send() {
    if (!isActiveAndEnabled() || functionName.empty()) return;
    // The quiet lookup leaves a single error for a missing centre, the one logged here.
    if (!target && !MessageCenter::Instance(false)) {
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
    TypeRegistry::add<ChangeScreenNameToOpen>("ChangeScreenNameToOpen",
                                              {ENG_FIELD(ChangeScreenNameToOpen, uiButtonChangeScreen),
                                               ENG_FIELD(ChangeScreenNameToOpen, screenNameToOpen)});
    // The trigger is a member of the base class, so its pointer is cast to a member pointer of the
    // derived type, which field expects. UIButtonMessageCenter needs the same cast.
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
