#pragma once
// "GameCenterPayoutPopup": announces the Game Center connect reward. The screen controller shows it
// from its payout queue; its OK closes it when it is the popup on screen.
//
// Ownership: the screen controller owns the popup's object; the labels are links into it.
#include "engine/ui/Label.h"
#include "ui/framework/UIScreen.h"

class GameCenterPayoutPopup : public UIPopUpScreen {
    ENG_MESSAGES(GameCenterPayoutPopup, M("OkClicked", &GameCenterPayoutPopup::OkClicked))
  public:
    static constexpr const char* Name = "GameCenterPayoutPopup";
    // The coins the description names.
    static constexpr int PAYOUT_COINS = 250;

    ui::Label* titleLabel = nullptr;
    ui::Label* descLabel = nullptr;

    void Init() override;
    void OkClicked();
    static void registerType();
};
