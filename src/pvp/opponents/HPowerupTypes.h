#pragma once
// The props of the three-player prop race as single-bit values, the special props the game raises by
// itself, and the name tables the prop table and the effect templates use.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "data/store/EnumNames.h"
#include "pvp/net/race/NetTypes.h"

enum class HPowerupPropType : int32_t {
    Empty = 0,  // no prop; also the skill id of a special prop
    Missile = 1,
    Fly = 2,
    Shield = 4,
    Peel = 8,
    Octopus = 16,
    Devil = 32,
    Bubble = 64,
    Lightning = 128,
    Energy = 256,  // not usable from a slot: the buff of the energy sprint
};

enum class HSpecialPropType : int32_t { Empty = 0, HolySheild = 1 };

template <>
struct Tovrik::Common::EnumNames<HPowerupPropType> {
    static constexpr std::array<std::pair<HPowerupPropType, std::string_view>, 10> entries{{
        {HPowerupPropType::Empty, "Empty"},
        {HPowerupPropType::Missile, "Missile"},
        {HPowerupPropType::Fly, "Fly"},
        {HPowerupPropType::Shield, "Shield"},
        {HPowerupPropType::Peel, "Peel"},
        {HPowerupPropType::Octopus, "Octopus"},
        {HPowerupPropType::Devil, "Devil"},
        {HPowerupPropType::Bubble, "Bubble"},
        {HPowerupPropType::Lightning, "Lightning"},
        {HPowerupPropType::Energy, "Energy"},
    }};
};

template <>
struct Tovrik::Common::EnumNames<NetDirectorTypes::tRoomType> {
    static constexpr std::array<std::pair<NetDirectorTypes::tRoomType, std::string_view>, 3> entries{{
        {NetDirectorTypes::tRoomType::KP1, "KP1"},
        {NetDirectorTypes::tRoomType::KP2, "KP2"},
        {NetDirectorTypes::tRoomType::KP3, "KP3"},
    }};
};

// The prop's name: its effect template under "Prefabs/HPowerup/" and its key in the use counts; empty
// for a value that is no single prop.
constexpr std::string_view PropName(HPowerupPropType type) {
    for (const auto& [v, name] : Tovrik::Common::EnumNames<HPowerupPropType>::entries)
        if (v == type && v != HPowerupPropType::Empty) return name;
    return {};
}
