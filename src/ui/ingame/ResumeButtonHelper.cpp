/*
 * Locks and unlocks the button by changing its fill tween, overlay state, label text and
 * buttonEnabled together. onApplicationPause drives it: either direction locks, and a return also
 * starts the timed routine that ends in EnableButton. buttonEnabled guards both switches, so a
 * repeated call neither restarts the tween nor rewrites the label.
 */
#include "ui/ingame/ResumeButtonHelper.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Tween.h"
#include "ui/framework/Strings.h"
#include "ui/framework/widgets/Buttons.h"
#include "ui/framework/widgets/GlobalColors.h"

UIButtonOverlayOff* ResumeButtonHelper::overlay() {
    // A separate flag records the search, so a button without an overlay is not searched again on
    // every call.
    if (!overlayLooked_) {
        overlay_ = node().get<UIButtonOverlayOff>();
        overlayLooked_ = true;
    }
    return overlay_;
}

void ResumeButtonHelper::DisableButton() {
    if (!buttonEnabled) return;
    if (UIButtonOverlayOff* look = overlay()) {
        if (look->fillWithPrimeColor)
            ui::tween::color(*look->fillWithPrimeColor, GlobalColors::FOOTER_BIG_WAIT_COLOR, 0.05f);
        look->GoToNotAvailableState();
    }
    buttonEnabled = false;
    if (label) label->text = Strings::Get("RESUME_BUTTON_HELPER_WAIT");
}

void ResumeButtonHelper::EnableButton() {
    if (buttonEnabled) return;
    if (UIButtonOverlayOff* look = overlay()) {
        if (look->fillWithPrimeColor)
            ui::tween::color(*look->fillWithPrimeColor, GlobalColors::FOOTER_BIG_PLAY_RESUME_COLOR, 0.05f);
        look->GoToNormalState();
    }
    buttonEnabled = true;
    if (label) label->text = Strings::Get("RESUME_BUTTON_HELPER_RESUME");
}

void ResumeButtonHelper::onApplicationPause(bool paused) {
    DisableButton();
    if (paused) return;
    // A second return within the wait drops the older countdown, so the full wait counts from the
    // latest return.
    stopRoutines("WaitThenEnable");
    startRoutine(WaitThenEnable(), "WaitThenEnable");
}

eng::Routine ResumeButtonHelper::WaitThenEnable() {
    // Real time: the engine's time scale is 0 while the run is paused.
    const double start = eng::Time::realtimeSinceStartup();
    while (eng::Time::realtimeSinceStartup() - start < MIN_WAIT_TIME) co_yield eng::EndOfFrame{};
    EnableButton();
}

void ResumeButtonHelper::registerType() {
    eng::TypeRegistry::add<ResumeButtonHelper>("ResumeButtonHelper", {ENG_FIELD(ResumeButtonHelper, label)});
}
