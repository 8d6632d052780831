#pragma once
// The one place the wardrobe reaches the avatar model: putting a chosen character and outfit on the
// runner. Kept this narrow so the wardrobe follows when the avatar model and its preview factory
// change; today it goes through CharacterModel's runner swap.
#include "meta/catalogue/Characters.h"

namespace WardrobeAvatar {
// Shows the runner as the character in the outfit (0 the default look). A character without a
// catalogue row changes nothing.
void ShowOnRunner(Characters::CharacterType character, int themeIndex);
}  // namespace WardrobeAvatar
