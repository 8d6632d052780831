#pragma once
// The pause screen "PauseUI": showing it freezes the run (the run controller's pause sets the engine's
// time scale to 0). Resume pushes "IngameUI" back, whose countdown unpauses; home asks first through
// "ReturnTopMenuFromGame", whose confirm ends the run towards game over.
#include "engine/ui/Label.h"
#include "ui/framework/UIScreen.h"

class PauseScreen : public UIScreen {
  public:
    ui::Label* _homeButtonLabel = nullptr;
    ui::Label* _resumeButtonLabel = nullptr;
    ui::Label* titleLabel = nullptr;

    void Init() override;
    void Show() override;
    void Hide() override;
    // No resume button helper in this layout: never waiting.
    static bool IsWaiting() { return false; }
    static void registerType();
};

// The confirm popup over the pause screen: confirm ends the run, cancel closes it.
class ReturnTopMenuFromGame : public UIPopUpScreen {
    ENG_MESSAGES(ReturnTopMenuFromGame, M("ReadPrivacyPolicy", &ReturnTopMenuFromGame::ReadPrivacyPolicy),
                 M("ClosePopup", &ReturnTopMenuFromGame::Cancel))
  public:
    void ReadPrivacyPolicy();
    void Cancel();
    static void registerType();
};
