#pragma once
// The revive offer "SaveMePopup" a downed runner sees: a clock that runs down for 4 s (and stays
// empty 0.2 s more) before the revive is declined, the key price of this revive, the revive button
// and a cancel button that only answers once less than 3 s are left. The back key declines at once.
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "ui/framework/UIScreen.h"

class SaveMePopup : public UIPopUpScreen {
    ENG_MESSAGES(SaveMePopup, M("OnClickSaveMe", &SaveMePopup::OnClickSaveMe),
                 M("OnClickCancel", &SaveMePopup::OnClickCancel))
  public:
    static constexpr float ANIMATION_DURATION = 4.0f;
    static inline bool hasShownFirstRevivePopup = false;

    ui::Sprite* clockSprite = nullptr;
    ui::Label* clockLabel = nullptr;
    ui::Label* keysLabel = nullptr;
    ui::Label* ownedKeysLabel = nullptr;
    eng::Node* saveMeButton = nullptr;

    void Show() override;
    void Hide() override;
    float timeLeft() const { return timeLeft_; }

    // Pays the keys and revives; without enough keys nothing happens (the key shop is elsewhere).
    void OnClickSaveMe();
    // Declines, but only once less than 3 s are left on the clock.
    void OnClickCancel();
    // Declines now: the popup closes and the run goes on to game over.
    static void CloseSaveMe();
    static void registerType();

  private:
    eng::Routine startClockAnimation();
    void FillSpriteAmount(float amount);

    float timeLeft_ = ANIMATION_DURATION;
};
