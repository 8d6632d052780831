#pragma once
// The character swap power-up: the runner is shown as another character while its time runs. The model
// swap belongs to the rendering and is recorded here until it lands.
#include "run/character/modifiers/CharacterModifier.h"

class SwapCharacter : public CharacterModifier {
  public:
    static SwapCharacter* Instance();
    void awake() override;
    void onDestroy() override;

    eng::Routine Begin() override;
    const char* TypeName() const override { return "SwapCharacter"; }
    void StopSwapCharacter();

    // On while a swap runs.
    static inline bool swapCharacterEnabled = false;

  private:
    static inline SwapCharacter* instance = nullptr;
};
