#pragma once
// The pause screen's resume button, greyed and shut for a moment after the application comes back to
// a pause screen that was up: the player's first touch on return must not resume the run by accident.
//
// While its object is active, the application going away or coming back disables the button (grey fill,
// not available, "wait"); on the return it enables the button again once MIN_WAIT_TIME seconds of real
// time have passed (the run's time scale is 0 under the pause screen). The pause screen's Show enables
// it at once.
//
// Ownership: a script on the resume button, beside the button's overlay look (UIButtonOverlayOff),
// which it finds on first use.
#include "engine/core/Script.h"
#include "engine/ui/Label.h"

class UIButtonOverlayOff;

class ResumeButtonHelper : public eng::Script {
  public:
    static constexpr double MIN_WAIT_TIME = 1.0;

    ui::Label* label = nullptr;

    bool isButtonEnabled() const { return buttonEnabled; }
    // Each only when the state changes.
    void EnableButton();
    void DisableButton();
    void onApplicationPause(bool paused) override;
    static void registerType();

  private:
    UIButtonOverlayOff* overlay();
    eng::Routine WaitThenEnable();

    bool buttonEnabled = true;
    UIButtonOverlayOff* overlay_ = nullptr;
    bool overlayLooked_ = false;
};
