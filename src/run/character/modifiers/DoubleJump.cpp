/*
 * Runs the double jump as a timed routine, or as a plain switch through OnlyStartDoubleJump. Both
 * ways set the static flag and tell the runner, and StopDoubleJump takes both back. isPickUp has
 * to be set before Begin, which reads it for the count, message and mesh.
 */
#include "run/character/modifiers/DoubleJump.h"

#include "run/character/Character.h"
#include "run/control/SceneInstance.h"

DoubleJump* DoubleJump::Instance() {
    return FindSceneInstance(instance);
}
void DoubleJump::awake() {
    instance = this;
}
void DoubleJump::onDestroy() {
    if (instance == this) instance = nullptr;
}

eng::Routine DoubleJump::Begin() {
    _paused = false;
    if (isPickUp) CountPickedUpPowerup();
    _powerup = StartRecord(PowerupType::doubleJump);
    StartDoubleJump();
    stop = StopSignal::DONT_STOP;
    while (_powerup->timeLeft >= 0.0f && stop == StopSignal::DONT_STOP) co_yield nullptr;
    StopDoubleJump();
    // Tested after StopDoubleJump, which leaves the record and isPickUp alone, so both still
    // describe the run that just ended.
    if (_powerup->timeLeft <= 0.0f && isPickUp) {
        isPickUp = false;
        PlaySound(powerDownSound);
    }
}

void DoubleJump::StartDoubleJump() {
    _powerup = StartRecord(PowerupType::doubleJump);
    if (isPickUp) ShowMessage(PowerupType::doubleJump);
    doubleJumpEnabled = true;
    if (Character* runner = Character::Instance()) runner->IsDoubleJumping(true);
    if (isPickUp) ShowModelMesh("DoubleJumpers", true);
}

void DoubleJump::StopDoubleJump() {
    _paused = false;
    doubleJumpEnabled = false;
    if (Character* runner = Character::Instance()) runner->IsDoubleJumping(false);
    // Hidden without asking isPickUp, so the mesh goes whichever way the jump was started.
    ShowModelMesh("DoubleJumpers", false);
}

// Takes no record and starts no loop, so no time limit ends it.
void DoubleJump::OnlyStartDoubleJump() {
    _paused = false;
    stop = StopSignal::DONT_STOP;
    doubleJumpEnabled = true;
    if (Character* runner = Character::Instance()) runner->IsDoubleJumping(true);
}

void DoubleJump::Reset() {
    StopDoubleJump();
}

void DoubleJump::ExpireSoon() {
    ShortenToExpireSoon(_powerup);
}
