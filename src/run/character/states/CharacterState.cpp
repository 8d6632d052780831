/*
 * Supplies what the movement states share: links to the run objects, gravity steps, lane changes
 * and rolls. The links are filled at wake-up, and RunCharacter and RunGame try again while theirs
 * is empty, so the helpers reach the runner through them.
 */
#include "run/character/states/CharacterState.h"

#include <algorithm>

#include "engine/physics/CapsuleMover.h"
#include "pvp/opponents/HPowerupManager.h"
#include "run/character/Character.h"
#include "run/control/CharacterCamera.h"
#include "run/control/Game.h"
#include "run/rendering/CharacterRendering.h"

namespace NORVAK::Velmor::Characters::States {

void CharacterState::awake() {
    CacheLinks();
}

// Fills only the links that are still empty, so repeated calls are harmless. The runner comes
// first because the camera, model and capsule are looked up only once there is one.
void CharacterState::CacheLinks() {
    if (!_game) _game = Game::Instance();
    if (!_character) _character = _game ? _game->GetCharacter() : Character::Instance();
    if (Character* c = _character.get()) {
        if (!_characterCamera) _characterCamera = Cameras::CharacterCamera::Instance();
        if (!_characterRendering) _characterRendering = c->Rendering();
        if (!_characterController) _characterController = c->CharacterController();
    }
}

Character* CharacterState::RunCharacter() {
    if (!_character) CacheLinks();
    return _character.get();
}

Game* CharacterState::RunGame() {
    if (!_game) CacheLinks();
    return _game.get();
}

float CharacterState::LaneChangeDuration(float length, float speed, bool realTimeRace) {
    // Over 30 units at speed 10 a change takes 3 seconds, but 1.5 in a real-time race, where the
    // speed counts as 20.
    if (realTimeRace) speed = std::max(speed, 20.0f);
    // A standing runner outside races would divide by zero: it takes as long as at the least race speed.
    if (!(speed > 0.0f)) speed = 20.0f;
    return length / speed;
}

SwipeDir CharacterState::RaceSwipe(SwipeDir swipeDir) {
    // Apply this once per swipe: a second pass would turn the direction back.
    if (!HPowerupManager::instance().isInDevil()) return swipeDir;
    switch (swipeDir) {
        case SwipeDir::Up:
            return SwipeDir::Down;
        case SwipeDir::Down:
            return SwipeDir::Up;
        case SwipeDir::Left:
            return SwipeDir::Right;
        case SwipeDir::Right:
            return SwipeDir::Left;
        default:
            return swipeDir;
    }
}

void CharacterState::MoveCharacterByGravity() {
    if (Character* c = RunCharacter()) {
        c->ApplyGravity();
        c->MoveForward();
    }
}

void CharacterState::ProcessInput_ChangeTrack(int trackDelta) {
    Character* c = RunCharacter();
    const Game* g = RunGame();
    if (c == nullptr) return;
    const float length = c->IsTeleboard() ? CharacterChangeTrackLengthTelebord : CharacterChangeTrackLength;
    c->ChangeTrackBy(trackDelta, LaneChangeDuration(length, c->CurrentSpeed(),
                                                    g != nullptr && g->type_ == GameType::RealPVP));
    // The base height of 0 means no hop; a state that overrides it makes the runner jump while
    // changing lanes.
    if (LaneChangeJumpHeight() > 0.0f) c->JumpAdvanced(LaneChangeJumpHeight(), true, true);
}

void CharacterState::ProcessInput_Roll() {
    if (Character* c = RunCharacter()) c->Roll();
}

}  // namespace NORVAK::Velmor::Characters::States
