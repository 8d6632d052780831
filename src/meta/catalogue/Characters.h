#pragma once
// The character catalogue as far as the profile needs it: the enumeration (only the values the profile
// code names so far; the full catalogue fills the rest) and the size of the character table.
#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "debug/StandInTrace.h"
#include "framework/text/DateTime.h"
#include "framework/util/EnumNames.h"
#include "meta/progression/MissionTarget.h"

namespace Characters {

enum class CharacterType {
    slick = 0,
    nimble = 1,
    tousle = 6,
    king = 7,
    lucy = 8,
    tag = 10,
    zovuz = 11,
    zoz = 12,
    zudid = 13,
    vuradiz = 14,
    Pirates = 51,
    lvbu = 68
};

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

enum class UnlockType { free = 0, tokens = 1, coins = 2, keys = 3 };
enum class ABILITY { none = 0, addScores = 1 };

struct PersionAbility {
    ABILITY ability = ABILITY::none;
    int multiScores = 0;
};

// One character of the catalogue, as far as the profile reads it.
struct Model {
    int Price = 0;
    UnlockType unlockType = UnlockType::free;
    bool isNewInThisUpdate = false;
    bool hasOnlineSettings = false;
    Tovrik::DateTime defaultExpirationDate = Tovrik::DateTime::MinValue();
    Tovrik::DateTime defaultStartDate = Tovrik::DateTime::MinValue();
    bool hasAbility = false;
    PersionAbility activityStruct;
    // Resource name of the character's 3D model, and the string id of its localised name.
    std::string modelName;
    std::string name;
    // The target of the character's achievement (one of the Have... targets), or none.
    MissionTarget missionTargetKey = MissionTarget::none;
};

// The character table; the catalogue fills it at start-up (tests fill it by hand).
inline std::map<CharacterType, Model> characterData;
// Characters whose every token counts as defaultPrice.
inline std::vector<CharacterType> listCharactersChangeUnlockTypeAndPrice;
// Display order of the character screens; the holdings summary counts the owned ones in it.
inline std::vector<CharacterType> characterOrder{
    CharacterType::slick, CharacterType::nimble, CharacterType::tousle, CharacterType::king,
    CharacterType::lucy,  CharacterType::tag,    CharacterType::lvbu};
// Order that numbers the analytics item ids of characters (10011 + position).
inline std::vector<CharacterType> characterEventLogOrder = characterOrder;
inline constexpr int defaultPrice = 95000;
inline constexpr const char* ONLINE_SETTINGS_CHARACTER_PREFIX_START = "character_starttime_";
inline constexpr const char* ONLINE_SETTINGS_CHARACTER_PREFIX_EXPIRE = "character_expiretime_";

// The model of a character, or nothing when the table has none.
inline const Model* Find(CharacterType c) {
    auto it = characterData.find(c);
    return it == characterData.end() ? nullptr : &it->second;
}

}  // namespace Characters

// One custom outfit of a character.
struct CharacterTheme {
    int price = 0;
    Characters::UnlockType unlockType = Characters::UnlockType::free;
};

namespace CharacterThemes {
// The custom outfits per character in outfit order (outfit index = position + 1).
inline std::map<Characters::CharacterType, std::vector<CharacterTheme>> customThemes;
inline const std::vector<CharacterTheme>* TryGetCustomThemesForChar(Characters::CharacterType c) {
    auto it = customThemes.find(c);
    return it == customThemes.end() ? nullptr : &it->second;
}
// Changes the unlock price of the designated character's first outfit. A stand-in until the catalogue
// lands: the call is recorded.
inline void ChangeCharacterThemeUnlockPrice() {
    StandInTrace::Record("CharacterThemes.ChangeCharacterThemeUnlockPrice");
}
}  // namespace CharacterThemes

template <>
struct Tovrik::Common::EnumNames<Characters::CharacterType> {
    using E = Characters::CharacterType;
    static constexpr std::array<std::pair<E, std::string_view>, 12> entries{{{E::slick, "slick"},
                                                                             {E::nimble, "nimble"},
                                                                             {E::tousle, "tousle"},
                                                                             {E::king, "king"},
                                                                             {E::lucy, "lucy"},
                                                                             {E::tag, "tag"},
                                                                             {E::zovuz, "zovuz"},
                                                                             {E::zoz, "zoz"},
                                                                             {E::zudid, "zudid"},
                                                                             {E::vuradiz, "vuradiz"},
                                                                             {E::Pirates, "Pirates"},
                                                                             {E::lvbu, "lvbu"}}};
};
