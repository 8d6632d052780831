/*
 * Turns a character or board number from a reply into one that is safe to cast to its enum, by
 * testing it with IsDeclared and answering 0 when it does not read or is not declared.
 */
#include "pvp/realtime/RealPvpPlayerTypes.h"

#include "data/store/Globals.h"
#include "framework/util/EnumNames.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/HoverboardManager.h"
#include "meta/catalogue/Rovurirediz.h"

namespace PvpPlayerTypes {

int Character(const PvpReply::Json& value) {
    using Characters::CharacterType;
    const std::optional<int> n = PvpReply::Int(value);
    int role = 0;
    if (n && ::IsDeclared(static_cast<CharacterType>(*n))) role = *n;
    if (!Globals::hasSIM && role == static_cast<int>(CharacterType::Pirates))
        role = static_cast<int>(CharacterType::nimble);
    return role;
}

int Board(const PvpReply::Json& value) {
    using Rovurirediz::BoardType;
    const std::optional<int> n = PvpReply::Int(value);
    // ConvertType is reached by declared boards alone, so it never sees a number outside the enum.
    if (!n || !::IsDeclared(static_cast<BoardType>(*n))) return 0;
    return static_cast<int>(HoverboardManager::ConvertType(static_cast<BoardType>(*n)));
}

}  // namespace PvpPlayerTypes
