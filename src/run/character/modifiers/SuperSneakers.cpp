/*
 * Runs the sneakers as a timed routine. Prepare counts the pickup and opens the timer record;
 * Begin then switches the effects on, waits for the time to run out or a stop request, and takes
 * the effects off again. Begin reads the record Prepare stored, so Prepare has to run first.
 */
#include "run/character/modifiers/SuperSneakers.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "run/character/Character.h"
#include "run/character/modifiers/LongMagnet.h"

SuperSneakers* SuperSneakers::Instance() {
    // A found object is kept in the handle, so the search runs again only after that object is
    // gone.
    if (SuperSneakers* s = instance.get()) return s;
    if (!eng::Engine::hasCurrent()) return nullptr;
    instance = eng::World::current().findFirst<SuperSneakers>(true);
    return instance.get();
}

void SuperSneakers::awake() {
    instance = this;
    longMagnet = &node().getOrAdd<LongMagnet>();
}

void SuperSneakers::onDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void SuperSneakers::Prepare() {
    CountPickedUpPowerup();
    _powerup = StartRecord(PowerupType::supersneakers);
}

eng::Routine SuperSneakers::Begin() {
    if (Character* runner = Character::Instance()) runner->IsJumpingHigher(true);
    _paused = false;
    EndStumble();
    ShowModelMesh("MeshSuperSneaker", true);
    isActive = true;
    if (longMagnet != nullptr) longMagnet->Activate();
    OnSwitchToSuperSneakers.invoke();
    stop = StopSignal::DONT_STOP;
    while (TimeLeft(_powerup) > 0.0f && stop == StopSignal::DONT_STOP) {
        if (!_paused) {
            // Engine time, not the run clock: the in-a-row award counts what the player saw.
            timeActiveInARow += eng::Time::delta();
            if (OnSupersneakersTimeActiveChange) OnSupersneakersTimeActiveChange();
        }
        co_yield nullptr;
    }
    timeActiveInARow = 0.0f;
    ShowModelMesh("MeshSuperSneaker", false);
    isActive = false;
    // The magnet stays on if ShouldBeActive still asks for it.
    if (longMagnet != nullptr && !LongMagnet::ShouldBeActive()) longMagnet->Deactivate();
    // A stop with 3 seconds left ends without the sound; running out plays it.
    if (TimeLeft(_powerup) <= 0.0f) PlaySound(powerDownSound);
    if (Character* runner = Character::Instance()) runner->IsJumpingHigher(false);
    SuperSneakerOnStop.invoke();
}

void SuperSneakers::Reset() {
    _paused = false;
}

void SuperSneakers::ExpireSoon() {
    ShortenToExpireSoon(_powerup);
}

void SuperSneakers::ActivatelongMagnet() {
    if (longMagnet != nullptr) longMagnet->Activate();
}

void SuperSneakers::DeactivatelongMagnet() {
    if (longMagnet != nullptr) longMagnet->Deactivate();
}

// Leaves stop, the jump height and the magnet alone, so a running Begin carries on.
void SuperSneakers::StopHack() {
    isActive = false;
    ShowModelMesh("MeshSuperSneaker", false);
}
