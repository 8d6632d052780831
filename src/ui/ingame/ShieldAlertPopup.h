#pragma once
// "ShieldAlertPopup": a competitive feature is closed to the player for now. A caller that hid its own
// 3D models before queueing it sets callBack right before, and the models come back when the popup
// hides; the callback runs once and is cleared.
#include <functional>

#include "ui/framework/UIScreen.h"

class ShieldAlertPopup : public UIPopUpScreen {
    ENG_MESSAGES(ShieldAlertPopup, M("ClickClose", &ShieldAlertPopup::ClickClose))
  public:
    static inline std::function<void()> callBack;
    void ClickClose();
    void Hide() override;
    static void registerType();
};
