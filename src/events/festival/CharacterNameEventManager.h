#pragma once
// The character-name event as far as the track's letters use it: the focused character's name, how
// much of it is collected, and whether the runner runs with that character. Stand-in state until the
// event lands; NotifyLetterCollected advances the name and queues the reward when it completes.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "meta/catalogue/Characters.h"
#include "meta/progression/MysteryBox.h"
#include "ui/celebration/RewardManager.h"

class CharacterNameEventManager {
  public:
    static CharacterNameEventManager& Instance() {
        static CharacterNameEventManager m;
        return m;
    }
    std::string focusedName;
    // The characters the event shows.
    std::vector<Characters::CharacterType> charactersToDisplay;
    const std::vector<Characters::CharacterType>& GetCharactersToDisplay() const { return charactersToDisplay; }
    int collected = 0;
    bool selectedIsFocused = true;

    bool HasCompletedCollectionForSelectedCharacter() const {
        return collected >= static_cast<int>(focusedName.size());
    }
    bool ShouldSpawnLetters() const {
        return selectedIsFocused && !focusedName.empty() && !HasCompletedCollectionForSelectedCharacter();
    }
    std::optional<char> NextLetterToSpawn() const {
        if (focusedName.empty() || HasCompletedCollectionForSelectedCharacter()) return std::nullopt;
        return focusedName[static_cast<std::size_t>(collected)];
    }
    // Advances the name when the letter is the next one; on completion queues a super mystery box.
    // Raises OnLetterCollected after the progress is stored.
    void NotifyLetterCollected(char letter) {
        if (auto next = NextLetterToSpawn(); next && *next == letter) {
            ++collected;
            if (HasCompletedCollectionForSelectedCharacter()) {
                auto reward = MysteryBox::Roll(MysteryBox::Type::Super);
                reward.origin = CelebrationRewardOrigin::CharacterEventSuperMysteryBox;
                reward.characterEventCompleted = collected;
                RewardManager::AddRewardToUnlock(reward);
            }
        }
        OnLetterCollected().invoke(letter);
    }
    static eng::Event<char>& OnLetterCollected() {
        static eng::Event<char> e;
        return e;
    }
    void ResetForTests() {
        focusedName.clear();
        collected = 0;
        selectedIsFocused = true;
        OnLetterCollected().clear();
    }
};
