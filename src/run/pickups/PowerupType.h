#pragma once
// Power-ups and consumables used by pickups, upgrades, the profile's stocks and the run statistics.
#include <cstdint>

enum class PowerupType : int32_t {
    jetpack = 0,
    supersneakers,
    coinmagnet,
    doubleMultiplier,
    mysterybox,
    letters,
    hoverboard,
    headstart500,
    headstart2000,
    headstartShort,
    headstartLong,
    headstart,
    turboHeadstart1,
    turboHeadstart2,
    pogostick,
    shield,
    doubleJump,
    swapCharacter,
    plusMultiplier,
    doubleCoinsMysteryPowerup,
    changeSpeed,
    unmatched,
    unmatchedex,
};

const char* ToString(PowerupType type);
