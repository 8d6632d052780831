#pragma once
// The character screen's class-wide request flags and its list visibility rule. Other features set a
// flag before they open the screen by name; the screen's refresh reads and clears it, so setting one
// twice has the effect of setting it once. The flags live as long as the process and are not saved.
// Main thread only.
#include <string>

#include "meta/catalogue/Characters.h"

class CharacterScreen {
  public:
    // The visibility rule of the character list, shared by the list, the screen and the action button.
    static bool CanShowInCharacterList(Characters::CharacterType t);

    // Set by the second-confirm popup when it sends the player here: centre on the unique character.
    static inline bool forceOnGameOverCharacter = false;
    // Set by purchase and reward paths that unlock characters: the next refresh rebuilds the list.
    static inline bool foreRefreshCharacters = false;
    // Set by the action button for an in-app purchase from the character-name event popup.
    static inline bool isFormWeeklyActivity = false;
    // Set by event popups and guides: centre on the event character.
    static inline bool forceRefreshOnCharacterScreen = false;
    // Set by the limited-character offer: centre on the limited character when the list is unchanged.
    static inline bool forceCenterOnEventCharacter = false;
    // The first refresh prefers the unique character of the version.
    static inline bool firstTimeToCenterOnCharacter = true;
    // Set by the scratch-card award: the next refresh rebuilds the list.
    static inline bool needToCenterOnGuaJiang = false;
    // Rebuild while a returning-character offer runs.
    static inline bool needToRefreshReturnCharacter = true;
    // Centre on the dragon popup's character.
    static inline bool needToCenterOnDragon = false;
    // Centre on the monkey king.
    static inline bool needToCenterOnMonkeyKing = false;
    // Set by the super-mystery-box rotation and character grants: the next refresh rebuilds the list.
    static inline bool needToRefreshSuperMysteryBoxRecyclableCharacter = false;
    // Set by LocateCharacter: centre on that character.
    static inline bool m_isLocateCharacter = false;
    static inline Characters::CharacterType m_locateCharacterType = Characters::CharacterType::slick;
    // The screen the first footer button returns to (the prop race popup sets it).
    static inline std::string lastUIname;
    // Written by other features but read by no screen; kept so that their writes still compile.
    static inline bool needToCenterOnUniqueCharacter = false;
    static inline bool needToCenterOnLastSelectedCharacter = false;
    static inline bool forceCenterOnHolidayCharacter = false;

    // Back to the start-up values (tests).
    static void ResetRequestFlags();
};
