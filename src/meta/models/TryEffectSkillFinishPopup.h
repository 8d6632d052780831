#pragma once
// Stand-in for the popup that ends the trial run of a character effect skill, until the wardrobe's
// effect-skill button lands: queueing shows it at once; its confirm button resumes the run and ends
// it through the skipped revive.
#include "ui/framework/UIScreenController.h"

class TryEffectSkillFinishPopup {
  public:
    static constexpr const char* Name = "TryEffectSkillFinishPopup";
    static inline bool isShowing = false;
    static void Queue() {
        UIScreenController::QueuePopup(Name);
        isShowing = true;
    }
};
