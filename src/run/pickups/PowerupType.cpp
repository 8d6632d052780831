/*
 * Turns a power-up type into its text name through a single switch.
 */
#include "run/pickups/PowerupType.h"

// Each result is a string literal with the enumerator's exact spelling, so headstart500 gives
// "headstart500". The pointer stays valid for the whole program and must not be freed. With no
// default label, compilers that check switches over enums can point out an enumerator that was
// added without a name.
const char* ToString(PowerupType type) {
    switch (type) {
        case PowerupType::jetpack:
            return "jetpack";
        case PowerupType::supersneakers:
            return "supersneakers";
        case PowerupType::coinmagnet:
            return "coinmagnet";
        case PowerupType::doubleMultiplier:
            return "doubleMultiplier";
        case PowerupType::mysterybox:
            return "mysterybox";
        case PowerupType::letters:
            return "letters";
        case PowerupType::hoverboard:
            return "hoverboard";
        case PowerupType::headstart500:
            return "headstart500";
        case PowerupType::headstart2000:
            return "headstart2000";
        case PowerupType::headstartShort:
            return "headstartShort";
        case PowerupType::headstartLong:
            return "headstartLong";
        case PowerupType::headstart:
            return "headstart";
        case PowerupType::turboHeadstart1:
            return "turboHeadstart1";
        case PowerupType::turboHeadstart2:
            return "turboHeadstart2";
        case PowerupType::pogostick:
            return "pogostick";
        case PowerupType::shield:
            return "shield";
        case PowerupType::doubleJump:
            return "doubleJump";
        case PowerupType::swapCharacter:
            return "swapCharacter";
        case PowerupType::plusMultiplier:
            return "plusMultiplier";
        case PowerupType::doubleCoinsMysteryPowerup:
            return "doubleCoinsMysteryPowerup";
        case PowerupType::changeSpeed:
            return "changeSpeed";
        case PowerupType::unmatched:
            return "unmatched";
        case PowerupType::unmatchedex:
            return "unmatchedex";
    }
    // Reached only by a value that matches no case, such as an integer cast to the enum. Callers
    // thus never receive null, and "unknown" stays distinct from the real enumerator unmatched.
    return "unknown";
}
