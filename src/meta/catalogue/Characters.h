#pragma once
// The character catalogue as far as the profile needs it: the enumeration (only the values the profile
// code names so far; the full catalogue fills the rest) and the size of the character table.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "debug/StandInTrace.h"
#include "framework/util/EnumNames.h"

namespace Characters {

enum class CharacterType { slick = 0, nimble = 1, tousle = 6, king = 7, lucy = 8, tag = 10, lvbu = 68 };

// Model resource name of a character, until the catalogue gives the real ones.
inline std::string ModelName(int characterType) {
    return "character_" + std::to_string(characterType);
}

// Number of entries of the character table; sizes the profile's character-token array.
inline constexpr std::size_t kCharacterTableSize = 7;

// The character given for seven days of login.
inline CharacterType sevenDaytoLoginCharacterType = CharacterType::lvbu;

// Catalogue switches that the online settings re-apply after each download. Stand-ins until the
// catalogue lands: each call is recorded in order.
inline void ChangeCharacterUnlockTypeToSuperMysterybox() {
    StandInTrace::Record("Characters.ChangeCharacterUnlockTypeToSuperMysterybox");
}
inline void ChangeCharacterUnlockTypeToKeys() {
    StandInTrace::Record("Characters.ChangeCharacterUnlockTypeToKeys");
}
inline void ChangeCharacterUnlockTypeToFacebookPackage() {
    StandInTrace::Record("Characters.ChangeCharacterUnlockTypeToFacebookPackage");
}
inline void ChangeCharacterUnlockTypeToLucky() {
    StandInTrace::Record("Characters.ChangeCharacterUnlockTypeToLucky");
}
inline void ChangeCharacterUnlockTypeToSevendaytoLogin() {
    StandInTrace::Record("Characters.ChangeCharacterUnlockTypeToSevendaytoLogin");
}
inline void ChangeCharacterUnlockTypeToFirstCharge() {
    StandInTrace::Record("Characters.ChangeCharacterUnlockTypeToFirstCharge");
}
inline void ChangeChatactersToNewUnlockData() {
    StandInTrace::Record("Characters.ChangeChatactersToNewUnlockData");
}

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
