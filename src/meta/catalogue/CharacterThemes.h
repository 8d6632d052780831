#pragma once
// The character outfit catalogue: per character an ordered list of one or two outfits. An outfit is
// named by its character and its 1-based index in that list (0 is the default look), and the profile
// stores those pairs, so the order of each list is stored data.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "meta/catalogue/CatalogueTable.h"
#include "meta/catalogue/Characters.h"

// One outfit; a plain value record.
struct CharacterTheme {
    int price = 0;
    int price2 = 0;
    Characters::UnlockType unlockType = Characters::UnlockType::free;
    // The stem S of the selector button's colours CHARACTERS_CUSTOMIZATION_S_SKIN_FILL and _ICON.
    std::string_view colourStem;
    bool isNewInThisUpdate = false;
    Characters::TextId themeDescription;
    Characters::TextId unlockDescription;
    Characters::TextId title;
    std::string_view description;
    // The selector shows outfits by ascending priority, earlier entries first among equals.
    int uiPriority = 0;
    bool simCardLimit = false;
    bool newShowHeart = false;
    std::string_view inAppTier;

    std::string buttonBgColorName() const {
        return "CHARACTERS_CUSTOMIZATION_" + std::string(colourStem) + "_SKIN_FILL";
    }
    std::string buttonIconColorName() const {
        return "CHARACTERS_CUSTOMIZATION_" + std::string(colourStem) + "_SKIN_ICON";
    }
    // The fill and the icon colour of the outfit's button: copies of the palette's colours of the two
    // names above, taken when the table is built.
    eng::Color32 buttonBgColor{};
    eng::Color32 buttonIconColor{};
};

namespace CharacterThemes {

std::vector<std::pair<Characters::CharacterType, std::vector<CharacterTheme>>> BuildCharacterCustomThemes();

// 83 characters with outfits, in table order.
inline CatalogueTable<Characters::CharacterType, std::vector<CharacterTheme>> characterCustomThemes{
    &BuildCharacterCustomThemes};
// The character whose first outfit ChangeCharacterThemeUnlockPrice reprices.
inline Characters::CharacterType keyUnlockCharacterType = Characters::CharacterType::naZha;

// The table's own list of the character's outfits, or nothing when it has none.
const std::vector<CharacterTheme>* TryGetCustomThemesForChar(Characters::CharacterType charType);
// Outfit index (1-based) to record; nothing for index 0, an index out of range or no outfits.
std::optional<CharacterTheme> GetThemeForCharacter(Characters::CharacterType charType, int index);
bool HasThemeUnlockByToken(Characters::CharacterType characterType);
// The first outfit of keyUnlockCharacterType costs 100 from now on; idempotent.
void ChangeCharacterThemeUnlockPrice();
void ResetToBuiltIn();

}  // namespace CharacterThemes
