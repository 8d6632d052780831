/*
 * Plays a light clip when the runner passes and resets it on each enable. awake finds the two
 * components and subscribes to the trigger, onEnable rewinds the clip, and the trigger handler
 * starts it.
 */
#include "run/environment/visuals/TrainLightTrigger.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace NORVAK::Velmor::Visuals {

void TrainLightTrigger::awake() {
    _materialAnimationController = node().get<MaterialAnimationController>();
    _animation = node().get<eng::ClipPlayer>();
    if (!_materialAnimationController || !_animation) {
        eng::Log::error("TrainLightTrigger '" + node().name() +
                        "' needs a MaterialAnimationController and a clip player on its object");
        return;
    }
    _materialAnimationController->ColorMultiplier(1);
    _animation->setEnabled(false);
    _triggered = Triggered([this](CharacterPassTrigger&) { TrainLightTrigger_Triggered(); });
}

void TrainLightTrigger::onEnable() {
    MaterialAnimationController* controller = _materialAnimationController.get();
    eng::ClipPlayer* animation = _animation.get();
    if (!controller || !animation) return;
    controller->ColorMultiplier(1);
    animation->stop();
    // Each state goes back to time 0, so a reused object does not resume the clip where the last
    // pass left it.
    for (const auto& s : animation->states()) s->setTime(0);
    animation->setEnabled(false);
}

void TrainLightTrigger::TrainLightTrigger_Triggered() {
    eng::ClipPlayer* animation = _animation.get();
    if (!animation) return;
    // awake and onEnable leave the player disabled, so it is enabled before play.
    animation->setEnabled(true);
    animation->play();
}

}  // namespace NORVAK::Velmor::Visuals
