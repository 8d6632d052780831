/*
 * Gives each button a single call. Asking for the WeChat profile does not close the popup; that is
 * left to the close button.
 */
#include "online/account/profile/BindWeChatPopup.h"

#include "engine/core/TypeRegistry.h"
#include "online/platform/Corvala.h"
#include "ui/framework/UIScreenController.h"

void BindWeChatPopup::Show() {
    UIPopUpScreen::Show();
    hasShown = true;
}

void BindWeChatPopup::OnClickBindWeChatButton() {
    Corvala::GetWeChatUserInfo();
}

void BindWeChatPopup::OnClickCloseButton() {
    UIScreenController::ClosePopup();
}

void BindWeChatPopup::registerType() {
    eng::TypeRegistry::add<BindWeChatPopup>("BindWeChatPopup", {UISCREEN_FIELDS(BindWeChatPopup)});
}
