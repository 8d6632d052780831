/*
 * Sets the speed of the run clip that raised the first speed event, and passes screen changes on
 * to the runner's sound player as a mute switch for the paint sounds.
 */
#include "run/rendering/RunnerAnimation.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "run/character/Character.h"
#include "run/rendering/RunnerAnimPlayer.h"
#include "ui/framework/UIScreenController.h"

void RunnerAnimation::SetAnimationSpeedEventMessage(float) {
    // Built once: the run clips raise this event every cycle, and its name is too long to be kept
    // without an allocation.
    static const eng::ClipEvent message = [] {
        eng::ClipEvent e;
        e.functionName = "SetAnimationSpeedEvent";
        return e;
    }();
    SetAnimationSpeedEvent(message);
}

void RunnerAnimation::SetAnimationSpeedEvent(const eng::ClipEvent&) {
    if (addedListeners) return;
    // The flag is shared by all instances and set before the checks, so an event that finds no
    // runner or no firing state counts as the first one too.
    addedListeners = true;
    eng::ClipPlayer* animation = node().get<eng::ClipPlayer>();
    Character* runner = Character::Instance();
    eng::ClipState* raised = animation ? animation->firingState() : nullptr;
    if (!raised || !runner) return;
    // With a factor of 0.5, a normalized speed of 1.6 gives 1 + 0.6 × 0.5 = 1.3; a speed of 1
    // leaves the clip at its normal pace.
    raised->setSpeed(1.0f + (runner->CurrentSpeedNormalized() - 1.0f) * AnimationSpeedUpFactor);
}

void SprayDetectionAwaker::start() {
    runnerAnimPlayer = world().findFirst<RunnerAnimPlayer>(true);
    _screens = UIScreenController::OnChangedScreen().subscribeScoped(
        [this](const std::string& name) { CheckScreen(name); });
}

// Until the first screen change arrives, the player keeps its default, which is to sound.
void SprayDetectionAwaker::CheckScreen(const std::string& screenName) {
    if (RunnerAnimPlayer* p = runnerAnimPlayer.get()) p->PlayOrMutePaintSound(screenName == "FrontUI");
}
