#pragma once
// The popup "RealPVPDisconnectPopup", shown when the race connection is lost: a clock empties over
// four seconds, then the race ends; its button ends it at once. The run controller's own disconnect
// routine ends the race after the same four seconds: whichever comes first ends it, once.
#include "ui/framework/UIScreen.h"

class SaveMeAnimateClock;

class RealPVPDisconnectPopup : public UIPopUpScreen {
    ENG_MESSAGES(RealPVPDisconnectPopup,
                 M("OnClickButtonCloseFirstRevive", &RealPVPDisconnectPopup::OnClickButtonCloseFirstRevive))
  public:
    static constexpr float ANIMATION_DURATION = 4.0f;
    // The revive offer's clock component.
    SaveMeAnimateClock* saveMeAnimateClock = nullptr;

    // Queues the popup; answers how long it shows.
    static float Open();
    void OnClickButtonCloseFirstRevive();

    // One frame of the clock: fills it for the time left, then takes the frame's time off. True once
    // the time left is -0.2 s or less (the popup then closes and the race ends).
    bool StepClock(float frameTime);
    float timeLeft() const { return timeLeft_; }
    void Show() override;
    // Closed by the race's end (whoever ended it): the clock stops and ends nothing more.
    void Hide() override;
    void update() override;
    static void registerType();

  private:
    void EndRace();
    float timeLeft_ = ANIMATION_DURATION;
    bool running_ = false;
};
