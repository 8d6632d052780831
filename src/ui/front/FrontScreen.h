#pragma once
// The front screen "FrontUI", the main-menu hub. On its first show the buttons fly in 0.5 s later
// (each springs to its place), and one frame after that the start area takes taps: a tap starts a
// normal run (the tutorial run for a player who has not done it) and pushes the in-run HUD. Each show
// refreshes the player's coins and best score.
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "ui/framework/UIScreen.h"

class FrontScreen : public UIScreen {
    ENG_MESSAGES(FrontScreen, M("triggerTween", &FrontScreen::triggerTween),
                 M("StartNewRun", &FrontScreen::StartNewRun))
  public:
    std::vector<eng::Node*> gameobjectsToTween;
    ui::Widget* startButtonCollider = nullptr;
    ui::Label* tapToPlayLabel = nullptr;
    ui::Label* coinsLabel = nullptr;
    ui::Label* bestScoreLabel = nullptr;
    eng::Node* topLeft = nullptr;
    eng::Node* topRight = nullptr;
    eng::Node* bottomLeft = nullptr;
    eng::Node* bottomRight = nullptr;

    // The live front screen, null until it wakes up.
    static inline FrontScreen* front_ = nullptr;

    bool buttonsHaveTweened = false;
    bool hasUIMove = false;
    eng::Event<> eventShow;

    void awake() override;
    void onEnable() override;
    void onDestroy() override;
    void update() override;
    void Show() override;

    void triggerTween();
    // The start button's action: a normal run and the HUD.
    void StartNewRun();
    // Shows or hides the corner groups and the tap-to-play caption together.
    void SetFunctionButtonState(bool isShow);
    bool startAreaEnabled() const { return startButtonCollider && startButtonCollider->collider; }
    static void registerType();

  private:
    void OnShow();
    void TweensHaveFinishedAnimating();
    void RefreshLabels();
    eng::Routine EnableStartAreaNextFrame();

    bool _hasTriggeredTweens = false;
    bool m_isTutorialInStartup = false;
    int m_showCount = 0;
    bool m_isFromTutorialRun = false;
    int enableScreenTimes = 0;
    std::vector<eng::Node*> springing_;
    float tweenAt_ = 0.0f;
};
