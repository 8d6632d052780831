/*
 * Carries the two movement states of a switch from Game to its listeners. It borrows both
 * pointers, and either may be null, as on the way to the menu.
 */
#pragma once
namespace NORVAK::Velmor::Characters::States {
class CharacterState;
}
using NORVAK::Velmor::Characters::States::CharacterState;

class CharacterStateChangedEventArgs {
  public:
    CharacterStateChangedEventArgs(CharacterState* oldState, CharacterState* newState)
        : _oldCharacterState(oldState), _newCharacterState(newState) {}
    CharacterState* OldCharacterState() const { return _oldCharacterState; }
    CharacterState* NewCharacterState() const { return _newCharacterState; }

  private:
    CharacterState* _oldCharacterState;
    CharacterState* _newCharacterState;
};
