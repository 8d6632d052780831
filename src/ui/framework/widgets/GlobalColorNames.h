#pragma once
// The palette's outfit and board theme button colours read by their names, as the catalogue names them
// (CHARACTERS_CUSTOMIZATION_<stem>_SKIN_FILL and _ICON, HOVERBOARD_THEME_<stem>_FILL and _ICON).
#include <optional>
#include <string_view>

#include "engine/math/Color.h"

namespace GlobalColorNames {
// The palette colour of that name, or nothing for a name the palette does not give.
std::optional<eng::Color32> ThemeButtonColour(std::string_view name);
}  // namespace GlobalColorNames
