#pragma once
// The revive offer's keys button: pays the revive with keys, or, short of keys, starts the purchase
// that covers them (or the first-revive product while that offer shows). The purchase's answer comes
// back through SaveMeManager.
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "ui/framework/UIScreen.h"

class IngameScreen;
class SaveMePopup;

class SaveMeButton : public eng::Script {
    ENG_MESSAGES(SaveMeButton, M("OnClick", &SaveMeButton::OnClick))
  public:
    ui::Label* saveMePrice = nullptr;
    SaveMePopup* saveMePopup = nullptr;
    int amountOfKeysToSaveMe = 0;
    // The in-run screen as the button found it when it woke up (null when it was not on top).
    eng::Ref<IngameScreen> ingameScreen;

    static SaveMeButton* Instance() { return _instance; }
    void awake() override;
    void onEnable() override;
    void onDestroy() override;
    void OnClick() { TrySaveMe(); }
    void TrySaveMe();
    // Starts the purchase a revive needs; the run controller's die sequence calls it too.
    static void ActivationPurchase();
    static void registerType();

  private:
    static inline SaveMeButton* _instance = nullptr;
};
