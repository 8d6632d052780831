#include "pvp/core/RealPVPDisconnectPopup.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "run/control/Game.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/SaveMePopup.h"

float RealPVPDisconnectPopup::Open() {
    UIScreenController::QueuePopup("RealPVPDisconnectPopup");
    return ANIMATION_DURATION;
}

void RealPVPDisconnectPopup::Show() {
    UIPopUpScreen::Show();
    if (saveMeAnimateClock != nullptr) saveMeAnimateClock->node().activate(true);
    timeLeft_ = ANIMATION_DURATION;
    running_ = true;
}

void RealPVPDisconnectPopup::Hide() {
    running_ = false;
    UIPopUpScreen::Hide();
}

bool RealPVPDisconnectPopup::StepClock(float frameTime) {
    if (timeLeft_ <= -0.2f) return true;
    if (saveMeAnimateClock != nullptr)
        saveMeAnimateClock->FillSpriteAmount(std::clamp(timeLeft_ * 0.25f, 0.0f, 1.0f));
    timeLeft_ -= frameTime;
    return false;
}

void RealPVPDisconnectPopup::update() {
    if (!running_ || !StepClock(eng::Time::delta())) return;
    EndRace();
}

void RealPVPDisconnectPopup::EndRace() {
    if (!running_) return;
    running_ = false;
    UIScreenController::ClosePopup(&node());
    // Shown outside a race (a screen preview) it only closes.
    if (Game* game = Game::Instance(); game != nullptr && game->type_ == GameType::RealPVP)
        game->RealPVPDisconnectedEnd();
}

void RealPVPDisconnectPopup::OnClickButtonCloseFirstRevive() {
    running_ = true;  // the button ends the race even after the clock has run out
    EndRace();
}

void RealPVPDisconnectPopup::registerType() {
    eng::TypeRegistry::add<RealPVPDisconnectPopup>(
        "RealPVPDisconnectPopup",
        {UISCREEN_FIELDS(RealPVPDisconnectPopup), ENG_FIELD(RealPVPDisconnectPopup, saveMeAnimateClock)});
}
