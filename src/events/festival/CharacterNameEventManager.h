#pragma once
// The letter event: while it runs it focuses one character at a time out of a fixed list; running with
// that character puts the letters of its name on the track, counted only in the order of the name. The
// last letter wins one super mystery box (through the reward keeper) and counts two statistics; the
// event then moves on to the next character when its popup opens or the manager is made again. A skip
// costs keys, two more each incomplete skip. Progress lives in the profile's "CharacterNameEventData"
// as one JSON object and starts afresh for a new event id.
//
// Made by the controller for each new id of a CharacterName event; main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "events/festival/EventKinds.h"

struct CharacterNameEventData {
    std::vector<Characters::CharacterType> charactersList;
    Characters::CharacterType currentCharacter = Characters::CharacterType::slick;
    int collectedLetterIndex = -1;
    int completedCharacters = 0;
    int skippedCharacters = 0;
    bool wasLastCharacterCompleted = false;
    std::int64_t eventID = 0;

    // The saved form: keys in this order, the characters as their numbers.
    std::string ToJson() const;
    // Nothing for a text that is not such an object, names an undeclared character or an index outside
    // the focused name: a damaged record is reset by its reader.
    static std::optional<CharacterNameEventData> FromJson(const std::string& text);
};

class CharacterNameEventManager : public EventManagerBase {
  public:
    static constexpr int DEFAULT_VALUE_FOR_COLLECT = -1;
    static constexpr char FILTERED_CHARACTERS[] = {' '};
    static constexpr int kExtraCount = 20;

    class LetterCollectedEventArgs {
      public:
        explicit LetterCollectedEventArgs(char16_t c) : _characterCollected(c) {}
        char16_t CharacterCollected() const { return _characterCollected; }
        std::string ToString() const;

      private:
        char16_t _characterCollected;
    };

    CharacterNameEventManager(TGEventType eventType, std::int64_t eventID);

    bool IsEventActive() const override;
    void UnHookFromGameEvents() override { SaveProgress(); }

    // ---- progress ----
    bool HasProgress() const { return _eventProgressData.has_value(); }
    const std::optional<CharacterNameEventData>& ProgressData() const { return _eventProgressData; }
    bool HasCompletedCollectionForSelectedCharacter() const;
    bool ShouldSpawnLetters() const;
    bool SelectedCharacterMatchesFocusedCharacter() const;
    std::optional<char16_t> NextLetterToSpawn() const;
    int GetAmountOfCollectedLetters() const;
    bool IsLastCharacterSelected() const;
    bool IsFirstCharacterSelected() const;
    bool IsShowingFirstElement() const;
    bool IsShowingLastElement() const;
    bool HasLastCharacterBeenCompleted() const;
    bool ShouldShowTheCompletedSign() const;
    bool IsAbleToSkip() const;
    std::optional<Characters::CharacterType> GetNextCharacterToDisplay() const;
    std::vector<Characters::CharacterType> GetCharactersToDisplay() const;
    std::optional<Characters::CharacterType> FocusedCharacter() const;
    const std::vector<Characters::CharacterType>& GetExtraCharacters() const { return extraCharacters; }
    const std::vector<Characters::CharacterType>& GetHolidayCharacters() const { return holidayCharacters; }
    const std::vector<Characters::CharacterType>& GetSupermysteryboxCharacters() const {
        return supermysteryboxCharacters;
    }
    static int GetLastSelectedThemeForCharacterType(Characters::CharacterType charType);

    // ---- names ----
    // The letters to collect: the English name without spaces, upper case; nothing without a name.
    static std::optional<std::u16string> GetCharacterNameArray(Characters::CharacterType c);
    // The English name trimmed, upper case, inner spaces kept.
    static std::u16string GetCharacterDisplayEnglishNameArray(Characters::CharacterType c);
    // The localised name trimmed, upper case.
    static std::string GetCharacterDisplayNameString(Characters::CharacterType c);
    // The same as UTF-16 units.
    static std::u16string GetCharacterDisplayNameArray(Characters::CharacterType c);

    // ---- changes ----
    void NotifyLetterCollected(char16_t collectedLetter);
    // The debug panel's entry.
    void OnPickup(char16_t collectedLetter);
    void SkipCurrentCharacter();
    void ResetCollectProgress();
    int GetNumberOfKeysToSkip() const;
    bool CanAffordToSkip() const;
    int AmountOfKeysToSkip() const;
    // Spends the skip price; refused (false, nothing spent) when the balance is short.
    bool UseKeysToSkip();

    static eng::Event<CharacterNameEventManager&, const LetterCollectedEventArgs&>& OnLetterCollected();

    // The list for an event value (exposed for the table of lists by value).
    std::vector<Characters::CharacterType> CreateNewCharacterList() const;

  protected:
    std::optional<int> ValueOf(ValueKind) const override { return std::nullopt; }

  private:
    // The English name trimmed, upper case, inner spaces kept, as text: what the letter banners spell.
    static std::string GetCharacterDisplayName(Characters::CharacterType c);
    void ResetCharacterNameEventData();
    int GetEventValueIndex() const;
    void SaveProgress();
    std::vector<Characters::CharacterType> TrimEventCharactersList(
        const std::vector<Characters::CharacterType>& all) const;
    int PositionOf(Characters::CharacterType c) const;
    void CompleteWord(bool debugOrder, const std::string& display);

    std::optional<CharacterNameEventData> _eventProgressData;
    std::vector<std::optional<Characters::CharacterType>> normalCharacters;
    std::vector<Characters::CharacterType> extraCharacters;
    std::vector<Characters::CharacterType> holidayCharacters;
    std::vector<Characters::CharacterType> supermysteryboxCharacters;
};
