#pragma once
// The runner's power-up modifiers and the ones active now, stepped once per logic step. A stand-in
// for the modifier collection: each modifier is a named timer.
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "run/character/modifiers/CharacterModifier.h"

class CharacterModifierCollection {
  public:
    CharacterModifierCollection();

    void Add(CharacterModifier& m);
    void Update();
    void Stop();
    void StopWithNoEnding();
    void Reset();
    bool IsActive(const CharacterModifier& m) const { return m.IsActive(); }
    int ActiveCount() const { return static_cast<int>(active_.size()); }

    eng::Event<> OnChanged;

    CharacterModifier Hoverboard{"Hoverboard", 30.0f};
    CharacterModifier SuperSneakes{"SuperSneakers"};
    CharacterModifier DoubleScoreMultiplier{"DoubleScoreMultiplier"};
    CharacterModifier DoubleCoins{"DoubleCoins", 15.0f};
    CharacterModifier PlusMultiplier{"PlusMultiplier", 15.0f};
    CharacterModifier CoinMagnet{"CoinMagnet"};
    CharacterModifier DoubleJump{"DoubleJump", 15.0f};
    CharacterModifier SwapCharacter{"SwapCharacter"};
    CharacterModifier Unmatched{"Unmatched", 20.0f};
    CharacterModifier UnmatchedEx{"UnmatchedEx", 20.0f};
    CharacterModifier Shield{"Shield"};
    CharacterModifier MysteryPowerup{"MysteryPowerup"};
    CharacterModifier LongMagnet{"LongMagnet"};
    CharacterModifier MegaHeadstart{"MegaHeadstart"};
    CharacterModifier ChangeSpeed{"ChangeSpeed", 15.0f};

  private:
    std::vector<CharacterModifier*> active_;
};
