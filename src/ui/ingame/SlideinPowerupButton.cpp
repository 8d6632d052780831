/*
 * Turns input on a bound button into SlideinPowerupClicked calls on the offer and paints the
 * pressed look. InitSlideinButton has to come first: until then both Send forms log an error and
 * stop. OnPress picks its colours by buttonType: a press paints the background at once, a release
 * fades it back through a routine named AnimateSpriteColor, which the two colour setters and the
 * reset stop before they write.
 */
#include "ui/ingame/SlideinPowerupButton.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Widget.h"
#include "ui/framework/widgets/GlobalColors.h"
#include "ui/ingame/SlideinPowerupHelper.h"

namespace {
// The item picture is multiplied by these, as a material colour tints a model.
constexpr float kPressedTint = 100.0f / 255.0f, kReleasedTint = 1.0f;
// Both are black, so a press changes the opacity alone, from about 50 % to about 86 %.
constexpr eng::Color32 kPressedBackground{0, 0, 0, 220}, kReleasedBackground{0, 0, 0, 128};

}  // namespace

// Takes the picture's present colour as the base for later tints, so it must run while the button
// is not held. With the counter at 0, the next Send(bool) counts as a press.
void SlideinPowerupButton::InitSlideinButton(SlideinPowerupHelper& helper, int powerupNumber) {
    _helper = &helper;
    _powerupNumber = powerupNumber;
    _counter = 0;
    if (_headstartModel) modelColor_ = _headstartModel->color;
}

bool SlideinPowerupButton::initialised() const {
    if (_powerupNumber != -1 && _helper) return true;
    eng::Log::error(node().name() + " was used without being initialized");
    return false;
}

void SlideinPowerupButton::Send() {
    if (!initialised()) return;
    _helper->SlideinPowerupClicked(_powerupNumber);
}

void SlideinPowerupButton::Send(bool isPressed) {
    if (!initialised()) return;
    if (_headstartModel) {
        const float k = isPressed ? kPressedTint : kReleasedTint;
        // Computed from the stored colour, not the shown one, so repeated presses do not darken
        // further: red 0.8 goes to about 0.31 and back to 0.8. Alpha is kept.
        _headstartModel->color = {modelColor_.r * k, modelColor_.g * k, modelColor_.b * k, modelColor_.a};
    }
    if (_background) _background->color = isPressed ? kPressedBackground : kReleasedBackground;
    // A press and its release are two calls: the tap fires on the release.
    if (_counter % 2 == 1) _helper->SlideinPowerupClicked(_powerupNumber);
    // Counts calls and ignores isPressed: 0 at the press, 1 at the release that taps, 2 at the
    // next press.
    ++_counter;
}

void SlideinPowerupButton::OnPress(bool pressed) {
    // The base goes first, as it can reach Send(bool), which also writes the background; the
    // kind's colour is set over that.
    UIButtonSender::OnPress(pressed);
    if (pressed)
        OnPressButton();
    else
        OnReleaseButton();
}

void SlideinPowerupButton::OnPressButton() {
    if (buttonType == SlideInButtonType::scorebooster)
        SetPowerup1Color(true);
    else
        SetPowerup2Color(true);
}

void SlideinPowerupButton::OnReleaseButton() {
    if (buttonType == SlideInButtonType::scorebooster)
        SetPowerup1Color(false);
    else
        SetPowerup2Color(false);
}

void SlideinPowerupButton::SetPowerup1Color(bool animateIn) {
    stopRoutines("AnimateSpriteColor");
    if (animateIn) {
        if (_background) _background->color = GlobalColors::ACTIVE_SCOREBOOSTER_BUTTON_BACKGROUND_COLOR;
        return;
    }
    // On an inactive button no fade starts, and the active colour stays until something else
    // writes the background.
    if (node().isActiveInTree())
        startRoutine(AnimateSpriteColor(GlobalColors::ACTIVE_SCOREBOOSTER_BUTTON_BACKGROUND_COLOR,
                                        GlobalColors::INACTIVE_SCOREBOOSTER_BUTTON_BACKGROUND_COLOR,
                                        FADE_OUT_ANIMATION_SPEED_FACTOR),
                     "AnimateSpriteColor");
}

void SlideinPowerupButton::SetPowerup2Color(bool animateIn) {
    stopRoutines("AnimateSpriteColor");
    if (animateIn) {
        if (_background) _background->color = GlobalColors::ACTIVE_HEADSTART_BUTTON_BACKGROUND_COLOR;
        return;
    }
    if (node().isActiveInTree())
        startRoutine(AnimateSpriteColor(GlobalColors::ACTIVE_HEADSTART_BUTTON_BACKGROUND_COLOR,
                                        GlobalColors::INACTIVE_HEADSTART_BUTTON_BACKGROUND_COLOR,
                                        FADE_OUT_ANIMATION_SPEED_FACTOR),
                     "AnimateSpriteColor");
}

// The offer calls this before showing a button, so one withdrawn in mid-fade comes back in its
// idle colour.
void SlideinPowerupButton::ResetPowerupButtonColorToInitial() {
    stopRoutines("AnimateSpriteColor");
    if (!_background) return;
    _background->color = buttonType == SlideInButtonType::scorebooster
                             ? GlobalColors::INACTIVE_SCOREBOOSTER_BUTTON_BACKGROUND_COLOR
                             : GlobalColors::INACTIVE_HEADSTART_BUTTON_BACKGROUND_COLOR;
}

eng::Routine SlideinPowerupButton::AnimateSpriteColor(eng::Color start, eng::Color end, float speedFactor) {
    // Scaled time: the fade stands still while the run is paused.
    float f = 0.0f;
    for (;;) {
        f += eng::Time::delta() * speedFactor;
        if (_background) _background->color = eng::Color::lerp(start, end, f);
        // Tested after the write, so the last step is drawn too: at factor 2, frames of 0.125 s
        // give f = 0.25, 0.5, 0.75 and 1.
        if (f >= 1.0f) co_return;
        co_yield eng::NextFrame{};
    }
}

void SlideinPowerupButton::registerType() {
    // The helper and the number are not registered, since InitSlideinButton supplies them at run
    // time.
    eng::TypeRegistry::add<SlideinPowerupButton>(
        "SlideinPowerupButton",
        {eng::field<SlideinPowerupButton>(
             "trigger",
             static_cast<UIButtonSender::Trigger SlideinPowerupButton::*>(&UIButtonSender::trigger)),
         ENG_FIELD(SlideinPowerupButton, _headstartModel), ENG_FIELD(SlideinPowerupButton, _background),
         ENG_FIELD(SlideinPowerupButton, buttonType)});
}
