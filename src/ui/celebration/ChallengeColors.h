#pragma once
// The award cells' sticker colours (8-bit, 255 = full); the pages' other colours come from the palette
// asset (UI::ColorData).
#include "engine/math/Color.h"

namespace ChallengeColors {
inline constexpr eng::Color32 AWARDS_COLLECTIBLE_STICKER_COLOR{244, 76, 0, 255};
inline constexpr eng::Color32 AWARDS_NEW_STICKER_COLOR{2, 219, 165, 255};
}  // namespace ChallengeColors
