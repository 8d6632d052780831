#pragma once
// "BindWeChatPopup": one button that asks the platform for the player's WeChat profile. The platform's
// answer goes through the SDK receiver, which writes nickname and picture to the server; the popup
// itself only asks.
//
// Ownership: the screen controller loads the popup once and keeps it.
#include "ui/framework/UIScreen.h"

class BindWeChatPopup : public UIPopUpScreen {
    ENG_MESSAGES(BindWeChatPopup, M("OnClickBindWeChatButton", &BindWeChatPopup::OnClickBindWeChatButton),
                 M("OnClickCloseButton", &BindWeChatPopup::OnClickCloseButton))
  public:
    // Set once the popup has been shown in this run of the game.
    static inline bool hasShown = false;
    void Show() override;
    void OnClickBindWeChatButton();
    void OnClickCloseButton();
    static void registerType();
};
