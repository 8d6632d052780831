#pragma once
// The mystery power-up's choice: which modifier one collected mystery power-up starts.
class CharacterModifier;
class CharacterModifierCollection;

namespace MysteryPowerup {
// Duration of a hoverboard given by the mystery power-up.
inline float GetRandomHoverboardDuration() {
    return 15.0f;
}
// The weighted draw over the collection's hoverboard (22), double coins (16), double jump (31) and
// plus multiplier (31), drawn below the total with the engine's generator; the hoverboard is left
// out while one rides. The first entry whose running total reaches the draw wins.
CharacterModifier& GetRandomModifier(CharacterModifierCollection& modifiers);
}  // namespace MysteryPowerup
