/*
 * Marks the flight state for a short headstart and charges the stock, or pulses the camera and
 * passes a stretch request on. Both paths share the flight-state link taken at awake and look it
 * up again if it was null.
 */
#include "run/character/MegaHeadstart.h"

#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "run/character/states/JetpackState.h"
#include "run/control/CharacterCamera.h"
#include "run/control/Game.h"
#include "run/control/SceneInstance.h"

MegaHeadstart* MegaHeadstart::Instance() {
    return FindSceneInstance(instance);
}

void MegaHeadstart::awake() {
    instance = this;
    _game = Game::Instance();
    _jetpack = JetpackState::Instance();
}

void MegaHeadstart::onDestroy() {
    // A newer instance that has already registered itself stays registered when an older one is
    // destroyed.
    if (instance == this) instance = nullptr;
}

void MegaHeadstart::ActivateHeadstart() {
    Game* game = _game != nullptr ? _game : Game::Instance();
    if (game == nullptr || game->isDead) return;
    if (_jetpack == nullptr) _jetpack = JetpackState::Instance();
    // Only the type is set here; this method does not start the flight.
    if (_jetpack != nullptr) _jetpack->powerupType = PowerupType::headstartShort;
    PlayerInfo::Instance().Powerups().UseUpgrade(PowerupType::headstart2000);
}

void MegaHeadstart::ActivateExtraHeadstart() {
    if (CharacterCamera* cam = CharacterCamera::Instance()) cam->FOVGip(0.8f, 1.2f);
    if (_jetpack == nullptr) _jetpack = JetpackState::Instance();
    if (_jetpack != nullptr) _jetpack->ActivateLongHeadstart();
}
