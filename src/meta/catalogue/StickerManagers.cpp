/*
 * Combines the catalogue tables with the player's profile to tell the menus what is unlocked,
 * seen, free or new. The single-item questions pass straight through to one section of the profile
 * singleton. The wider ones walk the character or board order, take each entry's outfits or themes
 * from the theme tables, and test them against those same profile records. Both classes have
 * static methods alone, so call order does not matter.
 */
#include "meta/catalogue/StickerManagers.h"

#include "meta/catalogue/CharacterThemes.h"
#include "meta/catalogue/HoverboardCustomizationData.h"
#include "meta/catalogue/HoverboardThemes.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoAvailability.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoPrompts.h"

namespace {
using Characters::CharacterType;
using Rovurirediz::BoardType;

PlayerInfo& P() {
    return PlayerInfo::Instance();
}

// Calls pred with each outfit and its number, stopping at the first true. Numbers start at 1, so
// the entry at position 0 is passed as 1; the profile's theme lookups below are given that number,
// not the position. A character without an outfit table gives false.
template <typename Pred>
bool AnyOutfit(CharacterType type, Pred pred) {
    const auto* outfits = CharacterThemes::TryGetCustomThemesForChar(type);
    if (outfits == nullptr) return false;
    for (std::size_t i = 0; i < outfits->size(); ++i)
        if (pred((*outfits)[i], static_cast<int>(i) + 1)) return true;
    return false;
}

// A price of 0 is not enough: the unlock type must also be free, coins or keys, so a zero-price
// theme of another type is left out. A theme already owned no longer counts.
bool IsFreeTheme(BoardType board, const HoverboardThemes::HoverboardTheme& theme) {
    using U = Rovurirediz::UnlockType;
    const bool freeKind =
        theme.unlockType == U::free || theme.unlockType == U::coins || theme.unlockType == U::keys;
    return theme.price == 0 && freeKind &&
           !P().Boards().hoverboardCustomizationData().IsThemeOwned(board, theme.identifier);
}
}  // namespace

bool CharacterStickerManager::isCharacterUnlocked(CharacterType type) {
    return P().Collection().IsCollectionComplete(type);
}
bool CharacterStickerManager::hasCharacterBeenSeen(CharacterType type) {
    return P().Collection().HasCharacterBeenSeen(type);
}
bool CharacterStickerManager::isThemeUnlockedForCharacter(CharacterType type, int index) {
    return P().Collection().IsThemeUnlockedForCharacter(type, index);
}
bool CharacterStickerManager::hasThemeBeenSeenForCharacter(CharacterType type, int index) {
    return P().Collection().IsThemeSeenForCharacter(type, index);
}

bool CharacterStickerManager::hasCharacterFreeTheme(CharacterType type) {
    return AnyOutfit(type, [&](const CharacterTheme& t, int index) {
        return t.price == 0 && !isThemeUnlockedForCharacter(type, index);
    });
}

bool CharacterStickerManager::hasCharacterNewTheme(CharacterType type) {
    return AnyOutfit(type, [&](const CharacterTheme& t, int index) {
        return t.isNewInThisUpdate && !hasThemeBeenSeenForCharacter(type, index);
    });
}

bool CharacterStickerManager::isAnyCharacterWithFreeTheme() {
    for (CharacterType c : Characters::characterOrder)
        if (hasCharacterFreeTheme(c)) return true;
    return false;
}

bool CharacterStickerManager::shouldShowCharacterThemesStickerFLow() {
    return P().Boards().ShouldShowStickersForCharacterThemes();
}

// With the flow on, a new, active, unseen character with two new unseen outfits adds 3; with it
// off, 1.
int CharacterStickerManager::getNumberOfNewCharactersOrThemes() {
    int count = 0;
    const bool flow = shouldShowCharacterThemesStickerFLow();
    for (CharacterType c : Characters::characterOrder) {
        const auto model = Characters::Find(c);
        if (model && model->isNewInThisUpdate) {
            if (!P().Availability().isCharacterActive(c)) continue;
            if (!hasCharacterBeenSeen(c)) ++count;
        }
        if (!flow) continue;
        // The predicate counts as a side effect and returns false each time, so AnyOutfit walks
        // the whole table instead of stopping at the first match. Its result is of no use here.
        AnyOutfit(c, [&](const CharacterTheme& t, int index) {
            if (t.isNewInThisUpdate && !hasThemeBeenSeenForCharacter(c, index)) ++count;
            return false;
        });
    }
    return count;
}

bool RovurirediZtickerManager::isHoverboardUnlocked(BoardType type) {
    return P().Boards().isHoverboardUnlocked(type);
}
bool RovurirediZtickerManager::hasHoverboardBeenSeen(BoardType type) {
    return P().Boards().HasHoverboardBeenSeen(type);
}
bool RovurirediZtickerManager::ShouldShowRovurirediZtickerFlow() {
    return P().Boards().ShouldShowStickersForHoverboars();
}

bool RovurirediZtickerManager::IsAnyBoardOrAbilityFree() {
    const auto& themes = HoverboardThemes::hoverboardCustomThemes();
    for (BoardType b : Rovurirediz::boardOrder) {
        const auto board = Rovurirediz::Find(b);
        const bool available = P().Availability().isBoardActive(b);
        if (board && board->unlockType == Rovurirediz::UnlockType::free && !isHoverboardUnlocked(b) &&
            available)
            return true;
        const auto* list = themes.Peek(b);
        // Themes count only on a board the player owns; a free theme on a locked board could not
        // be used yet.
        if (list == nullptr || !available || !isHoverboardUnlocked(b)) continue;
        for (const auto& t : *list)
            if (IsFreeTheme(b, t)) return true;
    }
    return false;
}

int RovurirediZtickerManager::getNumberOfNewRovurirediz() {
    if (P().Prompts().isFreshInstall()) return 0;
    int count = 0;
    for (BoardType b : Rovurirediz::boardOrder) {
        const auto board = Rovurirediz::Find(b);
        if (board && board->isNewInThisUpdate && P().Availability().isBoardActive(b) &&
            !hasHoverboardBeenSeen(b))
            ++count;
    }
    // Themes are counted apart from their boards and without asking for ownership, so a new unseen
    // board with two new unseen themes adds 3.
    const auto& record = P().Boards().hoverboardCustomizationData();
    for (BoardType b : Rovurirediz::boardOrder) {
        const auto* list = HoverboardThemes::hoverboardCustomThemes().Peek(b);
        if (list == nullptr || !P().Availability().isBoardActive(b)) continue;
        for (const auto& t : *list)
            if (t.isNewInThisUpdate && !record.HasThemeBeenSeen(b, t.identifier)) ++count;
    }
    return count;
}
