#pragma once
// The named colours of the challenge pages and the award cells (8-bit, 255 = full).
#include "engine/math/Color.h"

namespace ChallengeColors {
inline constexpr eng::Color32 midnight{31, 42, 68, 255};
inline constexpr eng::Color32 boston{54, 137, 190, 255};
inline constexpr eng::Color32 lime{139, 206, 62, 255};
inline constexpr eng::Color32 christi{82, 150, 28, 255};
inline constexpr eng::Color32 pigeon{170, 190, 204, 255};
inline constexpr eng::Color32 sun{255, 209, 38, 255};
inline constexpr eng::Color32 yolk{248, 200, 40, 255};
inline constexpr eng::Color32 white{255, 255, 255, 255};
inline constexpr eng::Color32 stripeColor{255, 255, 255, 60};
inline constexpr eng::Color32 glowColor{255, 255, 255, 180};
inline constexpr eng::Color32 myTourFooterColorLight{118, 176, 226, 255};
inline constexpr eng::Color32 myTourFooterColorSelected{19, 74, 128, 255};
inline constexpr eng::Color32 myTourFooterColorMain{54, 137, 190, 255};
inline constexpr eng::Color32 AWARDS_COLLECTIBLE_STICKER_COLOR{244, 76, 0, 255};
inline constexpr eng::Color32 AWARDS_NEW_STICKER_COLOR{2, 219, 165, 255};
}  // namespace ChallengeColors
