#pragma once
// The power-ups and consumables. The profile stores its stock and tier tables by these names.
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
    tokenmysterybox = 36,
};

template <>
struct Tovrik::Common::EnumNames<PowerupType> {
    using E = PowerupType;
    static constexpr std::array<std::pair<E, std::string_view>, 17> entries{{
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
        {E::tokenmysterybox, "tokenmysterybox"},
    }};
};
