#pragma once
// The board catalogue as far as the profile needs it: the board enumeration (only the values the
// profile code names so far; the full catalogue fills the rest).
#include <array>
#include <string_view>
#include <utility>

#include "framework/util/EnumNames.h"

namespace Rovurirediz {

enum class BoardType {
    normal = 0,
    speedboard = 11,
    gliderboard = 35,
    lionBoard = 42,
    fireBoard = 47,
    divizedBoard = 60,
    pingDiGuoBoard = 100,
    kitty = 101,
    flamingo = 102,
};

}  // namespace Rovurirediz

template <>
struct Tovrik::Common::EnumNames<Rovurirediz::BoardType> {
    using E = Rovurirediz::BoardType;
    static constexpr std::array<std::pair<E, std::string_view>, 9> entries{
        {{E::normal, "normal"},
         {E::speedboard, "speedboard"},
         {E::gliderboard, "gliderboard"},
         {E::lionBoard, "lionBoard"},
         {E::fireBoard, "fireBoard"},
         {E::divizedBoard, "divizedBoard"},
         {E::pingDiGuoBoard, "pingDiGuoBoard"},
         {E::kitty, "kitty"},
         {E::flamingo, "flamingo"}}};
};
