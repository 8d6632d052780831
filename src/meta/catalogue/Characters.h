#pragma once
// The character catalogue as far as the profile needs it: the enumeration (only the values the profile
// code names so far; the full catalogue fills the rest) and the size of the character table.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/util/EnumNames.h"

namespace Characters {

enum class CharacterType { slick = 0, nimble = 1, tousle = 6, king = 7, lucy = 8, tag = 10, lvbu = 68 };

// Model resource name of a character, until the catalogue gives the real ones.
inline std::string ModelName(int characterType) {
    return "character_" + std::to_string(characterType);
}

// Number of entries of the character table; sizes the profile's character-token array.
inline constexpr std::size_t kCharacterTableSize = 7;

// Display order of the character screens; the holdings summary counts the owned ones in it.
inline std::vector<CharacterType> characterOrder{
    CharacterType::slick, CharacterType::nimble, CharacterType::tousle, CharacterType::king,
    CharacterType::lucy,  CharacterType::tag,    CharacterType::lvbu};
// Order that numbers the analytics item ids of characters (10011 + position).
inline std::vector<CharacterType> characterEventLogOrder = characterOrder;

}  // namespace Characters

template <>
struct Tovrik::Common::EnumNames<Characters::CharacterType> {
    using E = Characters::CharacterType;
    static constexpr std::array<std::pair<E, std::string_view>, 7> entries{{{E::slick, "slick"},
                                                                            {E::nimble, "nimble"},
                                                                            {E::tousle, "tousle"},
                                                                            {E::king, "king"},
                                                                            {E::lucy, "lucy"},
                                                                            {E::tag, "tag"},
                                                                            {E::lvbu, "lvbu"}}};
};
