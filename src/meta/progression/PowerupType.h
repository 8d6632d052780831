#pragma once
// The power-ups and consumables, shared by pickups, upgrades, the profile's stocks and tiers, the shop
// and the run statistics. The profile stores its stock and tier tables by these names, so a name must
// never change once files exist; the values are those of the upgrade table.
#include <array>
#include <string_view>
#include <utility>

#include "framework/util/EnumNames.h"

enum class PowerupType {
    _notset = 0,
    hoverboard = 1,
    hoverboard125 = 2,
    headstart500 = 3,
    headstart2000 = 4,
    mysterybox = 5,
    supermysterybox = 6,
    jetpack = 7,
    supersneakers = 8,
    coinmagnet = 9,
    letters = 10,
    doubleMultiplier = 11,
    skipmission1 = 12,
    skipmission2 = 13,
    skipmission3 = 14,
    scorebooster = 16,
    saveMeToken = 18,
    headstartShort = 20,
    headstartLong = 21,
    headstart = 22,
    turboHeadstart1 = 23,
    turboHeadstart2 = 24,
    mysteryPowerup = 25,
    swapCharacter = 26,
    doubleCoinsMysteryPowerup = 28,
    doubleJump = 29,
    plusMultiplier = 30,
    characterLetter = 31,
    changeSpeed = 32,
    unmatched = 34,
    unmatchedex = 35,
    tokenmysterybox = 36,
    // The kinds without an upgrade entry have no value of their own in the table; they sit after its
    // last entry so that no table value is ever taken by them. londonBoard03 is also a board's name:
    // a bundle entry of that name is the board (the board names are tried first).
    pogostick = 37,
    shield = 38,
    doubleCoins = 39,
    easteregg = 40,
    londonBoard03 = 41,
};

template <>
struct Tovrik::Common::EnumNames<PowerupType> {
    using E = PowerupType;
    static constexpr std::array<std::pair<E, std::string_view>, 37> entries{{
        {E::_notset, "_notset"},
        {E::hoverboard, "hoverboard"},
        {E::hoverboard125, "hoverboard125"},
        {E::headstart500, "headstart500"},
        {E::headstart2000, "headstart2000"},
        {E::mysterybox, "mysterybox"},
        {E::supermysterybox, "supermysterybox"},
        {E::jetpack, "jetpack"},
        {E::supersneakers, "supersneakers"},
        {E::coinmagnet, "coinmagnet"},
        {E::letters, "letters"},
        {E::doubleMultiplier, "doubleMultiplier"},
        {E::skipmission1, "skipmission1"},
        {E::skipmission2, "skipmission2"},
        {E::skipmission3, "skipmission3"},
        {E::scorebooster, "scorebooster"},
        {E::saveMeToken, "saveMeToken"},
        {E::headstartShort, "headstartShort"},
        {E::headstartLong, "headstartLong"},
        {E::headstart, "headstart"},
        {E::turboHeadstart1, "turboHeadstart1"},
        {E::turboHeadstart2, "turboHeadstart2"},
        {E::mysteryPowerup, "mysteryPowerup"},
        {E::swapCharacter, "swapCharacter"},
        {E::doubleCoinsMysteryPowerup, "doubleCoinsMysteryPowerup"},
        {E::doubleJump, "doubleJump"},
        {E::plusMultiplier, "plusMultiplier"},
        {E::characterLetter, "characterLetter"},
        {E::changeSpeed, "changeSpeed"},
        {E::unmatched, "unmatched"},
        {E::unmatchedex, "unmatchedex"},
        {E::tokenmysterybox, "tokenmysterybox"},
        {E::pogostick, "pogostick"},
        {E::shield, "shield"},
        {E::doubleCoins, "doubleCoins"},
        {E::easteregg, "easteregg"},
        {E::londonBoard03, "londonBoard03"},
    }};
};
