#pragma once
// The award cells' sticker colours (8-bit, 255 = full), the palette's own; the pages' other colours
// come from the palette asset (UI::ColorData).
#include "engine/math/Color.h"
#include "ui/framework/widgets/GlobalColors.h"

namespace ChallengeColors {
inline constexpr eng::Color32 AWARDS_COLLECTIBLE_STICKER_COLOR =
    GlobalColors::AWARDS_COLLECTIBLE_STICKER_COLOR;
inline constexpr eng::Color32 AWARDS_NEW_STICKER_COLOR = GlobalColors::AWARDS_NEW_STICKER_COLOR;
}  // namespace ChallengeColors
