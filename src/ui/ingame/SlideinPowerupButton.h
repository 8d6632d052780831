#pragma once
// One button of the run-start offer. It fires its offer's tap on the release of a press (a press and
// its release are two calls; every second one taps), darkens its item picture and background while
// held, and flashes its background in the kind's active colour, fading back over half a second.
//
// Ownership: a component on the button's node; the offer that binds it (InitSlideinButton) is a
// component of the same screen and outlives it.
#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "ui/framework/widgets/GameButtons.h"

class SlideinPowerupHelper;
namespace ui {
class Widget;
}

// A sender button: with its press trigger (set in the layout) a press and its release each reach
// Send(bool).
class SlideinPowerupButton : public UIButtonSender {
  public:
    enum class SlideInButtonType { scorebooster = 0, headstart = 1 };
    static constexpr float FADE_OUT_ANIMATION_SPEED_FACTOR = 2.0f;

    // The item picture drawn on this button.
    ui::Widget* _headstartModel = nullptr;
    ui::Widget* _background = nullptr;
    SlideInButtonType buttonType = SlideInButtonType::scorebooster;

    void InitSlideinButton(SlideinPowerupHelper& helper, int powerupNumber);
    // The click trigger: taps at once. Logs an error and does nothing before InitSlideinButton.
    void Send() override;
    // The press trigger: tints while held and taps on the release.
    void Send(bool isPressed) override;
    void OnPress(bool isPressed) override;

    void OnPressButton();
    void OnReleaseButton();
    void SetPowerup1Color(bool animateIn);
    void SetPowerup2Color(bool animateIn);
    void ResetPowerupButtonColorToInitial();
    int powerupNumber() const { return _powerupNumber; }
    static void registerType();

  private:
    eng::Routine AnimateSpriteColor(eng::Color start, eng::Color end, float speedFactor);
    bool initialised() const;

    SlideinPowerupHelper* _helper = nullptr;
    int _powerupNumber = -1;
    int _counter = 0;
    // The item picture's own colour, which the press tint multiplies.
    eng::Color modelColor_ = eng::Color::white();
};
