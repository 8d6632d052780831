#pragma once
// Two screen assets of start-up: the privacy-policy question, a plain object that removes itself on
// either answer, and the app store channel's choice between a normal and a visitor login.
#include "engine/core/Script.h"
#include "engine/ui/Label.h"
#include "ui/framework/UIScreen.h"

class PrivacyPolicyPopUp : public eng::Script {
    ENG_MESSAGES(PrivacyPolicyPopUp, M("ReadPrivacyPolicy", &PrivacyPolicyPopUp::ReadPrivacyPolicy),
                 M("ClosePopup", &PrivacyPolicyPopUp::ClosePopup))
  public:
    ui::Label* popupTitle = nullptr;
    ui::Label* noButtonLabel = nullptr;
    ui::Label* yesButtonLabel = nullptr;

    void awake() override;
    // Yes: the popup goes and the publisher's privacy page opens in the browser.
    void ReadPrivacyPolicy();
    // No: the popup goes.
    void ClosePopup();
    static void registerType();
};

class PrivacyPolicyButton : public eng::Script {
  public:
    static constexpr const char* POPUP_PATH = "Prefabs/Popups/";
    eng::Node* myScreen = nullptr;
    void OnClick() {}
    static void registerType();
};

class LoginHalvexOnGameStartPopup : public UIPopUpScreen {
    ENG_MESSAGES(LoginHalvexOnGameStartPopup,
                 M("NormalLoginButton", &LoginHalvexOnGameStartPopup::NormalLoginButton),
                 M("VisitorLoginButton", &LoginHalvexOnGameStartPopup::VisitorLoginButton))
  public:
    ui::Label* normalLoginLabel = nullptr;
    ui::Label* visitorLoginLabel = nullptr;

    void Show() override;
    // The social login: the legacy friend list is fetched and the login reported.
    void NormalLoginButton();
    void VisitorLoginButton();
    static void registerType();
};
