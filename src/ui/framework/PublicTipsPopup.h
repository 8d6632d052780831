#pragma once
// A one-button notice: its text is the controller's queued message and its button (and back key) runs
// the action the feature handed to the controller. It never closes itself: the action decides.
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "ui/framework/UIScreen.h"

class PublicTipsPopup : public UIPopUpScreen {
    ENG_MESSAGES(PublicTipsPopup, M("SureButton", &PublicTipsPopup::SureButton))
  public:
    ui::Sprite* bgFill = nullptr;
    ui::Sprite* outLine = nullptr;
    ui::Label* _title = nullptr;
    eng::Node* yesBtn = nullptr;

    void Show() override;
    void SureButton();
    static void registerType();
};
