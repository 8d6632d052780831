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
    addedListeners = true;
    eng::ClipPlayer* animation = node().get<eng::ClipPlayer>();
    Character* runner = Character::Instance();
    if (!animation || !runner) return;
    // the state that raised the event; called from elsewhere, the run clip playing at the highest weight
    eng::ClipState* raised = animation->firingState();
    if (raised) {
        raised->setSpeed(1.0f + (runner->CurrentSpeedNormalized() - 1.0f) * AnimationSpeedUpFactor);
        return;
    }
    for (const char* clip : RunClips)
        for (const auto& s : animation->states())
            if (s->enabled() && s->sourceName() == clip && (!raised || s->weight() > raised->weight()))
                raised = s.get();
    if (!raised) return;
    raised->setSpeed(1.0f + (runner->CurrentSpeedNormalized() - 1.0f) * AnimationSpeedUpFactor);
}

void SprayDetectionAwaker::start() {
    runnerAnimPlayer = world().findFirst<RunnerAnimPlayer>(true);
    _screens = UIScreenController::OnChangedScreen().subscribeScoped(
        [this](const std::string& name) { CheckScreen(name); });
}

void SprayDetectionAwaker::CheckScreen(const std::string& screenName) {
    if (RunnerAnimPlayer* p = runnerAnimPlayer.get()) p->PlayOrMutePaintSound(screenName == "FrontUI");
}
