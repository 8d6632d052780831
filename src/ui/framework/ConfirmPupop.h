#pragma once
// The confirmation of removing a friend ("ConfirmRemoveFriendPopup"): it names the friend the friend
// system's pending removal holds; OK starts the removal on the server and closes the popup, cancel only
// closes it. Each button then runs its hook once, when a feature set one.
#include <functional>

#include "engine/ui/Label.h"
#include "ui/framework/UIScreen.h"

class ConfirmPupop : public UIPopUpScreen {
    ENG_MESSAGES(ConfirmPupop, M("OnOKBtn", &ConfirmPupop::OnOKBtn),
                 M("OnCancalBtn", &ConfirmPupop::OnCancalBtn))
  public:
    ui::Label* tip = nullptr;
    // Run once after the popup closed by its button, then emptied.
    static inline std::function<void()> OnComfirm;
    static inline std::function<void()> OnCancel;

    void Show() override;
    void OnOKBtn();
    void OnCancalBtn();
    static void registerType();
};

// A fixed warning before account data is replaced; OK closes it.
class ReplaceWarningPopup : public UIPopUpScreen {
    ENG_MESSAGES(ReplaceWarningPopup, M("OkClickButton", &ReplaceWarningPopup::OkClickButton))
  public:
    ui::Label* TextLabel = nullptr;

    void Show() override;
    void OkClickButton();
    static void registerType();
};
