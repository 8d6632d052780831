#pragma once
class CharacterState;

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
