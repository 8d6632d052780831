#pragma once
// One entry of a bonus-point mall: what it gives and the points it costs. The malls keep fixed lists
// built in code; readers look only at the property that Type makes meaningful.
#include <cstdint>

#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"

struct PointsMallData {
    enum class RedeemType { Character = 0, Hoverboard = 1, HoverboardNum = 2 };
    RedeemType Type = RedeemType::Character;
    Characters::CharacterType CharacterType = Characters::CharacterType{};
    Rovurirediz::BoardType BoardType = Rovurirediz::BoardType{};
    int32_t RequirePoints = 0;
    int32_t HoverboardNumber = 0;  // consumable hoverboards, for HoverboardNum
};
