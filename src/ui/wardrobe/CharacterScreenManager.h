#pragma once
// The character selection state that outlives the character screen: the ordered list of characters
// the player may browse, the characters whose models are loaded ahead, and the character and outfit
// shown on the character screen. Lives for the process; nothing is saved.
#include <optional>
#include <utility>
#include <vector>

#include "meta/catalogue/Characters.h"

class PlayerInfo;

class CharacterScreenManager {
  public:
    using Entry = std::pair<Characters::CharacterType, Characters::Model>;

    static CharacterScreenManager& Instance();
    static bool isInitialized();
    static void ResetForTesting();

    // Built on the first call that finds the list empty; later changes need InitCharacters.
    const std::vector<Entry>& GetCharacterList();
    const std::vector<Entry>& GetPreCacheCharacterList();
    void InitCharacters();
    void InitPreCacheCharacters();

    // The first read takes the profile's character, or the running character event's.
    Characters::CharacterType currenlyShownCharacter();
    void currenlyShownCharacter(Characters::CharacterType c) { _currentlyShownCharacter = c; }
    int currentlyShownThemeIndex() const { return _currentlyShownThemeIndex; }
    void currentlyShownThemeIndex(int index) { _currentlyShownThemeIndex = index; }

    Characters::CharacterType GetCurrenlySelectedCharacter() const;
    int GetLastSelectedThemeForCharacterType(Characters::CharacterType c) const;
    static std::optional<Characters::CharacterType> GetCharacterTypeActiveInEvent();

  private:
    CharacterScreenManager();
    // Owned, not on the free trial list, or without online settings or active (the pre-cache rule).
    bool IsListedWithoutVisibilityRule(Characters::CharacterType t, const Characters::Model& m) const;

    std::vector<Entry> _characterList;
    std::vector<Entry> _preCacheCharacterList;
    PlayerInfo* _playerInfoInstance = nullptr;
    bool _hasCenteredOnCharacter = false;
    Characters::CharacterType _currentlyShownCharacter = Characters::CharacterType::slick;
    int _currentlyShownThemeIndex = 0;
};

// The visibility rule of the character list, shared by the list, the screen and the action button.
class CharacterScreen {
  public:
    static bool CanShowInCharacterList(Characters::CharacterType t);
};
