#pragma once
// The characters the player owns and wears: the selected character, tokens per character, outfits
// unlocked, seen and last selected, new and seen marks, effect skills and the last character reported to
// the game server.
#include "meta/catalogue/Characters.h"
#include "meta/profile/ProfileEvent.h"
#include "ui/celebration/CelebrationReward.h"

class PlayerInfo;

class PlayerInfoCollection {
  public:
    using CharacterType = Characters::CharacterType;
    explicit PlayerInfoCollection(PlayerInfo& p) : p_(p) {}

    ProfileEvent<CharacterType> OnTokenCollected;
    ProfileEvent<CharacterType> OnCharacterUnlocked;
    ProfileEvent<CharacterType, int> OnCharacterOutfitUnlocked;

    CharacterType currentCharacter() const;
    void currentCharacter(CharacterType c);

    int GetIndexForLastSelectedTheme(CharacterType c) const;
    void SetLastSelectedTheme(CharacterType c, int themeIndex);
    int currentThemeIndex() const { return GetIndexForLastSelectedTheme(currentCharacter()); }
    void currentThemeIndex(int index) { SetLastSelectedTheme(currentCharacter(), index); }
    void ThemeSeen(CharacterType c, int index);
    bool IsThemeSeenForCharacter(CharacterType c, int index) const;
    void UnlockTheme(CharacterType c, int index, bool forRestoreData);
    bool IsThemeUnlockedForCharacter(CharacterType c, int index) const;
    int OwnThemes() const;

    // 0 for a character outside the token array.
    int GetCollectedTokens(CharacterType c) const;
    bool IsCollectionComplete(CharacterType c) const;
    void CollectToken(CharacterType c, int amount, bool forRestoreData, bool callTokenPickUp);
    // Never below 0; marks the profile dirty so that a restart cannot hand the tokens back.
    void DecreaseToken(CharacterType c, int amount);
    bool IsTokenUseful(CharacterType c, const CelebrationReward* currentReward, bool isDoubling) const;

    bool IsCharacterNew(CharacterType c) const;
    bool HasCharacterBeenSeen(CharacterType c) const;
    void MarkCharacterAsSeen(CharacterType c);

    void SetLastCharacterSentToServer(int character, int characterTheme);
    int lastCharacterSentToServer() const { return lastCharacterSentToServer_; }
    int lastCharacterThemeSentToServer() const { return lastCharacterThemeSentToServer_; }
    bool shouldSendCharacterToServer() const;

    void CollectEffectsSkills(int index, int price);
    // Whether the amount paid reaches the price of the skill table's entry; false for an index it lacks.
    bool HasCollectEffectsSkills(int index) const;
    void IsTurnOnEffectsSkills(int index, bool isTurnOn);
    bool HasTurnOnEffectsSkills(int index) const;
    void triedEffectsSkills(int index, bool tried);
    bool HasTriedEffectsSkills(int index) const;

    void DebugDeleteAllCharacter();

    bool isNew_zovuz = true, isNew_zoz = true, isNew_zudid = true, isNew_vuradiz = true;

  private:
    int& Tokens(CharacterType c);
    void SaveRestoreDataIfBound();
    PlayerInfo& p_;
    int lastCharacterSentToServer_ = 0;
    int lastCharacterThemeSentToServer_ = 0;
};
