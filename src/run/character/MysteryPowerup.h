#pragma once
// The mystery power-up's choice: which modifier one collected mystery power-up starts (a hoverboard with
// a random board, double coins, double jump or the plus-ten multiplier), the boards such a hoverboard
// may show and how long it lasts.
#include <string>
#include <vector>

#include "meta/catalogue/Rovurirediz.h"

class CharacterModifier;
class CharacterModifierCollection;

namespace MysteryPowerup {

// Duration of a hoverboard given by the mystery power-up, whatever the hoverboard's upgrade tier.
inline float GetRandomHoverboardDuration() {
    return 15.0f;
}
inline std::string GetRandomBoardIconName() {
    return "icon_random_board";
}
// Boards the mystery power-up never offers.
inline std::vector<Rovurirediz::BoardType> excludedBoards;

// The modifier to start for one mystery power-up; a hoverboard result is marked as the mystery ride
// (random board, fixed duration).
CharacterModifier& GetRandomModifier(CharacterModifierCollection& modifiers);
// The weighted draw over, in this order, the hoverboard (22; left out while a board rides or cools
// down), double coins, double jump and the plus multiplier (their upgrade-table weights, 16, 31, 31).
// An integer r is drawn below the total with the engine's generator and the first entry whose running
// total c reaches it (r <= c) wins, so the first counted entry has one value more than its weight and
// the last one less. Every draw marks a later double jump as coming from a pickup.
CharacterModifier& SelectRandomCharacterModifier(CharacterModifierCollection& modifiers);
// The boards of the catalogue order that the player has unlocked or that are active for the player,
// without the excluded ones, the equipped one and the hidden ones; may be empty.
std::vector<Rovurirediz::BoardType> GetRandomBoardList();

}  // namespace MysteryPowerup
