#pragma once
// The popup that ends the trial run of an effect skill. The run controller queues it (the run clock
// stopped underneath) once a trial has lasted long enough; its OK button resumes the run and ends it
// through the skipped revive. isShowing is set from the queueing on, so the run controller queues it
// only once; the runner's rendering clears it when it re-applies the effect skills.
//
// Ownership: the screen controller owns the popup's object; labelContent is a link into it.
#include "engine/ui/Label.h"
#include "ui/framework/UIScreen.h"

class TryEffectSkillFinishPopup : public UIPopUpScreen {
    ENG_MESSAGES(TryEffectSkillFinishPopup, M("OkClicked", &TryEffectSkillFinishPopup::OkClicked))
  public:
    static constexpr const char* Name = "TryEffectSkillFinishPopup";
    static constexpr const char* ContentKey = "EFFECT_SKILL_POPUP_0";
    static inline bool isShowing = false;

    ui::Label* labelContent = nullptr;

    // Shows the closing text and marks the popup as showing.
    void Show() override;
    void OkClicked() { Confirm(); }

    static void Queue();
    // The OK button: closes the popup, resumes the run and puts the skipped revive into the run
    // controller's slot, which ends the run through its game over. Nothing without a run controller.
    static void Confirm();
    static void registerType();
};
