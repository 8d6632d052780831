#pragma once
// The character swap power-up: for the power-up's time the runner is shown as another, randomly chosen
// character, and a message names the power-up and the new character. When it runs out, is stopped, is
// reset or the run ends, the character the run started with comes back. Only the model changes.
//
// States: idle (swapCharacterEnabled false, the start character shown) -> swapped (StartSwapCharacter)
// -> idle (time out, stop request, Reset or the run's end).
//
// Ownership: a scene singleton (the node owns it); it shares its timer record with the run statistics.
#include <string>

#include "engine/core/Ref.h"
#include "run/character/modifiers/CharacterModifier.h"
#include "run/environment/audio/AudioClipInfo.h"

class SwapCharacter : public CharacterModifier {
  public:
    static SwapCharacter* Instance();
    void awake() override;
    void onDestroy() override;

    eng::Routine Begin() override;
    void Reset() override;
    const char* TypeName() const override { return "SwapCharacter"; }

    // Starts the swap: a fresh timer, another character shown, the message.
    void StartSwapCharacter();
    // Ends the swap and shows the start character again (also when no swap was in force).
    void StopSwapCharacter();
    // Shows the character that swapCharacterEnabled asks for: a random other one, or the start one. With
    // no other character to draw from the start character stays and the name stays empty.
    void DoTheSwap();

    // Remaining share of the power-up's time (time left / duration).
    float Ratio() const { return ratio; }
    const std::string& NewCharacterName() const { return newCharacterName; }

    // A swap is in force (the run controller reads it at game over).
    static inline bool swapCharacterEnabled = false;
    AudioClipInfo powerDownSound;

  private:
    static inline eng::Ref<SwapCharacter> instance;
    float ratio = 0.0f;
    std::string newCharacterName;
};
