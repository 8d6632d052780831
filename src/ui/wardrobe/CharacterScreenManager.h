#pragma once
// The character selection state that outlives the character screen: the ordered list of characters
// the player may browse, the characters whose models are loaded ahead, and the character and outfit
// shown on the character screen. Lives for the process; nothing is saved.
//
// It also selects a character for play on behalf of the wardrobe and tells the popups that are open
// about it: handlers of a selection and of an unlock are called synchronously, in the order they were
// added, on the main thread. A popup that adds a handler removes it when it closes.
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "meta/catalogue/Characters.h"
#include "ui/wardrobe/CharacterScreen.h"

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

    using UnlockedHandler = std::function<void(Characters::CharacterType, int)>;
    using SelectedHandler = std::function<void()>;
    // Makes the character and outfit the profile's choice (through the model controller, which also
    // re-skins the runner), then calls the shown-character-selected handlers and raises
    // OnCharacterSelected.
    void SelectCharacter(Characters::CharacterType t, int themeIndex);
    // Calls the unlock handlers, then selects the character for play. With no unlock handler nothing
    // happens at all, the selection included: only an open popup asks for it.
    void OnCharacterUnlocked(Characters::CharacterType t, int themeIndex);
    void OnFirstPurchaseCharacterUnlocked();
    // A handler is identified by what Add answered; Remove of an unknown or zero id does nothing, and an
    // empty handler is never added (answers 0).
    eng::Connection AddOnCharacterUnlockedListener(UnlockedHandler h);
    void RemoveOnCharacterUnlockedListener(eng::Connection id);
    eng::Connection AddOnShownCharacterSelectedListener(SelectedHandler h);
    void RemoveOnShownCharacterSelectedListener(eng::Connection id);
    // Raised after a character has been selected for play by SelectCharacter (the limited-character and
    // city-gift popups refresh on it).
    static eng::Event<>& OnCharacterSelected();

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
    eng::Event<Characters::CharacterType, int> _onCharacterUnlocked;
    eng::Event<> _onCharacterSelected;
};
