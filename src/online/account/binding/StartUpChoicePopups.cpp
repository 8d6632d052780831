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

// The question goes: closed by the menus when they opened it as a popup, else removed with its object.
void Dismiss(PrivacyPolicyPopUp& popup) {
    if (popup.node().get<UIScreen>() && UIScreenController::isInstanced())
        UIScreenController::ClosePopup();
    else
        popup.node().world().destroy(popup.node());
}

}  // namespace

void PrivacyPolicyPopUp::ReadPrivacyPolicy() {
    Dismiss(*this);
    eng::Application::openURL(std::string(Globals::PRIVACY_POLICY_URL));
}

void PrivacyPolicyPopUp::ClosePopup() {
    Dismiss(*this);
}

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
