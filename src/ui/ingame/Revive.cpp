/*
 * Turns the answer to a revive offer into a routine hosted by this component. Each Send method
 * raises its event first and only then checks whether it may act, so listeners also hear of
 * requests that are refused. ReviveNow holds reviving_ for its whole life, which keeps a second
 * revive out; skip and cancel run the controller's own routines and need a dead runner.
 */
#include "ui/ingame/Revive.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "framework/analytics/EventLog.h"
#include "run/character/AdditionManager.h"
#include "run/character/Character.h"
#include "run/control/Game.h"
#include "run/control/SceneInstance.h"
#include "run/environment/audio/AudioStateLoop.h"
#include "run/routes/Route.h"
#include "run/routes/RouteManager.h"
#include "run/routes/builders/RouteBuilder.h"
#include "run/routes/level/GamePositionRoot.h"

Revive* Revive::Instance() {
    return FindSceneInstance(instance_);
}

void Revive::awake() {
    // The first component to wake keeps the slot; a later one does not replace it.
    if (!instance_) instance_ = this;
    game = Game::Instance();
    character = Character::Instance();
    if (!audioStateLoop) audioStateLoop = AudioStateLoop::Instance();
    if (ReviveFX) ReviveFX->activate(false);
}

void Revive::onDestroy() {
    // Only the registered component empties the slot, so destroying a duplicate leaves the one in
    // use reachable.
    if (instance_.get() == this) instance_ = nullptr;
}

bool Revive::SendRevive() {
    OnReviveAsked.invoke();
    if (reviving_ || !node().isActiveInTree()) return false;
    startRoutine(ReviveNow(), "ReviveNow");
    return true;
}

void Revive::SendSkipRevive() {
    OnSkipReviveAsked.invoke();
    // A decline that arrives once the runner is back (a late popup answer) must not end the run.
    if (Game* g = game ? game.get() : Game::Instance(); g && g->isDead && isActiveAndEnabled())
        startRoutine(g->SkipRevive(), "SkipRevive");
}

void Revive::SendCancelRevive() {
    OnCancelReviveAsked.invoke();
    if (Game* g = game ? game.get() : Game::Instance(); g && g->isDead && isActiveAndEnabled())
        startRoutine(g->CancelRevive(), "CancelRevive");
}

eng::Routine Revive::ReviveNow() {
    // Cleared however the routine ends: finished, or stopped with the scene.
    struct Flag {
        // A reference, so the destructor clears the component's own member when the routine's
        // frame is destroyed.
        bool& on;
        explicit Flag(bool& f) : on(f) { on = true; }
        ~Flag() { on = false; }
    } flag{reviving_};
    if (reviveParticle) {
        reviveParticle->node().activate(true);
        reviveParticle->play();
    }
    if (AudioStateLoop* audio = audioStateLoop.get()) audio->PlayReviveSound();
    // Counts down by frame time: with 0.144 and frames of 0.05 it goes 0.094, 0.044, -0.006, so
    // three frames pass. A delay of zero waits for none.
    for (float left = WaitForParticlesDelay; left > 0.0f; left -= eng::Time::delta())
        co_yield eng::NextFrame{};

    // The obstacle that downed the runner, and the next ones, would down it again at once. The runner
    // is looked up again after the wait: the run may have gone meanwhile.
    using NORVAK::Velmor::Routes::RouteManager;
    if (Character* runner = character.get(); runner && RouteManager::IsInstantiated())
        if (NORVAK::Velmor::Routes::Route* route = RouteManager::Instance().CharacterRoute()) {
            const float z = NORVAK::Velmor::Level::GamePositionRoot::Get().GetGamePosition(runner->node()).z;
            // The cleared stretch grows with speed: at a normalized speed of 1.5 it is 250 * 1.5 =
            // 375.
            route->Builder().HideLogic(z, RemoveObstaclesDistance * runner->CurrentSpeedNormalized());
        }
    // Raised before gameRevive, so listeners still find the run as it was before the revive.
    OnRevive.invoke();
    Game* g = game.get();
    if (g) g->gameRevive();
    if (g && AdditionManager::Instance().IsTriggerJetpack()) g->PickupJetpack();
    OnSwitchToRunning.invoke();
    // The reference is read again because event listeners and the run controller have run since
    // the last check. The jump flags and the launch speed belong together: the speed is worked out
    // for a height of 15.
    if (Character* runner = character.get()) {
        runner->IsJumping(true);
        runner->IsFalling(false);
        runner->verticalSpeed = runner->CalculateJumpVerticalSpeed(ReviveJumpHeight);
    }
    if (ReviveFX) ReviveFX->activate(true);
    if (ReviveAnimation) ReviveAnimation->play();
    // Without a clip the length is 0, so the effect is switched on and off again with no frame
    // between.
    for (float left = ReviveAnimationClip ? ReviveAnimationClip->length() : 0.0f; left > 0.0f;
         left -= eng::Time::delta())
        co_yield eng::NextFrame{};
    if (ReviveFX) ReviveFX->activate(false);
    if (reviveParticle) reviveParticle->node().activate(false);
    // Reached only when both waits have run out; a routine stopped earlier is not counted.
    EventLog& log = EventLog::Instance();
    log.ActivateTimes(log.ActivateTimes() + 1);
}

void Revive::registerType() {
    eng::TypeRegistry::add<Revive>(
        "Revive", {ENG_FIELD(Revive, WaitForParticlesDelay), ENG_FIELD(Revive, RemoveObstaclesDistance),
                   ENG_FIELD(Revive, reviveParticle), ENG_FIELD(Revive, ReviveFX),
                   ENG_FIELD(Revive, ReviveAnimation), ENG_FIELD(Revive, ReviveAnimationClip)});
}
