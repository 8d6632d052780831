#pragma once
// Stand-in for the popup that ends the trial run of a character effect skill, until the wardrobe's
// effect-skill button lands: queueing shows it at once; its confirm button resumes the run and ends
// it through the skipped revive.
class TryEffectSkillFinishPopup {
  public:
    static constexpr const char* Name = "TryEffectSkillFinishPopup";
    static inline bool isShowing = false;
    static void Queue();
    // The confirm button: closes the popup, resumes the run and puts the skipped revive into the run
    // controller's slot, which ends the run through its game over. Nothing without a run controller.
    static void Confirm();
};
