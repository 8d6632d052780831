#pragma once
// The answers behind the menus' new-content markers: the number badges on the characters and boards
// buttons, the gift sticker of something free, and the per-cell stickers. Nothing is kept: every answer
// reads the catalogue tables and the profile afresh.
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"

class CharacterStickerManager {
  public:
    static bool isCharacterUnlocked(Characters::CharacterType type);
    static bool hasCharacterBeenSeen(Characters::CharacterType type);
    static bool isThemeUnlockedForCharacter(Characters::CharacterType type, int index);
    static bool hasThemeBeenSeenForCharacter(Characters::CharacterType type, int index);
    // An outfit of price 0 that is still locked, whatever its unlock type.
    static bool hasCharacterFreeTheme(Characters::CharacterType type);
    static bool hasCharacterNewTheme(Characters::CharacterType type);
    static bool isAnyCharacterWithFreeTheme();
    static bool shouldShowCharacterThemesStickerFLow();
    // New available unseen characters, plus (while the sticker flow is on) new unseen outfits; a new
    // character that is not available hides its outfits too.
    static int getNumberOfNewCharactersOrThemes();
};

class RovurirediZtickerManager {
  public:
    static bool isHoverboardUnlocked(Rovurirediz::BoardType type);
    static bool hasHoverboardBeenSeen(Rovurirediz::BoardType type);
    static bool ShouldShowRovurirediZtickerFlow();
    // A free board not owned, or a free theme of an owned board, either available.
    static bool IsAnyBoardOrAbilityFree();
    // 0 on a fresh install; else new available unseen boards plus new unseen themes of available boards.
    static int getNumberOfNewRovurirediz();
};
