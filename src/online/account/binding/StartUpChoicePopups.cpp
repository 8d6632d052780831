/*
 * Handles the answers to two start-up questions, filling their labels from the string table. The
 * privacy question is a bare script and not a popup screen, so both its answers go through
 * Dismiss, which destroys its object. The login choice is a regular popup that the screen
 * controller closes; its normal login starts the social login first, and the visitor login just
 * closes.
 */
#include "online/account/binding/StartUpChoicePopups.h"

#include <string>

#include "data/store/Globals.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "online/social/SocialManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

void PrivacyPolicyPopUp::awake() {
    if (popupTitle) popupTitle->text = Strings::Get("PRIVACY_POLICY_PUOPUP_TITLE");
    if (noButtonLabel) noButtonLabel->text = Strings::Get("PRIVACY_POLICY_PUOPUP_NO");
    if (yesButtonLabel) yesButtonLabel->text = Strings::Get("PRIVACY_POLICY_PUOPUP_YES");
}

namespace {

// The question removes its own object. When the menus show it as their popup it leaves their queue
// first, so that the popups behind it come on; any other popup on screen stays.
void Dismiss(PrivacyPolicyPopUp& popup) {
    // Taken once at the start, since both the queue check and the removal work on this node.
    eng::Node& own = popup.node();
    const std::string shown = UIScreenController::GetCurrentPopupName();
    // An empty name means no popup is showing, so nothing is looked up in the cache.
    const UIScreen* head = shown.empty() ? nullptr : UIScreenController::GetScreenFromCache(shown);
    // Compares the node itself and not the name, so a different popup on top is never closed by
    // mistake.
    if (head && &head->node() == &own) UIScreenController::ClosePopup(&own);
    // Done in both cases: leaving the queue does not replace destroying the object.
    own.world().destroy(own);
}

}  // namespace

void PrivacyPolicyPopUp::ReadPrivacyPolicy() {
    Dismiss(*this);
    // The object has been given up by now, so this step uses a global constant and no member. Keep
    // member access ahead of Dismiss.
    eng::Application::openURL(std::string(Globals::PRIVACY_POLICY_URL));
}

void PrivacyPolicyPopUp::ClosePopup() {
    Dismiss(*this);
}

// There are no common screen fields here, because the class derives from Script and not from
// UIPopUpScreen.
void PrivacyPolicyPopUp::registerType() {
    eng::TypeRegistry::add<PrivacyPolicyPopUp>(
        "PrivacyPolicyPopUp",
        {ENG_FIELD(PrivacyPolicyPopUp, popupTitle), ENG_FIELD(PrivacyPolicyPopUp, noButtonLabel),
         ENG_FIELD(PrivacyPolicyPopUp, yesButtonLabel)});
}

void PrivacyPolicyButton::registerType() {
    eng::TypeRegistry::add<PrivacyPolicyButton>("PrivacyPolicyButton",
                                                {ENG_FIELD(PrivacyPolicyButton, myScreen)});
}

void LoginHalvexOnGameStartPopup::Show() {
    UIPopUpScreen::Show();
    if (normalLoginLabel) normalLoginLabel->text = Strings::Get("NORMAL_LOGIN_BUTTON");
    if (visitorLoginLabel) visitorLoginLabel->text = Strings::Get("VISITOR_LOGIN_BUTTON");
}

// The popup closes as soon as the login has been started; its outcome is not awaited here.
void LoginHalvexOnGameStartPopup::NormalLoginButton() {
    SocialManager::UploadRegisterSinaUser();
    UIScreenController::FacebookLogIn(true);
    UIScreenController::ClosePopup();
}

void LoginHalvexOnGameStartPopup::VisitorLoginButton() {
    UIScreenController::ClosePopup();
}

void LoginHalvexOnGameStartPopup::registerType() {
    eng::TypeRegistry::add<LoginHalvexOnGameStartPopup>(
        "LoginHalvexOnGameStartPopup", {UISCREEN_FIELDS(LoginHalvexOnGameStartPopup),
                                        ENG_FIELD(LoginHalvexOnGameStartPopup, normalLoginLabel),
                                        ENG_FIELD(LoginHalvexOnGameStartPopup, visitorLoginLabel)});
}
