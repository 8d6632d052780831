/*
 * Runs the plus-multiplier timer around a static flag and has the profile announce each change of
 * the multiplier. Begin starts and stops the effect through StartPlusMultiplier and
 * StopPlusMultiplier, which set the flag before announcing, so listeners that read it see the new
 * value.
 */
#include "run/character/modifiers/PlusMultiplier.h"

#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "run/control/SceneInstance.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/IngameScreen.h"

PlusMultiplier* PlusMultiplier::Instance() {
    return FindSceneInstance(instance);
}
void PlusMultiplier::awake() {
    instance = this;
}
void PlusMultiplier::onDestroy() {
    if (instance == this) instance = nullptr;
}

eng::Routine PlusMultiplier::Begin() {
    _paused = false;
    stop = StopSignal::DONT_STOP;
    CountPickedUpPowerup();
    // Started here and again in StartPlusMultiplier (the second record replaces the first).
    _powerup = StartRecord(PowerupType::plusMultiplier);
    // Must come before the loop, which reads the record this call leaves in _powerup.
    StartPlusMultiplier();
    while (_powerup->timeLeft >= 0.0f && stop == StopSignal::DONT_STOP) co_yield nullptr;
    StopPlusMultiplier();
    if (_powerup->timeLeft <= 0.0f) PlaySound(powerDownSound);
}

void PlusMultiplier::StartPlusMultiplier() {
    _powerup = StartRecord(PowerupType::plusMultiplier);
    ShowMessage(PowerupType::plusMultiplier);
    plusMultiplierEnabled = true;
    ChangeTheMultiplier();
}

void PlusMultiplier::StopPlusMultiplier() {
    plusMultiplierEnabled = false;
    ResetLabelColour();
    ChangeTheMultiplier();
}

void PlusMultiplier::ChangeTheMultiplier() {
    PlayerInfo::Instance().Powerups().TriggerOnScoreMultiplierChanged();
}

void PlusMultiplier::ResetLabelColour() {
    // The label is touched only while the in-game screen is on top.
    if (UIScreenController::GetTopScreenName() == "IngameUI") IngameScreen::ResetMultiplierLabelColour();
}

// Clears the flag alone; the label colour and the announcement belong to StopPlusMultiplier.
void PlusMultiplier::Reset() {
    plusMultiplierEnabled = false;
}

void PlusMultiplier::ExpireSoon() {
    ShortenToExpireSoon(_powerup);
}
