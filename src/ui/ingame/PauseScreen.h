#pragma once
// The pause screen "PauseUI": showing it freezes the run (the run controller's pause sets the engine's
// time scale to 0). Resume pushes "IngameUI" back, whose countdown unpauses; home asks first through
// "ReturnTopMenuFromGame", whose confirm ends the run towards game over.
#include "engine/core/Messages.h"
#include "engine/core/Script.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "ui/framework/UIScreen.h"

class ResumeButtonHelper;

class PauseScreen : public UIScreen {
  public:
    ui::Label* _homeButtonLabel = nullptr;
    ui::Label* _resumeButtonLabel = nullptr;
    // The store button's label.
    ui::Label* _settingsButtonLabel = nullptr;
    ui::Label* titleLabel = nullptr;
    // The section titles: the daily challenge's (its subtitle in capitals), the missions' and the top
    // run's.
    ui::Label* _dailyChallengeMainTitle = nullptr;
    ui::Label* _dailyChallengeSubTitle = nullptr;
    ui::Label* _missionsMainTitle = nullptr;
    ui::Label* _topRunMainTitle = nullptr;
    // The widget whose anchors frame the content; on a screen with a notch it leaves room for it.
    ui::Widget* _guideWidget = nullptr;
    // Greys the resume button for a moment after a return from the background; may be absent.
    ResumeButtonHelper* _resumeButtonHelper = nullptr;

    // The pause screen object, stored when it is first loaded; null before.
    static PauseScreen* SharedInstance() { return shared_; }
    // True from Show to Hide.
    static inline bool pauseScreenIsShown = false;

    void Init() override;
    void Show() override;
    void Hide() override;
    void onDestroy() override;
    // True while the resume button is greyed after a return from the background; false without a
    // helper (or without a pause screen).
    static bool IsWaiting();
    static void registerType();

  private:
    static inline PauseScreen* shared_ = nullptr;
};

// The confirm popup over the pause screen: confirm ends the run, cancel closes it.
// A button that ends the paused run at once, without the confirmation popup: the run goes on to the
// game-over screen without a revive offer.
class OnPauseToGameOver : public eng::Script {
    ENG_MESSAGES(OnPauseToGameOver, M("OnClick", &OnPauseToGameOver::OnClick))
  public:
    void OnClick();
    static void registerType();
};

// The popup "ReturnTopMenuFromGame".
class ReturnTopMenuFormGame : public UIPopUpScreen {
    ENG_MESSAGES(ReturnTopMenuFormGame, M("ReadPrivacyPolicy", &ReturnTopMenuFormGame::ReadPrivacyPolicy),
                 M("ClosePopup", &ReturnTopMenuFormGame::ClosePopup))
  public:
    // Confirm: the run ends (the name says nothing about it).
    void ReadPrivacyPolicy();
    // Cancel: back to the pause screen as it was.
    void ClosePopup();
    static void registerType();
};
